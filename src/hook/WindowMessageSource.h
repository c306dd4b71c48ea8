#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

class QTimer;
class QWidget;

namespace tovix {

// Turns what Qt reports about a form's window into the window messages the
// forms' handlers expect:
// - WM_MOVE for a move made by the user or the window manager, once the
//   window has come to rest (moves the program makes itself send their
//   WM_MOVE synchronously from SetWindowPos; their echoes are dropped);
// - WM_DISPLAYCHANGE when the primary screen changes size, with the new
//   size in lParam, while FormsScreenSize still reports the old size.
// One object serves the whole process; it watches the windows that have a
// procedure of their own.
class WindowMessageSource : public QObject {
    Q_OBJECT
  public:
    // How long a window must stay put after a foreign move before its
    // WM_MOVE is sent.
    static constexpr int kMoveSettleMilliseconds = 120;

    static void watch(QWidget* window);
    static void unwatch(QWidget* window);
    // Remembers the outer position the program itself just gave the window,
    // so that Qt's later report of it is not taken for a foreign move.
    static void noteProgramPosition(QWidget* window, QPoint position);
    // While the program's own move loop drags the window, its moves are the
    // loop's: none of them is reported as a foreign move. The loop sends
    // the window its messages itself once it ends.
    static void setMoveLoopRunning(QWidget* window, bool running);

    // The primary screen's size in pixels as the forms read it: the size
    // before a display change until every window has handled it.
    static QSize FormsScreenSize();
    // The screen's new size as the window system tells it, for where the
    // toolkit's primary screen does not follow (a RandR size change on
    // Xvfb): the same display change as the primary screen's, once per size.
    // Nothing without a GUI application.
    static void TellScreenSize(QSize size);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Watched {
        QPointer<QWidget> window;
        QTimer* settle = nullptr;
        QPoint programPosition;
        bool hasProgramPosition = false;
        // The last foreign rest position and the program position it
        // answered, so a window manager that keeps overriding one request
        // does not start an endless exchange of moves.
        QPoint lastSettled;
        QPoint lastSettledRequest;
        bool hasLastSettled = false;
        bool inMoveLoop = false;
    };

    explicit WindowMessageSource(QObject* parent);
    static WindowMessageSource* instance(bool create);
    Watched* find(QWidget* window);
    // The window's entry in the one source; nullptr when it is not watched.
    static Watched* watchedOf(QWidget* window);
    void settled(QWidget* window);
    void screenChanged(QSize newSize);
    void attachScreen();

    QList<Watched> watched_;
    QSize screenSize_;
    bool screenAttached_ = false;
};

}  // namespace tovix
