#pragma once

#include <QString>
#include <optional>

namespace tovix {

// The session ending (SIGTERM, SIGHUP, the session manager's request): the
// program closes as for any other way of quitting, so that it saves, and it
// can always be ended.
//
// - The first request closes and unloads the main window; once it has
//   unloaded, the program ends.
// - When that closing fails (the store cannot be written), the closing's
//   own message is shown, once, and the program keeps running: nothing has
//   been saved and a later save may still succeed.
// - The next request ends the program whatever happens, also while that
//   message is still up: the window closes and unloads once more, saving
//   what the store can take now, and the program ends.
// - A store that cannot be read can never be saved to: the first request
//   already ends the program.
// When the program ends with something unsaved, it says what on standard
// error and, unless the session has insisted (a request after the first),
// in a message box too; its status is then 1, otherwise 0.
//
// Requests that arrive while the main window loads wait until the load is
// over (loadFinished), so a window that has unloaded never goes on
// loading; a second one breaks off the load's message boxes.
class SessionEnd {
  public:
    // What the session's end needs of the program.
    class Program {
      public:
        virtual ~Program() = default;
        // The main window's closing and unload, as for the quit command;
        // false when the closing failed (it has shown its message) or was
        // already under way, and the window stays.
        virtual bool Close() = 0;
        // The closing and unload in which a failing step cancels nothing:
        // the window unloads whatever happens (nothing once unloaded).
        virtual void CloseWhateverHappens() = 0;
        // Whether the store refuses to write its file: it could not be read.
        virtual bool StoreRefusesWrites() = 0;
        // What the store could not save, in words; nothing when it holds
        // nothing unsaved.
        virtual std::optional<QString> NotSaved() = 0;
        // Writes the text to standard error.
        virtual void Say(const QString& text) = 0;
        // Shows the text in a message box; returns once it is closed or
        // every event loop has been left.
        virtual void Tell(const QString& text) = 0;
        // Leaves every running event loop, the nested ones of message boxes
        // too, so that the request waiting beneath them goes on.
        virtual void LeaveEventLoops() = 0;
    };

    explicit SessionEnd(Program& program) : program_(program) {}
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // One request of the session to end.
    void request();
    // The main window's load is over: a request that waited is carried out.
    void loadFinished();

    // Whether a request is being carried out or has ended the program:
    // the end is then this object's business (an unload meanwhile must not
    // quit the event loops a message of its own runs in).
    bool ending() const { return busy_ || ended_; }
    // Whether the program is to end now, and with which status.
    bool ended() const { return ended_; }
    int status() const { return status_; }

  private:
    void carryOut();
    void end();

    Program& program_;
    int requests_ = 0;
    bool loading_ = true;
    // A request is being carried out further up the stack (its closing
    // message or its not-saved message may be up). A further request
    // meanwhile makes that one end the program whatever happens.
    bool busy_ = false;
    bool ended_ = false;
    int status_ = 0;
};

}  // namespace tovix
