#pragma once
// A main window on the offscreen platform with a real settings file in a
// temporary folder, fake platform services, and recording stand-ins for the
// command engine and the program around the window.

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "FakePlatform.h"
#include "mainwindow/CommandRunner.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/frmMain.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"

namespace tovix {

class RecordingRunner : public CommandRunner {
  public:
    struct Run {
        QString command;
        int style;
        int level;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs;
    std::vector<QString> liteQueries;
    // Bare names the engine resolves, and to what.
    std::map<QString, QString> resolvable;
    // Runs call this before they return (to look at the window mid-run).
    std::function<void()> duringRun;

    int RunCommand(const QString& text, int style, int level) override {
        runs.push_back({text, style, level});
        if (duringRun) {
            duringRun();
        }
        return 0;
    }
    int CheckCommandNameLite(const QString& text, QString& real) override {
        liteQueries.push_back(text);
        const auto it = resolvable.find(text);
        if (it == resolvable.end()) {
            return 1;
        }
        real = it->second;
        return 0;
    }
};

class RecordingHost : public MainWindowHost {
  public:
    bool otherCopy = false;
    bool answerYes = false;
    bool commandInputUnloads = true;
    std::vector<QString> messages;
    std::vector<QString> questions;
    std::vector<int> registrations;
    int otherFormUnloads = 0;
    int commandInputShows = 0;
    int commandInputUnloadCalls = 0;
    std::function<void(int)> onRegistration;

    bool PrevInstance() override { return otherCopy; }
    void UnloadOtherForms() override { ++otherFormUnloads; }
    void ShowCommandInput() override { ++commandInputShows; }
    bool UnloadCommandInput() override {
        ++commandInputUnloadCalls;
        return commandInputUnloads;
    }
    QWidget* CommandInputWindow() override { return nullptr; }
    void ShowRegistrationDialog(int slot) override {
        registrations.push_back(slot);
        if (onRegistration) {
            onRegistration(slot);
        }
    }
    void MessageBox(const QString& text, MainMessageIcon) override { messages.push_back(text); }
    bool AskYesNo(const QString& text) override {
        questions.push_back(text);
        return answerYes;
    }
    void DoEvents() override {}
};

struct MainWindowHarness {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/mainwindow-XXXXXX")};
    FakePlatform fake;
    Platform platform = fake.platform();
    std::unique_ptr<SettingsStore> store;
    SettingsRecords records;
    RecordingRunner runner;
    RecordingHost host;
    std::unique_ptr<frmMain> form;

    MainWindowHarness() {
        fake.folders.program = dir.path();
        store = std::make_unique<SettingsStore>(storePath());
        // No first start unless a test asks for one.
        set("Password", "Version", "1.10");
    }

    QString storePath() const { return dir.filePath(QStringLiteral("TovixLanch.ini")); }

    void set(const char* section, const char* key, const QString& value) {
        store->WriteSetting(QString::fromUtf8(section), QString::fromUtf8(key), value);
    }
    QString get(const char* section, const char* key, const QString& fallback = QString()) {
        return store->ReadSetting(QString::fromUtf8(section), QString::fromUtf8(key), fallback);
    }
    void slot(int n, const QString& title, const QString& run) {
        const QString section = QStringLiteral("USERCOMMAND_%1").arg((n + 49) / 50);
        store->WriteSetting(section, QStringLiteral("NAME_%1").arg(n), title);
        store->WriteSetting(section, QStringLiteral("RUN_%1").arg(n), run);
    }

    // Creates and loads the window; the launcher style and start type as given.
    frmMain& load(int lanchMode = 0, int startMode = 1) {
        set("VIEWMODE", "LanchMode", QString::number(lanchMode));
        set("STARTDATA", "StartMode", QString::number(startMode));
        set("STARTDATA", "StartPos", QStringLiteral("0"));
        form = std::make_unique<frmMain>(*store, records, platform, runner, host);
        form->Form_Load();
        return *form;
    }
};

}  // namespace tovix
