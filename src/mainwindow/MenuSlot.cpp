/*
 * Works out from plain values which slot the launcher's menu means, what opening it does and how
 * the delete question reads.
 */
#include "mainwindow/MenuSlot.h"

#include "settings/UserCommandTable.h"

namespace tovix {

std::optional<int> LauncherMenuSlot(std::int16_t LanchPage, std::int16_t PopupIndex) {
    if (LanchPage < 1 || LanchPage > kLanchPageCount || PopupIndex < 0 ||
        PopupIndex >= kButtonsPerPage) {
        return std::nullopt;
    }
    return UserCommandNumber(LanchPage, PopupIndex);
}

LauncherOpenAction LauncherOpenActionOf(const QString& title, const QString& runTarget) {
    // The title decides first: a run target stored without a title still leads to Register.
    if (title.isEmpty()) {
        return LauncherOpenAction::Register;
    }
    return runTarget.isEmpty() ? LauncherOpenAction::Nothing : LauncherOpenAction::Run;
}

QString LauncherDeleteQuestion(int n) {
    return QStringLiteral("コマンドＮｏ.") + QString::number(n) +
           QStringLiteral("を削除してよろしいですか?");
}

}  // namespace tovix
