// The warning for a named input method module that is not installed, and
// the installed modules as Qt's plugin folders list them.
#include <gtest/gtest.h>

#include "app/InputMethodModule.h"

namespace tovix {
namespace {

TEST(InputMethodModule, WarnsOnlyOfAModuleNotInstalled) {
    const QStringList installed{QStringLiteral("compose"), QStringLiteral("xim"),
                                QStringLiteral("ibus"), QStringLiteral("fcitx"),
                                QStringLiteral("fcitx5")};
    struct Case {
        const char* requested;
        QStringList installed;
        bool warns;
    };
    const Case cases[] = {
        {"", installed, false},
        {"  ", installed, false},
        {"ibus", installed, false},
        {"fcitx", installed, false},
        {"FCITX", installed, false},
        {"ibus ", installed, false},
        {"fcitx", {"ibus", "compose"}, true},
        {"uim", installed, true},
        {"ibus", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        const std::optional<QString> warning =
            MissingInputMethodModuleWarning(QString::fromLatin1(c.requested), c.installed);
        EXPECT_EQ(warning.has_value(), c.warns);
        if (warning) {
            EXPECT_TRUE(warning->contains(QStringLiteral("\"") +
                                          QString::fromLatin1(c.requested).trimmed() +
                                          QStringLiteral("\"")));
            EXPECT_TRUE(warning->contains(QStringLiteral("fcitx5-frontend-qt6")));
        }
    }
}

TEST(InputMethodModule, QtsOwnModulesAreFound) {
    // Qt's own IBus module comes with Qt's platform plugins.
    EXPECT_TRUE(InstalledInputMethodModules().contains(QStringLiteral("ibus")));
}

}  // namespace
}  // namespace tovix
