/*
 * Settles input method questions from the given strings alone: which framework to try first, where
 * IBus writes its address, whether keys wait and which engine gives plain keyboard input. Nothing
 * here opens a file or reads the environment.
 */
#include "platform/linux/InputMethodRules.h"

#include <QDir>

namespace tovix {

// Both kinds are always returned; only "ibus" puts IBus first, so an unset or unknown module tries
// fcitx5 first.
std::vector<InputMethodKind> InputMethodOrder(const QString& qtImModule) {
    const QString module = qtImModule.trimmed().toLower();
    if (module == QLatin1String("ibus")) {
        return {InputMethodKind::IBus, InputMethodKind::Fcitx5};
    }
    return {InputMethodKind::Fcitx5, InputMethodKind::IBus};
}

std::optional<QString> IBusAddressFile(const QString& configHome, const QString& machineId,
                                       const QString& display) {
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0 || machineId.isEmpty() || configHome.isEmpty()) {
        return std::nullopt;
    }
    // ":0.0" gives host "unix" and number "0", the screen being dropped, so the name ends in
    // "-unix-0"; "box:10.0" ends in "-box-10".
    const QString host = colon == 0 ? QStringLiteral("unix") : display.left(colon);
    QString number = display.mid(colon + 1);
    number = number.left(number.indexOf(u'.') < 0 ? number.size() : number.indexOf(u'.'));
    bool digits = !number.isEmpty();
    for (const QChar c : number) {
        digits = digits && c.isDigit();
    }
    if (!digits) {
        return std::nullopt;
    }
    return QDir(configHome)
        .filePath(QStringLiteral("ibus/bus/") + machineId + u'-' + host + u'-' + number);
}

QString IBusAddressIn(const QByteArray& fileText) {
    for (const QByteArray& line : fileText.split('\n')) {
        if (line.startsWith("IBUS_ADDRESS=")) {
            // 13 is the length of "IBUS_ADDRESS=". The first such line wins, and later equals
            // signs stay in the address.
            return QString::fromUtf8(line.mid(13)).trimmed();
        }
    }
    return QString();
}

bool KeysWaitForHotKeyWindow(const QString& qtImModule) {
    const QString module = qtImModule.trimmed().toLower();
    return module != QLatin1String("fcitx") && module != QLatin1String("fcitx5");
}

bool IsKeyboardEngine(const QString& engine) {
    return engine.startsWith(QLatin1String("xkb:"));
}

QString DirectInputEngine(const QStringList& activeEngines) {
    for (const QString& engine : activeEngines) {
        if (IsKeyboardEngine(engine)) {
            return engine;
        }
    }
    // Without an active keyboard engine, the US layout stands in.
    return QStringLiteral("xkb:us::eng");
}

}  // namespace tovix
