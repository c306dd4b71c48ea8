#include "app/RemoteRequests.h"

#include "app/CommandInputForm.h"
#include "mainwindow/HotKeyRegistration.h"
#include "mainwindow/frmMain.h"
#include "windows/commandinput/CommandInputRun.h"

namespace tovix {

namespace {

// The hot key whose actions a request other than Run asks for.
int HotKeyOf(RemoteRequest request) {
    // Run would also fall into the default, so CarryOut must deal with it separately.
    switch (request) {
        case RemoteRequest::ShowHide:
            return HotKeyId::ViewMode;
        case RemoteRequest::SwitchType:
            return HotKeyId::ViewStyle;
        default:
            return HotKeyId::CommandView;
    }
}

}  // namespace

RemoteRequests::RemoteRequests(std::function<frmMain*()> mainWindow, CommandRunner& runner,
                               CommandInputForm& commandInput,
                               std::function<std::uint32_t()> serverTime)
    : mainWindow_(std::move(mainWindow)),
      runner_(runner),
      commandInput_(commandInput),
      serverTime_(std::move(serverTime)) {}

bool RemoteRequests::TakesRequests() const {
    const frmMain* main = mainWindow_();
    return main && main->TakesRequests();
}

void RemoteRequests::CarryOut(RemoteRequest request, const QString& text) {
    if (!TakesRequests()) {
        return;
    }
    if (request == RemoteRequest::Show) {
        // What the show/hide hot key does to a hidden window; a shown one
        // stays as it is.
        if (!mainWindow_()->isVisible()) {
            mainWindow_()->SendHotKey(HotKeyId::ViewMode, serverTime_());
        }
        return;
    }
    if (request != RemoteRequest::Run) {
        mainWindow_()->SendHotKey(HotKeyOf(request), serverTime_());
        return;
    }
    RunTypedText(runner_, text, StartStyle::Normal);
    // The command may have closed the program's windows ("@EXIT").
    if (!TakesRequests()) {
        return;
    }
    mainWindow_()->SetFormsTopMost();
    if (frmCommandInput* open = commandInput_.form()) {
        open->LoadCommandHistory();
    }
}

}  // namespace tovix
