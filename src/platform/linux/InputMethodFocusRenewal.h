#pragma once
// fcitx5's Qt module makes the input context of a window when the window
// first takes the focus, and once fcitx5 has answered it tells fcitx5 two
// things one right after the other: over the X connection (a message to
// fcitx5's own window) the display the context belongs to, and over D-Bus
// that the context has the focus. fcitx5 reads its X events on a thread of
// their own and hands them to its main loop later, and it takes the focus
// from a context whenever it is told its display (even the one the context
// was made for). So when the D-Bus message is handled first, the window has
// the keyboard while fcitx5 lists its context unfocused (on the bus: the
// module's FocusIn, then fcitx5's own focus-out, an empty pre-edit sent to
// the module, with no FocusOut from it), until the focus moves within the
// program or a key is typed. Each window the module has not seen before
// meets this once (the command input window and the dialogs are new
// windows at every opening); under load it shows every few openings.
//
// InputMethodFocusRenewal watches each newly focused window for a while
// once its context exists, and tells the module the focus again whenever
// fcitx5 lists the program's contexts all unfocused. fcitx5 gives the
// program no word of the display message's handling (the context shows
// focused until then), so the watch looks at fcitx5's list (its
// controller's DebugInfo, FcitxFocusOf) at growing pauses: at once, then
// 20 ms later, doubling, for about 5 s; in the tests under load the
// message came within milliseconds. The context exists once the module
// asks the focused object where its text cursor is (it asks only through
// a context it has). A look fcitx5 does not answer within 300 ms is made
// again at the next pause; the watch ends early when the window loses the
// focus or fcitx5 lists no context of the program, and the focus is told
// again at most five times, never while something is being composed (the
// module would commit it).
//
// Active only with fcitx5's Qt module (RenewsInputMethodFocus).

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QWindow;

namespace tovix {

class InputMethodFocusRenewal final : public QObject {
  public:
    // Watches the application's windows when qtImModule names fcitx5's Qt
    // module; does nothing otherwise, or without an application object.
    explicit InputMethodFocusRenewal(const QString& qtImModule);
    ~InputMethodFocusRenewal() override;
    InputMethodFocusRenewal(const InputMethodFocusRenewal&) = delete;
    InputMethodFocusRenewal& operator=(const InputMethodFocusRenewal&) = delete;

    bool active() const { return active_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void focusWindowChanged(QWindow* window);
    // Asks fcitx5 for its list of contexts, then acts on it.
    void askFcitx();
    void answered(const QString& debugInfo);
    bool stillWatched() const;
    void askAgainLater();

    bool active_ = false;
    QString program_;
    // Windows whose first focus has been seen (the module makes their
    // contexts then), as long as they live; those among them whose
    // contexts have not shown yet.
    QSet<const QObject*> seen_;
    QSet<const QObject*> awaiting_;
    // The window being watched, how often its focus was told again, and
    // the next pause.
    QPointer<QWindow> watched_;
    int renewals_ = 0;
    int pauseMs_ = 0;
    bool asking_ = false;
    bool composing_ = false;
};

}  // namespace tovix
