#pragma once
// The real input method a desktop test runs with (isolate.sh --input-method
// fcitx5|ibus, tests/harness/input-method.sh): fcitx5 or IBus with Mozc on
// a session bus of their own, run by an unprivileged user when the test
// runs as root. The program under test then runs as that user too (IBus
// takes clients of its own user only), in that user's folders; this test
// process shares those folders, so the store helpers (ProgramStore.h) and
// recorders read and write where the program does.
//
// The waits are bounded and answer false when their condition did not
// come; nothing here fails the test by itself.

#include <QByteArray>
#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <optional>

namespace tovix {

class RunningProgram;

class InputMethodSession {
  public:
    enum class Kind { None, Fcitx5, IBus };

    // Reads what the harness set up and points this process's HOME and XDG
    // folders at the input method user's.
    InputMethodSession();

    Kind kind() const { return kind_; }
    // "fcitx5" or "ibus", for messages.
    QString name() const;
    // The Qt module the program loads ("fcitx", "ibus"; the harness's
    // caller may name another).
    const QString& qtModule() const { return module_; }
    // The folder of the user's own files (its home, config ... folders lie
    // in it).
    const QString& userRoot() const { return userRoot_; }

    // The program under test as the user runs it: the build's file where
    // the user may run it there, else a copy in the user's folders (a build
    // inside root's home). Empty when the copy failed.
    QString program();
    // Hands everything this test wrote into the user's folders to the user
    // (a store seeded as root, a folder of programs), then sets the program
    // up to run as the user with the input method: the Qt module (qtModule
    // instead when given), its bus, the user's folders, and PATH starting
    // with pathFolder when given. False when the folders could not be
    // handed over.
    bool prepare(RunningProgram& program, const QString& pathFolder = {},
                 const QString& qtModule = {});

    // A new folder of the user's, for programs on PATH or records.
    QString makeUserFolder(const QString& name) const;
    // Copies a program into a folder of the user's under the given name
    // (日本語, say): executable by the user wherever the build lies.
    bool installProgram(const QString& source, const QString& folder, const QString& name) const;

    // Once the program has made itself known to the input method: fcitx5
    // lists an input context of it (its focused window's, made as the
    // window took the focus). IBus lists none; for IBus this is true at
    // once. A window that takes the focus before fcitx5's module has
    // connected may never get fcitx5's focus (a race of fcitx5's Qt
    // module), so a test waits for this before it opens another window.
    bool waitForProgram(int milliseconds = 15000) const;
    // Once the input method has an input context of the program with its
    // focus: fcitx5 lists one as focused and taking input, IBus answers
    // for its focused context. fcitx5 is given a moment, then the focus is
    // moved away and back (Tab, Shift+Tab), as a user would: its Qt module
    // now and again leaves a window that just took the focus without its
    // own. This is what "the window has the input method's focus"
    // means; keys typed before it reach the window untranslated.
    bool waitForFocusedContext(int milliseconds = 15000) const;
    // True while the input method reports no focused context of the
    // program (a window hidden, say).
    bool noFocusedContext() const;
    // Switches Japanese input on, as a user does: Ctrl+Space in fcitx5 (in
    // the focused context), IBus's engine switch from the plain keyboard
    // to Mozc (which the harness has start in Hiragana); then waits for
    // the input method to say so.
    bool switchOn() const;

    // Whether the input method says Japanese is on: fcitx5's state 2 (one
    // state for every context, as the harness sets it up), IBus's engine
    // Mozc.
    bool japaneseOn() const;
    // fcitx5's own state of the focused context: 0 none, 1 off, 2 on
    // (org.fcitx.Fcitx.Controller1.State); -1 without fcitx5.
    int fcitxState() const;
    // IBus's global engine ("mozc-jp", "xkb:us::eng"); empty without IBus.
    QString ibusEngine() const;
    // Runs a command as the user, on its bus, at most ten seconds; its
    // standard output, or nothing when it failed.
    std::optional<QByteArray> runAsUser(const QString& program, const QStringList& arguments) const;

  private:
    bool differentUser() const;
    // The input method's session bus (the harness's; this process's own
    // toolkit is on none, so its accessibility bridge stays off).
    QDBusConnection bus() const;
    // fcitx5's list of its input contexts (Controller1.DebugInfo).
    QString fcitxContexts() const;
    bool handOver() const;

    Kind kind_ = Kind::None;
    QString program_;
    QString module_;
    QString userRoot_;
    unsigned uid_ = 0;
    unsigned gid_ = 0;
};

}  // namespace tovix
