// Registering the three hot keys: what is asked of the desktop, which use
// flags are switched off, which messages appear in which order and what is
// returned.
#include <gtest/gtest.h>

#include <QStringList>

#include "FakeHotKeys.h"
#include "mainwindow/HotKeyRegistration.h"
#include "settings/SettingsRecords.h"

namespace tovix {
namespace {

// Runs RenewalHotKeySetting against a fake desktop that records the calls made on it and can hold
// key combinations for other programs. The fixture collects the messages through a callback, so a
// test can compare calls, messages, the returned number and the use flags. The settings go in by
// reference and come back with the refused keys switched off, so in the tests with several runs
// each run starts from what the one before left in them.
constexpr unsigned kCtrlAlt = HotKeys::kModControl | HotKeys::kModAlt;
// Belongs to hot key 512, whose refusal counts 1 in the returned number.
const QString kViewModeText = QStringLiteral(
    "表示・非表示切り替えのホットキーが設定できません。\r\nホットキーの登録に失敗しました。");
// Belongs to hot key 513, whose refusal counts 2.
const QString kViewStyleText = QStringLiteral(
    "表示モード切り替えのホットキーが設定できません。\r\nホットキーの登録に失敗しました。");
// Belongs to hot key 514, whose refusal counts 4, so it is the first to be shown when several
// fail.
const QString kCommandViewText = QStringLiteral(
    "コマンド入力Window切り替えのホットキーが設定できません。\r\nホットキーの登録に失敗しました。");

// The capital letters serve as virtual-key codes. With warn set, refusals are shown as messages
// and the result is 0; without it nothing is shown and the result carries the refused bits.
HotKeySettings AllWanted(bool warn) {
    HotKeySettings s;
    s.USE_HOTKEY_VIEWMODE = 1;
    s.USE_HOTKEY_VIEWSTYLE = 1;
    s.USE_HOTKEY_COMMANDVIEW = 1;
    s.HOTKEY_VIEWMODE = 'H';
    s.HOTKEY_VIEWSTYLE = 'M';
    s.HOTKEY_COMMANDVIEW = 'C';
    s.HOTKEY_ERRORWARNING = warn ? 1 : 0;
    return s;
}

// GoogleTest builds a new fixture for each test, so the fake and the messages start out empty
// every time, but not between the runs inside one test.
struct Registration : ::testing::Test {
    FakeHotKeys keys;
    QStringList shown;
    std::int16_t run(HotKeySettings& s) {
        return RenewalHotKeySetting(keys, s, [this](const QString& text) { shown.append(text); });
    }
};

// All three identifiers are released before the first is registered, so a combination that moves
// from one hot key to another is free again when it is asked for.
TEST_F(Registration, EveryWantedKeyIsRegisteredWithCtrlAlt) {
    HotKeySettings s = AllWanted(true);
    EXPECT_EQ(run(s), 0);
    using Call = FakeHotKeys::Call;
    const std::vector<Call> expected = {
        {Call::Kind::Unregister, 512, {}, false},
        {Call::Kind::Unregister, 513, {}, false},
        {Call::Kind::Unregister, 514, {}, false},
        {Call::Kind::Register, 512, {kCtrlAlt, 'H'}, true},
        {Call::Kind::Register, 513, {kCtrlAlt, 'M'}, true},
        {Call::Kind::Register, 514, {kCtrlAlt, 'C'}, true},
    };
    EXPECT_EQ(keys.calls, expected);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(s.USE_HOTKEY_VIEWMODE, 1);
    EXPECT_EQ(s.USE_HOTKEY_VIEWSTYLE, 1);
    EXPECT_EQ(s.USE_HOTKEY_COMMANDVIEW, 1);
}

TEST_F(Registration, AKeyNotWantedIsUnregisteredAndNotRegisteredAgain) {
    HotKeySettings s = AllWanted(true);
    run(s);
    s.USE_HOTKEY_VIEWSTYLE = 0;
    keys.calls.clear();
    EXPECT_EQ(run(s), 0);
    EXPECT_FALSE(keys.registered.contains(513));
    EXPECT_TRUE(keys.registered.contains(512));
    EXPECT_TRUE(keys.registered.contains(514));
    // The set of registered keys cannot show an attempt that was refused, so the calls of the
    // second run are searched as well.
    for (const auto& call : keys.calls) {
        EXPECT_FALSE(call.kind == FakeHotKeys::Call::Kind::Register && call.id == 513);
    }
    // Any value other than 1 means not wanted.
    s.USE_HOTKEY_VIEWMODE = 2;
    run(s);
    EXPECT_FALSE(keys.registered.contains(512));
}

struct RefusalCase {
    const char* name;
    std::vector<int> refusedKeys;  // virtual-key codes other programs hold
    bool warn;
    std::int16_t result;
    QStringList messages;
    std::int16_t useViewMode, useViewStyle, useCommandView;
};

// With H, M and C refused and warnings off, the result is 1 + 2 + 4 = 7. With warnings on the same
// refusals give 0 and the messages for 4, 2 and 1 in that order. The use flags drop to 0 either
// way.
TEST_F(Registration, RefusalsSwitchTheKeyOffAndAreReportedLargestBitFirst) {
    const RefusalCase cases[] = {
        {"all three, warnings on",
         {'H', 'M', 'C'},
         true,
         0,
         {kCommandViewText, kViewStyleText, kViewModeText},
         0,
         0,
         0},
        {"all three, warnings off", {'H', 'M', 'C'}, false, 7, {}, 0, 0, 0},
        {"show/hide only", {'H'}, true, 0, {kViewModeText}, 0, 1, 1},
        {"window type only, warnings off", {'M'}, false, 2, {}, 1, 0, 1},
        {"show/hide and command input",
         {'H', 'C'},
         true,
         0,
         {kCommandViewText, kViewModeText},
         0,
         1,
         0},
        {"command input only, warnings off", {'C'}, false, 4, {}, 1, 1, 0},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so combinations taken in an earlier case would still be
        // refused without this reset.
        keys = FakeHotKeys();
        shown.clear();
        for (int vk : c.refusedKeys) {
            keys.takenByOthers.insert({kCtrlAlt, vk});
        }
        HotKeySettings s = AllWanted(c.warn);
        EXPECT_EQ(run(s), c.result);
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(s.USE_HOTKEY_VIEWMODE, c.useViewMode);
        EXPECT_EQ(s.USE_HOTKEY_VIEWSTYLE, c.useViewStyle);
        EXPECT_EQ(s.USE_HOTKEY_COMMANDVIEW, c.useCommandView);
    }
}

// 512 is registered first and gets Ctrl+Alt+H. 513 then asks for the same combination and is
// refused, which gives 2.
TEST_F(Registration, TheSameKeyForTwoHotKeysKeepsTheFirst) {
    HotKeySettings s = AllWanted(false);
    s.HOTKEY_VIEWSTYLE = 'H';
    EXPECT_EQ(run(s), 2);
    EXPECT_EQ(s.USE_HOTKEY_VIEWMODE, 1);
    EXPECT_EQ(s.USE_HOTKEY_VIEWSTYLE, 0);
}

TEST_F(Registration, ARefusedKeyStaysOffUntilSwitchedOnAgain) {
    keys.takenByOthers.insert({kCtrlAlt, 'C'});
    HotKeySettings s = AllWanted(true);
    run(s);
    // The rest only means something if the refusal switched the flag off, so the test stops here
    // otherwise.
    ASSERT_EQ(s.USE_HOTKEY_COMMANDVIEW, 0);
    // The combination is free from here on, so the key staying unregistered in the next run is due
    // to the flag alone.
    keys.takenByOthers.clear();
    shown.clear();
    EXPECT_EQ(run(s), 0);
    EXPECT_FALSE(keys.registered.contains(514));
    EXPECT_TRUE(shown.isEmpty());
    s.USE_HOTKEY_COMMANDVIEW = 1;
    EXPECT_EQ(run(s), 0);
    EXPECT_TRUE(keys.registered.contains(514));
}

TEST(HotKeyFailureMessage, UnknownIdentifierHasNoText) {
    EXPECT_TRUE(HotKeyFailureMessage(515).isEmpty());
    EXPECT_EQ(HotKeyFailureMessage(512), kViewModeText);
}

}  // namespace
}  // namespace tovix
