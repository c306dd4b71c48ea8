#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace tovix {

// A typed text, prepared once per keystroke: its words (split at blanks),
// folded (FindFolding.h), each with the Latin letters it stands for where
// it can be matched against readings (KanaReading.h). An item matches when
// every word matches one of its texts; how well is decided by the first.
struct FindQuery {
    struct Word {
        QString folded;
        std::optional<std::string> latin;
    };
    std::vector<Word> words;

    bool isEmpty() const { return words.empty(); }
};

// Empty for a text of blanks only.
FindQuery PrepareFindQuery(const QString& typed);

}  // namespace tovix
