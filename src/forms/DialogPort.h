#pragma once

#include <QString>
#include <optional>

#include "settings/UserCommandTable.h"

namespace tovix {

// What a form hands the file or folder picker: the caption (empty: the
// application title) and the file list's pattern, ";"-separated (empty: the
// pattern box stays disabled and every file is listed).
struct PickRequest {
    QString caption;
    QString pattern;
};

// What an opener hands the registration dialog: the slot (1 to 200), the
// three texts its boxes start with, and whether the dialog writes the slot
// into the store itself (the launcher's openers) or only hands the record
// back (the organiser while records it has moved are not written yet: it
// keeps the edit until its OK).
struct RegistrationRequest {
    int slot = 0;
    QString title;
    QString commandWord;
    QString runTarget;
    bool writeSlot = true;
};

// What the registration dialog did to its slot: Register with texts
// (registered), Register with all three boxes empty (cleared), Delete
// (deleted), or nothing (cancelled: Cancel, Esc, the close box, the program
// closing it, or a write the store refused and the user gave up).
enum class RegistrationResult { Cancelled, Registered, Cleared, Deleted };

struct RegistrationOutcome {
    RegistrationResult result = RegistrationResult::Cancelled;
    // The slot's record as written (or, when the request asked for no
    // write, as it would have been): the title and run target as typed and
    // the command word in capitals; empty when cleared or deleted, and when
    // cancelled.
    UserCommand record;

    bool changedSlot() const { return result != RegistrationResult::Cancelled; }
    friend bool operator==(const RegistrationOutcome&, const RegistrationOutcome&) = default;
};

// The program's modal dialogs as a form opens them. Each call loads the
// dialog, shows it modally and returns once it has closed and unloaded; the
// caller has already left the topmost band where its own rules say so (the
// main window through ModalGuard). A dialog is made topmost when asked.
// The program implements it; until a dialog exists its call shows nothing
// and answers nothing.
class DialogPort {
  public:
    virtual ~DialogPort() = default;

    // The chosen file's full path, or empty text when the user chose
    // nothing; nothing when the user cancelled or closed the picker.
    virtual std::optional<QString> PickFile(const PickRequest& request) = 0;
    // The chosen folder, ending in "/"; nothing when cancelled.
    virtual std::optional<QString> PickFolder(const PickRequest& request) = 0;
    // frmAppSet for one slot, and what it did; it writes the slot itself
    // unless the request says otherwise. Cancelled when it cannot be shown
    // (none exists, or one is already up).
    virtual RegistrationOutcome ShowRegistrationDialog(const RegistrationRequest& request,
                                                       bool topMost) = 0;
    // frmAppReSet, frmSetting and frmHelp.
    virtual void ShowOrganiser(bool topMost) = 0;
    virtual void ShowSettings(bool topMost) = 0;
    virtual void ShowHelp(bool topMost) = 0;
};

}  // namespace tovix
