/*
 * Folds typed words to one width for comparison and evens out the blanks that lead an option text.
 */
#include "engine/TypedWidth.h"

namespace tovix {

namespace {
constexpr char16_t kIdeographicSpace = u'\u3000';
}  // namespace

bool IsTypedBlank(QChar c) {
    return c == u' ' || c == kIdeographicSpace;
}

QString FoldedWidth(const QString& word) {
    return word.normalized(QString::NormalizationForm_KC);
}

QString OptionsFrom(const QString& text, qsizetype position) {
    QString options = text.mid(position);
    // Stops at the first character that is no blank, so full-width blanks inside the arguments
    // survive.
    for (qsizetype i = 0; i < options.size() && IsTypedBlank(options[i]); ++i) {
        options[i] = u' ';
    }
    return options;
}

}  // namespace tovix
