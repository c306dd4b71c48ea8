/*
 * Checks a word against a fixed set of characters, stopping at the first forbidden one, and builds
 * the message that names the slot by its decimal number.
 */
#include "forms/CommandWordRule.h"

namespace tovix {

bool IsValidCommandWord(const QString& word) {
    static const QString forbidden = QStringLiteral("\\/ .?*;<>|");
    for (const QChar c : word) {
        if (forbidden.contains(c)) {
            return false;
        }
    }
    return true;
}

QString InvalidCommandWordMessage(int n) {
    return QStringLiteral("User Command ") + QString::number(n) +
           QStringLiteral(
               " のコマンド文字列が不正です。\r\n"
               "コマンド名には \\ / ? * . ; < > | および半角スペースは使えません。");
}

}  // namespace tovix
