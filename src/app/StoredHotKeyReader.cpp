/*
 * Takes one snapshot of the settings file, parses it in memory and fills one entry for each
 * desktop key request from the HOTKEY section. A file that is unreadable or too large sets the
 * problem text and leaves the defaults; problems found while parsing are collected but not passed
 * on.
 */
#include "app/StoredHotKeyReader.h"

#include <QFile>
#include <vector>

#include "settings/FileSnapshot.h"
#include "settings/IniDocument.h"
#include "settings/NumberText.h"

namespace tovix {

StoredHotKeys ReadStoredHotKeys(const QString& storePath, QString& problem) {
    StoredHotKeys stored;
    const FileSnapshot snapshot =
        ReadFileSnapshot(QFile::encodeName(storePath), IniDocument::kMaxFileBytes);
    if (snapshot.state == FileSnapshot::State::Unreadable) {
        problem = QStringLiteral("cannot read ") + storePath + QStringLiteral(": ") +
                  qt_error_string(snapshot.error);
        return stored;
    }
    if (snapshot.state == FileSnapshot::State::TooLarge) {
        problem = storePath + QStringLiteral(" is too large to be a settings file");
        return stored;
    }
    // Any other state, such as a missing file, leaves problem untouched.
    if (snapshot.state != FileSnapshot::State::Read) {
        return stored;
    }
    std::vector<IniDocument::Problem> problems;
    const IniDocument document = IniDocument::Parse(snapshot.bytes, problems);
    const QString section = QStringLiteral("HOTKEY");
    for (std::size_t i = 0; i < kDesktopKeyRequests.size(); ++i) {
        const DesktopKeyRequest& request = kDesktopKeyRequests[i];
        if (const QString* code = document.value(section, QLatin1String(request.storeKey))) {
            // An absent key leaves the entry at its default.
            stored[i].code = ParseInt16(*code);
        }
        if (const QString* on = document.value(section, QLatin1String(request.useKey))) {
            // Just the number 1 switches a key on; 0, 2 or text that does not parse gives false.
            stored[i].on = ParseInt16(*on) == std::optional<std::int16_t>(1);
        }
    }
    return stored;
}

}  // namespace tovix
