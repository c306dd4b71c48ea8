/*
 * Stands in for the engine's user interface without showing anything, so a test can script the
 * answers beforehand and read the logs afterwards. A search window handed out here keeps a
 * reference to the fake that made it and writes to the same logs. The fake must therefore outlive
 * its windows, and the file system it was given must outlive both.
 */
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/EngineUi.h"
#include "engine/FileSearch.h"
#include "engine/PathSyntax.h"
#include "platform/FileSystem.h"

namespace tovix {

// Records every message, question, beep and window the engine asks for, in
// order; answers questions from a queue (Yes when it is empty). Its search
// window runs the real breadth-first search over the given file system;
// onEvents is called each time the search lets events run (a test cancels
// from there).
class FakeEngineUi final : public EngineUi {
  public:
    // Boxes and questions share this type and one list, which keeps their order relative to each
    // other; question tells them apart.
    struct Message {
        QString text;
        MessageIcon icon;
        QString title;
        bool question = false;
    };
    struct SearchCall {
        QString names;
        QString folder;
        std::int16_t rank;
    };

    FakeEngineUi(const FileSystem& files, PathSyntax syntax) : files_(files), syntax_(syntax) {}

    void messageBox(const QString& text, MessageIcon icon, const QString& title) override {
        messages.push_back({text, icon, title, false});
        events.push_back(QStringLiteral("message"));
    }
    bool askYesNo(const QString& text, MessageIcon icon, const QString& title) override {
        messages.push_back({text, icon, title, true});
        events.push_back(QStringLiteral("question"));
        // With answers holding a single false, the first question gets No and the later ones get
        // Yes.
        if (answers.empty()) {
            return true;
        }
        // Copied out first, because pop_front destroys the element.
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void beep() override {
        ++beeps;
        events.push_back(QStringLiteral("beep"));
    }
    void openHelp() override {
        events.push_back(QStringLiteral("help"));
        // The event is logged before the callback runs, so whatever onHelp triggers comes after
        // "help" in events. Calling an empty std::function would throw, hence the test.
        if (onHelp) {
            onHelp();
        }
    }
    void openSettings() override { events.push_back(QStringLiteral("settings")); }
    // The caller owns the window. The loaded count only rises, while searchWindowsOpen falls again
    // when the window is destroyed, so 1 loaded and 0 open means it was released.
    std::unique_ptr<SearchWindow> loadSearchWindow() override {
        ++searchWindowsLoaded;
        events.push_back(QStringLiteral("search window"));
        return std::make_unique<Window>(*this);
    }
    bool unloadForExit() override {
        events.push_back(QStringLiteral("unload"));
        return mainWindowUnloads;
    }
    // Control returns to the caller, so the test goes on after the program has "ended".
    void endProgram() override {
        ++programEnds;
        events.push_back(QStringLiteral("end"));
    }

    // Questions answered in order: true = Yes.
    std::deque<bool> answers;
    bool mainWindowUnloads = true;
    std::function<void(FileSearch&)> onEvents;
    std::function<void()> onHelp;

    std::vector<Message> messages;
    std::vector<QString> events;
    std::vector<SearchCall> searches;
    int beeps = 0;
    int searchWindowsLoaded = 0;
    int searchWindowsOpen = 0;
    int programEnds = 0;

  private:
    // As a nested class it may read the private files_ and syntax_ of the fake.
    class Window final : public SearchWindow {
      public:
        // The hooks capture this, so the window has to stay at one address for as long as search_
        // lives; the unique_ptr from loadSearchWindow sees to that.
        explicit Window(FakeEngineUi& ui)
            : ui_(ui),
              search_(ui.files_, ui.syntax_,
                      FileSearch::Hooks{{},
                                        {},
                                        [this] {
                                            if (ui_.onEvents) {
                                                ui_.onEvents(search_);
                                            }
                                        },
                                        [this](const QString& message) {
                                            // Messages from the search take the same route as the
                                            // engine's own, and so land in messages and events in
                                            // order.
                                            ui_.messageBox(message, MessageIcon::None,
                                                           kApplicationTitle);
                                        }}) {
            ++ui_.searchWindowsOpen;
        }
        ~Window() override { --ui_.searchWindowsOpen; }

        std::int16_t SearchFile(const QString& names, const QString& folder, std::int16_t rank,
                                QString& found) override {
            // Recorded before the search starts, so an onEvents callback during it already finds
            // this call in searches.
            ui_.searches.push_back({names, folder, rank});
            return search_.SearchFile(names, folder, rank, found);
        }

      private:
        // Must stay declared before search_: members are initialised in declaration order, and the
        // initialiser of search_ reads ui_.
        FakeEngineUi& ui_;
        FileSearch search_;
    };

    const FileSystem& files_;
    PathSyntax syntax_;
};

}  // namespace tovix
