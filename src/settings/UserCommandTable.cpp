#include "settings/UserCommandTable.h"

#include "settings/SettingsStore.h"

namespace tovix {

namespace {

QString Numbered(const char* stem, int number) {
    return QLatin1StringView(stem) + QString::number(number);
}

}  // namespace

int UserCommandNumber(int page, int index) {
    return page * 10 + index - 9;
}

QString UserCommandSection(int slot) {
    return Numbered("USERCOMMAND_", (slot + 49) / 50);
}

QString UserCommandPageSection(int page) {
    return Numbered("USERCOMMAND_", (page + 4) / 5);
}

QString UserCommandNameKey(int slot) {
    return Numbered("NAME_", slot);
}
QString UserCommandCmdKey(int slot) {
    return Numbered("CMD_", slot);
}
QString UserCommandRunKey(int slot) {
    return Numbered("RUN_", slot);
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
