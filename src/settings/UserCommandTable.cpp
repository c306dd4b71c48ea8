/*
 * Maps launcher slots to the settings that hold them and moves slot contents in and out of a
 * SettingsStore. A slot number yields a section shared by 50 slots and three keys of its own;
 * reading, writing and deleting all build their addresses through the same functions, so they meet
 * at the same entries. Names in the normal range come from tables built at compile time, others
 * are composed at run time. Page labels and the two first-start commands are made here too.
 */
#include "settings/UserCommandTable.h"

#include <array>

#include "settings/SettingsStore.h"

namespace tovix {

namespace {

QString Numbered(const char* stem, int number) {
    return QLatin1StringView(stem) + QString::number(number);
}

// The names of the table's keys and sections, "CMD_1" to "CMD_200" and so
// on, as constant UTF-16 text built by the compiler. A name handed out
// refers to this text without copying it, so scanning the whole table
// builds no strings.
constexpr std::size_t kLongestName = 16;

// The text carries no terminator of its own; size marks where the name ends and the rest of the
// array stays zero.
struct NameText {
    std::array<char16_t, kLongestName> text{};
    qsizetype size = 0;
};

template <std::size_t Count>
struct NumberedNames {
    std::array<NameText, Count + 1> names{};  // [0] stays empty

    // Stem and digits together must fit kLongestName: "USERCOMMAND_" takes 12 of the 16 places,
    // which leaves four for the number. An overrun would fail the build, because the tables are
    // constexpr.
    constexpr explicit NumberedNames(const char* stem) {
        qsizetype stemSize = 0;
        while (stem[stemSize] != '\0') {
            ++stemSize;
        }
        for (std::size_t number = 1; number <= Count; ++number) {
            NameText& name = names[number];
            for (qsizetype i = 0; i < stemSize; ++i) {
                name.text[static_cast<std::size_t>(i)] = static_cast<char16_t>(stem[i]);
            }
            char digits[4] = {};
            int count = 0;
            // Digits come out lowest first, so they are stored reversed and read backwards below:
            // 120 gives '0', '2', '1' and is appended as "120".
            for (std::size_t rest = number; rest > 0; rest /= 10) {
                digits[count++] = static_cast<char>('0' + rest % 10);
            }
            name.size = stemSize;
            while (count > 0) {
                name.text[static_cast<std::size_t>(name.size++)] =
                    static_cast<char16_t>(digits[--count]);
            }
        }
    }

    bool has(int number) const { return number >= 1 && number <= static_cast<int>(Count); }
    // The name of a number for which has() holds.
    QString operator[](int number) const {
        // The returned string points into this table, which is fine for the constexpr tables below
        // because they live as long as the program. A table with a shorter life would leave its
        // strings dangling.
        const NameText& name = names[static_cast<std::size_t>(number)];
        return QString::fromRawData(reinterpret_cast<const QChar*>(name.text.data()), name.size);
    }
};

constexpr int kUserCommandSectionCount = kUserCommandCount / 50;
constexpr NumberedNames<kUserCommandSectionCount> kSectionNames("USERCOMMAND_");
constexpr NumberedNames<kUserCommandCount> kNameKeys("NAME_");
constexpr NumberedNames<kUserCommandCount> kCmdKeys("CMD_");
constexpr NumberedNames<kUserCommandCount> kRunKeys("RUN_");

// The stem must be the one the table was built with, or numbers inside and outside the table would
// get different names. Numbers the table lacks, such as 0 or 201 for the keys, still get a name,
// composed on each call.
template <std::size_t Count>
QString NameOf(const NumberedNames<Count>& names, const char* stem, int number) {
    return names.has(number) ? names[number] : Numbered(stem, number);
}

}  // namespace

// Page 1, index 0 gives 10 + 0 - 9 = 1, and page 20, index 9 gives 200.
int UserCommandNumber(int page, int index) {
    return page * 10 + index - 9;
}

QString UserCommandSection(int slot) {
    // Rounds up to the block of 50: slot 50 gives 99 / 50 = 1, slot 51 gives 100 / 50 = 2.
    return NameOf(kSectionNames, "USERCOMMAND_", (slot + 49) / 50);
}

QString UserCommandPageSection(int page) {
    // Five pages of ten slots fill one section: page 5 gives 9 / 5 = 1, page 6 gives 10 / 5 = 2.
    // This must agree with UserCommandSection for the slots of the page.
    return NameOf(kSectionNames, "USERCOMMAND_", (page + 4) / 5);
}

QString UserCommandNameKey(int slot) {
    return NameOf(kNameKeys, "NAME_", slot);
}
QString UserCommandCmdKey(int slot) {
    return NameOf(kCmdKeys, "CMD_", slot);
}
QString UserCommandRunKey(int slot) {
    return NameOf(kRunKeys, "RUN_", slot);
}

UserCommand ReadUserCommand(SettingsStore& store, int slot) {
    const QString section = UserCommandSection(slot);
    UserCommand command;
    command.Title = store.ReadSetting(section, UserCommandNameKey(slot));
    command.CommandWord = store.ReadSetting(section, UserCommandCmdKey(slot));
    command.RunTarget = store.ReadSetting(section, UserCommandRunKey(slot));
    return command;
}

void WriteUserCommand(SettingsStore& store, int slot, const UserCommand& command) {
    const QString section = UserCommandSection(slot);
    // The batch needs a name: an unnamed temporary would end before the first write instead of
    // spanning all three.
    SettingsStore::Batch batch(store);
    store.WriteSetting(section, UserCommandNameKey(slot), command.Title);
    store.WriteSetting(section, UserCommandCmdKey(slot), command.CommandWord);
    store.WriteSetting(section, UserCommandRunKey(slot), command.RunTarget);
}

void DeleteUserCommand(SettingsStore& store, int slot) {
    const QString section = UserCommandSection(slot);
    SettingsStore::Batch batch(store);
    store.RemoveSetting(section, UserCommandNameKey(slot));
    store.RemoveSetting(section, UserCommandCmdKey(slot));
    store.RemoveSetting(section, UserCommandRunKey(slot));
}

QString PageLabel(SettingsStore& store, int page) {
    const QString label = store.ReadSetting(QStringLiteral("PAGELABEL"), Numbered("Page_", page));
    if (label.isEmpty()) {
        return QString::number(page) + QStringLiteral(" ページ");
    }
    return label;
}

QString FirstStartDocumentPath(const QString& programFolder, const QString& documentName) {
    // An empty folder names no folder: the document name stands alone.
    if (programFolder.isEmpty() || programFolder.endsWith(u'/')) {
        return programFolder + documentName;
    }
    return programFolder + u'/' + documentName;
}

FirstStartCommand FirstStartTextCommand(const QString& programFolder) {
    return FirstStartCommand{
        1, UserCommand{QStringLiteral("使い方(テキスト)"), QStringLiteral("HOWTOUSE"),
                       FirstStartDocumentPath(programFolder, QStringLiteral("使い方.txt"))}};
}

FirstStartCommand FirstStartDocCommand(const QString& programFolder) {
    return FirstStartCommand{
        2, UserCommand{QStringLiteral("使い方(ワード)"), QStringLiteral("HOWTOUSE"),
                       FirstStartDocumentPath(programFolder, QStringLiteral("使い方.doc"))}};
}

}  // namespace tovix
