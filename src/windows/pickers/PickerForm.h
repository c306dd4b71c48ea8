#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "forms/DialogPort.h"
#include "forms/Twips.h"
#include "platform/Platform.h"

class QPushButton;

namespace tovix {

class DriveList;
class FolderList;
class MessageBoxes;

// What the file picker (FOpenForm) and the folder picker (DOpenForm) share:
// a modal dialog with a drive list over a folder list, "&OK" (the default
// button), "&Cancel" (Esc) and "&Network", and the way the answer travels.
//
// The caller contract: the answer starts empty (nothing); OK sets it;
// Cancel and the user's close box empty it; a program closing the picker
// (the main window's closing, say) leaves it as it is.
//
// Lifecycle, as FormHolder expects: constructing builds the controls;
// Form_Load captions the window with the application title, hides the
// network button where remote folders cannot be reached, and opens the
// lists at the process's current folder (the picker never changes that
// folder); ShowModal runs it; Unload hides it and emits unloaded(), after
// which the owner destroys it.
class PickerForm : public QDialog {
    Q_OBJECT
  public:
    ~PickerForm() override;

    void Form_Load();
    void Unload();
    bool isUnloaded() const { return unloaded_; }

    // Applies the request (a caption other than the application title;
    // the file picker's pattern), shows the picker modally and returns the
    // answer once it has unloaded. The picker may already be destroyed when
    // this returns.
    std::optional<QString> ShowModal(const PickRequest& request);

    DriveList* Drive1 = nullptr;
    FolderList* Dir1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

    // The handlers shared by both pickers, public for the tests.
    void Drive1_Change(int index);
    void Command2_Click();
    void Command3_Click();

  Q_SIGNALS:
    // The picker has unloaded; its owner destroys it.
    void unloaded();

  protected:
    PickerForm(const Platform& platform, MessageBoxes& messages, TwipsScale scale);

    // Places a control at its design position, in twips.
    void Place(QWidget* control, TwipsBox box) const;
    // The client area, in twips.
    void SetClientSize(TwipsSize size);
    // What a picker takes from the request besides the caption.
    virtual void ApplyRequest(const PickRequest& request);
    // OK's answer.
    void Answer(const QString& path);

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    Platform platform_;
    MessageBoxes& messages_;
    const TwipsScale scale_;

  private:
    // The caller's answer while ShowModal runs.
    std::optional<QString>* pickedPath_ = nullptr;
    bool unloaded_ = false;
};

}  // namespace tovix
