// The settings dialog as the program opens it: DialogPort::ShowSettings
// loads it, runs it modally (on top when asked) and returns once it has
// unloaded; at most one is open, and the main window's closing unloads it
// first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "FakeFormWindows.h"
#include "FakeMessageBoxes.h"
#include "RecordingMainWindow.h"
#include "WaitUntil.h"
#include "WhenSettingsReady.h"
#include "app/ProgramForms.h"
#include "app/SingleInstance.h"
#include "hook/WindowPos.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "windows/settingsdialog/frmSetting.h"
#include "windows/settingsdialog/pages/CommandEditorPage.h"

namespace tovix {
namespace {

struct SettingOpening : ::testing::Test {
    QTemporaryDir folder;
    SettingsStore store{folder.filePath(QStringLiteral("TovixLanch.ini"))};
    SettingsRecords records;
    RecordingMainWindow main;
    FakeMessageBoxes messages;
    FakeFormWindows formWindows;
    SingleInstance instance{folder.filePath(QStringLiteral("TovixLanch.lock"))};
    ProgramForms forms{instance, messages};
    int built = 0;

    void SetUp() override {
        forms.setSettingDialog([this] {
            ++built;
            return new frmSetting(store, records, main, forms, messages, formWindows);
        });
    }

    // From inside the modal run, once the dialog is up and its table read.
    void whenShown(std::function<void(frmSetting&)> action) {
        WhenSettingsReady(forms, std::move(action));
    }
};

TEST_F(SettingOpening, ShowSettingsRunsItModallyOnTopUntilItUnloads) {
    QPointer<frmSetting> seen;
    bool topMost = false;
    whenShown([&](frmSetting& dialog) {
        seen = &dialog;
        topMost = WindowPos::IsTopMost(&dialog);
        dialog.cmdOK->click();
    });
    forms.ShowSettings(true);
    EXPECT_TRUE(topMost);
    EXPECT_EQ(forms.settingDialog(), nullptr);
    EXPECT_EQ(main.settingsRenewals, 1);
    // Destroyed once the handler that unloaded it has returned.
    EXPECT_TRUE(WaitUntil([&] { return seen.isNull(); }));

    // From the tool button it opens as an ordinary window, built anew.
    whenShown([&](frmSetting& dialog) {
        topMost = WindowPos::IsTopMost(&dialog);
        dialog.cmdCancel->click();
    });
    forms.ShowSettings(false);
    EXPECT_FALSE(topMost);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(main.settingsRenewals, 2);
}

TEST_F(SettingOpening, AtMostOneIsOpen) {
    whenShown([&](frmSetting& dialog) {
        // "@SETUP" reaching the program again while the dialog is up.
        forms.ShowSettings(true);
        EXPECT_EQ(forms.settingDialog(), &dialog);
        dialog.cmdCancel->click();
    });
    forms.ShowSettings(true);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(main.settingsRenewals, 1);
}

TEST_F(SettingOpening, TheMainWindowsClosingUnloadsItFirst) {
    records.view.DoNotMove = 0;
    whenShown([&](frmSetting& dialog) {
        dialog.findChild<QAbstractButton*>(QStringLiteral("checkDoNotMove"))->setChecked(true);
        // The session ends while the dialog is up.
        forms.UnloadOtherForms();
    });
    forms.ShowSettings(false);
    EXPECT_EQ(forms.settingDialog(), nullptr);
    // As Cancel: nothing applied, the position saved, the settings renewed.
    EXPECT_EQ(records.view.DoNotMove, 0);
    EXPECT_EQ(main.settingsRenewals, 1);
    EXPECT_FALSE(
        store.ReadSetting(QStringLiteral("WINDOW"), QStringLiteral("SETUP_TOP")).isEmpty());
    // With nothing loaded the closing passes it by.
    forms.UnloadOtherForms();
    EXPECT_EQ(main.settingsRenewals, 1);
}

}  // namespace
}  // namespace tovix
