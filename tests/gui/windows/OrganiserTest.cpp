// The registration list organiser on the offscreen platform with a real
// store in a temporary folder: its controls, the 220 lines, moves across
// page borders, the edit through the registration dialog (a recording
// stand-in that writes the slot as the real dialog does), start over, OK's
// 600 keys in one file replacement, a store that cannot be saved, and the
// ways to close it. The last tests run it modally through the program's
// dialog entry point.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "FakeFormWindows.h"
#include "FakeMessageBoxes.h"
#include "RecordingForms.h"
#include "RecordingMainWindow.h"
#include "WaitUntil.h"
#include "app/ProgramForms.h"
#include "app/SingleInstance.h"
#include "hook/WindowPos.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"
#include "windows/organiser/OrganiserTable.h"
#include "windows/organiser/frmAppReSet.h"

namespace tovix {
namespace {

using screen::SH;
using screen::SW;

UserCommand Command(const char* title, const char* word = "W", const char* target = "/t") {
    return {QString::fromUtf8(title), QString::fromUtf8(word), QString::fromUtf8(target)};
}

struct Organiser : ::testing::Test {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("TovixLanch.ini"));
    SettingsStore store{path};
    RecordingMainWindow main;
    RecordingForms forms;
    FakeMessageBoxes messages;
    FakeFormWindows formWindows;
    std::unique_ptr<frmAppReSet> form;

    // Slots 1 to 3 and 10 to 12 registered, the rest free; the position
    // stored where the organiser opens, so that closing rewrites nothing.
    void SetUp() override {
        for (int slot : {1, 2, 3, 10, 11, 12}) {
            const QByteArray title = "Slot " + QByteArray::number(slot);
            WriteUserCommand(store, slot, Command(title.constData(), "cmd", "/bin/x"));
        }
        store.WriteSetting(QStringLiteral("WINDOW"), QStringLiteral("APPRESET_TOP"),
                           QStringLiteral("1500"));
        store.WriteSetting(QStringLiteral("WINDOW"), QStringLiteral("APPRESET_LEFT"),
                           QStringLiteral("3000"));
    }

    frmAppReSet& load() {
        form = std::make_unique<frmAppReSet>(store, main, forms, messages, formWindows);
        form->Form_Load();
        return *form;
    }
    frmAppReSet& loadAndShow() {
        load();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }
    QString line(int l) const { return form->listAppName->item(l)->text(); }
    void select(int l) {
        QListWidget& list = *form->listAppName;
        list.scrollToItem(list.item(l));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(l)).center());
        ASSERT_EQ(form->SelectedLine(), l);
    }
    OrganiserTable stored() { return ReadOrganiserTable(store); }
    QString window(const char* key) {
        return store.ReadSetting(QStringLiteral("WINDOW"), QString::fromLatin1(key),
                                 QStringLiteral("<missing>"));
    }
};

TEST_F(Organiser, ControlsAndLayout) {
    frmAppReSet& f = load();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("アプリケーションの登録・整理"));
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    const struct {
        QWidget* control;
        const char* caption;
        QRect pixels;
    } controls[] = {
        {f.listAppName, "", {8, 8, 233, 228}},
        {f.cmdItemUp, "▲ 上に移動", {256, 40, 89, 33}},
        {f.cmdItemDown, "▼ 下に移動", {256, 80, 89, 33}},
        {f.cmdChange, "登録内容修正", {256, 136, 89, 33}},
        {f.cmdReset, "やりなおし", {256, 192, 89, 33}},
        {f.cmdOK, "&OK", {176, 256, 73, 33}},
        {f.cmdCancel, "&Cancel", {264, 256, 73, 33}},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        EXPECT_EQ(c.control->geometry(), c.pixels);
        if (auto* button = qobject_cast<QPushButton*>(c.control)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
            EXPECT_EQ(button->isDefault(), button == f.cmdOK);
            EXPECT_FALSE(button->autoDefault() && button != f.cmdOK);
        }
    }
    // List, up, down, start over, OK, cancel, edit.
    QStringList order;
    QWidget* w = f.listAppName;
    for (int i = 0; i < 7; ++i, w = w->nextInFocusChain()) {
        while (!(w->focusPolicy() & Qt::TabFocus)) {
            w = w->nextInFocusChain();
        }
        order << w->objectName();
    }
    EXPECT_EQ(order, (QStringList{"listAppName", "cmdItemUp", "cmdItemDown", "cmdReset", "cmdOK",
                                  "cmdCancel", "cmdChange"}));
}

TEST_F(Organiser, TheLinesThePagesAndTheFreeSlots) {
    frmAppReSet& f = load();
    ASSERT_EQ(f.listAppName->count(), 220);
    EXPECT_EQ(line(0), QStringLiteral("----- 1 ページ -----"));
    EXPECT_EQ(line(1), QStringLiteral("Slot 1"));
    EXPECT_EQ(line(4), QStringLiteral("( none )"));
    EXPECT_EQ(line(10), QStringLiteral("Slot 10"));
    EXPECT_EQ(line(11), QStringLiteral("----- 2 ページ -----"));
    EXPECT_EQ(line(12), QStringLiteral("Slot 11"));
    EXPECT_EQ(line(209), QStringLiteral("----- 20 ページ -----"));
    EXPECT_EQ(line(219), QStringLiteral("( none )"));
    EXPECT_EQ(f.SelectedLine(), -1);
    EXPECT_TRUE(WindowPos::IsTopMost(&f));
}

TEST_F(Organiser, OpensWhereItWasCentredTheFirstTimeAndOnTheScreen) {
    // The window as it is sized before its first show: 5295 x 4455 twips,
    // no frame announced.
    constexpr int W = frmAppReSet::kClientWidth;
    constexpr int H = frmAppReSet::kClientHeight;
    const struct {
        const char* name;
        const char* top;
        const char* left;
        QPoint pixels;
    } cases[] = {
        {"where it was", "1500", "3000", {200, 100}},
        // (15360 - 5295) / 2 = 5032.5 twips: 5032, 335 pixels.
        {"nothing stored: centred", nullptr, nullptr, {335, 235}},
        {"below and right of the screen: flush", "20000", "30000", {(SW - W) / 15, (SH - H) / 15}},
        {"above and left: at 0", "-15", "-3000", {0, 0}},
        {"no number: centred", "x", "", {335, 235}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [key, value] :
             {std::pair{"APPRESET_TOP", c.top}, {"APPRESET_LEFT", c.left}}) {
            if (value) {
                store.WriteSetting(QStringLiteral("WINDOW"), QString::fromLatin1(key),
                                   QString::fromLatin1(value));
            } else {
                store.RemoveSetting(QStringLiteral("WINDOW"), QString::fromLatin1(key));
            }
        }
        load();
        EXPECT_EQ(form->pos(), c.pixels);
    }
    // Closing writes where it stands, as single-precision text.
    form->move(40, 60);
    form->cmdCancel->click();
    EXPECT_EQ(window("APPRESET_TOP"), QStringLiteral("900"));
    EXPECT_EQ(window("APPRESET_LEFT"), QStringLiteral("600"));
}

TEST_F(Organiser, MovesAcrossThePageBorderAndBack) {
    loadAndShow();
    select(12);  // slot 11, the first of page 2
    form->cmdItemUp->click();
    EXPECT_EQ(form->SelectedLine(), 10);
    EXPECT_EQ(line(10), QStringLiteral("Slot 11"));
    EXPECT_EQ(line(12), QStringLiteral("Slot 10"));
    EXPECT_EQ(line(11), QStringLiteral("----- 2 ページ -----"));
    EXPECT_EQ(form->workingCopy()[9].Title, QStringLiteral("Slot 11"));
    EXPECT_EQ(form->workingCopy()[10].Title, QStringLiteral("Slot 10"));
    form->cmdItemDown->click();
    EXPECT_EQ(form->SelectedLine(), 12);
    EXPECT_EQ(line(12), QStringLiteral("Slot 11"));
    EXPECT_EQ(line(10), QStringLiteral("Slot 10"));
    // The store is untouched until OK.
    form->cmdItemUp->click();
    EXPECT_EQ(ReadUserCommand(store, 10).Title, QStringLiteral("Slot 10"));
}

TEST_F(Organiser, NothingMovesPastTheEndsOrFromASeparator) {
    loadAndShow();
    const OrganiserTable before = form->workingCopy();
    select(1);
    form->cmdItemUp->click();
    EXPECT_EQ(form->SelectedLine(), 1);
    select(219);
    form->cmdItemDown->click();
    EXPECT_EQ(form->SelectedLine(), 219);
    select(11);
    form->cmdItemUp->click();
    form->cmdItemDown->click();
    EXPECT_EQ(form->SelectedLine(), 11);
    EXPECT_EQ(form->workingCopy(), before);
    // Nothing selected: edit opens nothing.
    form->listAppName->clearSelection();
    form->cmdChange->click();
    select(0);
    form->cmdChange->click();
    EXPECT_TRUE(forms.registrations.empty());
}

TEST_F(Organiser, AFreeSlotMovesLikeAnyOtherAndIsWrittenBackEmpty) {
    loadAndShow();
    select(4);  // slot 4, free
    form->cmdItemUp->click();
    EXPECT_EQ(line(3), QStringLiteral("( none )"));
    EXPECT_EQ(line(4), QStringLiteral("Slot 3"));
    form->cmdOK->click();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(ReadUserCommand(store, 3), UserCommand());
    EXPECT_EQ(ReadUserCommand(store, 4), Command("Slot 3", "cmd", "/bin/x"));
}

TEST_F(Organiser, OkWithNoChangeRewritesEverySlotInOneReplacement) {
    const OrganiserTable before = stored();
    loadAndShow();
    const std::uint64_t replacements = store.replacementCount();
    form->cmdOK->click();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(store.replacementCount(), replacements + 1);
    EXPECT_EQ(stored(), before);
    // All 600 keys are there now, the free slots' empty.
    for (int slot = 1; slot <= 200; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_NE(store.ReadSetting(UserCommandSection(slot), UserCommandRunKey(slot),
                                    QStringLiteral("<missing>")),
                  QStringLiteral("<missing>"));
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Organiser, StartOverRestoresTheStoredOrder) {
    loadAndShow();
    const OrganiserTable before = form->workingCopy();
    select(2);
    form->cmdItemDown->click();
    form->cmdItemDown->click();
    select(10);
    form->cmdItemDown->click();
    ASSERT_NE(form->workingCopy(), before);
    form->cmdReset->click();
    EXPECT_EQ(form->workingCopy(), before);
    EXPECT_EQ(line(2), QStringLiteral("Slot 2"));
    EXPECT_EQ(line(12), QStringLiteral("Slot 11"));
    EXPECT_EQ(form->listAppName->count(), 220);
    EXPECT_EQ(form->SelectedLine(), -1);
}

// The registration dialog as it behaves: it writes the slot it was opened
// for at once, with what the user typed, unless the request asks it only to
// hand the record back, and it answers what it did.
struct OrganiserEdit : Organiser {
    std::vector<bool> topMostWhileOpen;
    void editTo(const UserCommand& typed) {
        forms.registrationOutcome = {RegistrationResult::Registered, typed};
        forms.onRegistration = [this, typed](const RegistrationRequest& request) {
            topMostWhileOpen.push_back(WindowPos::IsTopMost(form.get()));
            if (request.writeSlot) {
                WriteUserCommand(store, request.slot, typed);
            }
        };
    }
};

TEST_F(OrganiserEdit, TheDialogGetsTheWorkingCopyOfTheSlot) {
    editTo(Command("Edited"));
    loadAndShow();
    select(5);  // slot 5, free
    form->cmdChange->click();
    ASSERT_EQ(forms.registrations.size(), 1u);
    const RegistrationRequest& request = forms.registrations[0];
    EXPECT_EQ(request.slot, 5);
    EXPECT_EQ(request.title, QStringLiteral("( none )"));
    EXPECT_TRUE(request.commandWord.isEmpty());
    EXPECT_TRUE(request.runTarget.isEmpty());
    // Not topmost while the dialog is up, topmost again afterwards.
    EXPECT_EQ(topMostWhileOpen, std::vector<bool>{false});
    EXPECT_TRUE(WindowPos::IsTopMost(form.get()));
    EXPECT_EQ(line(5), QStringLiteral("Edited"));
    EXPECT_EQ(form->workingCopy()[4], Command("Edited"));
}

TEST_F(OrganiserEdit, WithoutMovesTheEditStaysAfterCancel) {
    editTo(Command("Edited", "NEW", "/new"));
    loadAndShow();
    select(2);
    form->cmdChange->click();
    EXPECT_EQ(forms.registrations.at(0).title, QStringLiteral("Slot 2"));
    form->cmdCancel->click();
    EXPECT_EQ(ReadUserCommand(store, 2), Command("Edited", "NEW", "/new"));
}

TEST_F(OrganiserEdit, AfterMovesCancelLeavesEveryStoredSlotAsItWas) {
    const OrganiserTable before = stored();
    const QByteArray file = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    editTo(Command("Edited", "NEW", "/new"));
    loadAndShow();
    // Slot 10 down to 11 (across the page border), then edit it there: the
    // dialog writes slot 11, which the store holds for another record.
    select(10);
    form->cmdItemDown->click();
    ASSERT_EQ(form->SelectedLine(), 12);
    form->cmdChange->click();
    ASSERT_EQ(forms.registrations.size(), 1u);
    EXPECT_EQ(forms.registrations[0].slot, 11);
    EXPECT_EQ(forms.registrations[0].title, QStringLiteral("Slot 10"));
    // The edit is in the working copy and on its line, not in the store.
    EXPECT_EQ(form->workingCopy()[10], Command("Edited", "NEW", "/new"));
    EXPECT_EQ(line(12), QStringLiteral("Edited"));
    EXPECT_EQ(stored(), before);
    form->cmdCancel->click();
    EXPECT_EQ(stored(), before);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Only the position keys, rewritten with the same texts, could differ.
    EXPECT_EQ(after.readAll(), file);
}

TEST_F(OrganiserEdit, AfterMovesOkWritesTheEditWithTheArrangement) {
    editTo(Command("Edited", "NEW", "/new"));
    loadAndShow();
    select(10);
    form->cmdItemDown->click();
    form->cmdChange->click();
    form->cmdOK->click();
    EXPECT_EQ(ReadUserCommand(store, 10), Command("Slot 11", "cmd", "/bin/x"));
    EXPECT_EQ(ReadUserCommand(store, 11), Command("Edited", "NEW", "/new"));
}

// After moves the store's slot holds another record: a registration dialog
// closed without writing must not bring that record into the working copy
// (where OK would store it twice and lose the moved one).
TEST_F(OrganiserEdit, AfterMovesAnEditThatWritesNothingKeepsTheMovedRecord) {
    loadAndShow();  // no onRegistration: the dialog writes nothing
    select(10);
    form->cmdItemDown->click();
    const OrganiserTable arranged = form->workingCopy();
    form->cmdChange->click();
    ASSERT_EQ(forms.registrations.size(), 1u);
    EXPECT_EQ(form->workingCopy(), arranged);
    EXPECT_EQ(line(12), QStringLiteral("Slot 10"));
    EXPECT_TRUE(WindowPos::IsTopMost(form.get()));
    form->cmdOK->click();
    EXPECT_EQ(ReadUserCommand(store, 10).Title, QStringLiteral("Slot 11"));
    EXPECT_EQ(ReadUserCommand(store, 11).Title, QStringLiteral("Slot 10"));
}

TEST_F(OrganiserEdit, WithoutMovesAnEditThatWritesNothingReadsTheSlotBack) {
    loadAndShow();
    select(5);  // a free slot: read back, its empty title shows as an empty line
    form->cmdChange->click();
    EXPECT_EQ(line(5), QString());
    select(2);
    form->cmdChange->click();
    EXPECT_EQ(line(2), QStringLiteral("Slot 2"));
    EXPECT_EQ(forms.registrations.size(), 2u);
}

TEST_F(OrganiserEdit, AClearedTitleShowsAnEmptyLine) {
    forms.registrationOutcome = {RegistrationResult::Deleted, {}};
    forms.onRegistration = [this](const RegistrationRequest& request) {
        if (request.writeSlot) {
            DeleteUserCommand(store, request.slot);  // the dialog's delete button
        }
    };
    loadAndShow();
    select(3);
    form->cmdChange->click();
    EXPECT_EQ(line(3), QString());
    EXPECT_EQ(form->workingCopy()[2], UserCommand());
    // Written back as a free slot.
    form->cmdOK->click();
    EXPECT_EQ(ReadUserCommand(store, 3), UserCommand());
}

// The dialog writes the slot only while nothing moved is pending.
TEST_F(OrganiserEdit, TheDialogWritesOnlyWithoutPendingMoves) {
    loadAndShow();
    select(2);
    form->cmdChange->click();
    select(10);
    form->cmdItemDown->click();
    form->cmdChange->click();
    form->cmdItemUp->click();
    form->cmdChange->click();
    ASSERT_EQ(forms.registrations.size(), 3u);
    EXPECT_TRUE(forms.registrations[0].writeSlot);
    EXPECT_FALSE(forms.registrations[1].writeSlot);
    EXPECT_TRUE(forms.registrations[2].writeSlot);
}

// After moves, an edit that gives the slot the very record the store holds
// there is an edit all the same: the working copy takes it.
TEST_F(OrganiserEdit, AfterMovesAnEditToTheStoredRecordIsKept) {
    const UserCommand storedAtEleven = Command("Slot 11", "cmd", "/bin/x");
    editTo(storedAtEleven);
    loadAndShow();
    select(10);
    form->cmdItemDown->click();  // slot 10's record now at slot 11
    form->cmdChange->click();
    EXPECT_EQ(form->workingCopy()[10], storedAtEleven);
    EXPECT_EQ(line(12), QStringLiteral("Slot 11"));
    EXPECT_EQ(ReadUserCommand(store, 11), storedAtEleven);
}

TEST_F(Organiser, AStoreThatCannotBeSavedKeepsTheOrganiserOpen) {
    loadAndShow();
    select(2);
    form->cmdItemUp->click();
    const OrganiserTable arranged = form->workingCopy();
    // The settings file has become a folder: nothing can replace it.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    form->cmdOK->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("登録内容を設定ファイルに保存できませんでした。\r\n"
                             "並べ替えた内容はこの画面に残してあります。"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("トヴィクスランチ"));
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(WindowPos::IsTopMost(form.get()));
    EXPECT_EQ(form->workingCopy(), arranged);
    EXPECT_EQ(line(1), QStringLiteral("Slot 2"));
    // Once the file can be written again, OK saves the arrangement.
    ASSERT_TRUE(QDir().rmdir(path));
    form->cmdOK->click();
    EXPECT_TRUE(form->isUnloaded());
    SettingsStore reread(path);
    EXPECT_EQ(ReadUserCommand(reread, 1).Title, QStringLiteral("Slot 2"));
    EXPECT_EQ(ReadUserCommand(reread, 2).Title, QStringLiteral("Slot 1"));
}

TEST_F(Organiser, EnterIsOkEscAndTheCloseBoxCancel) {
    const OrganiserTable before = stored();
    for (const char* way : {"Esc", "close box"}) {
        SCOPED_TRACE(way);
        loadAndShow();
        select(2);
        form->cmdItemUp->click();
        if (QByteArray(way) == "Esc") {
            QTest::keyClick(form->listAppName, Qt::Key_Escape);
        } else {
            form->close();
        }
        EXPECT_TRUE(form->isUnloaded());
        EXPECT_EQ(stored(), before);
    }
    loadAndShow();
    select(2);
    form->cmdItemUp->click();
    QTest::keyClick(form->listAppName, Qt::Key_Return);
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(ReadUserCommand(store, 1).Title, QStringLiteral("Slot 2"));
}

// The program's entry point: the organiser in its holder, run modally.
struct OrganiserDialog : Organiser {
    QTemporaryDir lockFolder;
    SingleInstance instance{lockFolder.filePath(QStringLiteral("lock"))};
    ProgramForms program{instance, messages};

    void SetUp() override {
        Organiser::SetUp();
        program.setOrganiser(
            [this] { return new frmAppReSet(store, main, forms, messages, formWindows); });
    }
};

TEST_F(OrganiserDialog, ShownModalAndTopmostUntilItUnloads) {
    QPointer<frmAppReSet> seen;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([&] {
            seen = program.organiserForm();
            return seen && seen->isVisible();
        }));
        EXPECT_TRUE(seen->isModal());
        EXPECT_TRUE(WindowPos::IsTopMost(seen));
        seen->cmdCancel->click();
    });
    program.ShowOrganiser(true);
    EXPECT_EQ(program.organiserForm(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return seen.isNull(); }));
}

}  // namespace
}  // namespace tovix
