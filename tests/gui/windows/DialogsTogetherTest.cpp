// Dialogs opened from other dialogs, all of them the real ones, held and run
// by ProgramForms as in the running program, over a real folder tree: the
// browse buttons of the registration dialog and the settings dialog open the
// program's pickers with the caller's caption and pattern, and what the user
// chooses there lands in the caller's box and, once confirmed, in the store
// or the records; the organiser's edit opens the registration dialog, whose
// own browse button opens the file picker in turn.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "FakeMessageBoxes.h"
#include "FakePlatform.h"
#include "RecordingMainWindow.h"
#include "WaitUntil.h"
#include "WhenSettingsReady.h"
#include "WhenShown.h"
#include "app/ProgramForms.h"
#include "app/SingleInstance.h"
#include "hook/WindowPos.h"
#include "platform/MessageBoxes.h"
#include "platform/linux/LinuxFileSystem.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"
#include "windows/organiser/frmAppReSet.h"
#include "windows/pickers/DOpenForm.h"
#include "windows/pickers/FOpenForm.h"
#include "windows/pickers/FileList.h"
#include "windows/pickers/FolderList.h"
#include "windows/registration/frmAppSet.h"
#include "windows/settingsdialog/frmSetting.h"
#include "windows/settingsdialog/pages/CommandEditorPage.h"

namespace tovix {
namespace {

// A real folder tree with the process's current folder in it, the program's
// forms with the real pickers over the real file system, and fakes for the
// rest of the machine.
struct DialogsTogether : ::testing::Test {
    QTemporaryDir temp;
    QString root;
    QString apps;
    QString previousCurrent = QDir::currentPath();
    LinuxFileSystem files;
    FakePlatform fake;
    Platform platform{files,         fake.folders,     fake.desktop,     fake.hotKeys,
                      fake.clock,    fake.memory,      fake.cursor,      fake.beeper,
                      fake.launcher, fake.fileManager, fake.drives,      fake.network,
                      fake.session,  fake.probe,       fake.formWindows, fake.desktopEntries,
                      fake.monitors, fake.pointerZones};
    SettingsStore store{temp.filePath(QStringLiteral("TovixLanch.ini"))};
    SettingsRecords records;
    RecordingMainWindow main;
    FakeMessageBoxes messages;
    SingleInstance instance{temp.filePath(QStringLiteral("TovixLanch.lock"))};
    ProgramForms forms{instance, messages};

    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        root = QFileInfo(temp.path()).canonicalFilePath();
        apps = root + QStringLiteral("/apps");
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("apps/search here")));
        for (const char* name : {"a tool", "editor", "zz"}) {
            QFile file(apps + u'/' + QString::fromLatin1(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir::setCurrent(apps));
        fake.drives.table = {{root, root + QStringLiteral(" HardDisk"), DriveKind::HardDisk}};
        forms.setPickers([this] { return new FOpenForm(platform, messages, main); },
                         [this] { return new DOpenForm(platform, messages, main); });
        forms.setRegistrationDialog([this] {
            return new frmAppSet(store, main, forms, messages, files, fake.folders,
                                 fake.formWindows);
        });
        forms.setOrganiser(
            [this] { return new frmAppReSet(store, main, forms, messages, fake.formWindows); });
        forms.setSettingDialog([this] {
            return new frmSetting(store, records, main, forms, messages, fake.formWindows);
        });
        closeStuckDialogs();
    }
    void TearDown() override { QDir::setCurrent(previousCurrent); }

    static void selectFile(FileList& list, const QString& name) {
        ASSERT_TRUE(list.SelectName(name)) << name.toStdString();
    }
    static void enterFolder(FolderList& list, const QString& folder) {
        QTreeWidgetItem* row = list.RowOf(folder);
        ASSERT_NE(row, nullptr) << folder.toStdString();
        Q_EMIT list.itemDoubleClicked(row, 0);
    }
    // A dialog that never comes (or a step that leaves it open) ends the
    // test's modal runs instead of hanging them; the timer ends with the test.
    QTimer stuck;
    void closeStuckDialogs() {
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [this] {
            if (QApplication::activeModalWidget() != nullptr) {
                ADD_FAILURE() << "a dialog stayed open";
                forms.UnloadOtherForms();
            }
        });
        stuck.start(15000);
    }
};

TEST_F(DialogsTogether, TheRegistrationDialogsBrowseFillsTheRunTargetFromTheFilePicker) {
    struct Seen {
        QString caption;
        QString pattern;
        bool patternEditable = false;
        QString folder;
        bool dialogTopMost = true;
        QString runTargetAfter;
        bool topMostAfter = false;
    } seen;
    QPointer<FOpenForm> picker;
    WhenShown<frmAppSet>([&](frmAppSet& dialog) {
        WhenShown<FOpenForm>([&](FOpenForm& shown) {
            picker = &shown;
            seen.caption = shown.windowTitle();
            seen.pattern = shown.textFileType->text();
            seen.patternEditable = shown.textFileType->isEnabled();
            seen.folder = shown.File1->Folder();
            seen.dialogTopMost = WindowPos::IsTopMost(&dialog);
            selectFile(*shown.File1, QStringLiteral("a tool"));
            shown.Command1->click();
        });
        dialog.cmdSearch->click();
        seen.runTargetAfter = dialog.textRunApp->text();
        seen.topMostAfter = WindowPos::IsTopMost(&dialog);
        dialog.textAppName->setText(QStringLiteral("Tool"));
        dialog.textCommand->setText(QStringLiteral("tool"));
        dialog.Command1->click();
    });
    forms.ShowRegistrationDialog(RegistrationRequest{12, {}, {}, QStringLiteral("/bin/before")},
                                 true);

    EXPECT_EQ(seen.caption, QStringLiteral("実行ファイルの参照"));
    EXPECT_EQ(seen.pattern, QStringLiteral("*"));
    EXPECT_TRUE(seen.patternEditable);
    EXPECT_EQ(seen.folder, apps);
    // Out of the topmost band while the picker is up, back in it after.
    EXPECT_FALSE(seen.dialogTopMost);
    EXPECT_TRUE(seen.topMostAfter);
    EXPECT_EQ(seen.runTargetAfter, apps + QStringLiteral("/a tool"));
    EXPECT_EQ(ReadUserCommand(store, 12),
              (UserCommand{QStringLiteral("Tool"), QStringLiteral("TOOL"),
                           apps + QStringLiteral("/a tool")}));
    EXPECT_EQ(forms.registrationDialog(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return picker.isNull(); }));
    // The picker never changed the process's current folder.
    EXPECT_EQ(QDir::currentPath(), apps);
}

TEST_F(DialogsTogether, TheSettingsDialogsBrowseButtonsFillTheEditorAndASearchFolder) {
    struct Seen {
        QString fileCaption;
        QString filePattern;
        QString editorAfter;
        QString folderCaption;
        QString searchFolderAfter;
    } seen;
    WhenSettingsReady(forms, [&](frmSetting& dialog) {
        auto* useEditor = dialog.findChild<QAbstractButton*>(QStringLiteral("checkUseEditor"));
        auto* editorBrowse = dialog.findChild<QPushButton*>(QStringLiteral("cmdEditorSearch"));
        auto* editor = dialog.findChild<QLineEdit*>(QStringLiteral("textEditorName"));
        auto* folderBrowse = dialog.findChild<QPushButton*>(QStringLiteral("cmdSearchFolder(2)"));
        auto* folder = dialog.findChild<QLineEdit*>(QStringLiteral("textSearchFolder(2)"));
        ASSERT_TRUE(useEditor && editorBrowse && editor && folderBrowse && folder);

        // The editor: its browse button is enabled with the editor box.
        useEditor->setChecked(true);
        WhenShown<FOpenForm>([&](FOpenForm& picker) {
            seen.fileCaption = picker.windowTitle();
            seen.filePattern = picker.textFileType->text();
            selectFile(*picker.File1, QStringLiteral("editor"));
            picker.Command1->click();
        });
        editorBrowse->click();
        seen.editorAfter = editor->text();

        // A search folder: one folder down, then OK.
        WhenShown<DOpenForm>([&](DOpenForm& picker) {
            seen.folderCaption = picker.windowTitle();
            enterFolder(*picker.Dir1, apps + QStringLiteral("/search here"));
            picker.Command1->click();
        });
        folderBrowse->click();
        seen.searchFolderAfter = folder->text();
        dialog.cmdOK->click();
    });
    forms.ShowSettings(false);

    EXPECT_EQ(seen.fileCaption, kApplicationTitle);
    EXPECT_EQ(seen.filePattern, QStringLiteral("*"));
    EXPECT_EQ(seen.editorAfter, apps + QStringLiteral("/editor"));
    EXPECT_EQ(seen.folderCaption, kApplicationTitle);
    EXPECT_EQ(seen.searchFolderAfter, apps + QStringLiteral("/search here/"));
    // OK applied both to the records.
    EXPECT_EQ(records.run.UseEditor, 1);
    EXPECT_EQ(records.run.EditorName, apps + QStringLiteral("/editor"));
    EXPECT_EQ(records.search.SearchFolderName[2], apps + QStringLiteral("/search here/"));
    EXPECT_EQ(forms.settingDialog(), nullptr);
    EXPECT_EQ(QDir::currentPath(), apps);
}

// The organiser's edit after a move: the registration dialog opens for the
// moved record's new slot with its texts, its browse button picks a new run
// target, and its register writes the slot; the organiser takes the edit
// into its working copy and puts the stored slot back, so that Cancel leaves
// the store as it was and OK writes the edit with the arrangement.
TEST_F(DialogsTogether, TheOrganisersEditOpensTheRegistrationDialogAndItsPicker) {
    WriteUserCommand(store, 10,
                     UserCommand{QStringLiteral("Alpha"), QStringLiteral("ALPHA"),
                                 QStringLiteral("/bin/alpha")});
    WriteUserCommand(store, 11,
                     UserCommand{QStringLiteral("Bravo"), QStringLiteral("BRAVO"),
                                 QStringLiteral("/bin/bravo")});
    const UserCommand edited{QStringLiteral("Bravo edited"), QStringLiteral("BRAVO"),
                             apps + QStringLiteral("/a tool")};
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        struct Seen {
            QString number;
            UserCommand request;
            bool organiserTopMost = true;
            bool dialogTopMost = false;
            QString runTargetAfterPick;
            QString line;
            bool organiserTopMostAfter = false;
            UserCommand storedMeanwhile;
        } seen;
        WhenShown<frmAppReSet>([&](frmAppReSet& organiser) {
            // Bravo from line 12 (slot 11) up across the page border to
            // line 10 (slot 10).
            organiser.listAppName->setCurrentRow(12);
            organiser.cmdItemUp->click();
            ASSERT_EQ(organiser.SelectedLine(), 10);
            WhenShown<frmAppSet>([&](frmAppSet& dialog) {
                seen.number = dialog.labelAppNumber->text();
                seen.request = UserCommand{dialog.textAppName->text(), dialog.textCommand->text(),
                                           dialog.textRunApp->text()};
                seen.organiserTopMost = WindowPos::IsTopMost(&organiser);
                seen.dialogTopMost = WindowPos::IsTopMost(&dialog);
                WhenShown<FOpenForm>([&](FOpenForm& picker) {
                    selectFile(*picker.File1, QStringLiteral("a tool"));
                    picker.Command1->click();
                });
                dialog.cmdSearch->click();
                seen.runTargetAfterPick = dialog.textRunApp->text();
                dialog.textAppName->setText(edited.Title);
                dialog.Command1->click();
            });
            organiser.cmdChange->click();
            seen.line = organiser.listAppName->item(10)->text();
            seen.organiserTopMostAfter = WindowPos::IsTopMost(&organiser);
            seen.storedMeanwhile = ReadUserCommand(store, 10);
            (ok ? organiser.cmdOK : organiser.cmdCancel)->click();
        });
        forms.ShowOrganiser(true);

        EXPECT_EQ(seen.number, QStringLiteral("No.10"));
        EXPECT_EQ(seen.request, (UserCommand{QStringLiteral("Bravo"), QStringLiteral("BRAVO"),
                                             QStringLiteral("/bin/bravo")}));
        EXPECT_FALSE(seen.organiserTopMost);
        EXPECT_TRUE(seen.dialogTopMost);
        EXPECT_EQ(seen.runTargetAfterPick, edited.RunTarget);
        EXPECT_EQ(seen.line, edited.Title);
        EXPECT_TRUE(seen.organiserTopMostAfter);
        // The moves are pending: the store keeps Alpha at 10 until OK.
        EXPECT_EQ(seen.storedMeanwhile.Title, QStringLiteral("Alpha"));
        EXPECT_EQ(forms.organiserForm(), nullptr);
        EXPECT_EQ(forms.registrationDialog(), nullptr);
        if (ok) {
            EXPECT_EQ(ReadUserCommand(store, 10), edited);
            EXPECT_EQ(ReadUserCommand(store, 11).Title, QStringLiteral("Alpha"));
        } else {
            EXPECT_EQ(ReadUserCommand(store, 10).Title, QStringLiteral("Alpha"));
            EXPECT_EQ(ReadUserCommand(store, 11).Title, QStringLiteral("Bravo"));
            EXPECT_EQ(ReadUserCommand(store, 11).RunTarget, QStringLiteral("/bin/bravo"));
        }
    }
}

}  // namespace
}  // namespace tovix
