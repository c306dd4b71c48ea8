// AddCommandHistory.
#include "engine/CommandHistory.h"

#include "engine/RunCounts.h"
#include "engine/tovixCommandRunApp.h"
#include "settings/SettingsStore.h"

namespace tovix {

QStringList ReadCommandHistory(SettingsStore& store) {
    const QString section = QString::fromLatin1(CommandHistory::kSection);
    const SettingsStore::Batch together(store);  // one look at the file on disk
    QStringList entries;
    for (int place = 1; place <= CommandHistory::kEntries; ++place) {
        entries.append(store.ReadSetting(section, QString::number(place), QString()));
    }
    return entries;
}

std::int16_t tovixCommandRunApp::AddCommandHistory(const QString& text) {
    const QString section = QString::fromLatin1(CommandHistory::kSection);
    QStringList entries = ReadCommandHistory(store_);

    const QString wanted = text.toUpper();
    qsizetype found = -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].toUpper() == wanted) {
            found = i;
            break;
        }
    }
    // The run is counted in the same file replacement as the history
    // (RunCounts.h); a count that cannot be written changes no answer.
    if (found == 0) {
        CountRun(store_, text);
        return 0;  // already the most recent; its letter case stays
    }
    // Found further down: the entries above it move one place down. New:
    // everything moves down and the ninth falls out.
    entries.removeAt(found >= 0 ? found : CommandHistory::kEntries - 1);
    entries.prepend(text);

    bool written = true;
    {
        SettingsStore::Batch batch(store_);
        for (int place = 1; place <= CommandHistory::kEntries && written; ++place) {
            written = store_.WriteSetting(section, QString::number(place), entries[place - 1]);
        }
        CountRun(store_, text);
    }
    return written && store_.lastWriteSucceeded() ? 0 : 1;
}

}  // namespace tovix
