// tovixLanch: starting the program creates and loads the main window; the
// program ends when the main window has unloaded.
#include <QApplication>
#include <QSessionManager>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/DesktopIdentity.h"
#include "app/EarlyCommandLine.h"
#include "app/InputMethodModule.h"
#include "app/ProgramContext.h"
#include "app/ProgramSessionEnd.h"
#include "app/SessionEnd.h"
#include "app/ShutdownSignals.h"
#include "app/WaylandSession.h"
#include "mainwindow/frmMain.h"
#include "platform/linux/AccessibilityStatus.h"
#include "platform/linux/LinuxSystemFolders.h"
#include "settings/SettingsStore.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = tovix::HandleCommandLine(argc, argv)) {
        return *status;
    }
    // In a Wayland session through XWayland (app/WaylandSession.h).
    if (const std::optional<int> status = tovix::ApplyWaylandSessionChoice(argc, argv)) {
        return *status;
    }
    // A folder whose name no text can carry is left unused; said once.
    for (const QString& note : tovix::UnusableFolderNotes()) {
        std::fprintf(stderr, "%s: %s\n", tovix::kProgramName, qPrintable(note));
    }
    QApplication app(argc, argv);
    // Qt's accessibility bridge, made as the session asks: never by a
    // dbus-launch for a bus nobody listens on, and following the session's
    // accessibility status (a screen reader started later).
    const tovix::AccessibilityFollower accessibility;
    // A module named but missing leaves the text boxes without Japanese.
    tovix::WarnOfMissingInputMethodModule();
    QApplication::setApplicationName(QString::fromLatin1(tovix::SettingsStore::kApplicationName));
    tovix::ApplyDesktopIdentity();
    tovix::WindowIconAfterFirstPaint windowIcon;
    // The main window stays alive while it is hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    tovix::ProgramContext context;
    // The session ending (log-out, shut-down, a plain kill) closes and
    // unloads the main window like any other way of closing it, so the
    // records are saved; a second request ends the program whatever
    // happens (app/SessionEnd.h). Installed before the window shows; a
    // request during the load is carried out once the load is over.
    tovix::ProgramSessionEnd program(context);
    tovix::SessionEnd sessionEnd(program);
    tovix::ShutdownSignals signals([&] { sessionEnd.request(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&](QSessionManager&) { sessionEnd.request(); });

    if (!context.LoadMainWindow()) {
        return 0;
    }
    // A window that starts hidden gets its icon now, not at its first
    // showing, which a hot key asks for.
    if (const tovix::frmMain* form = context.mainWindow(); form && !form->isVisible()) {
        windowIcon.setNow();
    }
    // The quit command and closing the window end the program when the
    // window has unloaded; an unload at the session's end ends it there.
    QObject::connect(
        context.mainWindow(), &tovix::frmMain::unloaded, &app,
        [&] {
            if (!sessionEnd.ending()) {
                QApplication::quit();
            }
        },
        Qt::QueuedConnection);
    sessionEnd.loadFinished();
    if (sessionEnd.ended()) {
        return sessionEnd.status();
    }
    context.TakeRemoteRequests();
    const int status = app.exec();
    return sessionEnd.ended() ? sessionEnd.status() : status;
}
