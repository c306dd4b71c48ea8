#include "mainwindow/LauncherSpeech.h"

#include "mainwindow/TypeSwitch.h"
#include "settings/UserCommandTable.h"

namespace tovix {

QString PositionAccessibleName(const QString& title) {
    return title.isEmpty() ? EmptySlotCaption : title;
}

QString PositionAccessibleDescription(int page, int index) {
    return QStringLiteral("ページ %1、%2 番目、No.%3")
        .arg(page)
        .arg(index + 1)
        .arg(UserCommandNumber(page, index));
}

QString MainWindowAccessibleName(const QString& title, std::int16_t windowMode,
                                 std::int16_t lanchMode) {
    if (windowMode != kWindowModeLauncher) {
        return QStringLiteral("%1（待機モード）").arg(title);
    }
    return QStringLiteral("%1（ランチャーモード・%2）")
        .arg(title,
             lanchMode == 0 ? QStringLiteral("ラージモード") : QStringLiteral("コンパクトモード"));
}

}  // namespace tovix
