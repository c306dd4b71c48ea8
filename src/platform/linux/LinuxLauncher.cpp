/*
 * Starts programs and opens files, folders and URIs, choosing the way by what the target turns out
 * to be. open() sorts the target and hands it to the file manager, the desktop entry launcher, a
 * direct start or the default application. Each path that starts a process makes a
 * ShowStateRequest first, which records the windows already there, and gives it the process id
 * afterwards, so that a watcher can tell the new window from the old ones. The watchers belong to
 * the launcher and end with it.
 */
#include "platform/linux/LinuxLauncher.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/linux/DesktopEntryLauncher.h"
#include "platform/linux/DetachedStart.h"
#include "platform/linux/GioAssociation.h"

namespace tovix {

LinuxLauncher::LinuxLauncher(FileManager& fileManager, const X11Connection* x11)
    : fileManager_(fileManager), x11_(x11) {}

QStringList LinuxLauncher::splitParameters(const QString& parameters) {
    return QProcess::splitCommand(parameters);
}

// The suffix is compared without regard to case, so "Tool.DESKTOP" counts, while a folder with
// such a name does not.
bool LinuxLauncher::isDesktopEntry(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() &&
           info.fileName().endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

bool LinuxLauncher::startProgram(const QString& program, const QStringList& arguments,
                                 ShowState state) {
    if (program.isEmpty()) {
        return false;
    }
    // Has to exist before the start: a window opened before the snapshot would be taken for an old
    // one.
    const ShowStateRequest showState(*this, state);
    const std::optional<qint64> pid = StartDetached(program, arguments);
    if (!pid) {
        return false;
    }
    showState.started(*pid);
    return true;
}

bool LinuxLauncher::open(const QString& target, const QString& parameters, ShowState state) {
    // No file name or argument can carry a NUL or half a surrogate pair:
    // refused, never cut short or passed as another name.
    if (target.isEmpty() || HoldsUnpassableText({target, parameters})) {
        return false;
    }
    const QFileInfo info(target);
    if (info.isDir()) {
        return fileManager_.showFolder(info.absoluteFilePath());
    }
    // Tested before the executable bit, because a desktop entry may carry that bit and would then
    // be started as a program.
    if (isDesktopEntry(target)) {
        return launchDesktopEntry(info.absoluteFilePath(), parameters, state);
    }
    if (info.isFile() && info.isExecutable()) {
        return startProgram(info.absoluteFilePath(), splitParameters(parameters), state);
    }
    if (info.exists()) {
        return openDocument(info.absoluteFilePath(), state);
    }
    // Reached only when nothing exists under the target's name; the parameters are not passed on.
    return openUri(target, state);
}

bool LinuxLauncher::hasAssociation(const QString& file) const {
    return GioAssociation::hasAssociation(file);
}

bool LinuxLauncher::hasUriHandler(const QString& scheme) const {
    return GioAssociation::defaultApplicationForScheme(scheme) != nullptr;
}

bool LinuxLauncher::launchDesktopEntry(const QString& file, const QString& parameters,
                                       ShowState state) {
    QStringList uris;
    for (const QString& argument : splitParameters(parameters)) {
        uris.append(DesktopEntryLauncher::uriForArgument(argument));
    }
    const ShowStateRequest showState(*this, state);
    // The callback refers to the local showState, so it may be called only while launchFile is
    // running. The same holds for launch() below.
    return DesktopEntryLauncher::launchFile(
        file, uris, [&showState](qint64 pid) { showState.started(pid); }, x11_);
}

bool LinuxLauncher::openDocument(const QString& file, ShowState state) {
    GObjectPtr<GAppInfo> application =
        GioAssociation::defaultApplication(GioAssociation::contentType(file));
    if (!application) {
        return false;
    }
    return launch(application.get(), {DesktopEntryLauncher::uriForPath(file)}, state);
}

bool LinuxLauncher::openUri(const QString& uri, ShowState state) {
    // Only a well-formed absolute URI with a scheme of two characters or
    // more counts; any other text that names no file is refused.
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().size() < 2 || url.isLocalFile() ||
        HoldsUnpassableText({uri})) {
        return false;
    }
    GObjectPtr<GAppInfo> application = GioAssociation::defaultApplicationForScheme(url.scheme());
    if (!application) {
        return false;
    }
    return launch(application.get(), {url.toString(QUrl::FullyEncoded)}, state);
}

bool LinuxLauncher::launch(GAppInfo* application, const QStringList& uris, ShowState state) {
    const ShowStateRequest showState(*this, state);
    return DesktopEntryLauncher::launch(
        application, uris, [&showState](qint64 pid) { showState.started(pid); }, x11_);
}

// Guards every use of x11_ in the show-state code. A Normal state needs no watcher, so it costs no
// X11 query either.
bool LinuxLauncher::showStatesApply(ShowState state) const {
    return state != ShowState::Normal && x11_ != nullptr && x11_->connected();
}

// Asks the X server once and keeps the answer for the launcher's lifetime. It dereferences x11_,
// so call it only after showStatesApply() has returned true.
const WindowShowState::ServerSupport& LinuxLauncher::serverSupport() {
    if (!serverSupport_) {
        serverSupport_ = WindowShowState::ServerSupport::query(*x11_);
    }
    return *serverSupport_;
}

LinuxLauncher::ShowStateRequest::ShowStateRequest(LinuxLauncher& launcher, ShowState state)
    : launcher_(launcher), state_(state) {
    if (launcher_.showStatesApply(state_)) {
        windowsBefore_ = WindowShowState::clientWindows(*launcher_.x11_, launcher_.serverSupport());
    }
}

void LinuxLauncher::ShowStateRequest::started(qint64 pid) const {
    if (launcher_.showStatesApply(state_)) {
        // Not a leak: the watcher gets watchers_ as its QObject parent, which deletes it at the
        // latest when the launcher goes.
        new WindowShowState(*launcher_.x11_, launcher_.serverSupport(), windowsBefore_, pid, state_,
                            &launcher_.watchers_);
    }
}

}  // namespace tovix
