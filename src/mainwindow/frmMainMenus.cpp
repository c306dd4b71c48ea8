// The main window's three pop-up menus: the launcher menu of a position,
// the mode menu of the drag labels and the drive menu of the Explorer
// button, their items and what each does; and opening the registration
// dialog for a slot.
#include <QAction>
#include <QMenu>
#include <algorithm>

#include "engine/CommandRunner.h"
#include "forms/DialogPort.h"
#include "forms/MainWindowHost.h"
#include "forms/ModalGuard.h"
#include "mainwindow/MenuSlot.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {

namespace {

QAction* NamedItem(QMenu* menu, const QString& caption, const char* name) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

void NamedSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

}  // namespace

void frmMain::CreateMenus() {
    // The launcher menu.
    popButtonMenu = new QMenu(QStringLiteral("ポップアップメニュー"), this);
    popButtonMenu->setObjectName(QStringLiteral("popButtonMenu"));
    auto* menuRunApp = new QMenu(QStringLiteral("開く"), popButtonMenu);
    menuRunApp->setObjectName(QStringLiteral("menuRunApp"));
    popButtonMenu->addMenu(menuRunApp);
    const QString runCaptions[] = {QStringLiteral("通常のサイズ"),
                                   QStringLiteral("最小化した状態で開く"),
                                   QStringLiteral("最大化した状態で開く")};
    for (int k = 0; k < 3; ++k) {
        QAction* item = menuRunApp->addAction(runCaptions[k]);
        item->setObjectName(QStringLiteral("menuRunApprication(%1)").arg(k));
        connect(item, &QAction::triggered, this, [this, k] { menuRunApprication_Click(k); });
    }
    connect(NamedItem(popButtonMenu, QStringLiteral("登録内容修正(&R)"), "menuAdjustment"),
            &QAction::triggered, this, [this] { menuAdjustment_Click(); });
    connect(NamedItem(popButtonMenu, QStringLiteral("登録内容削除(&D)"), "menuDelete"),
            &QAction::triggered, this, [this] { menuDelete_Click(); });

    // The mode menu.
    popModeMenu = new QMenu(QStringLiteral("ポップアップメニュー"), this);
    popModeMenu->setObjectName(QStringLiteral("popModeMenu"));
    connect(NamedItem(popModeMenu, QStringLiteral("ランチャーモード"), "menuLanch"),
            &QAction::triggered, this, [this] { menuLanch_Click(); });
    connect(NamedItem(popModeMenu, QStringLiteral("待機モード"), "menuDelay"), &QAction::triggered,
            this, [this] { menuDelay_Click(); });
    NamedSeparator(popModeMenu, "menuSepalate0");
    connect(NamedItem(popModeMenu, QStringLiteral("エクスプローラー"), "menuExplorer"),
            &QAction::triggered, this, [this] { menuExplorer_Click(); });
    NamedSeparator(popModeMenu, "menuSepalate2");
    menuHide = NamedItem(popModeMenu, QStringLiteral("Windowを隠す"), "menuHide");
    connect(menuHide, &QAction::triggered, this, [this] { menuHide_Click(); });
    menuEnd = NamedItem(popModeMenu, QStringLiteral("終了"), "menuEnd");
    connect(menuEnd, &QAction::triggered, this, [this] { menuEnd_Click(); });
    NamedSeparator(popModeMenu, "menuSepalate1");
    connect(NamedItem(popModeMenu, QStringLiteral("Ｗｉｎｄｏｗｓの終了"), "menuExitWin"),
            &QAction::triggered, this, [this] { menuExitWin_Click(); });

    // The drive menu: the design's item, replaced at start-up by one item
    // a drive (BuildDriveMenu); one handler serves them all.
    popupDrive = new QMenu(QStringLiteral("ドライブ表示"), this);
    popupDrive->setObjectName(QStringLiteral("popupDrive"));
    popupDriveName.push_back(popupDrive->addAction(kDriveMenuPlaceholder));
    connect(popupDrive, &QMenu::triggered, this, [this](QAction* item) {
        const auto found = std::find(popupDriveName.begin(), popupDriveName.end(), item);
        if (found != popupDriveName.end()) {
            popupDriveName_Click(static_cast<int>(found - popupDriveName.begin()));
        }
    });
}

// ---------------------------------------------------------------------------
// Opening the registration dialog, and after a run

void frmMain::OpenRegistration(const RegistrationRequest& request) {
    {
        const ModalGuard modal(*this, ModalGuard::kKeepCornerWatcher);
        host_.Dialogs().ShowRegistrationDialog(request, true);
    }
    // The program may have closed meanwhile; a window that unloaded is
    // never touched again.
    if (!unloaded_) {
        RenewalLanchBotton();
    }
}

void frmMain::AfterRun() {
    if (records_.run.DelayAfterRun == 1) {
        ChangeWindowType(kWindowModeStandby, false);
    }
    if (records_.run.HideAfterRun == 1) {
        hide();
    }
}

// ---------------------------------------------------------------------------
// The launcher menu

void frmMain::menuRunApprication_Click(int k) {
    const std::optional<int> n = LauncherMenuSlot(LanchPage_, PopupIndex_);
    if (!n) {
        return;
    }
    const UserCommand slot = ReadUserCommand(store_, *n);
    switch (LauncherOpenActionOf(slot.Title, slot.RunTarget)) {
        case LauncherOpenAction::Register:
            OpenRegistration(RegistrationRequest{*n, {}, {}, {}});
            break;
        case LauncherOpenAction::Run:
            runner_.RunCommand(slot.RunTarget, k, 0);
            if (!unloaded_) {
                AfterRun();
            }
            break;
        case LauncherOpenAction::Nothing:
            break;
    }
}

void frmMain::menuAdjustment_Click() {
    if (const std::optional<int> n = LauncherMenuSlot(LanchPage_, PopupIndex_)) {
        const UserCommand slot = ReadUserCommand(store_, *n);
        OpenRegistration(RegistrationRequest{*n, slot.Title, slot.CommandWord, slot.RunTarget});
    }
}

void frmMain::menuDelete_Click() {
    const std::optional<int> n = LauncherMenuSlot(LanchPage_, PopupIndex_);
    if (!n) {
        return;
    }
    bool remove = false;
    {
        // A question is a modal window too: out of the topmost band meanwhile.
        const ModalGuard modal(*this, ModalGuard::kKeepCornerWatcher);
        remove = messages_.askYesNo(LauncherDeleteQuestion(*n), MessageIcon::Information,
                                    kApplicationTitle);
    }
    if (unloaded_) {
        return;
    }
    if (remove) {
        // Each key goes on its own; a missing one is skipped.
        DeleteUserCommand(store_, *n);
    }
    RenewalLanchBotton();
}

// ---------------------------------------------------------------------------
// The mode menu

void frmMain::menuLanch_Click() {
    ChangeWindowType(kWindowModeLauncher, false);
}

void frmMain::menuDelay_Click() {
    ChangeWindowType(kWindowModeStandby, false);
}

void frmMain::menuExplorer_Click() {
    // The file manager in the home folder; a failure is ignored.
    platform_.fileManager.showFolder(platform_.folders.homeFolder());
}

void frmMain::menuHide_Click() {
    if (records_.view.MouseView == 1 || records_.hotKey.USE_HOTKEY_VIEWMODE == 1) {
        hide();
    }
}

void frmMain::menuExitWin_Click() {
    runner_.RunCommand(QStringLiteral("@EXITWIN"), 0, 0);
}

// ---------------------------------------------------------------------------
// The drive menu

void frmMain::popupDriveName_Click(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= driveMenuItems_.size()) {
        return;
    }
    // The design's item, kept when there are no drives, opens nothing.
    const QString& folder = driveMenuItems_[static_cast<std::size_t>(i)].mountPath;
    if (!folder.isEmpty()) {
        platform_.fileManager.showFolder(folder);
    }
}

}  // namespace tovix
