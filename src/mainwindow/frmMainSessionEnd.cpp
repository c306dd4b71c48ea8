// The main window: unloading when the program ends whatever happens.
#include "mainwindow/frmMain.h"

namespace tovix {

void frmMain::UnloadAtSessionEnd() {
    if (unloaded_) {
        return;
    }
    // A closing that waits in its failure message further up keeps its
    // own mark; the unload below ends it all the same.
    const bool alreadyClosing = closing_;
    closing_ = true;
    // The closing steps as ever, but a failure cancels nothing: the other
    // windows have unloaded in the first step, and what could not be
    // written is what the store still holds unsaved.
    ClosingSteps();
    closing_ = alreadyClosing;
    FinishUnload();
}

}  // namespace tovix
