#pragma once

#include <QString>
#include <optional>

namespace tovix {

// What a form hands the file or folder picker: the caption (empty: the
// application title) and the file list's pattern, ";"-separated (empty: the
// pattern box stays disabled and every file is listed).
struct PickRequest {
    QString caption;
    QString pattern;
};

// What an opener hands the registration dialog: the slot (1 to 200) and
// the three texts its boxes start with.
struct RegistrationRequest {
    int slot = 0;
    QString title;
    QString commandWord;
    QString runTarget;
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
    // frmAppSet for one slot; the dialog writes the slot itself.
    virtual void ShowRegistrationDialog(const RegistrationRequest& request, bool topMost) = 0;
    // frmAppReSet, frmSetting and frmHelp.
    virtual void ShowOrganiser(bool topMost) = 0;
    virtual void ShowSettings(bool topMost) = 0;
    virtual void ShowHelp(bool topMost) = 0;
};

}  // namespace tovix
