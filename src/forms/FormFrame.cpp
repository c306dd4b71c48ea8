#include "forms/FormFrame.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include "forms/FormGeometry.h"
#include "forms/MainWindowPort.h"
#include "hook/WindowMessage.h"
#include "hook/WindowPos.h"
#include "hook/WindowProcedure.h"
#include "platform/FormWindows.h"

namespace tovix {

// Tells the frame when its window is shown (the show event comes before
// the window is mapped).
class FormFrame::ShowWatch final : public QObject {
  public:
    explicit ShowWatch(FormFrame& frame) : frame_(frame) {
        frame_.window_.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &frame_.window_ && event->type() == QEvent::Show && !event->spontaneous()) {
            frame_.Shown();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    FormFrame& frame_;
};

FormFrame::FormFrame(QWidget& window, MainWindowPort& main, Rules rules,
                     std::function<void()> announceUnloaded)
    : window_(window),
      main_(main),
      rules_(rules),
      announcement_([announce = std::move(announceUnloaded)] {
          if (announce) {
              announce();
          }
      }) {
    if (rules_.windows) {
        showWatch_ = std::make_unique<ShowWatch>(*this);
        rules_.windows->WatchFrame(&window_, [this] { FrameAnnounced(); });
    }
}

// The watch ends with the window (FormWindows::WatchFrame), which the frame
// never outlives; the window system may be gone before a form the event
// loop destroys late.
FormFrame::~FormFrame() = default;

TwipsScale FormFrame::Scale() const {
    return main_.Scale();
}

TwipsSize FormFrame::ScreenSize() const {
    return main_.ScreenSize();
}

namespace {
// The shown window with the frame the window manager has announced for it,
// once it has: its client area where the toolkit holds it (a move the
// program asked for counts at once there, while the window system answers
// with the old place until the window manager has carried it out), grown by
// the announced frame, which the toolkit's own idea of the frame can lag
// behind.
std::optional<QRect> OuterOnScreen(const QWidget& window, FormWindows* windows) {
    if (!windows || !window.isVisible()) {
        return std::nullopt;
    }
    const std::optional<QMargins> frame = windows->AnnouncedFrame(&window);
    if (!frame) {
        return std::nullopt;
    }
    return window.geometry().marginsAdded(*frame);
}
}  // namespace

QSize FormFrame::OuterSize() const {
    if (const std::optional<QRect> outer = OuterOnScreen(window_, rules_.windows)) {
        return outer->size();
    }
    if (rules_.windows) {
        return OuterFormSize(window_, *rules_.windows);
    }
    return window_.frameGeometry().size();
}

int FormFrame::Left() const {
    if (const std::optional<QRect> outer = OuterOnScreen(window_, rules_.windows)) {
        return Scale().toTwipsX(outer->left());
    }
    return Scale().toTwipsX(window_.pos().x());
}

int FormFrame::Top() const {
    if (const std::optional<QRect> outer = OuterOnScreen(window_, rules_.windows)) {
        return Scale().toTwipsY(outer->top());
    }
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
    return {position.left, position.top, position.left + size.width, position.top + size.height};
}

void FormFrame::MoveTo(TwipsPoint position) {
    storedPlacement_ = nullptr;
    MoveForm(window_, position, Scale());
}

void FormFrame::Shown() {
    shownAt_ = window_.pos();
    awaitingFrame_ = true;
    // Mapped with its frame's corner where it was moved: the toolkit's own
    // guess at the frame, made as it maps the window, would otherwise place
    // the client area there instead.
    if (QWindow* handle = window_.windowHandle()) {
        handle->setFramePosition(shownAt_);
    }
}

void FormFrame::FrameAnnounced() {
    if (unloaded_ || !window_.isVisible() || !rules_.windows) {
        return;
    }
    // Only news counts: a window shown again gets the same frame announced
    // again, and moving it then would only race the moves the form makes
    // itself as it shows (a type switch).
    const std::optional<QMargins> frame = rules_.windows->AnnouncedFrame(&window_);
    if (!frame || frame == announced_) {
        return;
    }
    const bool first = !announced_;
    announced_ = frame;
    if (first && awaitingFrame_) {
        awaitingFrame_ = false;
        // The window manager's own placement gives way to the form's: where
        // the program last put the window (it may have moved it again since
        // the show, a type switch say).
        const QPoint asked = WindowPos::AskedPosition(&window_).value_or(shownAt_);
        const TwipsPoint wanted =
            storedPlacement_ ? StoredPosition(*storedPlacement_)
                             : TwipsPoint{Scale().toTwipsX(asked.x()), Scale().toTwipsY(asked.y())};
        SettingsStore* const store = storedPlacement_;
        if (Position() != wanted) {
            MoveTo(wanted);
        }
        storedPlacement_ = store;
    }
    // The form's placement rules, with the frame as it is now.
    const QPoint corner = window_.pos();
    WindowProcedures::SendMessage(&window_, WindowMessage::WM_MOVE, 0,
                                  MakeLParam(corner.x(), corner.y()));
}

void FormFrame::SetTopMost(bool topMost) {
    WindowPos::SetWindowPos(&window_, topMost ? WindowPos::HWND_TOPMOST : WindowPos::HWND_NOTOPMOST,
                            0, 0, 0, 0, WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE);
}

TwipsPoint FormFrame::StoredPosition(SettingsStore& store) const {
    if (rules_.position == StoredWindow::None) {
        return Position();
    }
    if (!main_.SeveralMonitors()) {
        return LoadStoredPosition(store, rules_.position, Size(), ScreenSize());
    }
    // The window that opens the form is the active one (a button of it was
    // pressed), else the main window.
    TwipsRect opener = main_.WindowRect();
    const QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != &window_ && active->isVisible()) {
        const QRect r = active->frameGeometry();
        const TwipsScale scale = Scale();
        opener = {scale.toTwipsX(r.left()), scale.toTwipsY(r.top()),
                  scale.toTwipsX(r.left() + r.width()), scale.toTwipsY(r.top() + r.height())};
    }
    return LoadStoredPositionOn(store, rules_.position, Size(), main_.ScreenAreaOf(opener),
                                [this](const TwipsRect& rect) { return main_.ScreenAreaOf(rect); });
}

void FormFrame::MoveToStoredPosition(SettingsStore& store) {
    if (rules_.position == StoredWindow::None) {
        return;
    }
    MoveTo(StoredPosition(store));
    storedPlacement_ = &store;
}

bool FormFrame::SavePosition(SettingsStore& store, TwipsPoint position) const {
    if (rules_.position == StoredWindow::None) {
        return true;
    }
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

FormFrame::NestedModal::NestedModal(FormFrame& frame) : frame_(frame), hold_(frame) {
    switch (frame_.rules_.nestedTopMost) {
        case NestedTopMost::Unchanged:
            return;
        case NestedTopMost::BackIfItWasTopMost:
            leftTheBand_ = WindowPos::IsTopMost(&frame_.window_);
            break;
        case NestedTopMost::BackIntoTheBand:
        case NestedTopMost::BackByTheSettings:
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
