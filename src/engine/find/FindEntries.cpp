/*
 * Turns applications, programs, built-in words, user command slots and history into entries for
 * the find index. Each entry pairs an item, which says what is shown and run, with the primary and
 * secondary texts it is found by. Run keys identify what an item runs, so that the same command is
 * not offered again from a weaker source: applications hide programs, and slots, built-in words
 * and already claimed keys hide history lines.
 */
#include "engine/find/FindEntries.h"

#include <QFileInfo>
#include <QHash>

#include "engine/BuiltInVocabulary.h"
#include "engine/CommandHistory.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {

namespace {

// The file name of the first word of a command ("/usr/bin/xterm -e top"
// -> "xterm"); empty when the first word is no path.
QString ProgramNameOf(const QString& command) {
    // Only the first word is examined, so "xterm -e /tmp/a" gives an empty name although a later
    // argument holds a slash. A command that begins with a blank has an empty first word and gives
    // none either.
    const QString first = command.section(u' ', 0, 0);
    if (!first.contains(u'/')) {
        return QString();
    }
    return QFileInfo(first).fileName();
}

void AddText(FindEntry& entry, const QString& text, bool secondary) {
    // The trim serves only the test; the text is stored with its blanks. Texts of blanks alone
    // would add nothing to find by.
    if (!text.trimmed().isEmpty()) {
        entry.texts.push_back({text, secondary});
    }
}

}  // namespace

std::vector<FindEntry> InstalledFindEntries(const std::vector<DesktopApplication>& applications,
                                            const std::vector<ProgramOnPath>& programs) {
    std::vector<FindEntry> entries;
    entries.reserve(applications.size() + programs.size());
    // Filled completely by the application loop before the program loop reads it, so the two loops
    // cannot change places. Paths are compared exactly, letter case included.
    QSet<QString> runByApplications;
    for (const DesktopApplication& application : applications) {
        FindEntry entry;
        FindItem& item = entry.item;
        item.kind = FindKind::Application;
        item.name = application.shownName();
        item.lineText = item.name;
        item.detail =
            application.programPath.isEmpty() ? application.program : application.programPath;
        item.desktopFile = application.desktopFile;
        item.icon = application.icon;
        item.runKeys = {item.name};
        // Without a resolved path the application claims only its shown name and hides no program
        // on the path.
        if (!application.programPath.isEmpty()) {
            item.runKeys.append(application.programPath);
            runByApplications.insert(application.programPath);
        }
        AddText(entry, application.nameJa, false);
        AddText(entry, application.name, false);
        AddText(entry, QFileInfo(application.program).fileName(), false);
        AddText(entry, application.genericNameJa, true);
        AddText(entry, application.genericName, true);
        for (const QString& keyword : application.keywordsJa) {
            AddText(entry, keyword, true);
        }
        for (const QString& keyword : application.keywords) {
            AddText(entry, keyword, true);
        }
        entries.push_back(std::move(entry));
    }
    for (const ProgramOnPath& program : programs) {
        if (runByApplications.contains(program.path)) {
            continue;
        }
        FindEntry entry;
        FindItem& item = entry.item;
        item.kind = FindKind::Program;
        item.name = program.name;
        item.detail = program.path;
        item.runText = program.name;
        item.lineText = program.name;
        // The key is the full path although the item runs by its bare name, so a history line
        // holding just the name is not claimed by this item.
        item.runKeys = {program.path};
        AddText(entry, program.name, false);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<FindEntry> WordFindEntries() {
    std::vector<FindEntry> entries;
    for (const BuiltInWord& word : BuiltInVocabulary()) {
        FindEntry entry;
        FindItem& item = entry.item;
        item.kind = FindKind::Word;
        item.name = word.word;
        item.detail = word.helpDescription;
        item.runText = word.word;
        item.lineText = word.word;
        item.runKeys = {word.word};
        AddText(entry, word.word, false);
        AddText(entry, word.helpDescription, true);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<FindEntry> StoreFindEntries(SettingsStore& store, const QSet<QString>& claimed) {
    std::vector<FindEntry> entries;
    const SettingsStore::Batch together(store);  // one look at the file on disk
    // Starts from the caller's keys, which must be in upper case as ClaimedRunKeys makes them,
    // because the tests below look up upper-case text.
    QSet<QString> taken = claimed;
    for (int slot = 1; slot <= kUserCommandCount; ++slot) {
        const UserCommand command = ReadUserCommand(store, slot);
        // A slot without a target is left out before its command word is claimed, so a history
        // line with that word can still appear.
        if (command.isEmpty() || command.RunTarget.isEmpty()) {
            continue;
        }
        FindEntry entry;
        FindItem& item = entry.item;
        item.kind = FindKind::Slot;
        item.slot = slot;
        item.name = command.Title;
        item.detail = command.RunTarget;
        item.runText = command.RunTarget;
        // The input line gets the short command word when there is one, while runText keeps the
        // full target.
        item.lineText = command.CommandWord.isEmpty() ? command.RunTarget : command.CommandWord;
        item.runKeys = {command.RunTarget};
        if (!command.CommandWord.isEmpty()) {
            item.runKeys.append(command.CommandWord);
        }
        for (const QString& key : item.runKeys) {
            // Slots add their keys without testing them, so a slot is listed even when an
            // installed item claims the same command; only history gives way.
            taken.insert(key.toUpper());
        }
        AddText(entry, command.Title, false);
        AddText(entry, command.CommandWord, false);
        AddText(entry, QFileInfo(command.RunTarget.section(u' ', 0, 0)).fileName(), true);
        entries.push_back(std::move(entry));
    }
    // Must come before the history loop, or a built-in word that was run earlier would show up a
    // second time as history.
    for (const BuiltInWord& word : BuiltInVocabulary()) {
        taken.insert(word.word.toUpper());
    }
    for (const QString& text : ReadCommandHistory(store)) {
        // Whole texts are compared, so a claimed "xterm" does not hide "xterm -e top". Of history
        // lines differing only in letter case, the first one read is kept.
        if (text.trimmed().isEmpty() || taken.contains(text.toUpper())) {
            continue;
        }
        taken.insert(text.toUpper());
        FindEntry entry;
        FindItem& item = entry.item;
        item.kind = FindKind::History;
        item.name = text;
        item.runText = text;
        item.lineText = text;
        item.runKeys = {text};
        AddText(entry, text, false);
        // Lets a line such as "/usr/bin/xterm -e top" be found by "xterm" at the beginning of a
        // text, though ranked as secondary.
        AddText(entry, ProgramNameOf(text), true);
        entries.push_back(std::move(entry));
    }
    return entries;
}

QSet<QString> ClaimedRunKeys(const std::vector<FindItem>& items) {
    QSet<QString> keys;
    for (const FindItem& item : items) {
        for (const QString& key : item.runKeys) {
            // Upper case here matches the look-up in StoreFindEntries; changing only one side
            // would let duplicates through.
            keys.insert(key.toUpper());
        }
    }
    return keys;
}

}  // namespace tovix
