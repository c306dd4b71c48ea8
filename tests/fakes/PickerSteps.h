#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "RecordingMainWindow.h"
#include "windows/pickers/PickerForm.h"

namespace tovix {

// A picker as the program holds it: loaded, and destroyed once it unloads;
// at 15 twips a pixel on a 1024 x 768 screen unless a main window is given.
template <class Form>
QPointer<Form> LoadPicker(const Platform& platform, MessageBoxes& messages,
                          MainWindowPort* main = nullptr) {
    static RecordingMainWindow standIn;
    auto* form = new Form(platform, messages, main ? *main : standIn);
    QObject::connect(form, &PickerForm::unloaded, form, &QObject::deleteLater);
    form->Form_Load();
    return form;
}

// Opens the picker modally, runs the steps inside it and returns its
// answer. A picker the steps leave open is closed after timeoutMs, and the
// test fails.
inline std::optional<QString> RunPicker(PickerForm* form, const std::function<void()>& steps,
                                        const PickRequest& request = {}, int timeoutMs = 15000) {
    QTimer::singleShot(0, form, [form, steps] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        steps();
    });
    QTimer::singleShot(timeoutMs, form, [form] {
        ADD_FAILURE() << "the picker stayed open";
        form->Unload();
    });
    return form->ShowModal(request);
}

}  // namespace tovix
