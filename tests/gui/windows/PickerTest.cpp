// The file and folder pickers on the offscreen platform, over real
// temporary folders: their controls, the caller contract, the lists, the
// pattern box, the size label, the drive list's fallback, making folders,
// the network button, and the command input window's browse button through
// the program's own DialogPort.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "FakeCommandRunner.h"
#include "FakeMessageBoxes.h"
#include "FakePlatform.h"
#include "NativeNames.h"
#include "PickerSteps.h"
#include "RecordingMainWindow.h"
#include "WaitUntil.h"
#include "WhenShown.h"
#include "app/ProgramForms.h"
#include "app/SingleInstance.h"
#include "platform/linux/LinuxFileSystem.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "windows/commandinput/frmCommandInput.h"
#include "windows/pickers/DOpenForm.h"
#include "windows/pickers/DriveList.h"
#include "windows/pickers/FOpenForm.h"
#include "windows/pickers/FileList.h"
#include "windows/pickers/FileSizeLabel.h"
#include "windows/pickers/FolderList.h"
#include "windows/pickers/NetworkConnectDialog.h"

namespace tovix {
namespace {

// The title and text of one message cover both ways connecting can fail: leaving the connect
// dialog by Cancel, and a mount that reports failure.
const QString kNetworkUnavailable = QStringLiteral("ネットワークドライブが利用できません。");
// The text is compared whole, so its "\r\n" counts. One message serves for a name that is refused
// and for a folder that exists already.
const QString kCannotCreate = QStringLiteral(
    "フォルダが作成できません。\r\n名前が不適切か、アクセスできません。"
    "または指定されたフォルダがすでに存在します。");

// Only the length is set; nothing is written into the file, as the tests look at names and sizes
// alone. A failed ASSERT leaves just this helper: the test is marked as failed but goes on.
void writeFile(const QString& path, qint64 size) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

// The rows the file list shows, as its view draws them.
QStringList rows(const FileList& list) {
    // Read through the model, so the rows come in the order and with the texts the list has after
    // its pattern and its hiding of files have been applied. An empty folder gives an empty list.
    QStringList names;
    const QAbstractItemModel& model = *list.model();
    for (int i = 0; i < model.rowCount(); ++i) {
        names << model.index(i, 0).data().toString();
    }
    return names;
}

QStringList captions(const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) {
        texts << box.itemText(i);
    }
    return texts;
}

// The widgets Tab visits from the first one, in order, until it comes back.
std::vector<QWidget*> tabChain(QWidget* first) {
    // Qt's focus chain is a ring through the widgets of the window, including those that Tab
    // skips. The filter below drops hidden and disabled ones and those without a Tab focus policy.
    // The first widget goes in unchecked, so callers must pass one that Tab can reach.
    std::vector<QWidget*> chain{first};
    for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
        // isVisibleTo asks whether the widget would show if the window did. isVisible would be
        // false for all controls of a form that is loaded but not yet on screen, and the chain
        // would shrink to its first widget.
        if (w->isVisibleTo(first->window()) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            chain.push_back(w);
        }
    }
    return chain;
}

// A real folder tree, the process's current folder inside it, and the
// pickers over the real file system with fakes for the rest.
struct Pickers : ::testing::Test {
    QTemporaryDir temp;
    QString root;
    QString docs;
    // Taken while the fixture is constructed, before SetUp moves the process into the temporary
    // tree. The current folder belongs to the whole process, so TearDown must put it back or later
    // tests would start in a folder that has been deleted.
    QString previousCurrent = QDir::currentPath();
    LinuxFileSystem files;
    FakePlatform fake;
    FakeMessageBoxes messages;
    // Members are initialized in the order they are declared, so this has to stay below files and
    // fake. The arguments go by position; only the file system is the real one.
    Platform platform{files,         fake.folders,     fake.desktop,     fake.hotKeys,
                      fake.clock,    fake.memory,      fake.cursor,      fake.beeper,
                      fake.launcher, fake.fileManager, fake.drives,      fake.network,
                      fake.session,  fake.probe,       fake.formWindows, fake.desktopEntries,
                      fake.monitors, fake.pointerZones};

    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        // The temporary path may run through a symbolic link, while QDir::currentPath() gives the
        // resolved path after setCurrent. Without the canonical form the comparisons with docs
        // could fail on such a machine.
        root = QFileInfo(temp.path()).canonicalFilePath();
        docs = root + QStringLiteral("/docs");
        // mkpath makes the parents too, so "docs" needs no entry of its own. "Zeta" has a capital
        // to show the sorting: the lists are expected to give "sub" before "Zeta", while plain
        // byte order would put the capital first.
        for (const char* folder :
             {"docs/sub/deeper", "docs/.hidden-folder", "docs/Zeta", "empty"}) {
            ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(folder)));
        }
        // The first two sizes lie on either side of the point where the size label changes from
        // bytes to Kb, so changing either by one byte matters.
        writeFile(docs + QStringLiteral("/a.txt"), 102400);
        writeFile(docs + QStringLiteral("/big.bin"), 102401);
        writeFile(docs + QStringLiteral("/notes.md"), 10);
        // The leading dot makes this a hidden file, which the expected lists leave out.
        writeFile(docs + QStringLiteral("/.secret"), 1);
        writeFile(docs + QStringLiteral("/sub/inner.txt"), 3);
        // The pickers open at the process's current folder, so this must come before a form is
        // loaded.
        ASSERT_TRUE(QDir::setCurrent(docs));
        // The volumes lie inside one another: docs is under the first only, while "empty" is under
        // both the first and the third. "cd" is not among the folders made above, so that volume
        // cannot be entered.
        fake.drives.table = {
            {root, root + QStringLiteral(" HardDisk"), DriveKind::HardDisk},
            {root + QStringLiteral("/cd"), root + QStringLiteral("/cd CD-ROM Drive"),
             DriveKind::CdRom},
            {root + QStringLiteral("/empty"), root + QStringLiteral("/empty HardDisk"),
             DriveKind::HardDisk},
        };
    }
    void TearDown() override { QDir::setCurrent(previousCurrent); }

    // The QPointer turns null when the form is destroyed, which lets a test wait for that. A test
    // that does not hand the form to run ends it with Unload.
    template <class Form>
    QPointer<Form> load() {
        return LoadPicker<Form>(platform, messages);
    }
    // Performs the steps on the open picker and gives its answer. No value means the picker was
    // left without OK; an empty string means OK with no file selected.
    std::optional<QString> run(PickerForm* form, const std::function<void()>& steps,
                               const PickRequest& request = {}) {
        return RunPicker(form, steps, request);
    }

    // What both pickers show as designed: the caption, the client size,
    // the places of the controls (15 twips to the pixel) and the shared
    // buttons, "&OK" the default.
    static void expectDesign(const PickerForm& form, QSize client,
                             const std::vector<std::pair<QWidget*, QRect>>& places) {
        // This title holds for a form that was given no caption by a request.
        EXPECT_EQ(form.windowTitle(), kApplicationTitle);
        EXPECT_EQ(form.size(), client);
        for (const auto& [control, place] : places) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_EQ(control->geometry(), place);
        }
        EXPECT_EQ(form.Command1->text(), QStringLiteral("&OK"));
        EXPECT_EQ(form.Command2->text(), QStringLiteral("&Cancel"));
        EXPECT_EQ(form.Command3->text(), QStringLiteral("&Network"));
        EXPECT_TRUE(form.Command1->isDefault());
        EXPECT_FALSE(form.Command2->isDefault());
    }
    // The one message box shown.
    void expectMessage(const QString& text, const QString& title) const {
        // An ASSERT, because the lines below read the first entry. The messages add up over a
        // test, so a test that loops over cases has to clear them before each one.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, text);
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(messages.shown[0].title, title);
    }

    // QComboBox emits activated only when a user picks an item, not on setCurrentIndex, so the
    // signal is sent by hand. The picker may move the index back in answer to it; read
    // currentIndex afterwards rather than assume the index passed in.
    static void chooseDrive(DriveList& list, int index) {
        list.setCurrentIndex(index);
        Q_EMIT list.activated(index);
    }
    // The row is found by its full path, so the folder must be in the list at that moment:
    // "docs/sub/deeper" has a row only once "docs/sub" has been opened. The null check returns
    // before the signal could carry a missing row.
    static void doubleClick(FolderList& list, const QString& folder) {
        QTreeWidgetItem* row = list.RowOf(folder);
        ASSERT_NE(row, nullptr) << folder.toStdString();
        Q_EMIT list.itemDoubleClicked(row, 0);
    }
    // Looks only among the files listed now, so the folder must be opened and the pattern applied
    // first.
    static void selectFile(FileList& list, const QString& name) {
        ASSERT_TRUE(list.SelectName(name)) << name.toStdString();
    }
};

TEST_F(Pickers, TheFilePickersControlsAsDesigned) {
    QPointer<FOpenForm> form = load<FOpenForm>();
    FOpenForm& f = *form;
    // The size label is as wide as its longest text in its font, at least
    // as designed, and the picker keeps the designed margin right of it.
    int longest = 0;
    for (const QString& text : LongestSizeLabelTexts()) {
        longest = std::max(longest, f.Label1->fontMetrics().horizontalAdvance(text));
    }
    // With the designed 97 the width is 360 + 97 + 8 = 465. If the font needs 120 for the longest
    // text, the label becomes 120 wide and the picker 360 + 120 + 8 = 488. Fixed numbers would
    // make the test depend on the fonts installed.
    const int labelWidth = std::max(97, longest);
    expectDesign(f, QSize(std::max(465, 360 + labelWidth + 8), 214),
                 {{f.Drive1, QRect(8, 8, 169, 20)},
                  {f.Dir1, QRect(8, 32, 169, 174)},
                  {f.textFileType, QRect(184, 8, 165, 20)},
                  {f.File1, QRect(184, 32, 165, 174)},
                  {f.Command1, QRect(360, 8, 97, 25)},
                  {f.Command2, QRect(360, 40, 97, 25)},
                  {f.Command3, QRect(360, 72, 97, 25)},
                  {f.Label1, QRect(360, 104, labelWidth, 17)}});
    EXPECT_EQ(f.Label1->text(), QStringLiteral("SIZE :"));
    // Plain text keeps Qt from reading the label's text as markup.
    EXPECT_EQ(f.Label1->textFormat(), Qt::PlainText);
    // Without a pattern from the caller the box shows "*" and stays disabled.
    EXPECT_FALSE(f.textFileType->isEnabled());
    EXPECT_EQ(f.textFileType->text(), QStringLiteral("*"));
    // The pattern box stands between the folder and file lists on the form but is missing here,
    // because a disabled widget takes no focus.
    EXPECT_EQ(tabChain(f.Drive1), (std::vector<QWidget*>{f.Drive1, f.Dir1, f.File1, f.Command1,
                                                         f.Command2, f.Command3}));
    // The drive list is the drive menu's, on the current folder's drive.
    EXPECT_EQ(captions(*f.Drive1), (QStringList{root + " HardDisk", root + "/cd CD-ROM Drive",
                                                root + "/empty HardDisk"}));
    // docs lies under the first volume only, so that one is current.
    EXPECT_EQ(f.Drive1->currentIndex(), 0);
    // It opens at the process's current folder.
    EXPECT_EQ(f.Dir1->Path(), docs);
    EXPECT_EQ(f.File1->Folder(), docs);
    f.Unload();
}

TEST_F(Pickers, TheFilePickersAnswerFollowsTheCallerContract) {
    struct Case {
        const char* name;
        std::function<void(FOpenForm&)> act;
        // Comparing optionals tells "no answer" from an empty one, which is the contract at stake:
        // cancelling gives no value, OK without a file gives an empty string. QString treats null
        // and empty as equal, so those two are not told apart.
        std::optional<QString> answer;
    };
    const QString aTxt = docs + QStringLiteral("/a.txt");
    const Case cases[] = {
        {"Cancel", [](FOpenForm& f) { f.Command2->click(); }, std::nullopt},
        {"Esc", [](FOpenForm& f) { QTest::keyClick(f.Dir1, Qt::Key_Escape); }, std::nullopt},
        {"closed by the program", [](FOpenForm& f) { f.close(); }, std::nullopt},
        {"OK without a selection", [](FOpenForm& f) { f.Command1->click(); }, QString()},
        {"a file chosen, then OK",
         [](FOpenForm& f) {
             selectFile(*f.File1, QStringLiteral("a.txt"));
             f.Command1->click();
         },
         aTxt},
        {"a file chosen, then Cancel",
         [](FOpenForm& f) {
             // A file is selected first, so that an answer taken from the selection despite Cancel
             // would show.
             selectFile(*f.File1, QStringLiteral("a.txt"));
             f.Command2->click();
         },
         std::nullopt},
        {"Enter on the focused Cancel button presses Cancel",
         [](FOpenForm& f) {
             selectFile(*f.File1, QStringLiteral("a.txt"));
             // "&OK" is the default button, yet Enter on a focused button has to press that button
             // and not the default one.
             QTest::keyClick(f.Command2, Qt::Key_Return);
         },
         std::nullopt},
        {"a double click on a file",
         [](FOpenForm& f) {
             const QModelIndex found = f.File1->IndexOf(QStringLiteral("notes.md"));
             ASSERT_TRUE(found.isValid());
             // A real double click makes the row current before the signal comes, so the test does
             // the same.
             f.File1->setCurrentIndex(found);
             Q_EMIT f.File1->doubleClicked(found);
         },
         docs + QStringLiteral("/notes.md")},
        {"Enter in the file list presses OK",
         [](FOpenForm& f) {
             selectFile(*f.File1, QStringLiteral("big.bin"));
             f.File1->setFocus();
             // Here Enter accepts the picker; in the folder list it opens the current row and
             // leaves the picker open.
             QTest::keyClick(f.File1, Qt::Key_Return);
         },
         docs + QStringLiteral("/big.bin")},
        {"a file in a subfolder",
         [this](FOpenForm& f) {
             // Opening the subfolder must refill the file list, or inner.txt could not be found on
             // the next line.
             doubleClick(*f.Dir1, docs + QStringLiteral("/sub"));
             selectFile(*f.File1, QStringLiteral("inner.txt"));
             f.Command1->click();
         },
         docs + QStringLiteral("/sub/inner.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<FOpenForm> form = load<FOpenForm>();
        // The form is used only inside the steps, while it is still open. Once run has returned it
        // may be gone.
        const std::optional<QString> answer = run(form, [&] { c.act(*form); });
        EXPECT_EQ(answer, c.answer);
        // The form need not be destroyed at the moment run returns, so the test polls for it.
        ASSERT_TRUE(WaitUntil([&] { return form.isNull(); })) << "the picker was not destroyed";
        // The case that opens "sub" is the telling one. A picker that changed the process's folder
        // would also make the pickers loaded after it open in the wrong place.
        EXPECT_EQ(QDir::currentPath(), docs) << "the picker changed the current folder";
    }
}

TEST_F(Pickers, TheSizeLabelFollowsTheSelectedFile) {
    QPointer<FOpenForm> form = load<FOpenForm>();
    FOpenForm& f = *form;
    // 102400 is exactly 100 * 1024 and still appears in bytes. One byte more goes over the limit,
    // and 102401 / 1024, about 100.001, appears as 100Kb without a fraction.
    const std::pair<const char*, const char*> sizes[] = {
        {"a.txt", "SIZE :102400byte"}, {"big.bin", "SIZE :100Kb"}, {"notes.md", "SIZE :10byte"}};
    for (const auto& [name, text] : sizes) {
        SCOPED_TRACE(name);
        selectFile(*f.File1, QString::fromLatin1(name));
        EXPECT_EQ(f.Label1->text(), QString::fromUtf8(text));
    }
    // A new folder or drive shows no size.
    doubleClick(*f.Dir1, docs + QStringLiteral("/sub"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("SIZE :"));
    selectFile(*f.File1, QStringLiteral("inner.txt"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("SIZE :3byte"));
    // This is the volume whose folder does not exist. The picker cannot enter it, but the size
    // shown for inner.txt must go all the same.
    chooseDrive(*f.Drive1, 1);
    EXPECT_EQ(f.Label1->text(), QStringLiteral("SIZE :"));
    f.Unload();
}

TEST_F(Pickers, TheFileListShowsVisibleFilesByThePatternBox) {
    QPointer<FOpenForm> form = load<FOpenForm>();
    // The request comes in only with run, so until then the list shows the visible files without a
    // narrower pattern.
    EXPECT_EQ(rows(*form->File1), (QStringList{"a.txt", "big.bin", "notes.md"}));
    const std::optional<QString> answer = run(
        form,
        [&] {
            FOpenForm& f = *form;
            EXPECT_TRUE(f.textFileType->isEnabled());
            EXPECT_EQ(f.textFileType->text(), QStringLiteral("*.txt; *.md"));
            // The box holds two patterns parted by a semicolon, and a file that matches either is
            // listed. The blank after the semicolon is not part of the second one.
            EXPECT_EQ(rows(*f.File1), (QStringList{"a.txt", "notes.md"}));

            f.activateWindow();
            // Qt gives a widget keyboard focus only in the active window. Without this wait,
            // leaving the box further down might not be noticed and its last pattern would not be
            // applied.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            f.textFileType->setFocus();
            // With everything selected, the first key replaces the old text instead of adding to
            // it.
            f.textFileType->selectAll();
            // Each key applies the text before it: after "*.bin" the list
            // holds what "*.bi" matches.
            QTest::keyClicks(f.textFileType, QStringLiteral("*.bin"));
            EXPECT_EQ(f.File1->Pattern(), QStringLiteral("*.bi"));
            EXPECT_EQ(rows(*f.File1), QStringList());
            // Leaving the box applies all of it.
            f.File1->setFocus();
            EXPECT_EQ(f.File1->Pattern(), QStringLiteral("*.bin"));
            EXPECT_EQ(rows(*f.File1), QStringList{"big.bin"});

            // A pattern with a folder part (pasted: no key applies a part of
            // it) gives way to the one in force.
            f.textFileType->setFocus();
            f.textFileType->setText(QStringLiteral("sub/*.txt"));
            f.File1->setFocus();
            EXPECT_EQ(f.textFileType->text(), QStringLiteral("*.bin"));
            EXPECT_EQ(rows(*f.File1), QStringList{"big.bin"});
            // Typed, the last usable text before the "/" is the one in force.
            f.textFileType->setFocus();
            f.textFileType->selectAll();
            QTest::keyClicks(f.textFileType, QStringLiteral("a*/"));
            f.File1->setFocus();
            EXPECT_EQ(f.textFileType->text(), QStringLiteral("a*"));
            EXPECT_EQ(rows(*f.File1), QStringList{"a.txt"});

            // Odd spacing and an empty piece.
            f.textFileType->setFocus();
            f.textFileType->selectAll();
            QTest::keyClicks(f.textFileType, QStringLiteral(" *.MD ;; a.* "));
            f.File1->setFocus();
            // The text splits into "*.MD", an empty piece and "a.*". notes.md matches the first,
            // so letter case does not count; big.bin stays out, so the empty piece does not stand
            // for every file.
            EXPECT_EQ(rows(*f.File1), (QStringList{"a.txt", "notes.md"}));
            f.Command2->click();
        },
        PickRequest{QStringLiteral("プログラムの参照"), QStringLiteral("*.txt; *.md")});
    EXPECT_EQ(answer, std::nullopt);
}

// Names are bytes: one that is not UTF-8 has no text, and the text it
// would be shown as (a bad byte as U+FFFD) names another file. The lists
// leave such names out; a name that is U+FFFD itself is an ordinary one.
TEST_F(Pickers, NamesThatAreNotUtf8AreNotListedAndCannotBeChosen) {
    // The paths are put together as bytes because a QString cannot carry these names unchanged.
    const QByteArray folder = test::NativeBytes(docs);
    // The bytes 0xFF, 0xFE and 0xC0 do not occur in valid UTF-8. Take care when editing these
    // literals: a hex escape takes in every hex digit after it, so a letter from a to f placed
    // right behind one would change the byte.
    for (const char* file : {"/x\xFF.txt", "/\xC0\xAF"}) {
        ASSERT_TRUE(test::PlantNativeFile(folder + file));
    }
    ASSERT_TRUE(test::PlantNativeFolder(folder + "/d\xFE"));
    // These three bytes are the valid UTF-8 form of U+FFFD. The name begins with "y" so that it
    // cannot be mistaken for the bad "x" name, which would look the same after that letter if it
    // were shown.
    ASSERT_TRUE(test::PlantNativeFile(folder + "/y\xEF\xBF\xBD.txt"));
    const QString genuine = QStringLiteral("y\uFFFD.txt");

    QPointer<FOpenForm> form = load<FOpenForm>();
    const std::optional<QString> answer = run(form, [&] {
        FOpenForm& f = *form;
        EXPECT_EQ(rows(*f.File1), (QStringList{"a.txt", "big.bin", "notes.md", genuine}));
        QStringList folders;
        for (QTreeWidgetItemIterator it(f.Dir1); *it; ++it) {
            folders << (*it)->text(0);
        }
        // The rows up to "docs" are the folders above, which depend on where the temporary folder
        // is; only the subfolders after them are compared. Neither the planted folder nor the
        // hidden one may be there.
        EXPECT_EQ(folders.mid(folders.indexOf(QStringLiteral("docs")) + 1),
                  (QStringList{"sub", "Zeta"}));
        selectFile(*f.File1, genuine);
        f.Command1->click();
    });
    EXPECT_EQ(answer, docs + u'/' + genuine);
    // QTemporaryDir cannot remove what it cannot name.
    for (const char* planted : {"/x\xFF.txt", "/\xC0\xAF", "/d\xFE"}) {
        // This has to happen before the fixture's temporary folder is removed, or the tree would
        // be left behind. The "y" file needs no such help, as its name is valid.
        EXPECT_TRUE(test::RemoveNativeTree(folder + planted));
    }
}

TEST_F(Pickers, ARequestSetsTheCaption) {
    QPointer<FOpenForm> form = load<FOpenForm>();
    QString caption;
    run(
        form,
        [&] {
            // Copied during the steps, because the form may be destroyed by the time run returns.
            caption = form->windowTitle();
            form->Command2->click();
        },
        PickRequest{QStringLiteral("エディタの参照"), QString()});
    EXPECT_EQ(caption, QStringLiteral("エディタの参照"));
}

TEST_F(Pickers, TheFolderListWalksIntoAndOutOfSubfolders) {
    QPointer<FOpenForm> form = load<FOpenForm>();
    FOpenForm& f = *form;
    const auto shown = [&f] {
        QStringList folders;
        for (QTreeWidgetItemIterator it(f.Dir1); *it; ++it) {
            folders << (*it)->text(0);
        }
        return folders;
    };
    // Builds the rows expected above the subfolders. For a docs at /tmp/x/docs they are "/",
    // "tmp", "x" and "docs", each showing only its own name.
    QStringList above{"/"};
    for (const QString& part : docs.split(u'/', Qt::SkipEmptyParts)) {
        above << part;
    }
    // The folders above, then the visible subfolders; the current folder
    // is the current row.
    EXPECT_EQ(shown(), above + QStringList({"sub", "Zeta"}));
    EXPECT_EQ(FolderList::FolderOf(f.Dir1->currentItem()), docs);

    doubleClick(*f.Dir1, docs + QStringLiteral("/sub"));
    EXPECT_EQ(f.Dir1->Path(), docs + QStringLiteral("/sub"));
    // "Zeta" is gone: the list shows the path down to the open folder and that folder's own
    // subfolders, not the neighbours of folders along the way.
    EXPECT_EQ(shown(), above + QStringList({"sub", "deeper"}));
    EXPECT_EQ(rows(*f.File1), QStringList{"inner.txt"});

    // Enter on a row above goes back up.
    f.Dir1->setCurrentItem(f.Dir1->RowOf(root));
    QTest::keyClick(f.Dir1, Qt::Key_Return);
    EXPECT_EQ(f.Dir1->Path(), root);
    // The root of the tree holds only folders, so the file list is empty, and inner.txt from the
    // folder before must not linger.
    EXPECT_EQ(rows(*f.File1), QStringList());
    EXPECT_FALSE(f.isUnloaded()) << "Enter in the folder list pressed OK";

    // Up to the root of the machine.
    doubleClick(*f.Dir1, QStringLiteral("/"));
    EXPECT_EQ(f.Dir1->Path(), QStringLiteral("/"));
    EXPECT_EQ(shown().first(), QStringLiteral("/"));
    EXPECT_EQ(QDir::currentPath(), docs);
    f.Unload();
}

TEST_F(Pickers, AVolumeThatCannotBeEnteredBeepsAndTheListGoesBack) {
    QPointer<FOpenForm> form = load<FOpenForm>();
    FOpenForm& f = *form;
    // No disk: the CD's folder is not there.
    chooseDrive(*f.Drive1, 1);
    EXPECT_EQ(fake.beeper.beeps, 1);
    EXPECT_EQ(f.Drive1->currentIndex(), 0);
    EXPECT_EQ(f.Dir1->Path(), docs);

    chooseDrive(*f.Drive1, 2);
    // The count is still 1 because a volume that can be entered does not beep.
    EXPECT_EQ(fake.beeper.beeps, 1);
    EXPECT_EQ(f.Dir1->Path(), root + QStringLiteral("/empty"));
    EXPECT_EQ(f.File1->Folder(), root + QStringLiteral("/empty"));
    // "empty" also lies under the first volume. The third must stay current, as its path is the
    // closer match.
    EXPECT_EQ(f.Drive1->currentIndex(), 2);

    // Leaving the volume by the folder list: the drive list follows.
    doubleClick(*f.Dir1, root);
    EXPECT_EQ(f.Drive1->currentIndex(), 0);
    chooseDrive(*f.Drive1, 1);
    EXPECT_EQ(fake.beeper.beeps, 2);
    EXPECT_EQ(f.Drive1->currentIndex(), 0);
    // The lists go back to where the picker was just before the failed choice. That is root by
    // now, not the docs it opened with.
    EXPECT_EQ(f.Dir1->Path(), root);
    f.Unload();
}

TEST_F(Pickers, WithoutANetworkTheButtonIsNeitherShownNorReachable) {
    // Set before both pickers load, so that they come up without a network.
    fake.network.isAvailable = false;
    QPointer<FOpenForm> file = load<FOpenForm>();
    QPointer<DOpenForm> folder = load<DOpenForm>();
    for (PickerForm* form : {static_cast<PickerForm*>(file), static_cast<PickerForm*>(folder)}) {
        SCOPED_TRACE(form->objectName().toStdString());
        // isHidden is true only for a widget that was hidden itself. Testing isVisible would prove
        // nothing, since it is false anyway while the form is not shown.
        EXPECT_TRUE(form->Command3->isHidden());
        EXPECT_FALSE(form->Command3->isEnabled());
        EXPECT_EQ(form->Command3->focusPolicy(), Qt::NoFocus);
        const std::vector<QWidget*> chain = tabChain(form->Drive1);
        EXPECT_EQ(std::count(chain.begin(), chain.end(), form->Command3), 0);
    }
    EXPECT_EQ(tabChain(folder->Drive1),
              (std::vector<QWidget*>{folder->Drive1, folder->Dir1, folder->Command1,
                                     folder->Command2, folder->Command4}));
    file->Unload();
    folder->Unload();
}

TEST_F(Pickers, TheNetworkButtonReportsEveryFailureAndRefreshesTheDrivesOnSuccess) {
    struct Case {
        const char* name;
        std::function<void(NetworkConnectDialog&)> act;
        // False covers both leaving the dialog and a failed mount, as the picker shows the same
        // message for the two.
        bool mounted;
    };
    const Case cases[] = {
        {"the dialog's Cancel", [](NetworkConnectDialog& d) { d.cmdCancel->click(); }, false},
        {"the mount fails",
         [this](NetworkConnectDialog& d) {
             // onStart decides how the fake mount ends, here at once and with failure. It must be
             // set before Connect is clicked.
             fake.network.onStart = [](FakeNetworkMount& m) { m.finish(false); };
             d.textAddress->setText(QStringLiteral("smb://nas/share"));
             d.cmdConnect->click();
         },
         false},
        {"the mount succeeds",
         [this](NetworkConnectDialog& d) {
             fake.network.onStart = [this](FakeNetworkMount& m) {
                 // The drive joins the table before success is reported, so it is there whenever
                 // the picker reads the drives again. It stays in the table afterwards, which is
                 // why this case comes last.
                 fake.drives.table.push_back(
                     {QStringLiteral("/run/user/0/gvfs/smb-share:server=nas"),
                      QStringLiteral("/run/user/0/gvfs/smb-share:server=nas "
                                     "Network Drive"),
                      DriveKind::Network});
                 m.finish(true);
             };
             d.textAddress->setText(QStringLiteral("smb://nas/share"));
             d.cmdConnect->click();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // Clears the handler of the previous case, which would otherwise still decide how the next
        // mount ends.
        fake.network.onStart = nullptr;
        QPointer<FOpenForm> form = load<FOpenForm>();
        run(form, [&] {
            // Set up before the click, because the dialog is opened and closed again before click
            // returns, as the check after it shows.
            WhenShown<NetworkConnectDialog>([&](NetworkConnectDialog& d) { c.act(d); });
            form->Command3->click();
            EXPECT_EQ(ShownWindow<NetworkConnectDialog>(), nullptr);
            if (c.mounted) {
                // Three volumes from SetUp and the new one, which comes last at index 3.
                EXPECT_EQ(form->Drive1->count(), 4);
                EXPECT_EQ(form->Drive1->itemText(3),
                          QStringLiteral("/run/user/0/gvfs/smb-share:server=nas Network Drive"));
                EXPECT_EQ(form->Drive1->currentIndex(), 0) << "the drive shown stays";
            }
            form->Command2->click();
        });
        if (c.mounted) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            expectMessage(kNetworkUnavailable, QStringLiteral("ネットワークエラー"));
        }
    }
}

TEST_F(Pickers, TheFolderPickersControlsAsDesigned) {
    QPointer<DOpenForm> form = load<DOpenForm>();
    DOpenForm& f = *form;
    expectDesign(f, QSize(385, 200),
                 {{f.Drive1, QRect(8, 8, 261, 20)},
                  {f.Dir1, QRect(8, 32, 261, 160)},
                  {f.Command1, QRect(280, 8, 97, 25)},
                  {f.Command2, QRect(280, 40, 97, 25)},
                  {f.Command3, QRect(280, 104, 97, 25)},
                  {f.Command4, QRect(280, 72, 97, 25)}});
    EXPECT_EQ(f.Command4->text(), QStringLiteral("フォルダの作成"));
    // The button for making folders sits above the network button on the form but comes after it
    // in the Tab order.
    EXPECT_EQ(tabChain(f.Drive1), (std::vector<QWidget*>{f.Drive1, f.Dir1, f.Command1, f.Command2,
                                                         f.Command3, f.Command4}));
    EXPECT_EQ(f.Dir1->Path(), docs);
    f.Unload();
}

TEST_F(Pickers, TheFolderPickersAnswerEndsWithOneSlash) {
    struct Case {
        const char* name;
        std::function<void(DOpenForm&)> act;
        // Unlike the file picker's answer, a folder ends in "/". For the root the path is that
        // slash already, so a second one must not be added.
        std::optional<QString> answer;
    };
    const Case cases[] = {
        {"OK on the current folder", [](DOpenForm& f) { f.Command1->click(); }, docs + "/"},
        {"OK on the root",
         [](DOpenForm& f) {
             doubleClick(*f.Dir1, QStringLiteral("/"));
             f.Command1->click();
         },
         QStringLiteral("/")},
        {"Cancel", [](DOpenForm& f) { f.Command2->click(); }, std::nullopt},
        {"Esc", [](DOpenForm& f) { QTest::keyClick(f.Dir1, Qt::Key_Escape); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<DOpenForm> form = load<DOpenForm>();
        EXPECT_EQ(run(form, [&] { c.act(*form); }), c.answer);
        ASSERT_TRUE(WaitUntil([&] { return form.isNull(); }));
    }
    QPointer<DOpenForm> form = load<DOpenForm>();
    const std::optional<QString> answer = run(form, [&] {
        // The two steps cannot be made in one: the row for "deeper" exists only after "sub" has
        // been opened.
        doubleClick(*form->Dir1, docs + QStringLiteral("/sub"));
        doubleClick(*form->Dir1, docs + QStringLiteral("/sub/deeper"));
        form->Command1->click();
    });
    EXPECT_EQ(answer, docs + QStringLiteral("/sub/deeper/"));
}

TEST_F(Pickers, MakingAFolder) {
    struct Case {
        const char* name;
        std::optional<QString> typed;  // nothing: the input box's Cancel
        bool made;
        bool message;
    };
    const Case cases[] = {
        {"a new name", QStringLiteral("新しいフォルダ"), true, false},
        {"a name with blanks", QStringLiteral("my folder"), true, false},
        {"a folder that exists", QStringLiteral("sub"), false, true},
        {"a hidden folder that exists", QStringLiteral(".hidden-folder"), false, true},
        {"a name with a slash", QStringLiteral("a/b"), false, true},
        {"an empty name", QString(), false, false},
        {"the input box's Cancel", std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // Hidden entries are included, so that a folder made under a dotted name would be noticed
        // too.
        const QStringList before = QDir(docs).entryList(QDir::AllEntries | QDir::Hidden);
        QPointer<DOpenForm> form = load<DOpenForm>();
        QString prompt;
        QString title;
        // Starts as a text the input box would not hold. If the box did not appear, the check for
        // an empty start text fails instead of passing by chance.
        QString startText = QStringLiteral("(not asked)");
        QString pathAfter;
        const std::optional<QString> answer = run(form, [&] {
            WhenShown<QInputDialog>([&](QInputDialog& box) {
                prompt = box.labelText();
                title = box.windowTitle();
                startText = box.textValue();
                if (c.typed) {
                    box.setTextValue(*c.typed);
                    box.accept();
                } else {
                    box.reject();
                }
            });
            form->Command4->click();
            // Read after the input box has closed but before OK, since OK ends the form.
            pathAfter = form->Dir1->Path();
            form->Command1->click();
        });
        EXPECT_EQ(prompt, QStringLiteral("作成するフォルダ名を入力してください。"));
        EXPECT_EQ(title, kApplicationTitle);
        EXPECT_EQ(startText, QString());
        if (c.made) {
            const QString made = docs + u'/' + *c.typed;
            EXPECT_TRUE(QFileInfo(made).isDir());
            // The new folder is the current one, and OK answers it.
            EXPECT_EQ(pathAfter, made);
            EXPECT_EQ(answer, made + u'/');
            // Puts the tree back, so that the next case starts with the folders SetUp made.
            ASSERT_TRUE(QDir(made).removeRecursively());
        } else {
            EXPECT_EQ(pathAfter, docs);
            // After a refused, empty or cancelled name the picker stays open on the folder it had,
            // and OK answers that folder.
            EXPECT_EQ(answer, docs + u'/');
            EXPECT_EQ(QDir(docs).entryList(QDir::AllEntries | QDir::Hidden), before);
            // For "a/b" not even the first part may be made.
            EXPECT_FALSE(QFileInfo::exists(docs + QStringLiteral("/a")));
        }
        if (c.message) {
            expectMessage(kCannotCreate, kApplicationTitle);
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
    }
}

TEST(FolderPicker, AFolderMadeInTheRootGetsOneSlash) {
    // The root of a file system of our own: the real one is not ours to
    // write to.
    FakePlatform fake;
    FakeMessageBoxes messages;
    // This platform includes the fake file system, unlike the fixture's, which uses the real one.
    Platform platform = fake.platform();
    fake.files.addFolder(QStringLiteral("/srv"));
    // The picker opens at the current folder, so this must come before Form_Load.
    ASSERT_TRUE(fake.files.setCurrentFolder(QStringLiteral("/")));
    RecordingMainWindow main;
    // The form lives on the stack and is loaded by hand, without load and run, so the test calls
    // its click handler directly and unloads it at the end.
    DOpenForm form(platform, messages, main);
    form.Form_Load();
    ASSERT_EQ(form.Dir1->Path(), QStringLiteral("/"));
    WhenShown<QInputDialog>([](QInputDialog& box) {
        box.setTextValue(QStringLiteral("new"));
        box.accept();
    });
    form.Command4_Click();
    EXPECT_TRUE(fake.files.isDirectory(QStringLiteral("/new")));
    // Joining the folder and the name with a slash regardless would give "//new" here.
    EXPECT_EQ(form.Dir1->Path(), QStringLiteral("/new"));
    EXPECT_TRUE(messages.shown.empty());
    form.Unload();
}

// The command input window's browse button opens the program's file
// picker through ProgramForms, as in the running program.
struct BrowseButton : Pickers {
    // The order of the members matters: store and instance take their paths from this folder, and
    // forms takes instance.
    QTemporaryDir settings;
    SettingsStore store{settings.filePath(QStringLiteral("TovixLanch.ini"))};
    SettingsRecords records;
    RecordingMainWindow main;
    FakeCommandRunner runner;
    SingleInstance instance{settings.filePath(QStringLiteral("TovixLanch.lock"))};
    ProgramForms forms{instance, messages};

    void SetUp() override {
        // The base has to run first: it makes the folder tree and sets the current folder in which
        // the pickers open.
        Pickers::SetUp();
        records.view.CommandStartPos = 1;
        // Each call makes a new form, so a picker that has been closed is not used again. The
        // lambdas use the fixture's members and must not outlive it.
        forms.setPickers([this] { return new FOpenForm(platform, messages, main); },
                         [this] { return new DOpenForm(platform, messages, main); });
    }
};

TEST_F(BrowseButton, OpensTheFilePickerAndTakesItsAnswer) {
    frmCommandInput input(store, records, runner, main, forms, fake.formWindows);
    input.Form_Load();
    // Gives the box a text that Cancel must leave alone.
    input.comboInput->setEditText(QStringLiteral("typed before"));

    QString caption;
    QString pattern;
    bool patternEditable = false;
    WhenShown<FOpenForm>([&](FOpenForm& picker) {
        caption = picker.windowTitle();
        pattern = picker.textFileType->text();
        patternEditable = picker.textFileType->isEnabled();
        picker.Command2->click();
    });
    input.cmdRefer->click();
    EXPECT_EQ(caption, kApplicationTitle);
    EXPECT_EQ(pattern, QStringLiteral("*"));
    // "*" is also what the box shows without a request, but then it is disabled. Being enabled
    // shows that the window passed a pattern of its own.
    EXPECT_TRUE(patternEditable);
    EXPECT_EQ(input.comboInput->currentText(), QStringLiteral("typed before"));

    WhenShown<FOpenForm>([](FOpenForm& picker) {
        selectFile(*picker.File1, QStringLiteral("big.bin"));
        picker.Command1->click();
    });
    input.cmdRefer->click();
    // The path takes the place of the earlier text and is not added to it.
    EXPECT_EQ(input.comboInput->currentText(), docs + QStringLiteral("/big.bin"));
    input.Unload();
}

TEST_F(BrowseButton, TheMainWindowsClosingUnloadsAnOpenPicker) {
    // Starts with a value, so the missing one checked below can only come from PickFolder.
    std::optional<QString> answer = QStringLiteral("(not answered)");
    // Runs while PickFolder is still waiting for the picker. Unloading the form under it must end
    // the wait and count as no answer.
    WhenShown<DOpenForm>([this](DOpenForm&) { forms.UnloadOtherForms(); });
    answer = forms.PickFolder({});
    EXPECT_EQ(answer, std::nullopt);
    // A picker loads afresh after that.
    WhenShown<DOpenForm>([](DOpenForm& picker) { picker.Command1->click(); });
    // Shows that the forced unload left nothing behind that would block or answer the next pick.
    EXPECT_EQ(forms.PickFolder({}), docs + QStringLiteral("/"));
}

}  // namespace
}  // namespace tovix
