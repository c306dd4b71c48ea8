/*
 * Answers a form's questions about its outer rectangle in twips and carries out its moves, topmost
 * changes and unload. Pixel values from the window pass through the main window's scale at every
 * call, so nothing measured is kept here. Placement feeds the current outer size and screen into
 * the stored-position rules, then moves the window. The unloaded flag links the two halves:
 * StartUnload sets it, and a NestedModal ending later reads it before touching the band.
 */
#include "forms/FormFrame.h"

#include <QApplication>
#include <QWidget>

#include "forms/FormGeometry.h"
#include "forms/MainWindowPort.h"
#include "hook/WindowPos.h"

namespace tovix {

FormFrame::FormFrame(QWidget& window, MainWindowPort& main, Rules rules,
                     std::function<void()> announceUnloaded)
    : window_(window),
      main_(main),
      rules_(rules),
      announcement_([announce = std::move(announceUnloaded)] {
          if (announce) {
              announce();
          }
      }) {}

TwipsScale FormFrame::Scale() const {
    return main_.Scale();
}

TwipsSize FormFrame::ScreenSize() const {
    return main_.ScreenSize();
}

QSize FormFrame::OuterSize() const {
    if (rules_.frameEstimate) {
        return OuterFormSize(window_, *rules_.frameEstimate);
    }
    return window_.frameGeometry().size();
}

int FormFrame::Left() const {
    return Scale().toTwipsX(window_.pos().x());
}

int FormFrame::Top() const {
    return Scale().toTwipsY(window_.pos().y());
}

int FormFrame::Width() const {
    return Scale().toTwipsX(OuterSize().width());
}

int FormFrame::Height() const {
    return Scale().toTwipsY(OuterSize().height());
}

TwipsRect FormFrame::Rect() const {
    const TwipsPoint position = Position();
    const TwipsSize size = Size();
    // Right and bottom are one past the outer edge: left 1500 and width 6000 give right 7500.
    return {position.left, position.top, position.left + size.width, position.top + size.height};
}

void FormFrame::MoveTo(TwipsPoint position) {
    MoveForm(window_, position, Scale());
}

void FormFrame::SetTopMost(bool topMost) {
    WindowPos::SetWindowPos(&window_, topMost ? WindowPos::HWND_TOPMOST : WindowPos::HWND_NOTOPMOST,
                            0, 0, 0, 0, WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE);
}

TwipsPoint FormFrame::StoredPosition(SettingsStore& store) const {
    if (!main_.SeveralMonitors()) {
        return LoadStoredPosition(store, rules_.position, Size(), ScreenSize());
    }
    // The window that opens the form is the active one (a button of it was
    // pressed), else the main window.
    TwipsRect opener = main_.WindowRect();
    const QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != &window_ && active->isVisible()) {
        // QRect::right() is left plus width minus one, so the edges are built from the width and
        // height instead.
        const QRect r = active->frameGeometry();
        const TwipsScale scale = Scale();
        opener = {scale.toTwipsX(r.left()), scale.toTwipsY(r.top()),
                  scale.toTwipsX(r.left() + r.width()), scale.toTwipsY(r.top() + r.height())};
    }
    return LoadStoredPositionOn(store, rules_.position, Size(), main_.ScreenAreaOf(opener),
                                [this](const TwipsRect& rect) { return main_.ScreenAreaOf(rect); });
}

void FormFrame::MoveToStoredPosition(SettingsStore& store) {
    MoveTo(StoredPosition(store));
}

bool FormFrame::SavePosition(SettingsStore& store, TwipsPoint position) const {
    return SaveStoredPosition(store, rules_.position, position);
}

bool FormFrame::StartUnload() {
    if (unloaded_) {
        return false;
    }
    unloaded_ = true;
    return true;
}

void FormFrame::FinishUnload() {
    announcement_.Unloaded();
}

// The hold is a member, so it ends only after the destructor body has run; the frame can still be
// used there even if the form unloaded meanwhile.
FormFrame::NestedModal::NestedModal(FormFrame& frame) : frame_(frame), hold_(frame) {
    switch (frame_.rules_.nestedTopMost) {
        case NestedTopMost::Unchanged:
            // leftTheBand_ stays false, which makes the destructor do nothing to the band either.
            return;
        case NestedTopMost::BackIfItWasTopMost:
            leftTheBand_ = WindowPos::IsTopMost(&frame_.window_);
            break;
        case NestedTopMost::BackIntoTheBand:
        case NestedTopMost::BackByTheSettings:
            // Set without asking whether the form stood in the band, so with BackIntoTheBand it
            // ends up topmost even if it was not before.
            leftTheBand_ = true;
            break;
    }
    if (leftTheBand_) {
        frame_.SetTopMost(false);
    }
}

FormFrame::NestedModal::~NestedModal() {
    if (!leftTheBand_ || frame_.unloaded_) {
        return;
    }
    if (frame_.rules_.nestedTopMost == NestedTopMost::BackByTheSettings) {
        frame_.main_.SetFormsTopMost();
    } else {
        frame_.SetTopMost(true);
    }
}

}  // namespace tovix
