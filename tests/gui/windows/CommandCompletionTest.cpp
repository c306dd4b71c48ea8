// The completion list under the command input window's line, with the
// real index over fake sources: what typing shows, what Down, Up, Enter,
// Tab, Escape and a click do, that Enter on a typed line runs exactly that
// line, that an input method's composing never re-filters, and that an
// application is launched by its entry and found again by its name.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>

#include "FakeCommandRunner.h"
#include "FakeDesktopEntries.h"
#include "FakeFindSources.h"
#include "FakeFormWindows.h"
#include "FakeSystemFolders.h"
#include "RecordingForms.h"
#include "RecordingMainWindow.h"
#include "WaitUntil.h"
#include "engine/find/FindIndexKeeper.h"
#include "forms/CompletionList.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "windows/commandinput/CommandCompletion.h"
#include "windows/commandinput/frmCommandInput.h"

namespace tovix {
namespace {

DesktopApplication Application(const QString& id, const QString& name, const QString& nameJa,
                               const QString& program) {
    DesktopApplication application;
    application.desktopFile = QStringLiteral("/usr/share/applications/") + id;
    application.name = name;
    application.nameJa = nameJa;
    application.program = program;
    application.programPath = QStringLiteral("/usr/bin/") + program;
    return application;
}

struct CommandCompletionTest : ::testing::Test {
    QTemporaryDir folder;
    SettingsStore store{folder.filePath(QStringLiteral("TovixLanch.ini"))};
    SettingsRecords records;
    RecordingMainWindow main;
    RecordingForms forms;
    FakeFormWindows formWindows;
    FakeCommandRunner runner;
    FakeDesktopEntries applications;
    FakeProgramFiles programs;
    FakeTextReadings readings;
    FakeSystemFolders folders;
    std::unique_ptr<FindIndexKeeper> keeper;
    std::unique_ptr<frmCommandInput> form;

    void SetUp() override {
        records.view.CommandStartPos = 1;
        applications.installed = {
            Application(QStringLiteral("xterm.desktop"), QStringLiteral("XTerm"), QString(),
                        QStringLiteral("xterm")),
            Application(QStringLiteral("editor.desktop"), QStringLiteral("Text Editor"),
                        QStringLiteral("テキストエディタ"), QStringLiteral("example-editor"))};
        folders.path = {QStringLiteral("/usr/bin")};
        programs.folders.insert(QStringLiteral("/usr/bin"),
                                {QStringLiteral("xterm"), QStringLiteral("xteddy")});
        keeper = std::make_unique<FindIndexKeeper>(
            store, FindSources{applications, programs, readings, folders});
        keeper->Start();
        ASSERT_TRUE(WaitUntil([&] { return keeper->ready(); }));
        form = std::make_unique<frmCommandInput>(store, records, runner, main, forms, formWindows);
        form->UseFinder(*keeper, &applications);
        form->Form_Load();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        line()->setFocus();
    }
    void TearDown() override {
        form.reset();
        keeper.reset();
    }

    QLineEdit* line() { return form->comboInput->lineEdit(); }
    bool keyboardInLine() {
        QWidget* focus = QApplication::focusWidget();
        return focus == line() || focus == form->comboInput;
    }
    LineCompletion& list() { return form->completion()->list(); }
    // Keys reach the focus widget, as the window system's do: the combo box,
    // which hands them on to its line.
    QWidget* keyboard() {
        return QApplication::focusWidget() ? QApplication::focusWidget() : line();
    }
    void typeKeys(const QString& text) { QTest::keyClicks(keyboard(), text); }
    void press(Qt::Key key) { QTest::keyClick(keyboard(), key); }
};

TEST_F(CommandCompletionTest, TypingShowsRowsAndNothingIsChosen) {
    EXPECT_FALSE(list().isShown());
    typeKeys(QStringLiteral("xte"));
    ASSERT_TRUE(list().isShown());
    EXPECT_EQ(list().rowNames(), (QStringList{QStringLiteral("XTerm"), QStringLiteral("xteddy")}));
    EXPECT_EQ(list().chosen(), -1);
    // Under the window, as wide as it.
    QWidget* shown = list().listWindow();
    EXPECT_EQ(shown->geometry().top(), form->frameGeometry().bottom() + 1);
    EXPECT_EQ(shown->geometry().left(), form->frameGeometry().left());
    EXPECT_FALSE(shown->isActiveWindow());
    EXPECT_TRUE(keyboardInLine());
    // Emptied, the list goes; nothing found, too.
    line()->selectAll();
    press(Qt::Key_Backspace);
    EXPECT_FALSE(list().isShown());
    typeKeys(QStringLiteral("nothing-is-called-so"));
    EXPECT_FALSE(list().isShown());
}

TEST_F(CommandCompletionTest, WhatARowRunsIsNeverMarkup) {
    store.WriteSetting(QStringLiteral("USERCOMMAND_1"), QStringLiteral("NAME_1"),
                       QStringLiteral("<b>xtebold</b>"));
    store.WriteSetting(QStringLiteral("USERCOMMAND_1"), QStringLiteral("RUN_1"),
                       QStringLiteral("/opt/<i>tool</i> & more"));
    typeKeys(QStringLiteral("xtebold"));
    auto* tree = qobject_cast<QTreeWidget*>(list().listWindow());
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = tree->topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("<b>xtebold</b>"));
    EXPECT_EQ(row->text(1), QStringLiteral("/opt/<i>tool</i> & more"));
    QTextDocument shown;
    shown.setHtml(row->toolTip(1));
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("/opt/<i>tool</i> & more"));
}

TEST_F(CommandCompletionTest, EnterOnATypedLineRunsExactlyThatLine) {
    typeKeys(QStringLiteral("xter"));
    ASSERT_EQ(list().rowNames(), QStringList{QStringLiteral("XTerm")});
    press(Qt::Key_Return);
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0], (FakeCommandRunner::Run{QStringLiteral("xter"), 0, 0}));
    EXPECT_TRUE(runner.launches.empty());
    // Options typed after a word find nothing more: the list goes, and the
    // line runs as typed.
    typeKeys(QStringLiteral("xterm -e top"));
    EXPECT_FALSE(list().isShown());
    press(Qt::Key_Return);
    ASSERT_EQ(runner.runs.size(), 2u);
    EXPECT_EQ(runner.runs[1].command, QStringLiteral("xterm -e top"));
}

TEST_F(CommandCompletionTest, DownAndEnterRunTheChosenRow) {
    typeKeys(QStringLiteral("xte"));
    press(Qt::Key_Down);
    EXPECT_EQ(list().chosen(), 0);
    press(Qt::Key_Return);
    ASSERT_EQ(runner.launches.size(), 1u);
    EXPECT_EQ(runner.launches[0],
              (FakeCommandRunner::Launch{QStringLiteral("/usr/share/applications/xterm.desktop"),
                                         QStringLiteral("XTerm"), 0}));
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_FALSE(list().isShown());
    // Success empties the line, as a run of the line does.
    EXPECT_TRUE(line()->text().isEmpty());

    // A program's row runs its name as a command, in the start style chosen.
    form->comboHuge->setCurrentIndex(2);
    line()->setFocus();
    typeKeys(QStringLiteral("xte"));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Down);  // the last row stays
    EXPECT_EQ(list().chosen(), 1);
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    press(Qt::Key_Enter);
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0], (FakeCommandRunner::Run{QStringLiteral("xteddy"), 2, 0}));
}

TEST_F(CommandCompletionTest, UpFromTheFirstRowIsBackInTheLine) {
    typeKeys(QStringLiteral("xte"));
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    EXPECT_EQ(list().chosen(), -1);
    EXPECT_TRUE(list().isShown());
    press(Qt::Key_Return);
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0].command, QStringLiteral("xte"));
}

TEST_F(CommandCompletionTest, TabPutsTheTextIntoTheLineAndAnApplicationStaysChosen) {
    typeKeys(QStringLiteral("xte"));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    EXPECT_EQ(line()->text(), QStringLiteral("xteddy"));
    EXPECT_FALSE(list().isShown());
    EXPECT_TRUE(keyboardInLine());
    // Tab with nothing chosen takes the first row: an application, which the
    // line then stands for.
    line()->clear();
    typeKeys(QStringLiteral("tekisu"));
    ASSERT_EQ(list().rowNames(), QStringList{QStringLiteral("テキストエディタ")});
    press(Qt::Key_Tab);
    EXPECT_EQ(line()->text(), QStringLiteral("テキストエディタ"));
    press(Qt::Key_Return);
    ASSERT_EQ(runner.launches.size(), 1u);
    EXPECT_EQ(runner.launches[0].name, QStringLiteral("テキストエディタ"));
    EXPECT_TRUE(runner.runs.empty());
    // Edited after the Tab, the line is a typed line again.
    typeKeys(QStringLiteral("tekisu"));
    press(Qt::Key_Tab);
    typeKeys(QStringLiteral("x"));
    press(Qt::Key_Escape);
    press(Qt::Key_Return);
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0].command, QStringLiteral("テキストエディタx"));
}

TEST_F(CommandCompletionTest, EscapeClosesTheListOnly) {
    typeKeys(QStringLiteral("xte"));
    press(Qt::Key_Down);
    press(Qt::Key_Escape);
    EXPECT_FALSE(list().isShown());
    EXPECT_EQ(line()->text(), QStringLiteral("xte"));
    // The second Escape is the window's, which does nothing here.
    press(Qt::Key_Escape);
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_TRUE(form->isVisible());
    // Down without a list is the history's, as before.
    press(Qt::Key_Return);
    EXPECT_EQ(runner.runs.size(), 1u);
}

TEST_F(CommandCompletionTest, AClickRunsARow) {
    typeKeys(QStringLiteral("xte"));
    auto* tree = qobject_cast<QTreeWidget*>(list().listWindow());
    ASSERT_NE(tree, nullptr);
    const QRect second = tree->visualItemRect(tree->topLevelItem(1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0].command, QStringLiteral("xteddy"));
    EXPECT_FALSE(list().isShown());
}

TEST_F(CommandCompletionTest, ComposingNeverReFilters) {
    typeKeys(QStringLiteral("xte"));
    const QStringList before = list().rowNames();
    ASSERT_FALSE(before.isEmpty());
    // The input method composes kana after what was typed.
    QInputMethodEvent composing(QStringLiteral("てきす"), {});
    QApplication::sendEvent(keyboard(), &composing);
    EXPECT_TRUE(list().composing());
    EXPECT_EQ(list().rowNames(), before);
    // Keys while composing are the input method's (its own window would take
    // them; here they reach the line, which leaves the list alone).
    press(Qt::Key_Down);
    EXPECT_EQ(list().chosen(), -1);
    EXPECT_EQ(list().rowNames(), before);
    // The committed text is the line's, and the list follows it.
    line()->clear();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("てきすと"));
    QApplication::sendEvent(keyboard(), &commit);
    EXPECT_FALSE(list().composing());
    EXPECT_EQ(list().rowNames(), QStringList{QStringLiteral("テキストエディタ")});
}

TEST_F(CommandCompletionTest, AnApplicationIsFoundAgainByItsNameInTheHistory) {
    store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("1"), QStringLiteral("XTerm"));
    form->LoadCommandHistory();
    // Picked from the drop-down, the name stands for the application.
    ASSERT_EQ(form->comboInput->count(), 1);
    form->comboInput->setCurrentIndex(0);
    Q_EMIT form->comboInput->textActivated(QStringLiteral("XTerm"));
    press(Qt::Key_Return);
    ASSERT_EQ(runner.launches.size(), 1u);
    EXPECT_EQ(runner.launches[0].desktopFile,
              QStringLiteral("/usr/share/applications/xterm.desktop"));
    // Typed, the history's text is no row of its own: the application is.
    typeKeys(QStringLiteral("XTe"));
    EXPECT_EQ(list().rowNames(), (QStringList{QStringLiteral("XTerm"), QStringLiteral("xteddy")}));
}

TEST_F(CommandCompletionTest, RowsThatComeLaterShowUnlessARowIsChosen) {
    typeKeys(QStringLiteral("xte"));
    ASSERT_EQ(list().rowNames(), (QStringList{QStringLiteral("XTerm"), QStringLiteral("xteddy")}));
    applications.installed.push_back(Application(QStringLiteral("xtest.desktop"),
                                                 QStringLiteral("Xtest Tool"), QString(),
                                                 QStringLiteral("xtest")));
    applications.watcher();
    ASSERT_TRUE(WaitUntil([&] { return keeper->builds() == 2; }));
    list().RefilterIfUntouched();
    EXPECT_EQ(list().rowNames(), (QStringList{QStringLiteral("XTerm"), QStringLiteral("Xtest Tool"),
                                              QStringLiteral("xteddy")}));
    // A chosen row stays where it is.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    list().RefilterIfUntouched();
    EXPECT_EQ(list().chosen(), 1);
}

TEST_F(CommandCompletionTest, TheListGoesWithTheWindow) {
    typeKeys(QStringLiteral("xte"));
    ASSERT_TRUE(list().isShown());
    form->hide();
    EXPECT_FALSE(list().isShown());
    form->show();
    typeKeys(QStringLiteral("r"));
    ASSERT_TRUE(list().isShown());
    form->Unload();
    EXPECT_FALSE(list().isShown());
}

}  // namespace
}  // namespace tovix
