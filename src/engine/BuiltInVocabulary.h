#pragma once

#include <QString>
#include <array>

namespace tovix {

// The words the engine understands without any registration. A text is one
// of them when its upper-cased form equals the word exactly.
namespace BuiltInWords {
inline const QString kStandby = QStringLiteral("@");
inline const QString kSetup = QStringLiteral("@SETUP");
inline const QString kHelp = QStringLiteral("@HELP");
inline const QString kSystem = QStringLiteral("@SYSTEM");
inline const QString kExitWin = QStringLiteral("@EXITWIN");
inline const QString kExit = QStringLiteral("@EXIT");
}  // namespace BuiltInWords

// One built-in word with the description the command help window shows
// for it.
struct BuiltInWord {
    QString word;
    QString helpDescription;
};

// The vocabulary in the order the help window lists it.
const std::array<BuiltInWord, 6>& BuiltInVocabulary();

}  // namespace tovix
