// The command help window on the offscreen platform: its controls, the
// first opening and the reopening with what was last used, the on-screen
// rule, header sorting, choosing a row, OK's two roads (into the command
// input window, or run at once through the real engine) and closing. The
// last tests run it modally through the program's dialog entry point,
// including a help window opened again from inside itself.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "EngineFixture.h"
#include "FakeCommandRunner.h"
#include "FakeFormWindows.h"
#include "FakeMessageBoxes.h"
#include "RecordingForms.h"
#include "RecordingMainWindow.h"
#include "WaitUntil.h"
#include "app/CommandInputForm.h"
#include "app/ProgramForms.h"
#include "app/SingleInstance.h"
#include "hook/WindowPos.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"
#include "windows/commandinput/frmCommandInput.h"
#include "windows/help/frmHelp.h"

namespace tovix {
namespace {

using screen::SH;
using screen::SW;
using Rows = std::vector<QStringList>;

const Rows kPredefinedRows{
    {"@", "Windowを待機モードに変更します。"},
    {"@SETUP", "設定画面を起動します。"},
    {"@HELP", "コマンドヘルプ（この画面）を表示します。"},
    {"@SYSTEM", "現在のシステムメモリーの残量を表示します。"},
    {"@EXITWIN", "Windowsを終了します。"},
    {"@EXIT", "トヴィクスランチを終了します。"},
};

Rows RowsOf(const QTreeWidget& list) {
    Rows rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QStringList row;
        for (int c = 0; c < list.columnCount(); ++c) {
            row << list.topLevelItem(i)->text(c);
        }
        rows.push_back(row);
    }
    return rows;
}

QStringList HeadersOf(const QTreeWidget& list) {
    QStringList headers;
    for (int c = 0; c < list.columnCount(); ++c) {
        headers << list.headerItem()->text(c);
    }
    return headers;
}

// The row whose column holds text; -1 if none.
int RowOf(const QTreeWidget& list, const QString& text, int column) {
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        if (list.topLevelItem(i)->text(column) == text) {
            return i;
        }
    }
    return -1;
}

void ClickRow(QTreeWidget& list, int row) {
    const QRect rect = list.visualItemRect(list.topLevelItem(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
}

void ClickHeader(QTreeWidget& list, int column) {
    QHeaderView* header = list.header();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
               header->height() / 2));
}

struct HelpWindow : ::testing::Test {
    QTemporaryDir folder;
    SettingsStore store{folder.filePath(QStringLiteral("TovixLanch.ini"))};
    RecordingMainWindow main;
    RecordingForms forms;
    FakeFormWindows formWindows;
    FakeCommandRunner runner;
    std::unique_ptr<frmHelp> form;

    frmHelp& load(CommandInputPort* commandInput = nullptr) {
        form = std::make_unique<frmHelp>(
            store, main, commandInput ? *commandInput : forms.CommandInput(), runner, formWindows);
        form->Form_Load();
        return *form;
    }
    frmHelp& loadAndShow(CommandInputPort* commandInput = nullptr) {
        load(commandInput);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }
    QString help(const char* key) {
        return store.ReadSetting(QStringLiteral("HELP"), QString::fromLatin1(key),
                                 QStringLiteral("<missing>"));
    }
    QString window(const char* key) {
        return store.ReadSetting(QStringLiteral("WINDOW"), QString::fromLatin1(key),
                                 QStringLiteral("<missing>"));
    }
    void choose(const QString& command) {
        const int column = form->OptionDefinedCommand->isChecked() ? 0 : 1;
        const int row = RowOf(*form->listviewCommandHelp, command, column);
        ASSERT_GE(row, 0) << command.toStdString();
        ClickRow(*form->listviewCommandHelp, row);
        ASSERT_EQ(form->selectedCommand(), command);
    }
};

TEST_F(HelpWindow, CaptionsButtonsAndColumns) {
    frmHelp& f = load();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("コマンドヘルプ"));
    EXPECT_EQ(f.OptionDefinedCommand->text(), QStringLiteral("定義済みコマンド"));
    EXPECT_EQ(f.optionUserDefined->text(), QStringLiteral("ユーザー定義コマンド"));
    EXPECT_EQ(f.CheckRunSoon->text(),
              QStringLiteral("Windowを閉じた後すぐに選択されたコマンドを実行"));
    EXPECT_EQ(f.cmdOK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(f.cmdCancel->text(), QStringLiteral("&Cancel"));
    // Neither button is the default button.
    for (QPushButton* button : {f.cmdOK, f.cmdCancel}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
    EXPECT_EQ(f.minimumSize(), f.maximumSize());

    // The list view is 7215 twips (481 pixels) wide: a column without a
    // width of its own gets 1440 twips (96 pixels).
    QTreeWidget& list = *f.listviewCommandHelp;
    EXPECT_EQ(list.width(), 481);
    EXPECT_EQ(HeadersOf(list), (QStringList{"コマンド名", "実行アクション"}));
    EXPECT_EQ(list.columnWidth(0), 96);
    EXPECT_EQ(list.columnWidth(1), RoundHalfEven(7215 * 2.0 / 3.0 / 15));
    f.optionUserDefined->click();
    EXPECT_EQ(HeadersOf(list), (QStringList{"アプリケーション名", "コマンド名", "実行コマンド"}));
    EXPECT_EQ(list.columnWidth(0), 96);
    EXPECT_EQ(list.columnWidth(1), 96);
    EXPECT_EQ(list.columnWidth(2), RoundHalfEven(7215 * 3.0 / 5.0 / 15));
    // Back to two columns.
    f.OptionDefinedCommand->click();
    EXPECT_EQ(HeadersOf(list), (QStringList{"コマンド名", "実行アクション"}));
}

TEST_F(HelpWindow, FirstOpeningThenTheSevenKeys) {
    frmHelp& f = load();
    // The top-left corner, the predefined list in the table's order,
    // unsorted, run-at-once off, nothing chosen.
    EXPECT_EQ(f.pos(), QPoint(0, 0));
    EXPECT_TRUE(f.OptionDefinedCommand->isChecked());
    EXPECT_EQ(RowsOf(*f.listviewCommandHelp), kPredefinedRows);
    EXPECT_FALSE(f.listviewCommandHelp->header()->isSortIndicatorShown());
    EXPECT_FALSE(f.CheckRunSoon->isChecked());
    EXPECT_TRUE(f.selectedCommand().isEmpty());
    // Reading wrote nothing.
    EXPECT_EQ(help("LIST_MODE"), QStringLiteral("<missing>"));

    f.cmdCancel->click();
    EXPECT_TRUE(f.isUnloaded());
    EXPECT_EQ(window("HELP_TOP"), QStringLiteral("0"));
    EXPECT_EQ(window("HELP_LEFT"), QStringLiteral("0"));
    EXPECT_EQ(help("LIST_MODE"), QStringLiteral("1"));
    EXPECT_EQ(help("SORT_INDEX"), QStringLiteral("0"));
    EXPECT_EQ(help("SORT_ORDER"), QStringLiteral("0"));
    EXPECT_EQ(help("SORTED"), QStringLiteral("False"));
    EXPECT_EQ(help("RUN_SOON"), QStringLiteral("0"));
}

TEST_F(HelpWindow, ReopensWithTheListSortAndChoiceLastUsed) {
    WriteUserCommand(store, 4,
                     {QStringLiteral("ブラウザ"), QStringLiteral("b"), QStringLiteral("/w")});
    WriteUserCommand(store, 2,
                     {QStringLiteral("エディタ"), QStringLiteral("A"), QStringLiteral("/e")});
    WriteUserCommand(store, 9, {QStringLiteral("端末"), QStringLiteral("C"), QStringLiteral("/t")});
    // A word and a target without a title: not listed.
    WriteUserCommand(store, 3, {QString(), QStringLiteral("HIDDEN"), QStringLiteral("/h")});
    loadAndShow();
    form->optionUserDefined->click();
    EXPECT_EQ(RowsOf(*form->listviewCommandHelp),
              (Rows{{"エディタ", "A", "/e"}, {"ブラウザ", "b", "/w"}, {"端末", "C", "/t"}}));
    // The command column, descending (letter case aside), then the run
    // command column, ascending.
    ClickHeader(*form->listviewCommandHelp, 1);
    EXPECT_EQ(RowsOf(*form->listviewCommandHelp),
              (Rows{{"端末", "C", "/t"}, {"ブラウザ", "b", "/w"}, {"エディタ", "A", "/e"}}));
    ClickHeader(*form->listviewCommandHelp, 2);
    const Rows byTarget{{"エディタ", "A", "/e"}, {"端末", "C", "/t"}, {"ブラウザ", "b", "/w"}};
    EXPECT_EQ(RowsOf(*form->listviewCommandHelp), byTarget);
    form->CheckRunSoon->click();
    form->move(150, 90);
    form->close();  // the close box saves the same as Cancel
    ASSERT_TRUE(form->isUnloaded());
    EXPECT_EQ(help("LIST_MODE"), QStringLiteral("0"));
    EXPECT_EQ(help("SORT_INDEX"), QStringLiteral("2"));
    EXPECT_EQ(help("SORT_ORDER"), QStringLiteral("0"));
    EXPECT_EQ(help("SORTED"), QStringLiteral("True"));
    EXPECT_EQ(help("RUN_SOON"), QStringLiteral("1"));

    frmHelp& again = load();
    EXPECT_EQ(again.pos(), QPoint(150, 90));
    EXPECT_TRUE(again.optionUserDefined->isChecked());
    EXPECT_EQ(again.sort(), (HelpSort{2, 0, true}));
    EXPECT_TRUE(again.listviewCommandHelp->header()->isSortIndicatorShown());
    EXPECT_EQ(RowsOf(*again.listviewCommandHelp), byTarget);
    EXPECT_TRUE(again.CheckRunSoon->isChecked());
    EXPECT_TRUE(again.selectedCommand().isEmpty());
    // The predefined list has no third column: its own order, no indicator.
    again.OptionDefinedCommand->click();
    EXPECT_EQ(RowsOf(*again.listviewCommandHelp), kPredefinedRows);
    EXPECT_FALSE(again.listviewCommandHelp->header()->isSortIndicatorShown());
    // Closing with the predefined list shown reopens with it.
    again.cmdCancel->click();
    EXPECT_TRUE(load().OptionDefinedCommand->isChecked());
}

TEST_F(HelpWindow, EveryHeaderClickFlipsTheOrder) {
    loadAndShow();
    QTreeWidget& list = *form->listviewCommandHelp;
    const auto column0 = [&] {
        QStringList words;
        for (const QStringList& row : RowsOf(list)) {
            words << row[0];
        }
        return words;
    };
    const QStringList up{"@", "@EXIT", "@EXITWIN", "@HELP", "@SETUP", "@SYSTEM"};
    QStringList down = up;
    std::reverse(down.begin(), down.end());
    // Stored ascending: the first click sorts descending, the second
    // ascending.
    ClickHeader(list, 0);
    EXPECT_EQ(column0(), down);
    EXPECT_EQ(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    ClickHeader(list, 0);
    EXPECT_EQ(column0(), up);
    // Another header goes on flipping: descending by the descriptions.
    ClickHeader(list, 1);
    EXPECT_EQ(form->sort(), (HelpSort{1, 1, true}));
    EXPECT_EQ(RowsOf(list).front()[1], QStringLiteral("設定画面を起動します。"));
    EXPECT_EQ(RowsOf(list).back()[1], QStringLiteral("Windowsを終了します。"));
    // A row chosen before a sort stays chosen.
    choose(QStringLiteral("@HELP"));
    ClickHeader(list, 0);
    EXPECT_EQ(form->selectedCommand(), QStringLiteral("@HELP"));
    // Switching lists empties the choice.
    form->optionUserDefined->click();
    EXPECT_TRUE(form->selectedCommand().isEmpty());
}

TEST_F(HelpWindow, KeptOnTheScreen) {
    // The frame the window manager announces before the first show: 1 pixel
    // at the sides and the bottom, 20 on top. The window is 497 x 326 pixels
    // inside it.
    formWindows.frame = QMargins(1, 20, 1, 1);
    constexpr int width = (497 + 2) * 15;
    constexpr int height = (326 + 21) * 15;
    const struct {
        const char* name;
        const char* top;
        const char* left;
        TwipsPoint expected;
    } cases[] = {
        {"partly below the bottom edge: flush with it", "10000", "3000", {3000, SH - height}},
        {"beyond the right edge: flush with it", "300", "14000", {SW - width, 300}},
        {"above and left of the screen: at 0", "-200", "-1", {0, 0}},
        {"where it was", "1500", "4500", {4500, 1500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.WriteSetting(QStringLiteral("WINDOW"), QStringLiteral("HELP_TOP"),
                           QString::fromLatin1(c.top));
        store.WriteSetting(QStringLiteral("WINDOW"), QStringLiteral("HELP_LEFT"),
                           QString::fromLatin1(c.left));
        load();
        EXPECT_EQ(form->frame().Left(), c.expected.left);
        EXPECT_EQ(form->frame().Top(), c.expected.top);
    }
}

TEST_F(HelpWindow, OkPutsTheCommandIntoTheCommandInputWindowUnrun) {
    // The real command input window, not loaded yet.
    SettingsRecords records;
    records.view.CommandStartPos = 1;
    CommandInputForm input(
        [&] { return new frmCommandInput(store, records, runner, main, forms, formWindows); },
        formWindows);
    loadAndShow(&input);
    choose(QStringLiteral("@SETUP"));
    form->cmdOK->click();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(runner.runs.empty());
    // Loaded and shown, the command in its line, the focus there.
    ASSERT_TRUE(input.IsVisible());
    EXPECT_EQ(input.InputText(), QStringLiteral("@SETUP"));
    ASSERT_TRUE(WaitUntil([&] { return input.form()->comboInput->hasFocus(); }));
    EXPECT_EQ(help("RUN_SOON"), QStringLiteral("0"));
    input.Unload();
}

TEST_F(HelpWindow, OkRunsTheCommandAtOnceThroughTheEngine) {
    EngineHarness engine(FakeFileSystem::Style::Posix);
    runner.forward = [&](const QString& command, int style) {
        return engine.engine.RunCommand(command, std::int16_t(style), 0);
    };
    loadAndShow();
    form->CheckRunSoon->click();
    choose(QStringLiteral("@SETUP"));
    form->cmdOK->click();
    EXPECT_EQ(runner.runs, (std::vector<FakeCommandRunner::Run>{{QStringLiteral("@SETUP"), 0, 0}}));
    EXPECT_EQ(engine.ui.events, std::vector<QString>{QStringLiteral("settings")});
    EXPECT_EQ(forms.recordingCommandInput.shows, 0);
    EXPECT_TRUE(form->isUnloaded());
    // The window had saved its settings before the command ran.
    EXPECT_EQ(help("RUN_SOON"), QStringLiteral("1"));
}

TEST_F(HelpWindow, ARegisteredWordRunsByItsCommandColumnOnADoubleClick) {
    WriteUserCommand(store, 5,
                     {QStringLiteral("エディタ"), QStringLiteral("EDIT"), QStringLiteral("/e")});
    store.WriteSetting(QStringLiteral("HELP"), QStringLiteral("LIST_MODE"), QStringLiteral("0"));
    store.WriteSetting(QStringLiteral("HELP"), QStringLiteral("RUN_SOON"), QStringLiteral("1"));
    loadAndShow();
    QTreeWidget& list = *form->listviewCommandHelp;
    const QPoint row = list.visualItemRect(list.topLevelItem(0)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(runner.runs, (std::vector<FakeCommandRunner::Run>{{QStringLiteral("EDIT"), 0, 0}}));
    EXPECT_TRUE(form->isUnloaded());
}

TEST_F(HelpWindow, OkWithoutAChosenRowOnlyCloses) {
    loadAndShow();
    form->CheckRunSoon->click();
    // The list has the focus, and its first row is current, not chosen.
    form->cmdOK->click();
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(forms.recordingCommandInput.shows, 0);
    EXPECT_TRUE(form->isUnloaded());
}

TEST_F(HelpWindow, EscDoesNothingAndTheCloseBoxCancels) {
    loadAndShow();
    choose(QStringLiteral("@EXIT"));
    QTest::keyClick(form->listviewCommandHelp, Qt::Key_Escape);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_TRUE(form->isVisible());
    // Enter presses no button either.
    QTest::keyClick(form->listviewCommandHelp, Qt::Key_Return);
    EXPECT_FALSE(form->isUnloaded());
    form->close();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_TRUE(runner.runs.empty());
    EXPECT_EQ(help("LIST_MODE"), QStringLiteral("1"));
}

// The program's entry point: the window in its holder, run modally.
struct HelpDialog : HelpWindow {
    SettingsRecords records;
    QTemporaryDir lockFolder;
    SingleInstance instance{lockFolder.filePath(QStringLiteral("lock"))};
    FakeMessageBoxes messages;
    ProgramForms program{instance, messages};

    void SetUp() override {
        // The command input window is not opened here; it is set so that the
        // closing order is the program's.
        program.setCommandInput(std::make_unique<CommandInputForm>(
            [this] {
                return new frmCommandInput(store, records, runner, main, forms, formWindows);
            },
            formWindows));
        program.setHelp(
            [this] { return new frmHelp(store, main, forms.CommandInput(), runner, formWindows); });
    }
    // Runs steps once the help window is up, from inside its modal run.
    void whenShown(std::function<void(frmHelp&)> steps) {
        QTimer::singleShot(0, [this, steps = std::move(steps)] {
            frmHelp* shown = nullptr;
            ASSERT_TRUE(WaitUntil([&] {
                shown = program.helpForm();
                return shown && shown->isVisible();
            }));
            steps(*shown);
        });
    }
};

TEST_F(HelpDialog, ShownModalAndTopmostUntilItUnloads) {
    QPointer<frmHelp> seen;
    whenShown([&](frmHelp& f) {
        seen = &f;
        EXPECT_TRUE(f.isModal());
        EXPECT_TRUE(WindowPos::IsTopMost(&f));
        f.cmdCancel->click();
    });
    program.ShowHelp(true);
    EXPECT_EQ(program.helpForm(), nullptr);
    EXPECT_EQ(help("LIST_MODE"), QStringLiteral("1"));
    // Destroyed once the events have run.
    EXPECT_TRUE(WaitUntil([&] { return seen.isNull(); }));
}

TEST_F(HelpDialog, TheMainWindowsClosingUnloadsAnOpenHelpWindow) {
    whenShown([&](frmHelp&) { program.UnloadOtherForms(); });
    program.ShowHelp(true);
    EXPECT_EQ(program.helpForm(), nullptr);
    EXPECT_EQ(help("SORTED"), QStringLiteral("False"));
}

// "@HELP" chosen with run-at-once: the engine opens the help window again
// while the first one's OK is still running. The first has unloaded (and
// saved) before the command ran, so the second is a new window, and the
// first, destroyed only after its handler returned, overwrites nothing the
// second saved.
TEST_F(HelpDialog, HelpChosenFromInsideTheHelpWindowOpensANewOne) {
    QPointer<frmHelp> outer;
    QPointer<frmHelp> inner;
    bool innerShown = false;
    runner.forward = [&](const QString& command, int) {
        EXPECT_EQ(command, QStringLiteral("@HELP"));
        whenShown([&](frmHelp& f) {
            inner = &f;
            innerShown = true;
            EXPECT_NE(inner, outer);
            EXPECT_FALSE(outer.isNull());
            EXPECT_TRUE(WindowPos::IsTopMost(&f));
            // It starts from what the first one saved.
            EXPECT_TRUE(f.CheckRunSoon->isChecked());
            f.optionUserDefined->click();
            f.CheckRunSoon->click();
            f.cmdCancel->click();
        });
        program.ShowHelp(true);  // what the engine's hook does
        return 0;
    };
    whenShown([&](frmHelp& f) {
        outer = &f;
        f.CheckRunSoon->click();
        ClickRow(*f.listviewCommandHelp, RowOf(*f.listviewCommandHelp, QStringLiteral("@HELP"), 0));
        f.cmdOK->click();
    });
    program.ShowHelp(true);
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_TRUE(innerShown);
    EXPECT_EQ(program.helpForm(), nullptr);
    // The second window's state stands.
    EXPECT_EQ(help("LIST_MODE"), QStringLiteral("0"));
    EXPECT_EQ(help("RUN_SOON"), QStringLiteral("0"));
    EXPECT_TRUE(WaitUntil([&] { return outer.isNull() && inner.isNull(); }));
}

TEST_F(HelpDialog, AskedForWhileOpenItComesToTheFrontOnly) {
    int runs = 0;
    whenShown([&](frmHelp& f) {
        // Nothing the user can reach does this while the window is modal;
        // the entry point neither runs it twice nor builds a second one.
        program.ShowHelp(true);
        ++runs;
        EXPECT_EQ(program.helpForm(), &f);
        EXPECT_FALSE(f.isUnloaded());
        f.cmdCancel->click();
    });
    program.ShowHelp(true);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(program.helpForm(), nullptr);
}

}  // namespace
}  // namespace tovix
