/*
 * Builds one list of switch keys from three sources: the common keys, fcitx5's configuration file
 * and IBus's settings. The code here finds and reads each source, and the functions of
 * InputMethodSwitchKeys turn the text into keys. The order matters to FindInputMethodConflict,
 * which reports the first match, and a key named by two sources stays in the list twice.
 */
#include "platform/linux/InputMethodSwitchKeyReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/linux/GSettingsAccess.h"

namespace tovix {
namespace {

// fcitx5's file is a few kilobytes; a larger one is not its configuration.
constexpr qint64 kMaxConfigBytes = 1 << 20;

constexpr const char* kIbusHotKeySchema = "org.freedesktop.ibus.general.hotkey";
constexpr const char* kIbusSwitchSettings[] = {"triggers", "enable-unconditional",
                                               "disable-unconditional"};

}  // namespace

QString Fcitx5ConfigPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("fcitx5/config"));
}

std::vector<InputMethodSwitchKey> ReadInputMethodSwitchKeys() {
    std::vector<InputMethodSwitchKey> keys = CommonInputMethodSwitchKeys();

    const QString path = Fcitx5ConfigPath();
    // A regular file only: opening a FIFO planted there would wait forever.
    QFile file(path);
    // The checks run left to right, so nothing but a regular file is opened. One over 1 MiB is
    // skipped whole, not cut short. Without a readable file not even fcitx5's default triggers are
    // added, since Fcitx5SwitchKeys supplies those.
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) &&
        file.size() <= kMaxConfigBytes) {
        const std::vector<InputMethodSwitchKey> fcitx5 =
            Fcitx5SwitchKeys(QString::fromUtf8(file.read(kMaxConfigBytes)), path);
        keys.insert(keys.end(), fcitx5.begin(), fcitx5.end());
    }

    if (const GObjectPtr<GSettings> ibus = OpenInstalledSettings(kIbusHotKeySchema)) {
        for (const char* setting : kIbusSwitchSettings) {
            const std::vector<InputMethodSwitchKey> found =
                IbusSwitchKeys(ReadTexts(ibus.get(), setting), QLatin1String(setting));
            keys.insert(keys.end(), found.begin(), found.end());
        }
    }
    return keys;
}

}  // namespace tovix
