// The hot keys' conflicts with the switch keys the desktop's input methods
// are configured with, read from their real places: fcitx5's configuration
// file in the test's own config folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/linux/InputMethodSwitchKeyReader.h"
#include "platform/linux/LinuxInputMethodKeys.h"

namespace tovix {
namespace {

TEST(InputMethodKeys, Fcitx5sConfiguredTriggerKeyIsAConflictOfItsHotKey) {
    const QString path = Fcitx5ConfigPath();
    ASSERT_TRUE(path.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME"))) << path.toStdString();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile config(path);
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(
        "[Hotkey]\nEnumerateWithTriggerKeys=True\n\n"
        "[Hotkey/TriggerKeys]\n0=Control+Alt+k\n1=Zenkaku_Hankaku\n\n"
        "[Hotkey/ActivateKeys]\n0=Control+Alt+Left\n");
    config.close();

    const LinuxInputMethodKeys keys;
    struct Case {
        const char* name;
        std::int16_t code;
        QString key;  // empty: no conflict
    };
    const Case cases[] = {
        {"K, the trigger key", 75, QStringLiteral("Control+Alt+k")},
        {"the left arrow, the activate key", 37, QStringLiteral("Control+Alt+Left")},
        {"L, free", 76, QString()},
        {"keypad 1, free", 97, QString()},
        {"a code of no key of the list", 112, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<InputMethodKeys::Conflict> conflict = keys.ConflictOf(c.code);
        ASSERT_EQ(conflict.has_value(), !c.key.isEmpty());
        if (conflict) {
            EXPECT_EQ(conflict->key, c.key);
            EXPECT_TRUE(conflict->where.contains(path)) << conflict->where.toStdString();
        }
    }
    // Read afresh: a changed file changes the answer at once.
    ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write("[Hotkey/TriggerKeys]\n0=Control+space\n");
    config.close();
    EXPECT_FALSE(keys.ConflictOf(75).has_value());
    ASSERT_TRUE(QFile::remove(path));
}

}  // namespace
}  // namespace tovix
