#include "windows/settingsdialog/HotKeyList.h"

namespace tovix {

namespace {

const QString kKeypadSuffix = QStringLiteral(" (num)");

// Where the lists hold their plain digits and their arrows.
constexpr int kDigitsFrom = 26;
constexpr int kLastEntry = kHotKeyListSize - 1;

QStringList BuildEntries() {
    QStringList entries;
    entries.reserve(kHotKeyListSize);
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        entries << QString(QChar(c));
    }
    for (char16_t c = u'0'; c <= u'9'; ++c) {
        entries << QString(QChar(c));
    }
    for (char16_t c = u'0'; c <= u'9'; ++c) {
        entries << QString(QChar(c)) + kKeypadSuffix;
    }
    entries << QStringLiteral("↑") << QStringLiteral("→") << QStringLiteral("↓")
            << QStringLiteral("←");
    return entries;
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool IsUpperLetter(QChar c) {
    return c >= u'A' && c <= u'Z';
}

// The first entry from `from` on whose text begins with the character.
int FirstBeginningWith(QChar c, int from) {
    const QStringList& entries = HotKeyListEntries();
    for (int i = from; i < entries.size(); ++i) {
        if (entries[i].startsWith(c)) {
            return i;
        }
    }
    return -1;
}

}  // namespace

const QStringList& HotKeyListEntries() {
    static const QStringList entries = BuildEntries();
    return entries;
}

std::int16_t GetHotKeyCode(const QString& name) {
    if (name.isEmpty()) {
        return 0;
    }
    if (name.endsWith(kKeypadSuffix)) {
        // A keypad entry names its digit first.
        return IsDigit(name[0]) ? static_cast<std::int16_t>(96 + (name[0].unicode() - u'0')) : 0;
    }
    const QChar first = name[0];
    if (IsDigit(first) || IsUpperLetter(first)) {
        return static_cast<std::int16_t>(first.unicode());
    }
    if (name == QStringLiteral("←")) {
        return 37;
    }
    if (name == QStringLiteral("↑")) {
        return 38;
    }
    if (name == QStringLiteral("→")) {
        return 39;
    }
    if (name == QStringLiteral("↓")) {
        return 40;
    }
    return 0;
}

int HotKeyLoadSelection(int listIndex, std::int16_t code, int selectionBefore) {
    if (code == 0) {
        return listIndex;
    }
    if (code >= 96 && code <= 105) {
        const QString keypad = QString(QChar(char16_t(u'0' + (code - 96)))) + kKeypadSuffix;
        return static_cast<int>(HotKeyListEntries().indexOf(keypad, kDigitsFrom));
    }
    int selection = selectionBefore;
    // A letter or a plain digit: the character the code stands for. Codes
    // outside the printable ASCII range stand for no character of the list.
    if (code > 32 && code < 127) {
        if (const int found = FirstBeginningWith(QChar(char16_t(code)), 0); found >= 0) {
            selection = found;
        }
    }
    switch (code) {
        case 37:
            return kLastEntry;
        case 38:
            return kLastEntry - 3;
        case 39:
            return kLastEntry - 2;
        case 40:
            return kLastEntry - 1;
        default:
            return selection;
    }
}

}  // namespace tovix
