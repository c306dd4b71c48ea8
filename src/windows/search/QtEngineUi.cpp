/*
 * Carries the engine's requests to Qt: messages and questions become plain-text boxes, and
 * requests about other windows go to the hooks. Each function hook is tested before its call, so
 * an unset one leaves the request without effect or falls back to a null pointer or true. The
 * hooks are read at the moment of use, so setHooks has to come before the requests that depend on
 * them.
 */
#include "windows/search/QtEngineUi.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "forms/PlainMessageBox.h"
#include "platform/Beeper.h"
#include "windows/search/frmSearchFile.h"

namespace tovix {

QtEngineUi::QtEngineUi(Beeper& beeper, const FileSystem& files, PathSyntax syntax)
    : beeper_(beeper), files_(files), syntax_(syntax) {}

QWidget* QtEngineUi::parentWidget() const {
    return hooks_.dialogParent ? hooks_.dialogParent() : nullptr;
}

void QtEngineUi::messageBox(const QString& text, MessageIcon icon, const QString& title) {
    ShowPlainMessageBox(PlainMessageBoxIcon(icon), title, text, QMessageBox::Ok, parentWidget());
}

// Any result other than Yes counts as no.
bool QtEngineUi::askYesNo(const QString& text, MessageIcon icon, const QString& title) {
    return ShowPlainMessageBox(PlainMessageBoxIcon(icon), title, text,
                               QMessageBox::Yes | QMessageBox::No,
                               parentWidget()) == QMessageBox::Yes;
}

void QtEngineUi::beep() {
    beeper_.beep();
}

void QtEngineUi::openHelp() {
    if (hooks_.openHelp) {
        hooks_.openHelp();
    }
}

void QtEngineUi::openSettings() {
    if (hooks_.openSettings) {
        hooks_.openSettings();
    }
}

std::unique_ptr<SearchWindow> QtEngineUi::loadSearchWindow() {
    // No parent: the engine owns the window for the length of the search,
    // and no other window's unloading may take it away meanwhile.
    auto window = std::make_unique<frmSearchFile>(
        files_, syntax_, hooks_.mainWindow ? hooks_.mainWindow() : nullptr, hooks_.formWindows);
    if (hooks_.searchWindowGone) {
        // The hook is copied into the connection, so a later setHooks does not change what this
        // window calls. QObject's destructor emits destroyed, when the frmSearchFile part is
        // already gone, so the callback is handed no window.
        QObject::connect(window.get(), &QObject::destroyed,
                         [gone = hooks_.searchWindowGone] { gone(); });
    }
    window->show();
    return window;
}

bool QtEngineUi::unloadForExit() {
    // Without a main window there is nothing left to unload.
    return hooks_.unloadMainWindow ? hooks_.unloadMainWindow() : true;
}

void QtEngineUi::endProgram() {
    // _Exit runs no destructors or atexit handlers and need not flush C streams, so buffered
    // output is pushed out first.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

}  // namespace tovix
