#pragma once

#include <QString>
#include <QStringList>

namespace tovix {

// How a started program's first window is shown. The values are the show
// states the engine computes (its style index plus one).
enum class ShowState { Normal = 1, Minimized = 2, Maximized = 3 };

// Starting programs and opening documents. Nothing here goes through a
// shell: arguments travel as an argument vector.
class Launcher {
  public:
    virtual ~Launcher() = default;

    // Starts an executable file with the given arguments, detached. False
    // when it cannot be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              ShowState state) = 0;
    // The shell's "open": an executable is started with the parameters
    // split into arguments (quotes honoured, nothing expanded), a .desktop
    // launcher is launched as a desktop entry, a folder opens in the file
    // manager, anything else opens in its default application. False when
    // the request is refused.
    virtual bool open(const QString& target, const QString& parameters, ShowState state) = 0;
    // Whether a default application is associated with the file's content
    // type. False when the file cannot be examined.
    virtual bool hasAssociation(const QString& file) const = 0;
    // Opens an absolute URI of a scheme other than file ("https://...",
    // "mailto:...") in the application registered for its scheme. False when
    // none is registered, the text is no such URI, or the start failed.
    virtual bool openUri(const QString& uri, ShowState state) = 0;
    // Whether an application is registered for URIs of the scheme (lower
    // case, without the colon).
    virtual bool hasUriHandler(const QString& scheme) const = 0;
};

}  // namespace tovix
