#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace tovix {

class FormWindows;

// How every modal window of the program (a message box, a dialog, a picker,
// an input box, the search window) stands among the program's other windows
// and what happens to the focus when it closes. One object for the program,
// installed on the application before the first window shows; the forms do
// nothing for it.
//
// - Stacking: a modal window belongs to the window that was active when it
//   showed, its opener (the window manager's transient-for, whatever widget
//   owns it). While it is up it stands above every other
//   window of the program: when any of them stands in the topmost band it
//   joins the band too, and when one of them is raised or enters the band
//   meanwhile, the modal windows up are raised above it again, innermost
//   last.
// - Focus: when it closes, the opener gets the focus back (through the
//   window system's ReturnFocus; without one, the toolkit's activation),
//   unless the opener has gone or hidden meanwhile, with its focus control:
//   the one that had it, or the one the opener's handler chose after the
//   modal window closed.
//
// The topmost band is taken through WindowPos (hook/WindowPos.h), so the
// state it reads is the one the program asked for.
class ModalWindows final : public QObject {
    Q_OBJECT
  public:
    explicit ModalWindows(FormWindows* windows = nullptr);
    ~ModalWindows() override;
    ModalWindows(const ModalWindows&) = delete;
    ModalWindows& operator=(const ModalWindows&) = delete;

    // The modal windows up now, outermost first.
    std::vector<QWidget*> ModalWindowsUp() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Modal {
        QPointer<QWidget> window;
        QPointer<QWidget> opener;
        QPointer<QWidget> focus;
        bool joinedTheBand = false;
    };
    void Shown(QWidget* window);
    void Hidden(QWidget* window);
    void ReturnFocus(QWidget* opener, QWidget* focus);
    // Another window of the program was raised or changed its band.
    void Restacked(QWidget* window);
    void RaiseModalWindows();
    bool IsModalUp(const QWidget* window) const;

    FormWindows* const windows_;
    std::vector<Modal> up_;
    bool raising_ = false;
};

}  // namespace tovix
