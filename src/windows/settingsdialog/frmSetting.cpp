// The settings dialog: its frame, load, OK, Cancel and unload.
#include "windows/settingsdialog/frmSetting.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "forms/DialogPort.h"
#include "forms/FormGeometry.h"
#include "forms/MainWindowPort.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "windows/settingsdialog/SettingRules.h"
#include "windows/settingsdialog/pages/CommandEditorPage.h"
#include "windows/settingsdialog/pages/FileSearchPage.h"
#include "windows/settingsdialog/pages/HotKeyPage.h"
#include "windows/settingsdialog/pages/RunSettingsPage.h"
#include "windows/settingsdialog/pages/StartSettingsPage.h"
#include "windows/settingsdialog/pages/SystemWatchPage.h"
#include "windows/settingsdialog/pages/ViewSettingsPage.h"

namespace tovix {

namespace {
const QString kLoadingNote = QStringLiteral(" [登録アプリケーション読み込み中]");

// The frame's controls as designed, in twips.
constexpr TwipsBox kTabBox{120, 120, 7335, 5175};
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 495;
constexpr int kButtonTop = 5400;
// The buttons stand this far left of the tabs' right edge.
constexpr int kOKFromRight = 7455 - 4680;
constexpr int kCancelFromRight = 7455 - 6120;

// The page the dialog opens on, and the editor's page.
constexpr int kStartPage = 1;
constexpr int kHotKeyPage = 3;
constexpr int kEditorPage = 4;

// The height the tabs need at the given width: the tab row and the tallest
// page, whose wrapped captions take the lines the page's width gives them.
int NeededTabHeight(const QTabWidget& tabs, int width) {
    const int frame = 2 * tabs.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &tabs);
    const int pageWidth = width - frame;
    int pageHeight = 0;
    for (int i = 0; i < tabs.count(); ++i) {
        const QWidget* page = tabs.widget(i);
        const int height = page->hasHeightForWidth() ? page->heightForWidth(pageWidth)
                                                     : page->minimumSizeHint().height();
        pageHeight = std::max({pageHeight, height, page->minimumSizeHint().height()});
    }
    return tabs.tabBar()->sizeHint().height() + frame + pageHeight;
}
}  // namespace

frmSetting::frmSetting(SettingsStore& store, SettingsRecords& records, MainWindowPort& main,
                       DialogPort& dialogs, MessageBoxes& messages, FormWindows& formWindows,
                       const InputMethodKeys* inputMethodKeys)
    : QDialog(nullptr, kDialogWindowFlags),
      store_(store),
      records_(records),
      main_(main),
      dialogs_(dialogs),
      messages_(messages),
      inputMethodKeys_(inputMethodKeys),
      frame_(*this, main, {StoredWindow::Settings, &formWindows, NestedTopMost::BackIfItWasTopMost},
             [this] { Q_EMIT unloaded(); }) {
    setObjectName(QStringLiteral("frmSetting"));
    setWindowTitle(QStringLiteral("環境設定"));
    setModal(true);
    CreateControls();
    // The registered commands load once the dialog shows.
    Timer1.setInterval(1);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &frmSetting::Timer1_Timer);
}

frmSetting::~frmSetting() = default;

void frmSetting::CreateControls() {
    const TwipsScale scale = main_.Scale();

    SSTabSETUP = new QTabWidget(this);
    SSTabSETUP->setObjectName(QStringLiteral("SSTabSETUP"));
    SSTabSETUP->setAccessibleName(QStringLiteral("設定の分類"));
    SSTabSETUP->setUsesScrollButtons(false);
    runPage = new RunSettingsPage(*this, SSTabSETUP);
    startPage = new StartSettingsPage(SSTabSETUP);
    viewPage = new ViewSettingsPage(scale, SSTabSETUP);
    hotKeyPage = new HotKeyPage(SSTabSETUP);
    editorPage = new CommandEditorPage(*this, SSTabSETUP);
    watchPage = new SystemWatchPage(scale, SSTabSETUP);
    searchPage = new FileSearchPage(*this, SSTabSETUP);
    SSTabSETUP->addTab(runPage, QStringLiteral("実行設定"));
    SSTabSETUP->addTab(startPage, QStringLiteral("起動設定"));
    SSTabSETUP->addTab(viewPage, QStringLiteral("表示設定"));
    SSTabSETUP->addTab(hotKeyPage, QStringLiteral("ホットキー"));
    SSTabSETUP->addTab(editorPage, QStringLiteral("アプリ登録"));
    SSTabSETUP->addTab(watchPage, QStringLiteral("システムの監視"));
    SSTabSETUP->addTab(searchPage, QStringLiteral("ファイル検索"));

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmSetting::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetting::cmdCancel_Click);

    // The tabs as designed; wider or taller when the seven captions on one
    // row or a page's controls need more room. The buttons keep their place
    // under the tabs' right edge.
    QRect tabs(scale.toPixelsX(kTabBox.left), scale.toPixelsY(kTabBox.top),
               scale.toPixelsX(kTabBox.width), scale.toPixelsY(kTabBox.height));
    tabs.setWidth(std::max(tabs.width(), SSTabSETUP->minimumSizeHint().width()));
    tabs.setHeight(std::max(tabs.height(), NeededTabHeight(*SSTabSETUP, tabs.width())));
    SSTabSETUP->setGeometry(tabs);
    const int buttonTop =
        tabs.bottom() + 1 + scale.toPixelsY(kButtonTop - kTabBox.top - kTabBox.height);
    const QSize button(scale.toPixelsX(kButtonWidth), scale.toPixelsY(kButtonHeight));
    const int tabsRight = tabs.right() + 1;
    cmdOK->setGeometry(QRect(QPoint(tabsRight - scale.toPixelsX(kOKFromRight), buttonTop), button));
    cmdCancel->setGeometry(
        QRect(QPoint(tabsRight - scale.toPixelsX(kCancelFromRight), buttonTop), button));
    setFixedSize(
        tabsRight + scale.toPixelsX(kClientWidth - kTabBox.left - kTabBox.width),
        buttonTop + button.height() + scale.toPixelsY(kClientHeight - kButtonTop - kButtonHeight));
}

// ---------------------------------------------------------------------------
// Load

void frmSetting::Form_Load() {
    // The records on pages 0, 1, 2, 5 and 6, then the hot keys; each page
    // sets its own enabled states.
    runPage->load(records_);
    startPage->load(records_);
    viewPage->load(records_);
    watchPage->load(records_);
    searchPage->load(records_);
    hotKeyPage->load(records_);
    // Where it was, on the screen.
    frame_.MoveToStoredPosition(store_);
    // Page 1; the registered commands once the dialog shows.
    SSTabSETUP->setCurrentIndex(kStartPage);
    Timer1.start();
}

void frmSetting::Timer1_Timer() {
    Timer1.stop();
    if (frame_.isUnloaded() || editorPage->isLoaded()) {
        return;
    }
    const FormFrame::Hold hold(frame_);
    // The caption tells while the table loads; it is painted first.
    const QString caption = windowTitle();
    setWindowTitle(caption + kLoadingNote);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (frame_.isUnloaded()) {
        return;
    }
    editorPage->load(store_);
    setWindowTitle(caption);
}

// ---------------------------------------------------------------------------
// OK and Cancel

void frmSetting::cmdOK_Click() {
    if (frame_.isUnloaded()) {
        return;
    }
    const FormFrame::Hold hold(frame_);
    // The registered commands first: a faulty slot stops everything here
    // and is brought into view.
    if (const std::optional<CommandCheckFault> fault = editorPage->check()) {
        ShowMessage(fault->message, fault->icon);
        if (frame_.isUnloaded()) {
            return;
        }
        SSTabSETUP->setCurrentIndex(kEditorPage);
        editorPage->selectEntry(fault->slot - 1);
        return;
    }
    // Then the hot keys: one the input method switches itself with is
    // refused before anything is applied, and its list brought into view.
    if (inputMethodKeys_ != nullptr) {
        SettingsRecords chosen = records_;
        hotKeyPage->apply(chosen);
        if (const std::optional<HotKeyInputMethodConflict> conflict =
                FindHotKeyInputMethodConflict(chosen.hotKey, *inputMethodKeys_)) {
            ShowMessage(conflict->message, MessageIcon::Exclamation);
            if (frame_.isUnloaded()) {
                return;
            }
            SSTabSETUP->setCurrentIndex(kHotKeyPage);
            hotKeyPage->comboHotKeyCode[static_cast<std::size_t>(conflict->hotKey)]->setFocus();
            return;
        }
    }
    // The main window leaves the launcher type before its style changes.
    if (viewPage->lanchModeChanged(records_.view.LanchMode)) {
        main_.ChangeWindowType(0, false);
    }
    // The records, page by page.
    runPage->apply(records_);
    watchPage->apply(records_);
    startPage->apply(records_);
    searchPage->apply(records_);
    viewPage->apply(records_);
    hotKeyPage->apply(records_);
    // Nothing is set to hide the main window unless something brings it back.
    const HideFlags hide = RecallRule(records_.view.MouseView, records_.hotKey.USE_HOTKEY_VIEWMODE,
                                      runPage->hideAfterRunTicked(), startPage->startHideTicked());
    records_.run.HideAfterRun = hide.HideAfterRun;
    records_.start.StartHide = hide.StartHide;
    // The registered commands go to the store; a failure is told once, and
    // what was applied stays applied.
    if (!editorPage->apply(store_)) {
        ShowMessage(QStringLiteral("登録アプリケーションの変更を設定ファイル「%1」に保存できません"
                                   "でした。")
                        .arg(store_.filePath()),
                    MessageIcon::Exclamation);
        if (frame_.isUnloaded()) {
            return;
        }
    }
    Unload();
}

void frmSetting::cmdCancel_Click() {
    Unload();
}

void frmSetting::reject() {
    // The closing button and anything else that dismisses the dialog is
    // Cancel.
    cmdCancel_Click();
}

void frmSetting::closeEvent(QCloseEvent* event) {
    event->ignore();
    cmdCancel_Click();
}

void frmSetting::keyPressEvent(QKeyEvent* event) {
    // Esc does not cancel the dialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Unload

void frmSetting::Unload() {
    if (!frame_.StartUnload()) {
        return;
    }
    Timer1.stop();
    // Gone from the screen first, so that what the main window may report
    // while it applies the settings does not stand over a dead dialog.
    const TwipsPoint position = frame_.Position();
    done(QDialog::Accepted);
    frame_.SavePosition(store_, position);
    main_.RenewalFormSetting();
    frame_.FinishUnload();
}

// ---------------------------------------------------------------------------
// Nested windows

QString frmSetting::Pick(std::optional<QString> (DialogPort::*picker)(const PickRequest&),
                         const PickRequest& request) {
    if (frame_.isUnloaded()) {
        return QString();
    }
    const FormFrame::Hold hold(frame_);
    QString picked;
    {
        const FormFrame::NestedModal nested(frame_);
        picked = (dialogs_.*picker)(request).value_or(QString());
    }
    return frame_.isUnloaded() ? QString() : picked;
}

QString frmSetting::PickFile(const PickRequest& request) {
    return Pick(&DialogPort::PickFile, request);
}

QString frmSetting::PickFolder(const PickRequest& request) {
    return Pick(&DialogPort::PickFolder, request);
}

void frmSetting::ShowMessage(const QString& text, MessageIcon icon) {
    const FormFrame::NestedModal nested(frame_);
    messages_.messageBox(text, icon, kApplicationTitle);
}

}  // namespace tovix
