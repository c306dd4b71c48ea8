/*
 * Builds the table that pairs the built-in words with their Japanese help descriptions on the
 * first call, keeps it until the program ends, and returns the same array by const reference.
 */
#include "engine/BuiltInVocabulary.h"

namespace tovix {

const std::array<BuiltInWord, 6>& BuiltInVocabulary() {
    static const std::array<BuiltInWord, 6> vocabulary{{
        {BuiltInWords::kStandby, QStringLiteral("Windowを待機モードに変更します。")},
        {BuiltInWords::kSetup, QStringLiteral("設定画面を起動します。")},
        {BuiltInWords::kHelp, QStringLiteral("コマンドヘルプ（この画面）を表示します。")},
        {BuiltInWords::kSystem, QStringLiteral("現在のシステムメモリーの残量を表示します。")},
        {BuiltInWords::kExitWin, QStringLiteral("Windowsを終了します。")},
        {BuiltInWords::kExit, QStringLiteral("トヴィクスランチを終了します。")},
    }};
    return vocabulary;
}

}  // namespace tovix
