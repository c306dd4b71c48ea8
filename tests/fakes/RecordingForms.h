#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "forms/CommandInputPort.h"
#include "forms/DialogPort.h"
#include "forms/MainWindowHost.h"

namespace tovix {

// The command input window as the main window sees it, recording the calls.
class RecordingCommandInput final : public CommandInputPort {
  public:
    bool loaded = false;
    bool visible = false;
    // What Unload answers.
    bool unloads = true;
    QString text;
    int loads = 0;
    int shows = 0;
    int keyPressShows = 0;
    int moves = 0;
    int unloadCalls = 0;
    std::vector<TwipsPoint> cornerShows;
    std::function<void(TwipsPoint)> onCornerShow;
    std::vector<bool> broughtToFront;

    bool IsLoaded() const override { return loaded; }
    bool IsVisible() const override { return loaded && visible; }
    void Load() override {
        ++loads;
        loaded = true;
    }
    void Show() override {
        ++shows;
        loaded = visible = true;
    }
    void ShowForKeyPress(std::uint32_t) override {
        ++keyPressShows;
        visible = loaded;
    }
    void FormMoved() override { ++moves; }
    void ShowAtCorner(TwipsPoint corner, const TwipsRect&) override {
        if (!loaded) {
            return;
        }
        cornerShows.push_back(corner);
        visible = true;
        if (onCornerShow) {
            onCornerShow(corner);
        }
    }
    void BringToFront(bool topMost) override { broughtToFront.push_back(topMost); }
    bool Unload() override {
        ++unloadCalls;
        if (unloads) {
            loaded = visible = false;
        }
        return unloads;
    }
    QString InputText() const override { return text; }
    void SetInputText(const QString& t) override { text = t; }
};

// The program around a form: the other-copy answer, the command input
// window (recording, or a real one a test routes to) and the dialogs, which
// record what they were opened with and answer the pickers with picked.
class RecordingForms final : public MainWindowHost, public DialogPort {
  public:
    bool otherCopy = false;
    int otherFormUnloads = 0;
    RecordingCommandInput recordingCommandInput;
    // Runs in place of letting events run, when set.
    std::function<void()> onDoEvents;
    // A real command input window, when a test routes the calls there.
    CommandInputPort* commandInput = nullptr;

    std::optional<QString> picked;
    std::vector<PickRequest> filePicks;
    std::vector<PickRequest> folderPicks;
    std::function<void()> duringPick;
    std::vector<RegistrationRequest> registrations;
    // Runs while the registration dialog is up (a stand-in writes the slot
    // there as the dialog does); the dialog then answers outcome.
    std::function<void(const RegistrationRequest&)> onRegistration;
    RegistrationOutcome registrationOutcome;
    int organiserOpens = 0;
    int settingsOpens = 0;
    int helpOpens = 0;
    // Whether the organiser, settings and help dialogs were asked to be
    // topmost, in the order they opened; runs while one of them is up.
    std::vector<bool> dialogTopMost;
    std::function<void()> duringDialog;

    bool PrevInstance() override { return otherCopy; }
    void UnloadOtherForms() override { ++otherFormUnloads; }
    CommandInputPort& CommandInput() override {
        return commandInput ? *commandInput : recordingCommandInput;
    }
    DialogPort& Dialogs() override { return *this; }
    void DoEvents() override {
        if (onDoEvents) {
            onDoEvents();
        }
    }

    std::optional<QString> PickFile(const PickRequest& request) override {
        filePicks.push_back(request);
        if (duringPick) {
            duringPick();
        }
        return picked;
    }
    std::optional<QString> PickFolder(const PickRequest& request) override {
        folderPicks.push_back(request);
        if (duringPick) {
            duringPick();
        }
        return picked;
    }
    RegistrationOutcome ShowRegistrationDialog(const RegistrationRequest& request, bool) override {
        registrations.push_back(request);
        if (onRegistration) {
            onRegistration(request);
        }
        return registrationOutcome;
    }
    void ShowOrganiser(bool topMost) override {
        ++organiserOpens;
        dialogUp(topMost);
    }
    void ShowSettings(bool topMost) override {
        ++settingsOpens;
        dialogUp(topMost);
    }
    void ShowHelp(bool topMost) override {
        ++helpOpens;
        dialogUp(topMost);
    }

  private:
    void dialogUp(bool topMost) {
        dialogTopMost.push_back(topMost);
        if (duringDialog) {
            duringDialog();
        }
    }
};

}  // namespace tovix
