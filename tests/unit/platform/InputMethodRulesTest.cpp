// Finding and switching the desktop's input method: which one first, where
// IBus writes its address, which engine types plain keys.
#include <gtest/gtest.h>

#include "platform/linux/InputMethodRules.h"

namespace tovix {
namespace {

// Both kinds are in every answer; the name only decides which comes first. Case and surrounding
// blanks do not count, and whatever is not ibus, even an empty name, puts Fcitx5 first.
TEST(InputMethodRules, TheNamedInputMethodFirst) {
    using K = InputMethodKind;
    EXPECT_EQ(InputMethodOrder(QStringLiteral("ibus")), (std::vector<K>{K::IBus, K::Fcitx5}));
    EXPECT_EQ(InputMethodOrder(QStringLiteral(" IBus ")), (std::vector<K>{K::IBus, K::Fcitx5}));
    for (const char* other : {"fcitx", "fcitx5", "", "xim"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(InputMethodOrder(QString::fromLatin1(other)),
                  (std::vector<K>{K::Fcitx5, K::IBus}));
    }
    EXPECT_FALSE(KeysWaitForHotKeyWindow(QStringLiteral("fcitx")));
    EXPECT_FALSE(KeysWaitForHotKeyWindow(QStringLiteral("fcitx5")));
    EXPECT_TRUE(KeysWaitForHotKeyWindow(QStringLiteral("ibus")));
    // An empty name goes with ibus here, although the order above puts Fcitx5 first for it.
    EXPECT_TRUE(KeysWaitForHotKeyWindow(QString()));
}

// The file name is made of the second argument, the host and the display number. An empty host
// becomes unix, and a screen after the dot is dropped: :12.0 gives m1-unix-12. Without a number
// there is no file.
TEST(InputMethodRules, TheIBusAddressFileOfADisplay) {
    struct Case {
        const char* display;
        const char* file;  // "" for none
    };
    const Case cases[] = {
        {":0", "/c/ibus/bus/m1-unix-0"},
        {":12.0", "/c/ibus/bus/m1-unix-12"},
        {"host:3", "/c/ibus/bus/m1-host-3"},
        {"", ""},
        {":", ""},
        {":x", ""},
        {"unix:1.2", "/c/ibus/bus/m1-unix-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        const std::optional<QString> file = IBusAddressFile(
            QStringLiteral("/c"), QStringLiteral("m1"), QString::fromLatin1(c.display));
        EXPECT_EQ(file.value_or(QString()), QString::fromLatin1(c.file));
    }
    // Without the name's first part there is no file either, even for a good display.
    EXPECT_FALSE(IBusAddressFile(QStringLiteral("/c"), QString(), QStringLiteral(":0")));
    // The value has equals signs of its own, so only the first one on the line ends the key.
    EXPECT_EQ(IBusAddressIn("# comment\nIBUS_ADDRESS=unix:path=/run/x,guid=1\nIBUS_DAEMON_PID=7\n"),
              QStringLiteral("unix:path=/run/x,guid=1"));
    EXPECT_EQ(IBusAddressIn("IBUS_DAEMON_PID=7\n"), QString());
}

// Engines whose names start with xkb: type plain keys. The first of them in the list is taken,
// wherever it stands; a list with none, or an empty one, falls back to xkb:us::eng.
TEST(InputMethodRules, DirectInputIsTheFirstKeyboardEngine) {
    EXPECT_EQ(DirectInputEngine({QStringLiteral("mozc-jp"), QStringLiteral("xkb:jp::jpn")}),
              QStringLiteral("xkb:jp::jpn"));
    EXPECT_EQ(DirectInputEngine({QStringLiteral("mozc-jp")}), QStringLiteral("xkb:us::eng"));
    EXPECT_EQ(DirectInputEngine({}), QStringLiteral("xkb:us::eng"));
    EXPECT_TRUE(IsKeyboardEngine(QStringLiteral("xkb:us::eng")));
    EXPECT_FALSE(IsKeyboardEngine(QStringLiteral("mozc-jp")));
}

}  // namespace
}  // namespace tovix
