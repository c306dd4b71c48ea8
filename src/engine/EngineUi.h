#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/MessageBoxes.h"

namespace tovix {

// The search window while it is loaded: shown without waiting, taking all
// input of the program (application-modal) until it is unloaded, which is
// when the owner destroys it.
class SearchWindow {
  public:
    virtual ~SearchWindow() = default;
    // One folder tree; see FileSearch::SearchFile for the results.
    virtual std::int16_t SearchFile(const QString& lpszAppName, const QString& lpszSearchFolder,
                                    std::int16_t nSearchRank, QString& lpszFullPathAppName) = 0;
};

// Everything the command engine shows or asks: the program's message boxes
// and the few windows and actions below.
class EngineUi : public MessageBoxes {
  public:
    // The short warning sound.
    virtual void beep() = 0;
    // The command help window and the settings dialog, modal and on top;
    // these return when the window has closed.
    virtual void openHelp() = 0;
    virtual void openSettings() = 0;
    // Loads the search window and shows it without waiting.
    virtual std::unique_ptr<SearchWindow> loadSearchWindow() = 0;
    // Unloads the main window (whose unloading saves the settings). True
    // only when it has really unloaded.
    virtual bool unloadForExit() = 0;
    // Ends the program at once.
    virtual void endProgram() = 0;
};

}  // namespace tovix
