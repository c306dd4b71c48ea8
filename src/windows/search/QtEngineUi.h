#pragma once

#include <functional>

#include "engine/EngineUi.h"
#include "engine/PathSyntax.h"

class QWidget;

namespace tovix {

class Beeper;
class FileSystem;
class FormWindows;
class MainWindowPort;

// The engine's user interface for the real program: Qt message boxes with
// plain text, the platform's beep and the search window. The help window,
// the settings dialog and the main window plug in through the hooks; while
// a hook is unset its window does not exist yet and nothing is shown.
class QtEngineUi final : public EngineUi {
  public:
    struct Hooks {
        std::function<void()> openHelp;
        std::function<void()> openSettings;
        // Unloads the main window; true when it has really unloaded.
        std::function<bool()> unloadMainWindow;
        // Owner of the message boxes (may return nullptr).
        std::function<QWidget*()> dialogParent;
        // The main window and the window system the search window's frame
        // stands on (nullptr: a search window without one).
        std::function<MainWindowPort*()> mainWindow;
        FormWindows* formWindows = nullptr;
        // A search window has been destroyed (its search is over).
        std::function<void()> searchWindowGone;
    };

    QtEngineUi(Beeper& beeper, const FileSystem& files, PathSyntax syntax);

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    void messageBox(const QString& text, MessageIcon icon, const QString& title) override;
    bool askYesNo(const QString& text, MessageIcon icon, const QString& title) override;
    void beep() override;
    void openHelp() override;
    void openSettings() override;
    std::unique_ptr<SearchWindow> loadSearchWindow() override;
    bool unloadForExit() override;
    // Ends the process at once: nothing of the program runs afterwards. The
    // store has nothing pending, since every write outside a batch is saved
    // when it is made.
    [[noreturn]] void endProgram() override;

  private:
    QWidget* parentWidget() const;

    Beeper& beeper_;
    const FileSystem& files_;
    PathSyntax syntax_;
    Hooks hooks_;
};

}  // namespace tovix
