#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace tovix {

// What a found row stands for. The order is the order of rows that match
// alike and ran alike often.
enum class FindKind : std::uint8_t {
    Slot = 0,         // a registered slot: its title and command word
    Application = 1,  // an installed application (a desktop entry)
    Word = 2,         // one of the "@" words
    History = 3,      // a command of the history
    Program = 4,      // a program on PATH
};

// One thing that can be run, as the completion list shows it.
struct FindItem {
    FindKind kind = FindKind::Program;
    // Shown first: the title, the word, the application's name, the
    // program's name, the command.
    QString name;
    // What it runs, shown after the name.
    QString detail;
    // What running it runs through RunCommand: a slot's run target, the
    // word, the command, the program's name. Empty for an application,
    // which is launched as its desktop entry says.
    QString runText;
    // What Tab puts into the line: a slot's command word (its run target
    // when it has none), the word, the command, the program's name, the
    // application's name.
    QString lineText;
    // An application's desktop entry (absolute path).
    QString desktopFile;
    // The icon: a name of the icon theme or an absolute picture; empty
    // where the kind decides.
    QString icon;
    // The slot's number, 0 for other kinds.
    int slot = 0;
    // The texts the record of runs knows it by (the history's texts): an
    // application's name and program, a slot's command word and run target,
    // a program's path.
    QStringList runKeys;
};

// One text an item is found by. A secondary text (a generic name, a
// keyword) matches after the primary ones (names, words, programs).
struct FindText {
    QString text;
    bool secondary = false;
};

// An item with the texts it is found by.
struct FindEntry {
    FindItem item;
    std::vector<FindText> texts;
};

}  // namespace tovix
