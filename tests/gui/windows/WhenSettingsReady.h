#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/ProgramForms.h"
#include "windows/settingsdialog/frmSetting.h"
#include "windows/settingsdialog/pages/CommandEditorPage.h"

namespace tovix {

// Runs the action from inside the settings dialog's modal run, as the
// program's forms run it, once the dialog is up, modal and its command
// editor has read the table (never from inside the pass of events that
// reading lets run). Gives up after a few seconds and unloads the dialog, so
// that a dialog that never comes ready fails the test instead of hanging it.
inline void WhenSettingsReady(ProgramForms& forms, std::function<void(frmSetting&)> action) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&forms, timer, tries, action] {
        frmSetting* dialog = forms.settingDialog();
        if (dialog && dialog->isVisible() && QApplication::activeModalWidget() == dialog &&
            dialog->editorPage->isLoaded()) {
            timer->stop();
            timer->deleteLater();
            action(*dialog);
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the settings dialog did not come up";
            if (dialog) {
                dialog->Unload();
            }
        }
    });
    timer->start();
}

}  // namespace tovix
