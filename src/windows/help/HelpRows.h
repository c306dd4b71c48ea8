#pragma once

#include <QStringList>
#include <vector>

namespace tovix {

class SettingsStore;

// The rows of the command help window's two lists.

// One row: the texts of its columns, and the command a click on it chooses.
struct HelpRow {
    QStringList columns;
    QString command;
    friend bool operator==(const HelpRow&, const HelpRow&) = default;
};

// The built-in words in the engine's order, each with its description:
// two columns, the command in the first.
std::vector<HelpRow> PredefinedHelpRows();

// One row for every registered slot whose title is not empty, in slot
// order: title, command word and run target, the command in the second
// column. Missing keys read as empty texts.
std::vector<HelpRow> UserDefinedHelpRows(SettingsStore& store);

}  // namespace tovix
