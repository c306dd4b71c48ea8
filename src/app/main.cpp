// tovixLanch: starting the program creates and loads the main window; the
// program ends when the main window has unloaded.
#include <QApplication>
#include <QSessionManager>

#include "app/DesktopIdentity.h"
#include "app/EarlyCommandLine.h"
#include "app/ProgramContext.h"
#include "app/ShutdownSignals.h"
#include "mainwindow/frmMain.h"
#include "platform/linux/AccessibilityBus.h"
#include "settings/SettingsStore.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = tovix::HandleCommandLine(argc, argv)) {
        return *status;
    }
    QApplication app(argc, argv);
    // Without a session bus, Qt's accessibility bridge would start
    // dbus-launch for a bus nobody listens on.
    tovix::AvoidAccessibilityAutolaunch();
    QApplication::setApplicationName(QString::fromLatin1(tovix::SettingsStore::kApplicationName));
    tovix::ApplyDesktopIdentity();
    tovix::WindowIconAfterFirstPaint windowIcon;
    // The main window stays alive while it is hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    tovix::ProgramContext context;
    // The session ending (log-out, shut-down, a plain kill) closes and
    // unloads the main window like any other way of closing it, so the
    // records are saved. Installed before the window shows. A request that
    // arrives while the load still runs (its message boxes let events run)
    // is carried out once the load is over, so a window that has unloaded
    // never goes on loading.
    bool loading = true;
    bool endRequested = false;
    const auto endSession = [&] {
        if (loading) {
            endRequested = true;
            return;
        }
        context.UnloadMainWindow();
        app.quit();
    };
    tovix::ShutdownSignals signals(endSession);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&](QSessionManager&) { endSession(); });

    const bool loaded = context.LoadMainWindow();
    loading = false;
    if (!loaded) {
        return 0;
    }
    // A window that starts hidden gets its icon now, not at its first
    // showing, which a hot key asks for.
    if (const tovix::frmMain* form = context.mainWindow(); form && !form->isVisible()) {
        windowIcon.setNow();
    }
    if (endRequested) {
        context.UnloadMainWindow();
        return 0;
    }
    QObject::connect(context.mainWindow(), &tovix::frmMain::unloaded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    return app.exec();
}
