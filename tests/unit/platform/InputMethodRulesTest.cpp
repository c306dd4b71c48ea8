// Finding and switching the desktop's input method: which one first, where
// IBus writes its address, which engine types plain keys, whether fcitx5
// gives the program's input contexts the focus.
#include <gtest/gtest.h>

#include "platform/linux/InputMethodRules.h"

namespace tovix {
namespace {

TEST(InputMethodRules, TheNamedInputMethodFirst) {
    using K = InputMethodKind;
    EXPECT_EQ(InputMethodOrder(QStringLiteral("ibus")), (std::vector<K>{K::IBus, K::Fcitx5}));
    EXPECT_EQ(InputMethodOrder(QStringLiteral(" IBus ")), (std::vector<K>{K::IBus, K::Fcitx5}));
    for (const char* other : {"fcitx", "fcitx5", "", "xim"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(InputMethodOrder(QString::fromLatin1(other)),
                  (std::vector<K>{K::Fcitx5, K::IBus}));
    }
}

TEST(InputMethodRules, OnlyFcitx5sModuleHasItsFocusRenewed) {
    for (const char* fcitx : {"fcitx", "fcitx5", " Fcitx "}) {
        SCOPED_TRACE(fcitx);
        EXPECT_TRUE(RenewsInputMethodFocus(QString::fromLatin1(fcitx)));
    }
    for (const char* other : {"ibus", "", "xim", "compose"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(RenewsInputMethodFocus(QString::fromLatin1(other)));
    }
}

TEST(InputMethodRules, WhetherFcitx5GivesTheProgramsContextsTheFocus) {
    using F = FcitxContextFocus;
    // As fcitx5 5.0 lists them: the window that has just taken the focus
    // (cap without the disable bit) left unfocused, beside the main window.
    const QString unfocused = QStringLiteral(
        "Group [x11::4] has 2 InputContext(s)\n"
        "  IC [f75e97140310433ca36d5204cc5efd18] program:tovixlanch frontend:dbus "
        "cap:6000800072 focus:0\n"
        "  IC [dfade1cf1e25498587c850d807cec132] program:tovixlanch frontend:dbus "
        "cap:16000800072 focus:0\n"
        "Input Context without group\n");
    struct Case {
        const char* name;
        QString debugInfo;
        QString program;
        F expected;
    };
    const Case cases[] = {
        {"all unfocused", unfocused, QStringLiteral("tovixlanch"), F::Unfocused},
        {"one focused",
         QString(unfocused).replace(QStringLiteral("cap:6000800072 focus:0"),
                                    QStringLiteral("cap:6000800072 focus:1")),
         QStringLiteral("tovixlanch"), F::Focused},
        {"another program focused",
         unfocused + QStringLiteral("  IC [00] program:xterm frontend:xim cap:0 focus:1\n"),
         QStringLiteral("tovixlanch"), F::Unfocused},
        {"a context without a group",
         QStringLiteral("Input Context without group\n"
                        "  IC [01] program:tovixlanch frontend:dbus cap:72 focus:1\n"),
         QStringLiteral("tovixlanch"), F::Focused},
        {"a longer name is another program", unfocused, QStringLiteral("tovix"), F::Unknown},
        {"a name with a blank",
         QStringLiteral("  IC [02] program:tovix lanch frontend:dbus cap:72 focus:1\n"),
         QStringLiteral("tovix lanch"), F::Focused},
        {"no context of the program", unfocused, QStringLiteral("xterm"), F::Unknown},
        {"nothing read", QString(), QStringLiteral("tovixlanch"), F::Unknown},
        {"not a context line",
         QStringLiteral("Group [x11::4] program:tovixlanch frontend:dbus focus:1\n"),
         QStringLiteral("tovixlanch"), F::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FcitxFocusOf(c.debugInfo, c.program), c.expected);
    }
}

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
    EXPECT_FALSE(IBusAddressFile(QStringLiteral("/c"), QString(), QStringLiteral(":0")));
    EXPECT_EQ(IBusAddressIn("# comment\nIBUS_ADDRESS=unix:path=/run/x,guid=1\nIBUS_DAEMON_PID=7\n"),
              QStringLiteral("unix:path=/run/x,guid=1"));
    EXPECT_EQ(IBusAddressIn("IBUS_DAEMON_PID=7\n"), QString());
}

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
