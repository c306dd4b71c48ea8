#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/find/FindItem.h"
#include "platform/DesktopEntries.h"

namespace tovix {

class SettingsStore;

// A program found on PATH: its name and where (the first folder of PATH
// that holds the name, as a typed name finds it).
struct ProgramOnPath {
    QString name;
    QString path;
    friend bool operator==(const ProgramOnPath&, const ProgramOnPath&) = default;
};

// The installed things: one entry per application, shown by its Japanese
// name (else its plain one) and found by its names, generic names,
// keywords (Japanese and plain) and program; one per program on PATH that
// no application runs already (its path is an application's program).
std::vector<FindEntry> InstalledFindEntries(const std::vector<DesktopApplication>& applications,
                                            const std::vector<ProgramOnPath>& programs);

// The "@" words, found by the word and by their description.
std::vector<FindEntry> WordFindEntries();

// The registered slots (title and command word; shown with the run target)
// and the history. A history text that another row stands for already (an
// application's name or program, a slot's word or run target, a program's
// path, a word: any run key in `claimed`, upper-cased) is left out: that
// row is found instead, ranked by the run.
std::vector<FindEntry> StoreFindEntries(SettingsStore& store, const QSet<QString>& claimed);

// The run keys of the entries, upper-cased.
QSet<QString> ClaimedRunKeys(const std::vector<FindItem>& items);

}  // namespace tovix
