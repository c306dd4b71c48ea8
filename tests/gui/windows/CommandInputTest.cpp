// The command input window on the offscreen platform: its controls, the
// load and unload, running with Enter, the history list, browsing, drops
// and the placement after a move. The main window is a recording stand-in;
// the history test runs the real command engine over fake files.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <functional>

#include "EngineFixture.h"
#include "FakeCommandRunner.h"
#include "FakeFormWindows.h"
#include "RecordingForms.h"
#include "RecordingMainWindow.h"
#include "app/CommandInputForm.h"
#include "hook/WindowMessage.h"
#include "hook/WindowPos.h"
#include "hook/WindowProcedure.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "windows/commandinput/frmCommandInput.h"

namespace tovix {
namespace {

using screen::SH;
using screen::SW;

struct CommandInput : ::testing::Test {
    QTemporaryDir folder;
    SettingsStore store{folder.filePath(QStringLiteral("TovixLanch.ini"))};
    SettingsRecords records;
    RecordingMainWindow main;
    RecordingForms forms;
    FakeFormWindows formWindows;
    FakeCommandRunner runner;
    std::unique_ptr<frmCommandInput> form;

    void SetUp() override { records.view.CommandStartPos = 1; }

    // The window as the program holds it: loaded on demand, destroyed after
    // its unload.
    CommandInputForm input() {
        return CommandInputForm(
            [this] {
                return new frmCommandInput(store, records, runner, main, forms, formWindows);
            },
            formWindows);
    }

    frmCommandInput& load() {
        form = std::make_unique<frmCommandInput>(store, records, runner, main, forms, formWindows);
        form->Form_Load();
        return *form;
    }
    frmCommandInput& loadAndShow() {
        load();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }
    void type(const QString& text) { form->comboInput->setEditText(text); }
    void pressEnter() { QTest::keyClick(form->comboInput->lineEdit(), Qt::Key_Return); }
    QStringList listed() const {
        QStringList items;
        for (int i = 0; i < form->comboInput->count(); ++i) {
            items << form->comboInput->itemText(i);
        }
        return items;
    }
    void writeHistory(const QStringList& entries) {
        for (int i = 0; i < entries.size(); ++i) {
            store.WriteSetting(QStringLiteral("HISTORY"), QString::number(i + 1), entries[i]);
        }
    }
};

TEST_F(CommandInput, CaptionsToolTipsAndLayout) {
    frmCommandInput& f = load();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("コマンド入力モード"));
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // 7110 x 390 twips, fixed.
    EXPECT_EQ(f.size(), QSize(474, 26));
    EXPECT_EQ(f.minimumSize(), f.maximumSize());

    ASSERT_EQ(f.comboHuge->count(), 3);
    EXPECT_EQ(f.comboHuge->itemText(0), QStringLiteral("通常"));
    EXPECT_EQ(f.comboHuge->itemText(1), QStringLiteral("最小"));
    EXPECT_EQ(f.comboHuge->itemText(2), QStringLiteral("最大"));
    EXPECT_FALSE(f.comboHuge->isEditable());
    EXPECT_EQ(f.comboHuge->toolTip(), QStringLiteral("起動スタイル"));
    EXPECT_TRUE(f.comboInput->isEditable());
    EXPECT_EQ(f.comboInput->toolTip(), QStringLiteral("実行したいコマンドを入力します"));
    EXPECT_EQ(f.cmdRun->toolTip(), QStringLiteral("入力されたコマンドの実行"));
    EXPECT_EQ(f.cmdRefer->toolTip(), QStringLiteral("ファイルの参照"));

    // Left to right at the top edge: 0, 960, 6360, 6720 twips.
    EXPECT_EQ(f.comboHuge->geometry(), QRect(0, 0, 65, 26));
    EXPECT_EQ(f.comboInput->geometry(), QRect(64, 0, 361, 26));
    EXPECT_EQ(f.cmdRun->geometry(), QRect(424, 0, 25, 25));
    EXPECT_EQ(f.cmdRefer->geometry(), QRect(448, 0, 25, 25));
}

TEST_F(CommandInput, LoadMarksTheButtonSelectsNormalAndHooks) {
    records.view.CommandTopMost = 1;
    writeHistory({QStringLiteral("b"), QString(), QStringLiteral("a")});
    frmCommandInput& f = load();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(main.border, 1);
    EXPECT_EQ(f.comboHuge->currentIndex(), 0);
    EXPECT_TRUE(WindowPos::IsTopMost(&f));
    EXPECT_TRUE(f.hooked());
    EXPECT_EQ(listed(), (QStringList{"b", "a"}));
    EXPECT_TRUE(f.comboInput->currentText().isEmpty());
}

TEST_F(CommandInput, LoadPlacesByTheStartPosition) {
    // The window without a frame offscreen: 7110 x 390 twips.
    struct Case {
        std::int16_t pos;
        QPoint pixels;
    };
    for (const Case& c : {Case{1, {0, 0}}, Case{2, {1024 - 474, 0}}, Case{3, {0, 768 - 26}},
                          Case{4, {1024 - 474, 768 - 26}}}) {
        SCOPED_TRACE(c.pos);
        records.view.CommandStartPos = c.pos;
        load();
        EXPECT_EQ(form->pos(), c.pixels);
    }
    // Saved where it was closed; nothing saved: centred.
    records.view.CommandStartPos = 5;
    load();
    EXPECT_EQ(form->pos(), QPoint((1024 - 474) / 2, (768 - 26) / 2));
    form->move(30, 40);
    form->Unload();
    EXPECT_EQ(store.ReadSetting(QStringLiteral("WINDOW"), QStringLiteral("COMMAND_LEFT")),
              QStringLiteral("450"));
    EXPECT_EQ(store.ReadSetting(QStringLiteral("WINDOW"), QStringLiteral("COMMAND_TOP")),
              QStringLiteral("600"));
    load();
    EXPECT_EQ(form->pos(), QPoint(30, 40));
}

TEST_F(CommandInput, UnloadClearsTheButtonSavesAndUnhooks) {
    records.view.CommandTopMost = 1;
    frmCommandInput& f = loadAndShow();
    QSignalSpy unloaded(&f, &frmCommandInput::unloaded);
    f.close();  // the closing button
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_TRUE(f.isUnloaded());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.hooked());
    EXPECT_EQ(main.border, 0);
    EXPECT_EQ(main.mainTopMost, 1);
    EXPECT_FALSE(
        store.ReadSetting(QStringLiteral("WINDOW"), QStringLiteral("COMMAND_TOP")).isEmpty());
    // Only once, whatever asks again.
    f.Unload();
    EXPECT_EQ(unloaded.count(), 1);

    records.view.CommandTopMost = 0;
    load().Unload();
    EXPECT_EQ(main.mainTopMost, 1);
}

TEST_F(CommandInput, OnlyResultZeroClearsTheLine) {
    const struct {
        int result;
        bool cleared;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        loadAndShow();
        runner.runs.clear();
        runner.result = c.result;
        form->comboHuge->setCurrentIndex(2);
        type(QStringLiteral("  Tool Arg "));
        pressEnter();
        // As typed, with the chosen style and level 0.
        ASSERT_EQ(runner.runs.size(), 1u);
        EXPECT_EQ(runner.runs[0], (FakeCommandRunner::Run{QStringLiteral("  Tool Arg "), 2, 0}));
        EXPECT_EQ(form->comboInput->currentText(),
                  c.cleared ? QString() : QStringLiteral("  Tool Arg "));
        EXPECT_FALSE(form->isUnloaded());
    }
}

TEST_F(CommandInput, TheRunButtonAndEnterOutsideTheLineRunToo) {
    loadAndShow();
    type(QStringLiteral("x"));
    form->cmdRun->click();
    form->comboHuge->setFocus();
    type(QStringLiteral("y"));
    QTest::keyClick(form->comboHuge, Qt::Key_Return);
    ASSERT_EQ(runner.runs.size(), 2u);
    EXPECT_EQ(runner.runs[0].command, QStringLiteral("x"));
    EXPECT_EQ(runner.runs[1].command, QStringLiteral("y"));
    EXPECT_FALSE(form->isUnloaded());
}

TEST_F(CommandInput, EscClosesTheWindowAsItsClosingButtonDoes) {
    // From the line and from the style box: unloaded, the position saved
    // and the main window's button told, nothing run.
    for (const bool inTheLine : {true, false}) {
        SCOPED_TRACE(inTheLine ? "in the line" : "in the style box");
        loadAndShow();
        type(QStringLiteral("typed"));
        QWidget* target = inTheLine ? static_cast<QWidget*>(form->comboInput->lineEdit())
                                    : static_cast<QWidget*>(form->comboHuge);
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(form->isUnloaded());
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(main.border, 0);
        EXPECT_TRUE(runner.runs.empty());
        EXPECT_NE(store.ReadSetting(QStringLiteral("WINDOW"), QStringLiteral("COMMAND_TOP"),
                                    QStringLiteral("<missing>")),
                  QStringLiteral("<missing>"));
    }
}

TEST_F(CommandInput, AfterARunItClosesOrStaysAsSet) {
    // Kept open: the topmost state is re-applied and the list reloaded.
    records.run.HideCommandAfterRun = 0;
    loadAndShow();
    writeHistory({QStringLiteral("new")});
    type(QStringLiteral("z"));
    pressEnter();
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_EQ(main.formsTopMost, 1);
    EXPECT_EQ(listed(), (QStringList{"new"}));

    // Closed after the run, also when it failed and also for an empty line,
    // which runs nothing.
    records.run.HideCommandAfterRun = 1;
    for (const QString& text : {QStringLiteral("z"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        runner.runs.clear();
        runner.result = -1;
        loadAndShow();
        QSignalSpy unloaded(form.get(), &frmCommandInput::unloaded);
        type(text);
        pressEnter();
        EXPECT_EQ(runner.runs.size(), text.isEmpty() ? 0u : 1u);
        EXPECT_EQ(unloaded.count(), 1);
        EXPECT_TRUE(form->isUnloaded());
    }
}

TEST_F(CommandInput, TheHistoryListAfterRunsWithTheWindowKeptOpen) {
    EngineHarness engine(FakeFileSystem::Style::Posix);
    engine.fakes.folders.path = {QStringLiteral("/usr/bin")};
    engine.fakes.files.addFile(QStringLiteral("/usr/bin/tool"), true);
    // The form and the engine share one store.
    runner.forward = [&](const QString& text, int style) {
        const int result = engine.engine.RunCommand(text, static_cast<std::int16_t>(style), 0);
        // Mirror the engine's history into the form's store.
        for (int place = 1; place <= 9; ++place) {
            store.WriteSetting(QStringLiteral("HISTORY"), QString::number(place),
                               engine.history(place));
        }
        return result;
    };
    loadAndShow();
    for (const char* text : {"tool a", "tool b", "tool a", "tool c"}) {
        type(QString::fromUtf8(text));
        pressEnter();
        EXPECT_TRUE(form->comboInput->currentText().isEmpty()) << text;
    }
    // The engine records the resolved command line.
    EXPECT_EQ(listed(), (QStringList{"/usr/bin/tool c", "/usr/bin/tool a", "/usr/bin/tool b"}));
}

TEST_F(CommandInput, ReloadingTheHistoryKeepsTheLine) {
    loadAndShow();
    type(QStringLiteral("half typed"));
    writeHistory({QStringLiteral("one"), QStringLiteral("two")});
    form->LoadCommandHistory();
    EXPECT_EQ(form->comboInput->currentText(), QStringLiteral("half typed"));
    EXPECT_EQ(listed(), (QStringList{"one", "two"}));
    // Choosing an entry puts it on the line.
    form->comboInput->setCurrentIndex(1);
    EXPECT_EQ(form->comboInput->currentText(), QStringLiteral("two"));
}

TEST_F(CommandInput, ACommandThatClosesTheWindowEndsTheRun) {
    CommandInputForm loader = input();
    loader.Show();
    QPointer<frmCommandInput> shown = loader.form();
    ASSERT_TRUE(shown);
    runner.duringRun = [&] { loader.Unload(); };
    shown->comboInput->setEditText(QStringLiteral("@exit"));
    main.formsTopMost = 0;
    shown->cmdRun_Click();
    EXPECT_EQ(main.formsTopMost, 0);  // nothing ran after the unload
    EXPECT_EQ(loader.form(), nullptr);
    // Destroyed once the event loop runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, 5000));
}

// "@HELP" typed here opens the help window, whose OK may hand its chosen
// command back into this line while the typed one is still running: the
// handed command stays in the line, unrun, and the window stays open for it
// even when it closes after a run.
TEST_F(CommandInput, ACommandHandedInWhileTheTypedOneRunsStays) {
    for (const std::int16_t hide : {std::int16_t(0), std::int16_t(1)}) {
        SCOPED_TRACE(hide);
        records.run.HideCommandAfterRun = hide;
        CommandInputForm loader = input();
        loader.Show();
        QPointer<frmCommandInput> shown = loader.form();
        ASSERT_TRUE(shown);
        // The same text as typed counts as handed in too.
        for (const QString& handed : {QStringLiteral("@SETUP"), QStringLiteral("@HELP")}) {
            runner.runs.clear();
            runner.duringRun = [&] { loader.SetInputText(handed); };
            shown->comboInput->setEditText(QStringLiteral("@HELP"));
            QTest::keyClick(shown->comboInput->lineEdit(), Qt::Key_Return);
            ASSERT_EQ(runner.runs.size(), 1u);
            EXPECT_EQ(loader.InputText(), handed);
            ASSERT_TRUE(loader.IsLoaded());
        }
        // Nothing handed in: cleared, and closed when so set.
        runner.duringRun = nullptr;
        shown->comboInput->setEditText(QStringLiteral("@HELP"));
        QTest::keyClick(shown->comboInput->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(loader.IsLoaded(), hide == 0);
        EXPECT_EQ(loader.InputText(), QString());
        loader.Unload();
    }
}

// A command that shows a message box lets events run; a hot key or a
// shut-down request may unload the window meanwhile. The window must outlive
// the handler that is still running on it.
TEST_F(CommandInput, AnUnloadDuringAMessageBoxOfTheRunKeepsTheWindowAlive) {
    CommandInputForm loader = input();
    loader.Show();
    QPointer<frmCommandInput> shown = loader.form();
    ASSERT_TRUE(shown);
    bool aliveAfterNestedLoop = false;
    runner.duringRun = [&] {
        // As a modal message box would: a nested loop in which the unload
        // arrives and deferred deletions run.
        QEventLoop nested;
        QTimer::singleShot(0, [&] { loader.Unload(); });
        QTimer::singleShot(0, [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            nested.quit();
        });
        nested.exec();
        aliveAfterNestedLoop = !shown.isNull();
    };
    shown->comboInput->setEditText(QStringLiteral("notes"));
    shown->cmdRun_Click();
    EXPECT_TRUE(aliveAfterNestedLoop);
    EXPECT_EQ(loader.form(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, 5000));
}

TEST_F(CommandInput, BrowsingReplacesTheLineOrKeepsIt) {
    records.view.CommandTopMost = 1;
    loadAndShow();
    type(QStringLiteral("old line"));
    forms.duringPick = [&] { EXPECT_FALSE(WindowPos::IsTopMost(form.get())); };
    forms.picked = QString();
    form->cmdRefer->click();
    EXPECT_EQ(form->comboInput->currentText(), QStringLiteral("old line"));
    forms.picked = QStringLiteral("/opt/My Tools/edit");
    form->cmdRefer->click();
    EXPECT_EQ(form->comboInput->currentText(), QStringLiteral("/opt/My Tools/edit"));
    ASSERT_EQ(forms.filePicks.size(), 2u);
    for (const PickRequest& pick : forms.filePicks) {
        EXPECT_EQ(pick.pattern, QStringLiteral("*"));
    }
    EXPECT_EQ(main.formsTopMost, 2);
    EXPECT_TRUE(runner.runs.empty());
}

TEST_F(CommandInput, FilesDroppedOnTheControlsGoToTheMainWindow) {
    loadAndShow();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt"))});
    for (QWidget* target : {static_cast<QWidget*>(form->comboHuge),
                            static_cast<QWidget*>(form->comboInput->lineEdit()),
                            static_cast<QWidget*>(form->cmdRun)}) {
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }
    ASSERT_EQ(main.drops.size(), 3);
    EXPECT_EQ(main.drops[0], (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt"))}));
    // The line itself is untouched by the drop.
    EXPECT_TRUE(form->comboInput->currentText().isEmpty());
}

TEST_F(CommandInput, TheWindowsOwnSurfaceTakesFilesAndNothingIsTakenAsAMove) {
    loadAndShow();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x"))});
    QMimeData text;
    text.setText(QStringLiteral("/tmp/typed"));
    struct Case {
        const char* name;
        const QMimeData* data;
        Qt::DropActions offered;
        bool taken;
        Qt::DropAction action;
    };
    const Case cases[] = {
        {"files, everything offered", &files, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
         true, Qt::LinkAction},
        {"files, copy or move", &files, Qt::CopyAction | Qt::MoveAction, true, Qt::CopyAction},
        {"files, move only", &files, Qt::MoveAction, false, Qt::IgnoreAction},
        {"text", &text, Qt::CopyAction | Qt::MoveAction, false, Qt::IgnoreAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.drops.clear();
        for (QWidget* target : {static_cast<QWidget*>(form.get()),
                                static_cast<QWidget*>(form->comboInput->lineEdit())}) {
            QDragEnterEvent enter(QPoint(2, 2), c.offered, c.data, Qt::LeftButton, Qt::NoModifier);
            enter.ignore();
            QApplication::sendEvent(target, &enter);
            EXPECT_EQ(enter.isAccepted(), c.taken);
            QDropEvent drop(QPointF(2, 2), c.offered, c.data, Qt::LeftButton, Qt::NoModifier);
            drop.ignore();
            QApplication::sendEvent(target, &drop);
            EXPECT_EQ(drop.isAccepted(), c.taken);
            if (c.taken) {
                EXPECT_EQ(drop.dropAction(), c.action);
            }
        }
        EXPECT_EQ(main.drops.size(), c.taken ? 2 : 0);
        // Dropped text is not typed into the line either.
        EXPECT_TRUE(form->comboInput->currentText().isEmpty());
    }
}

TEST_F(CommandInput, AMoveMessageReappliesThePlacementOnce) {
    // The rules work on the outer size, frame included, on 1024 x 768
    // pixels: the centre lines are x 512 and y 384.
    loadAndShow();
    const QSize f = form->frameGeometry().size();
    const int w = f.width(), h = f.height();
    ASSERT_EQ(w % 2, 0);
    ASSERT_EQ(h % 2, 0);
    const struct {
        const char* name;
        bool DoNotMove;
        QPoint movedTo;  // pixels
        QPoint expected;
    } cases[] = {
        {"snap: centre exactly on the middle goes bottom-right",
         true,
         {512 - w / 2, 384 - h / 2},
         {1024 - w, 768 - h}},
        {"snap: a pixel above and left of it goes top-left",
         true,
         {512 - w / 2 - 1, 384 - h / 2 - 1},
         {0, 0}},
        {"no snap: off the left and top edges", false, {-20, -5}, {0, 0}},
        {"no snap: off the right and bottom edges", false, {900, 760}, {1024 - w, 768 - h}},
        {"no snap: onto the main window goes to its left", false, {500, 395}, {600 - w, 395}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        records.view.DoNotMove = c.DoNotMove ? 1 : 0;
        main.taskBarLookups = 0;
        form->move(c.movedTo);
        WindowProcedures::SendMessage(form.get(), WindowMessage::WM_MOVE, 0, 0);
        EXPECT_EQ(form->pos(), c.expected);
        // Its own move sent WM_MOVE again, which was not answered.
        EXPECT_EQ(main.taskBarLookups, 1);
    }
}

TEST_F(CommandInput, FormMovedDoesNotShowAHiddenWindow) {
    load();
    form->move(-50, -50);
    form->Form_Moved();
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(CommandInput, TheLoaderKeepsOneWindowAndFocusesItsLine) {
    CommandInputForm loader = input();
    EXPECT_EQ(loader.form(), nullptr);
    loader.Load();
    frmCommandInput* first = loader.form();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isVisible());
    loader.Load();
    EXPECT_EQ(loader.form(), first);
    loader.Show();
    EXPECT_EQ(loader.form(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));
    EXPECT_TRUE(first->comboInput->hasFocus());
    loader.Unload();
    EXPECT_EQ(loader.form(), nullptr);
    loader.Unload();  // nothing open: nothing happens
}

}  // namespace
}  // namespace tovix
