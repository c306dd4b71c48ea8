#include "app/ProgramContext.h"

#include <unistd.h>

#include <QApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <cstdio>

#include "app/AfterFirstPaint.h"
#include "app/DesktopKeysService.h"
#include "app/EngineCommandRunner.h"
#include "app/FreedMemory.h"
#include "app/RemoteClient.h"
#include "app/RemoteRequests.h"
#include "app/RemoteService.h"
#include "engine/find/FindIndexKeeper.h"
#include "engine/tovixCommandRunApp.h"
#include "forms/CompletionList.h"
#include "hook/WindowPos.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/icons/IconPictureStore.h"
#include "platform/linux/LinuxInputMethodKeys.h"
#include "platform/linux/LinuxInputMethodSwitch.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/SessionBusAddress.h"
#include "platform/linux/X11ServerTime.h"
#include "settings/AtomicFileWrite.h"
#include "settings/OwnFiles.h"
#include "settings/SettingsStore.h"
#include "windows/commandinput/CommandCompletion.h"
#include "windows/commandinput/frmCommandInput.h"
#include "windows/help/frmHelp.h"
#include "windows/organiser/frmAppReSet.h"
#include "windows/registration/RunTargetCompletion.h"
#include "windows/registration/frmAppSet.h"
#include "windows/search/QtEngineUi.h"
#include "windows/settingsdialog/frmSetting.h"

namespace tovix {

ProgramContext::ProgramContext()
    : startedNs_(FileClockNowNs()),
      store_(std::make_unique<SettingsStore>(SettingsStore::defaultFilePath())),
      linux_(std::make_unique<LinuxPlatform>()),
      inputMethod_(std::make_unique<LinuxInputMethodSwitch>()),
      inputMethodKeys_(std::make_unique<LinuxInputMethodKeys>()),
      platform_(linux_->platform()),
      freedMemory_(std::make_unique<FreedMemory>(platform_.memory)),
      engineUi_(
          std::make_unique<QtEngineUi>(platform_.beeper, platform_.files, PathSyntax::posix())),
      engine_(std::make_unique<tovixCommandRunApp>(*store_, records_, platform_, *engineUi_)),
      runner_(std::make_unique<EngineCommandRunner>(*engine_)),
      finder_(std::make_unique<FindIndexKeeper>(
          *store_, FindSources{platform_.desktopEntries, linux_->programFiles(), linux_->readings(),
                               platform_.folders})),
      instance_(SingleInstance::BesideStore{QFileInfo(store_->filePath()).absolutePath()}),
      modalWindows_(&platform_.formWindows),
      forms_(instance_, messages_) {
    // The topmost band of every form, through the platform's window system.
    WindowPos::UseWindowSystem(&platform_.formWindows);
    QtEngineUi::Hooks hooks;
    hooks.openHelp = [this] { forms_.ShowHelp(true); };
    hooks.openSettings = [this] { forms_.ShowSettings(true); };
    hooks.unloadMainWindow = [this] { return UnloadMainWindow(); };
    hooks.dialogParent = [this]() -> QWidget* { return mainWindow(); };
    hooks.mainWindow = [this]() -> MainWindowPort* { return frmMain_.get(); };
    hooks.formWindows = &platform_.formWindows;
    // What a search or a form used goes back to the system when it ends.
    hooks.searchWindowGone = [this] { freedMemory_->returnSoon(); };
    engineUi_->setHooks(std::move(hooks));

    // The command input window is built when it first opens, by which time
    // the main window exists.
    forms_.setCommandInput(std::make_unique<CommandInputForm>(
        [this] {
            auto* form = new frmCommandInput(*store_, records_, *runner_, *frmMain_, forms_,
                                             platform_.formWindows, inputMethod_.get());
            form->UseFinder(*finder_, &platform_.desktopEntries);
            // Rows found while the index fills in (the readings of kanji
            // names come last) show as they come.
            QObject::connect(finder_.get(), &FindIndexKeeper::installedChanged, form, [form] {
                if (CommandCompletion* completion = form->completion()) {
                    completion->list().RefilterIfUntouched();
                }
            });
            return form;
        },
        platform_.formWindows));
    forms_.setRegistrationDialog([this] {
        auto* dialog = new frmAppSet(*store_, *frmMain_, forms_, messages_, platform_.files,
                                     platform_.folders, platform_.formWindows);
        dialog->UseDesktopEntries(platform_.desktopEntries, finder_.get());
        QObject::connect(finder_.get(), &FindIndexKeeper::installedChanged, dialog, [dialog] {
            if (RunTargetCompletion* completion = dialog->targetCompletion()) {
                completion->list().RefilterIfUntouched();
            }
        });
        return dialog;
    });
    forms_.setSettingDialog([this] {
        return new frmSetting(*store_, records_, *frmMain_, forms_, messages_,
                              platform_.formWindows, inputMethodKeys_.get());
    });
    forms_.setHelp([this] {
        return new frmHelp(*store_, *frmMain_, forms_.CommandInput(), *runner_,
                           platform_.formWindows);
    });
    forms_.setOrganiser([this] {
        return new frmAppReSet(*store_, *frmMain_, forms_, messages_, platform_.formWindows);
    });

    remoteRequests_ = std::make_unique<RemoteRequests>(
        [this] { return mainWindow(); }, *runner_, *forms_.commandInputForm(),
        [] { return CurrentServerTime().value_or(0); });

    // The pickers are built when first opened, at the main window's scale.
    forms_.setPickers([this] { return new FOpenForm(platform_, messages_, *frmMain_); },
                      [this] { return new DOpenForm(platform_, messages_, *frmMain_); });
    forms_.setFormGone([this] { freedMemory_->returnSoon(); });
}

ProgramContext::~ProgramContext() {
    // The service gives its name up (and answers what still waits) before
    // its connection goes.
    remoteService_.reset();
    QDBusConnection::disconnectFromBus(QLatin1String(kSessionBusConnectionName));
    // The forms go after this; what they ask of the band then changes
    // nothing on the screen.
    WindowPos::UseWindowSystem(nullptr);
}

CommandRunner& ProgramContext::runner() {
    return *runner_;
}

bool ProgramContext::LoadMainWindow() {
    frmMain_ = std::make_unique<frmMain>(*store_, records_, platform_, *runner_, forms_, messages_);
    if (!frmMain_->Form_Load()) {
        // A second start while the launcher runs: the launcher brings its
        // window back when it is hidden, as a user who opens it from the
        // desktop's menu expects. Either way this copy ends silently.
        if (instance_.heldByAnother()) {
            SendRemoteRequest(RemoteRequest::Show, QString());
        }
        return false;
    }
    // The load has taken the other-copy lock, so no other copy writes the
    // store or the icons now: what a copy killed while it wrote left behind
    // (a temporary copy of the whole store, of a picture) is removed.
    RemoveLeftoverCopies(store_->filePath(), startedNs_);
    IconPictureStore::RemoveLeftoverCopies(IconPictureStore::DefaultFolder(), startedNs_);
    // What can be run is found once the first picture is there.
    startFinding_ = std::make_unique<AfterFirstPaint>([this] { finder_->Start(); });
    // A settings file that could not be read whole is reported once.
    if (const std::optional<QString> problem = store_->takeProblem()) {
        messages_.messageBox(*problem, MessageIcon::Exclamation, kApplicationTitle);
    }
    return true;
}

// The window object stays owned here after it unloads, so a non-null frmMain_ alone doesn't mean a
// usable window.
frmMain* ProgramContext::mainWindow() const {
    return frmMain_ && !frmMain_->isUnloaded() ? frmMain_.get() : nullptr;
}

bool ProgramContext::UnloadMainWindow() {
    frmMain* form = mainWindow();
    // False means the window refused to unload; having no loaded window counts as success.
    return form ? form->Unload() : true;
}

void ProgramContext::TakeRemoteRequests() {
    frmMain* main = mainWindow();
    if (!main || remoteService_) {
        return;
    }
    RemoteService::Launcher launcher;
    launcher.takesRequests = [this] { return remoteRequests_->TakesRequests(); };
    launcher.modalWindowUp = [] { return QApplication::activeModalWidget() != nullptr; };
    launcher.carryOut = [this](RemoteRequest request, const QString& text) {
        remoteRequests_->CarryOut(request, text);
    };
    // The bus the sending invocations look for (SessionBusAddress). Without
    // one nothing is asked of D-Bus: its autolaunch would start a bus of its
    // own for this program alone (and fork dbus-launch on the way), which no
    // other invocation could find.
    const std::optional<QByteArray> address = SessionBusAddress();
    if (!address) {
        std::fputs("tovixlanch: requests from other invocations are not taken: no session bus\n",
                   stderr);
        return;
    }
    // One connection for both services (and the launcher's own calls): the
    // bus hands calls to the connection that owns the name.
    const QDBusConnection bus = SessionBusConnection();
    remoteService_ = std::make_unique<RemoteService>(bus, ::getuid(), std::move(launcher));
    if (!remoteService_->start()) {
        const QString line =
            QStringLiteral("tovixlanch: requests from other invocations are not taken: ") +
            remoteService_->problem() + u'\n';
        std::fputs(line.toLocal8Bit().constData(), stderr);
        return;
    }
    QObject::connect(main, &frmMain::unloaded, remoteService_.get(), &RemoteService::stop);
    desktopKeys_ = std::make_unique<DesktopKeysService>(
        bus, ::getuid(), records_.hotKey,
        [this](RemoteRequest request) { remoteRequests_->CarryOut(request, QString()); });
    if (desktopKeys_->start()) {
        QObject::connect(main, &frmMain::unloaded, desktopKeys_.get(), &DesktopKeysService::stop);
    }
}

}  // namespace tovix
