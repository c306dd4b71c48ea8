#include "platform/linux/LinuxLauncher.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/linux/DesktopEntryLauncher.h"
#include "platform/linux/GioAssociation.h"
#include "platform/linux/WindowShowState.h"

namespace tovix {

LinuxLauncher::LinuxLauncher(FileManager& fileManager, const X11Connection* x11)
    : fileManager_(fileManager), x11_(x11) {}

QStringList LinuxLauncher::splitParameters(const QString& parameters) {
    return QProcess::splitCommand(parameters);
}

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
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, QString(), &pid)) {
        return false;
    }
    applyShowState(pid, state);
    return true;
}

bool LinuxLauncher::open(const QString& target, const QString& parameters, ShowState state) {
    if (target.isEmpty()) {
        return false;
    }
    const QFileInfo info(target);
    if (info.isDir()) {
        return fileManager_.showFolder(info.absoluteFilePath());
    }
    if (isDesktopEntry(target)) {
        return launchDesktopEntry(info.absoluteFilePath(), parameters, state);
    }
    if (info.isFile() && info.isExecutable()) {
        return startProgram(info.absoluteFilePath(), splitParameters(parameters), state);
    }
    if (info.exists()) {
        return openDocument(info.absoluteFilePath(), state);
    }
    return openUri(target, state);
}

bool LinuxLauncher::hasAssociation(const QString& file) const {
    return GioAssociation::hasAssociation(file);
}

bool LinuxLauncher::launchDesktopEntry(const QString& file, const QString& parameters,
                                       ShowState state) {
    QStringList uris;
    for (const QString& argument : splitParameters(parameters)) {
        uris.append(DesktopEntryLauncher::uriForArgument(argument));
    }
    return DesktopEntryLauncher::launchFile(
        file, uris, [this, state](qint64 pid) { applyShowState(pid, state); });
}

bool LinuxLauncher::openDocument(const QString& file, ShowState state) {
    GObjectPtr<GAppInfo> application =
        GioAssociation::defaultApplication(GioAssociation::contentType(file));
    if (!application) {
        return false;
    }
    return DesktopEntryLauncher::launch(application.get(), {DesktopEntryLauncher::uriForPath(file)},
                                        [this, state](qint64 pid) { applyShowState(pid, state); });
}

bool LinuxLauncher::openUri(const QString& uri, ShowState state) {
    // Only a well-formed absolute URI with a scheme of two characters or
    // more counts; any other text that names no file is refused.
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().size() < 2 || url.isLocalFile()) {
        return false;
    }
    GObjectPtr<GAppInfo> application = GioAssociation::defaultApplicationForScheme(url.scheme());
    if (!application) {
        return false;
    }
    return DesktopEntryLauncher::launch(application.get(), {url.toString(QUrl::FullyEncoded)},
                                        [this, state](qint64 pid) { applyShowState(pid, state); });
}

void LinuxLauncher::applyShowState(qint64 pid, ShowState state) {
    if (state == ShowState::Normal || x11_ == nullptr || !x11_->connected()) {
        return;
    }
    new WindowShowState(*x11_, pid, state, &watchers_);
}

}  // namespace tovix
