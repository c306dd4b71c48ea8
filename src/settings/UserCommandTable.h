#pragma once

#include <QString>

namespace tovix {

class SettingsStore;

constexpr int kUserCommandCount = 200;
constexpr int kLanchPageCount = 20;
constexpr int kButtonsPerPage = 10;

// The caption of an empty launcher slot. Display text, never stored.
inline const QString EmptySlotCaption = QStringLiteral("( none )");

struct UserCommand {
    QString Title;        // NAME_n; empty = the slot is empty
    QString CommandWord;  // CMD_n
    QString RunTarget;    // RUN_n
    bool isEmpty() const { return Title.isEmpty(); }
    friend bool operator==(const UserCommand&, const UserCommand&) = default;
};

// Slot shown by button i (0-9) of page p (1-20): p * 10 + i - 9.
int UserCommandNumber(int page, int index);
// "USERCOMMAND_1" for slots 1-50 ... "USERCOMMAND_4" for 151-200.
QString UserCommandSection(int slot);
// The same section from a page number: pages 1-5 share one section.
QString UserCommandPageSection(int page);
QString UserCommandNameKey(int slot);  // "NAME_n"
QString UserCommandCmdKey(int slot);   // "CMD_n"
QString UserCommandRunKey(int slot);   // "RUN_n"

UserCommand ReadUserCommand(SettingsStore& store, int slot);
// Title, command word, run target, in that order, as one batch.
void WriteUserCommand(SettingsStore& store, int slot, const UserCommand& command);
// Removes the three keys; missing keys are ignored.
void DeleteUserCommand(SettingsStore& store, int slot);

// The label of page p: "PAGELABEL"/"Page_p", or "p ページ" when empty.
QString PageLabel(SettingsStore& store, int page);

// The run target of a first-start document: the program folder, a
// separator unless the folder already ends with one, and the name.
QString FirstStartDocumentPath(const QString& programFolder, const QString& documentName);

// The two slots written at the first start.
struct FirstStartCommand {
    int slot;
    UserCommand command;
};
FirstStartCommand FirstStartTextCommand(const QString& programFolder);
FirstStartCommand FirstStartDocCommand(const QString& programFolder);

}  // namespace tovix
