#pragma once
// A main window on the offscreen platform with a real settings file in a
// temporary folder, fake platform services, and recording stand-ins for the
// command engine, the message boxes and the program around the window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "FakeCommandRunner.h"
#include "FakeMessageBoxes.h"
#include "FakePlatform.h"
#include "RecordingForms.h"
#include "mainwindow/PictureBox.h"
#include "mainwindow/frmMain.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {

// A control of a form by its name, as the form names its controls.
template <class Control>
Control* Find(const QWidget& form, const QString& name) {
    return form.findChild<Control*>(name);
}

// The main window's controls by their names.
struct MainWindowControls {
    const QWidget& form;

    PictureBox* tool(const char* name) const {
        return Find<PictureBox>(form, QString::fromLatin1(name));
    }
    QPushButton* cmdLanch(int i) const {
        return Find<QPushButton>(form, QStringLiteral("cmdLanch(%1)").arg(i));
    }
    PictureBox* pictureAppIcon(int i) const {
        return Find<PictureBox>(form, QStringLiteral("pictureAppIcon(%1)").arg(i));
    }
    PictureBox* pictureAppIconL(int i) const {
        return Find<PictureBox>(form, QStringLiteral("pictureAppIconL(%1)").arg(i));
    }
    QLabel* LabelDrag(int i) const {
        return Find<QLabel>(form, QStringLiteral("LabelDrag(%1)").arg(i));
    }
    QWidget* pictureLanch() const { return Find<QWidget>(form, QStringLiteral("pictureLanch")); }
    QWidget* pictureLanchL() const { return Find<QWidget>(form, QStringLiteral("pictureLanchL")); }
    QComboBox* comboLanchPage() const {
        return Find<QComboBox>(form, QStringLiteral("comboLanchPage"));
    }
    QScrollBar* VScroll1() const { return Find<QScrollBar>(form, QStringLiteral("VScroll1")); }
    QScrollBar* VScroll2() const { return Find<QScrollBar>(form, QStringLiteral("VScroll2")); }
    QLabel* labelPage() const { return Find<QLabel>(form, QStringLiteral("labelPage")); }
    QLabel* labelAppName() const { return Find<QLabel>(form, QStringLiteral("labelAppName")); }
    QMenu* menu(const char* name) const { return Find<QMenu>(form, QString::fromLatin1(name)); }
    QAction* action(const char* name) const {
        return Find<QAction>(form, QString::fromLatin1(name));
    }
    // The drive menu's items, in order.
    QList<QAction*> popupDriveName() const { return menu("popupDrive")->actions(); }
};

inline MainWindowControls UI(const QWidget& form) {
    return MainWindowControls{form};
}

// A mouse move over a control with the buttons held (none: a hover), as
// the window system delivers it while the pointer passes.
inline void Hover(QWidget* control, QPoint position, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(position), QPointF(control->mapToGlobal(position)),
                     Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
}

struct MainWindowHarness {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/mainwindow-XXXXXX")};
    FakePlatform fake;
    Platform platform = fake.platform();
    std::unique_ptr<SettingsStore> store;
    SettingsRecords records;
    FakeCommandRunner runner;
    RecordingForms host;
    FakeMessageBoxes messages;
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

    // Slots 1 and 2 hold the two documents a first start registers, in the
    // program's folder.
    void expectFirstStartDocuments() {
        const UserCommand one = ReadUserCommand(*store, 1);
        const UserCommand two = ReadUserCommand(*store, 2);
        EXPECT_EQ(one.Title, QStringLiteral("使い方(テキスト)"));
        EXPECT_EQ(two.Title, QStringLiteral("使い方(ワード)"));
        EXPECT_EQ(one.CommandWord, QStringLiteral("HOWTOUSE"));
        EXPECT_EQ(two.CommandWord, QStringLiteral("HOWTOUSE"));
        EXPECT_EQ(one.RunTarget, dir.path() + QStringLiteral("/使い方.txt"));
        EXPECT_EQ(two.RunTarget, dir.path() + QStringLiteral("/使い方.doc"));
    }

    // Creates and loads the window; the launcher style and start type as given.
    frmMain& load(int lanchMode = 0, int startMode = 1) {
        set("VIEWMODE", "LanchMode", QString::number(lanchMode));
        set("STARTDATA", "StartMode", QString::number(startMode));
        set("STARTDATA", "StartPos", QStringLiteral("0"));
        form = std::make_unique<frmMain>(*store, records, platform, runner, host, messages);
        form->Form_Load();
        return *form;
    }
};

}  // namespace tovix
