#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

#include "forms/StoredPositions.h"
#include "forms/Twips.h"
#include "forms/UnloadAnnouncement.h"

class QWidget;

namespace tovix {

class FormWindows;
class MainWindowPort;
class SettingsStore;

// What a form does about the topmost band while a nested modal window of its
// own is up (a picker, a message box, another dialog), and afterwards. The
// form comes back only when it has not unloaded meanwhile.
enum class NestedTopMost {
    // Stays where it is (a form that never stands in the band on its own).
    Unchanged,
    // Leaves the band if it stands in it, and comes back only then.
    BackIfItWasTopMost,
    // Leaves the band, and comes back into it.
    BackIntoTheBand,
    // Leaves the band; afterwards the main window puts the topmost settings
    // of its own window and the command input window back.
    BackByTheSettings,
};

// One owner of a form's life, held by the form as a member: its outer
// rectangle in twips, moving it, its stored position (one row of
// StoredPositions), the topmost band, the unload with its holds, and the
// pause in the band while a nested modal window is up.
//
//   frmAppReSet::frmAppReSet(...)
//       : QDialog(nullptr, kDialogWindowFlags),
//         frame_(*this, main, {StoredWindow::Organiser, &formWindows,
//                              NestedTopMost::BackIntoTheBand},
//                [this] { Q_EMIT unloaded(); }) {}
//
//   void frmAppReSet::Form_Load() { frame_.MoveToStoredPosition(store_); ... }
//   void frmAppReSet::Unload() {
//       if (!frame_.StartUnload()) return;
//       frame_.SavePosition(store_);
//       done(QDialog::Rejected);
//       frame_.FinishUnload();
//   }
//
// The scale and the screen are the main window's, read at each call. The
// window and the main window must outlive the frame.
class FormFrame {
  public:
    struct Rules {
        // The form's row of the stored positions.
        StoredWindow position;
        // The window system: asked, before the window's first show, for the
        // frame the window manager will give it, so that a placement made
        // at load counts it; once the window shows, for its rectangle and
        // frame as they stand there, and for the frame's announcements.
        // nullptr: the window is read as the toolkit holds it (tests).
        FormWindows* windows = nullptr;
        NestedTopMost nestedTopMost = NestedTopMost::Unchanged;
    };

    // announceUnloaded tells the form's owner that it has unloaded (the
    // owner destroys it then); see FinishUnload.
    FormFrame(QWidget& window, MainWindowPort& main, Rules rules,
              std::function<void()> announceUnloaded = {});
    ~FormFrame();
    FormFrame(const FormFrame&) = delete;
    FormFrame& operator=(const FormFrame&) = delete;

    // The main window's pixel-twips conversion and the screen as the forms
    // read it, in twips.
    TwipsScale Scale() const;
    TwipsSize ScreenSize() const;

    // The outer rectangle, frame included: the frame's top-left corner, and
    // the outer size. A shown window is its client area grown by the frame
    // the window manager has announced for it (read from the window system;
    // the toolkit's own idea of the frame can lag behind); a hidden one is
    // where it was moved, with the frame the window manager will give it
    // where Rules::windows can tell.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    TwipsPoint Position() const { return {Left(), Top()}; }
    TwipsSize Size() const { return {Width(), Height()}; }
    TwipsRect Rect() const;
    // The outer size in pixels.
    QSize OuterSize() const;

    // Moves the frame's top-left corner without sizing, activating or
    // restacking the window; like every move it sends WM_MOVE.
    //
    // A hidden window shows with its frame's corner where it was moved. When
    // the window manager has framed it the first time, a window it placed
    // elsewhere (its own placement) is put back where the program last put
    // it, or, when the form was placed by its stored position, where that
    // position is for the outer size the frame gives; then the form is sent
    // WM_MOVE, as after every later change of the frame, so that its
    // placement rules see it.
    void MoveTo(TwipsPoint position);

    // Into the topmost band or out of it, without moving, sizing or
    // recreating the window.
    void SetTopMost(bool topMost);

    // The stored position, by the form's row: where it opens for its
    // current outer size, moving it there, and writing where it stands (or
    // stood). SavePosition is false when the store could not save it. A
    // form without a row (StoredWindow::None) opens where it stands, is not
    // moved and writes nothing.
    TwipsPoint StoredPosition(SettingsStore& store) const;
    void MoveToStoredPosition(SettingsStore& store);
    bool SavePosition(SettingsStore& store) const { return SavePosition(store, Position()); }
    bool SavePosition(SettingsStore& store, TwipsPoint position) const;

    // The unload. StartUnload marks the form unloaded; false when it was
    // already, and the caller does nothing then. FinishUnload tells the
    // owner, at once or, while handlers hold the form, when the last hold
    // ends, so that the form is never destroyed under a running handler.
    bool isUnloaded() const { return unloaded_; }
    bool StartUnload();
    void FinishUnload();

    // Held by a handler that lets events run (a command, a modal window, a
    // repaint): an unload meanwhile is told to the owner only when the last
    // hold has ended.
    class Hold {
      public:
        explicit Hold(FormFrame& frame) : hold_(frame.announcement_) {}

      private:
        UnloadAnnouncement::Hold hold_;
    };

    // Held while a nested modal window of the form is up: a Hold, and the
    // form out of the topmost band by its Rules::nestedTopMost until it
    // ends.
    class NestedModal {
      public:
        explicit NestedModal(FormFrame& frame);
        ~NestedModal();
        NestedModal(const NestedModal&) = delete;
        NestedModal& operator=(const NestedModal&) = delete;

      private:
        FormFrame& frame_;
        Hold hold_;
        bool leftTheBand_ = false;
    };

  private:
    class ShowWatch;
    // The window manager has announced a frame for the window.
    void FrameAnnounced();
    // Where the window shows: noted as the window is shown.
    void Shown();

    QWidget& window_;
    MainWindowPort& main_;
    const Rules rules_;
    bool unloaded_ = false;
    UnloadAnnouncement announcement_;
    // The last placement before a show: by the stored position (with the
    // store it was read from), and the corner the window shows at.
    SettingsStore* storedPlacement_ = nullptr;
    QPoint shownAt_;
    bool awaitingFrame_ = false;
    // The frame announced last.
    std::optional<QMargins> announced_;
    std::unique_ptr<ShowWatch> showWatch_;
};

}  // namespace tovix
