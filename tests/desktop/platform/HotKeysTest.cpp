// Global hot keys on a real X server: xdotool types through XTest, openbox
// holds its own CTRL+ALT bindings, and a second client stands for another
// program that holds a combination.
#include <gtest/gtest.h>

#include <QTest>
#include <utility>
#include <vector>

#define XK_MISCELLANY
#define XK_LATIN1
#include <X11/keysymdef.h>

#include "RunTool.h"
#include "X11TestClient.h"
#include "platform/linux/X11HotKeys.h"

namespace tovix {
namespace {

constexpr unsigned kCtrlAlt = HotKeys::kModAlt | HotKeys::kModControl;
constexpr std::uint16_t kCtrlAltMask = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
constexpr int kWaitMs = 5000;

class HotKeysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(x11_.connected());
        ASSERT_TRUE(other_.connected());
        hotKeys_.setHandler([this](int id, std::uint32_t time) {
            received_.push_back({id, time});
        });
    }

    // Types keys the way a user would, from outside the process.
    static void type(const QString& keys) {
        ASSERT_TRUE(RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}));
    }
    bool waitForHotKeys(std::size_t count) {
        return QTest::qWaitFor([&] { return received_.size() >= count; }, kWaitMs);
    }

    X11Connection x11_;
    X11HotKeys hotKeys_{x11_};
    X11TestClient other_;
    std::vector<std::pair<int, std::uint32_t>> received_;
};

TEST_F(HotKeysTest, RegisteredCombinationArrivesWithItsTime) {
    ASSERT_TRUE(hotKeys_.registerHotKey(512, kCtrlAlt, 'A'));
    type("ctrl+alt+a");
    ASSERT_TRUE(waitForHotKeys(1));
    EXPECT_EQ(received_.front().first, 512);
    EXPECT_NE(received_.front().second, 0u);

    // A second keystroke is a second hot key.
    type("ctrl+alt+a");
    ASSERT_TRUE(waitForHotKeys(2));
    EXPECT_EQ(received_.at(1).first, 512);
    EXPECT_GE(received_.at(1).second, received_.at(0).second);
}

TEST_F(HotKeysTest, ArrivesWhateverLockIsOn) {
    ASSERT_TRUE(hotKeys_.registerHotKey(513, kCtrlAlt, 'B'));
    // Xvfb's keyboard puts Num Lock on Mod2.
    const std::pair<const char*, std::uint16_t> locks[] = {{"Num_Lock", XCB_MOD_MASK_2},
                                                           {"Caps_Lock", XCB_MOD_MASK_LOCK}};
    std::size_t expected = 0;
    for (const auto& [lock, mask] : locks) {
        type(QString::fromLatin1(lock));
        ASSERT_TRUE(
            QTest::qWaitFor([&, m = mask] { return (other_.modifierState() & m) != 0; }, kWaitMs))
            << lock;
        type("ctrl+alt+b");
        ASSERT_TRUE(waitForHotKeys(++expected)) << lock;
        EXPECT_EQ(received_.back().first, 513);
    }
    // Both locks on at once.
    type("ctrl+alt+b");
    ASSERT_TRUE(waitForHotKeys(++expected));
    for (const auto& [lock, mask] : locks) {
        type(QString::fromLatin1(lock));
        ASSERT_TRUE(
            QTest::qWaitFor([&, m = mask] { return (other_.modifierState() & m) == 0; }, kWaitMs));
    }
}

TEST_F(HotKeysTest, CombinationHeldByAnotherProgramIsRefusedAndLeavesNothingBehind) {
    ASSERT_TRUE(other_.grabKey(XK_d, kCtrlAltMask));
    EXPECT_FALSE(hotKeys_.registerHotKey(514, kCtrlAlt, 'D'));
    EXPECT_FALSE(hotKeys_.unregisterHotKey(514));  // nothing is held

    // The lock variants the refused registration got first were let go: the
    // other program can take them.
    EXPECT_TRUE(other_.grabKey(XK_d, kCtrlAltMask | XCB_MOD_MASK_LOCK));
    other_.ungrabKey(XK_d, kCtrlAltMask | XCB_MOD_MASK_LOCK);

    // Once the other program lets go, the combination can be had.
    other_.ungrabKey(XK_d, kCtrlAltMask);
    EXPECT_TRUE(hotKeys_.registerHotKey(514, kCtrlAlt, 'D'));
}

TEST_F(HotKeysTest, CombinationTheWindowManagerHoldsIsRefused) {
    // openbox switches desktops with CTRL+ALT+Left.
    EXPECT_FALSE(hotKeys_.registerHotKey(512, kCtrlAlt, 37));
}

TEST_F(HotKeysTest, OneCombinationUnderTwoIdentifiersIsRefused) {
    ASSERT_TRUE(hotKeys_.registerHotKey(512, kCtrlAlt, 'E'));
    EXPECT_FALSE(hotKeys_.registerHotKey(513, kCtrlAlt, 'E'));
    type("ctrl+alt+e");
    ASSERT_TRUE(waitForHotKeys(1));
    EXPECT_EQ(received_.front().first, 512);
}

TEST_F(HotKeysTest, UnregisterReleasesAndReRegisterWorks) {
    ASSERT_TRUE(hotKeys_.registerHotKey(512, kCtrlAlt, 'F'));
    EXPECT_FALSE(other_.grabKey(XK_f, kCtrlAltMask));
    EXPECT_TRUE(hotKeys_.unregisterHotKey(512));
    EXPECT_FALSE(hotKeys_.unregisterHotKey(512));
    for (std::uint16_t lock :
         {std::uint16_t{0}, std::uint16_t{XCB_MOD_MASK_LOCK}, std::uint16_t{XCB_MOD_MASK_2},
          std::uint16_t{XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2}}) {
        EXPECT_TRUE(other_.grabKey(XK_f, kCtrlAltMask | lock)) << lock;
        other_.ungrabKey(XK_f, kCtrlAltMask | lock);
    }

    ASSERT_TRUE(hotKeys_.registerHotKey(512, kCtrlAlt, 'F'));
    type("ctrl+alt+f");
    ASSERT_TRUE(waitForHotKeys(1));
    EXPECT_EQ(received_.front().first, 512);
}

TEST_F(HotKeysTest, RegisteringAnIdentifierAgainReplacesItsKey) {
    ASSERT_TRUE(hotKeys_.registerHotKey(512, kCtrlAlt, 'G'));
    ASSERT_TRUE(hotKeys_.registerHotKey(512, kCtrlAlt, 'H'));
    EXPECT_TRUE(other_.grabKey(XK_g, kCtrlAltMask));  // G was let go
    other_.ungrabKey(XK_g, kCtrlAltMask);
    type("ctrl+alt+h");
    ASSERT_TRUE(waitForHotKeys(1));
    EXPECT_EQ(received_.front().first, 512);
}

TEST_F(HotKeysTest, KeysBeyondTheLettersWork) {
    const std::pair<int, const char*> keys[] = {
        {'7', "ctrl+alt+7"}, {101, "ctrl+alt+KP_5"}, {38, "ctrl+alt+Up"}};
    std::size_t expected = 0;
    int id = 600;
    for (const auto& [vk, typed] : keys) {
        if (!hotKeys_.registerHotKey(id, kCtrlAlt, vk)) {
            // openbox may hold this arrow as well; then it is refused like Left.
            EXPECT_EQ(vk, 38) << typed;
            continue;
        }
        type(QString::fromLatin1(typed));
        ASSERT_TRUE(waitForHotKeys(++expected)) << typed;
        EXPECT_EQ(received_.back().first, id) << typed;
        ++id;
    }
    // The server switches consoles on CTRL+ALT+F1 to F12 and tells no client.
    EXPECT_FALSE(hotKeys_.registerHotKey(700, kCtrlAlt, 112));
    EXPECT_FALSE(hotKeys_.registerHotKey(700, kCtrlAlt, 123));
    EXPECT_FALSE(hotKeys_.registerHotKey(700, kCtrlAlt, 0));    // no key chosen
    EXPECT_FALSE(hotKeys_.registerHotKey(700, kCtrlAlt, 255));  // no such key
}

TEST_F(HotKeysTest, HeldKeyTriggersOnce) {
    ASSERT_TRUE(hotKeys_.registerHotKey(512, kCtrlAlt, 'J'));
    // Every key event the connection sees, to know when the server has
    // repeated the held key and when the final release has come.
    int presses = 0, releases = 0;
    const int token = x11_.addEventListener([&](const xcb_generic_event_t& event) {
        const std::uint8_t type = event.response_type & 0x7F;
        presses += type == XCB_KEY_PRESS;
        releases += type == XCB_KEY_RELEASE;
    });

    ASSERT_TRUE(RunTool("xdotool", {"keydown", "ctrl+alt+j"}));
    const bool repeated = QTest::qWaitFor([&] { return presses >= 5; }, kWaitMs);
    ASSERT_TRUE(RunTool("xdotool", {"keyup", "j"}));
    ASSERT_TRUE(RunTool("xdotool", {"keyup", "ctrl+alt"}));
    ASSERT_TRUE(repeated) << "the server did not repeat the held key";
    ASSERT_TRUE(QTest::qWaitFor([&] { return releases >= presses; }, kWaitMs));
    EXPECT_EQ(received_.size(), 1u) << presses << " presses";

    type("ctrl+alt+j");
    ASSERT_TRUE(waitForHotKeys(2));
    x11_.removeEventListener(token);
}

// Presses in quick succession, as fast as a hand types them, each arrive:
// the auto-repeat filter takes only a press within milliseconds of its
// release for a repeat.
TEST_F(HotKeysTest, TenPressesFiftyMillisecondsApartAllArrive) {
    ASSERT_TRUE(hotKeys_.registerHotKey(512, kCtrlAlt, 'M'));
    const struct {
        const char* name;
        QStringList before, keys, after;
    } cases[] = {
        {"the whole combination each time", {}, QStringList(10, QStringLiteral("ctrl+alt+m")), {}},
        {"the modifiers held, the key tapped",
         {QStringLiteral("keydown"), QStringLiteral("ctrl+alt")},
         QStringList(10, QStringLiteral("m")),
         {QStringLiteral("keyup"), QStringLiteral("ctrl+alt")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        received_.clear();
        if (!c.before.isEmpty()) {
            ASSERT_TRUE(RunTool(QStringLiteral("xdotool"), c.before));
        }
        ASSERT_TRUE(RunTool(
            QStringLiteral("xdotool"),
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} +
                c.keys));
        if (!c.after.isEmpty()) {
            ASSERT_TRUE(RunTool(QStringLiteral("xdotool"), c.after));
        }
        EXPECT_TRUE(waitForHotKeys(10)) << received_.size() << " of 10 arrived";
        // Nothing more comes once the keys are up.
        x11_.sync();
        QTest::qWait(0);
        EXPECT_EQ(received_.size(), 10u);
        for (std::size_t i = 1; i < received_.size(); ++i) {
            EXPECT_GT(received_[i].second, received_[i - 1].second) << "press " << i;
        }
    }
}

TEST_F(HotKeysTest, OnlyTheExactModifiersTrigger) {
    ASSERT_TRUE(hotKeys_.registerHotKey(512, kCtrlAlt, 'K'));
    ASSERT_TRUE(hotKeys_.registerHotKey(513, kCtrlAlt | HotKeys::kModShift, 'K'));
    type("ctrl+alt+shift+k");
    ASSERT_TRUE(waitForHotKeys(1));
    EXPECT_EQ(received_.back().first, 513);
    type("ctrl+alt+k");
    ASSERT_TRUE(waitForHotKeys(2));
    EXPECT_EQ(received_.back().first, 512);
}

TEST_F(HotKeysTest, GrabsEndWithTheObject) {
    {
        X11HotKeys temporary(x11_);
        ASSERT_TRUE(temporary.registerHotKey(512, kCtrlAlt, 'L'));
        EXPECT_FALSE(other_.grabKey(XK_l, kCtrlAltMask));
    }
    EXPECT_TRUE(other_.grabKey(XK_l, kCtrlAltMask));
    other_.ungrabKey(XK_l, kCtrlAltMask);
}

}  // namespace
}  // namespace tovix
