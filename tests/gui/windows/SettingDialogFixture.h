#pragma once
// The settings dialog on the offscreen platform with a real settings file in
// a temporary folder, the main window and the dialogs as recording
// stand-ins, and the message boxes recorded.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>

#include "FakeFormWindows.h"
#include "FakeInputMethodKeys.h"
#include "FakeMessageBoxes.h"
#include "RecordingForms.h"
#include "RecordingMainWindow.h"
#include "WaitUntil.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"
#include "windows/settingsdialog/frmSetting.h"
#include "windows/settingsdialog/pages/CommandEditorPage.h"

namespace tovix {

// A control of the dialog by its name ("checkViewWindow(3)").
template <class Control>
Control* Find(const QWidget& form, const QString& name) {
    return form.findChild<Control*>(name);
}
inline QString Named(const char* name, int index) {
    return QString::fromLatin1(name) + u'(' + QString::number(index) + u')';
}

// The settings records as the store would hold them after an orderly exit:
// two records are equal exactly when their saved files are.
inline std::string SavedText(const SettingsRecords& records) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.ini"));
    {
        SettingsStore store(path);
        SaveSettings(store, records);
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

struct SettingDialog : ::testing::Test {
    QTemporaryDir folder;
    SettingsStore store{folder.filePath(QStringLiteral("TovixLanch.ini"))};
    SettingsRecords records;
    RecordingMainWindow main;
    RecordingForms forms;
    FakeMessageBoxes messages;
    FakeFormWindows formWindows;
    FakeInputMethodKeys inputMethodKeys;
    std::unique_ptr<frmSetting> form;

    QString get(const char* section, const char* key) {
        return store.ReadSetting(QString::fromLatin1(section), QString::fromLatin1(key),
                                 QStringLiteral("<missing>"));
    }
    void set(const char* section, const char* key, const QString& value) {
        store.WriteSetting(QString::fromLatin1(section), QString::fromLatin1(key), value);
    }
    void slot(int n, const QString& title, const QString& word, const QString& target) {
        WriteUserCommand(store, n, UserCommand{title, word, target});
    }
    UserCommand stored(int n) {
        const QString section = UserCommandSection(n);
        return UserCommand{
            store.ReadSetting(section, UserCommandNameKey(n), QStringLiteral("<missing>")),
            store.ReadSetting(section, UserCommandCmdKey(n), QStringLiteral("<missing>")),
            store.ReadSetting(section, UserCommandRunKey(n), QStringLiteral("<missing>"))};
    }

    // A new dialog, loaded (not shown; the table not read yet).
    frmSetting& load() {
        form.reset();
        form = std::make_unique<frmSetting>(store, records, main, forms, messages, formWindows,
                                            &inputMethodKeys);
        form->Form_Load();
        return *form;
    }
    // Loaded, shown and active, with the registered commands read.
    frmSetting& loadAndShow() {
        load();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        EXPECT_TRUE(WaitUntil([&] { return form->editorPage->isLoaded(); }));
        return *form;
    }

    template <class Control>
    Control* control(const QString& name) const {
        Control* found = Find<Control>(*form, name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    QAbstractButton* button(const char* name) const {
        return control<QAbstractButton>(QString::fromLatin1(name));
    }
    QAbstractButton* button(const char* name, int i) const {
        return control<QAbstractButton>(Named(name, i));
    }
    QLineEdit* line(const char* name) const {
        return control<QLineEdit>(QString::fromLatin1(name));
    }
    QLineEdit* line(const char* name, int i) const { return control<QLineEdit>(Named(name, i)); }
    QComboBox* list(const char* name, int i) const { return control<QComboBox>(Named(name, i)); }
    bool ticked(const char* name) const { return button(name)->isChecked(); }
    bool ticked(const char* name, int i) const { return button(name, i)->isChecked(); }
    // Shows the page that holds the control, as the user would first.
    void showPageOf(const QWidget* control) const {
        for (int i = 0; i < form->SSTabSETUP->count(); ++i) {
            if (form->SSTabSETUP->widget(i)->isAncestorOf(control)) {
                form->SSTabSETUP->setCurrentIndex(i);
            }
        }
    }
    // A click of the mouse on its page, as the user gives it: on the
    // indicator of a check box or option button, on the middle of a button.
    void click(QAbstractButton* b) const {
        showPageOf(b);
        const bool indicator = b->isCheckable();
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier,
                          indicator ? QPoint(7, std::min(b->height() / 2, 9)) : QPoint());
    }
};

}  // namespace tovix
