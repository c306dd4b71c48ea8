// The main window: creation, the start sequence, closing and unloading,
// the window types and the layout of both launcher styles.
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "forms/CommandInputPort.h"
#include "forms/MainWindowHost.h"
#include "hook/CHookMessage.h"
#include "hook/WindowMessage.h"
#include "hook/WindowMessageSource.h"
#include "hook/WindowPos.h"
#include "hook/WindowProcedure.h"
#include "mainwindow/HotKeyRegistration.h"
#include "mainwindow/LiteralCaption.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MouseRelay.h"
#include "mainwindow/PictureBox.h"
#include "mainwindow/StartPosition.h"
#include "mainwindow/TaskBarLookup.h"
#include "mainwindow/icons/ToolPictures.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {

namespace {
const QString kVersionSection = QStringLiteral("Password");
const QString kVersionKey = QStringLiteral("Version");
const QString kDataVersion = QStringLiteral("1.10");
const QString kClosingError = QStringLiteral(
    "Ｗｉｎｄｏｗを閉じているときにエラーが発生しました。しばらくしてからやり直してください。");
const QString kQuitQuestion = QStringLiteral("終了してよろしいですか？");

// The constructor fills scale_ from the primary screen's logical dots per inch; without a screen
// the default TwipsScale stands in, so conversions still work.
TwipsScale ScaleOfScreen() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        return TwipsScale(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
    }
    return TwipsScale();
}
}  // namespace

frmMain::frmMain(SettingsStore& store, SettingsRecords& records, Platform& platform,
                 CommandRunner& runner, MainWindowHost& host, MessageBoxes& messages)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      store_(store),
      records_(records),
      platform_(platform),
      runner_(runner),
      host_(host),
      messages_(messages),
      scale_(ScaleOfScreen()),
      frame_(*this, *this, {StoredWindow::Main, &platform.formWindows, NestedTopMost::Unchanged}),
      icons_(platform.desktopEntries, IconPictureStore::DefaultFolder(),
             {MainLayout::LargeIconPixels, MainLayout::CompactIconPixels}) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("トヴィクスランチ"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    timeMouseCapture.setTick([this](int skipped) { OnTimerTick(skipped); });
    // A new size of the screen moves the corners the pointer watch follows.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        connect(
            screen, &QScreen::geometryChanged, this, [this] { PlanNextTick(); },
            Qt::QueuedConnection);
    }
    icons_.setUpkeepArrived([this] {
        if (timeMouseCapture.plannedAhead() != 1) {
            PlanNextTick();
        }
    });
    CreateDesignControls();
    Form_Initialize();
}

frmMain::~frmMain() {
    platform_.hotKeys.setHandler(nullptr);
    platform_.monitors.setChangeListener(nullptr);
}

void frmMain::Form_Initialize() {
    // The hook object exists from here on but is not attached to the window until InstallHook, the
    // last step of Form_Load.
    NewHookObject();
    // The hot keys are registered to this window: a press arrives as a
    // message through its procedure, and so through the hook.
    platform_.hotKeys.setHandler(
        [this](int id, std::uint32_t timestamp) { SendHotKey(id, timestamp); });
    LoadSettings(store_, records_);
}

// ---------------------------------------------------------------------------
// Design-time controls

QRect frmMain::ToPixels(const TwipsBox& box) const {
    return QRect(scale_.toPixelsX(box.left), scale_.toPixelsY(box.top), scale_.toPixelsX(box.width),
                 scale_.toPixelsY(box.height));
}

void frmMain::CreateDesignControls() {
    setMinimumSize(0, 0);
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("LabelDrag(%1)").arg(i));
        label->setGeometry(ToPixels(i == 0 ? MainLayout::LabelDrag0 : MainLayout::LabelDrag1));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setToolTip(QStringLiteral("右クリックでモード変更ができます"));
        QFont small = label->font();
        small.setPixelSize(qMax(8, scale_.toPixelsY(150)));
        label->setFont(small);
        new MouseRelay(label);
        LabelDrag_[static_cast<std::size_t>(i)] = label;
    }
    CreateToolButtons();

    // The large style: page list, icons, buttons and scroll bar.
    pictureLanch = new QWidget(this);
    pictureLanch->setObjectName(QStringLiteral("pictureLanch"));
    pictureLanch->setGeometry(ToPixels(MainLayout::pictureLanch));
    comboLanchPage = new QComboBox(pictureLanch);
    comboLanchPage->setObjectName(QStringLiteral("comboLanchPage"));
    comboLanchPage->setGeometry(ToPixels(MainLayout::comboLanchPage));
    connect(comboLanchPage, &QComboBox::currentIndexChanged, this,
            [this](int) { comboLanchPage_Click(); });
    VScroll1 = new QScrollBar(Qt::Vertical, pictureLanch);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(ToPixels(MainLayout::VScroll1));
    VScroll1->setRange(1, 20);
    VScroll1->setValue(1);
    VScroll1->setPageStep(1);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int) { VScroll1_Change(); });
    pictureAppIcon_[0] = NewIconBox(pictureLanch, 0, false);
    pictureAppIcon_[0]->setGeometry(ToPixels(MainLayout::pictureAppIcon0));
    cmdLanch_[0] = NewLanchButton(0);
    cmdLanch_[0]->setGeometry(ToPixels(MainLayout::cmdLanch0));
    VScroll1->raise();

    // The compact style: icon grid, page label, scroll bar and title label.
    pictureLanchL = new QWidget(this);
    pictureLanchL->setObjectName(QStringLiteral("pictureLanchL"));
    pictureLanchL->setGeometry(ToPixels(MainLayout::pictureLanchL));
    auto* backgroundRelay = new MouseRelay(pictureLanchL);
    connect(backgroundRelay, &MouseRelay::moved, this,
            [this](Qt::MouseButtons, QPoint) { ResetToolButtonBorder(); });
    pictureAppIconL_[0] = NewIconBox(pictureLanchL, 0, true);
    pictureAppIconL_[0]->setGeometry(ToPixels(MainLayout::pictureAppIconL0));
    labelPage = new QLabel(QStringLiteral("1"), pictureLanchL);
    labelPage->setObjectName(QStringLiteral("labelPage"));
    labelPage->setGeometry(ToPixels(MainLayout::labelPage));
    labelPage->setAlignment(Qt::AlignCenter);
    labelPage->setToolTip(QStringLiteral("左：次頁 右：前頁"));
    auto* pageRelay = new MouseRelay(labelPage);
    connect(pageRelay, &MouseRelay::moved, this,
            [this](Qt::MouseButtons, QPoint) { ResetHighlight(); });
    connect(pageRelay, &MouseRelay::released, this,
            [this](Qt::MouseButton button, QPoint p) { labelPage_MouseUp(button, p); });
    VScroll2 = new QScrollBar(Qt::Vertical, pictureLanchL);
    VScroll2->setObjectName(QStringLiteral("VScroll2"));
    VScroll2->setGeometry(ToPixels(MainLayout::VScroll2));
    VScroll2->setRange(1, 20);
    VScroll2->setValue(1);
    VScroll2->setPageStep(1);
    connect(VScroll2, &QScrollBar::valueChanged, this, [this](int) { VScroll2_Change(); });
    labelAppName = new QLabel(pictureLanchL);
    labelAppName->setObjectName(QStringLiteral("labelAppName"));
    labelAppName->setTextFormat(Qt::PlainText);
    labelAppName->setGeometry(ToPixels(MainLayout::labelAppName));
    new MouseRelay(labelAppName);

    CreateMenus();
    CreateDropTargets();
    ConnectToolButtons();
    SetUpKeyboard();
}

void frmMain::CreateToolButtons() {
    struct Tool {
        PictureBox** control;
        const char* name;
        const char* picture;
        int left;
        int size;
        int pictureSize;
        const char* tip;
        int border;
    };
    const qreal ratio = devicePixelRatioF();
    // Left and size are in twips, the picture size is in pixels. The first column points at the
    // member pointers, so the loop below fills them in. cmdDelay and cmdLancher share the place at
    // 2040, which works because one of them is hidden at a time.
    const Tool tools[] = {
        {&cmdExplorer, "cmdExplorer", "explorer", 240, 360, 20,
         "エクスプローラ、右クリックでドライブ選択", 1},
        {&cmdAppReSet, "cmdAppReSet", "appreset", 600, 360, 20,
         "アプリケーションの登録、、修正、並び替え", 1},
        {&cmdSetUP, "cmdSetUP", "setup", 960, 360, 20, "環境設定", 1},
        {&cmdInput, "cmdInput", "input", 1320, 360, 24, "コマンド入力 WInodow", 0},
        {&cmdHelp, "cmdHelp", "help", 1680, 360, 20, "コマンド一覧", 1},
        {&cmdDelay, "cmdDelay", "delay", 2040, 360, 20, "待機モード", 1},
        {&cmdLancher, "cmdLancher", "lancher", 2040, 360, 20, "ランチャーモード", 1},
        {&cmdHide, "cmdHide", "hide", 2400, 435, 20, "隠す", 1},
    };
    for (const Tool& t : tools) {
        auto* box = new PictureBox(this);
        box->setObjectName(QString::fromLatin1(t.name));
        box->setGeometry(ToPixels({t.left, 0, t.size, t.size}));
        box->setPicture(toolPictures_.Load(QString::fromLatin1(t.picture), t.pictureSize, ratio));
        box->setToolTip(QString::fromUtf8(t.tip));
        box->setBorderStyle(t.border);
        new MouseRelay(box);
        *t.control = box;
    }
    // Both pictures are kept so that RenewalFormSetting can swap them on cmdHide without loading
    // again.
    imageHide = cmdHide->picture();
    imageNoHide = toolPictures_.Load(QStringLiteral("nohide"), 20, ratio);
    // Leaves cmdLancher alone at the shared place until SetModeButton first chooses between the
    // two.
    cmdDelay->hide();
}

// The signal goes out before the test for an empty menu, so a directly connected slot can still
// fill the menu. popup() returns at once and does not wait for a choice.
void frmMain::PopupMenu(QMenu* menu) {
    Q_EMIT menuOpened(menu);
    if (!menu->isEmpty()) {
        menu->popup(QCursor::pos());
    }
}

// ---------------------------------------------------------------------------
// Geometry in twips

int frmMain::ScreenWidth() const {
    return scale_.toTwipsX(WindowMessageSource::FormsScreenSize().width());
}
int frmMain::ScreenHeight() const {
    return scale_.toTwipsY(WindowMessageSource::FormsScreenSize().height());
}

// The object may exist without being attached, as between Form_Initialize and InstallHook, and it
// is null once ClosingSteps has dropped it; both cases count as not hooked.
bool frmMain::hooked() const {
    return oHookMessage && oHookMessage->hookedWindow() != 0;
}

// ---------------------------------------------------------------------------
// Start-up

void frmMain::BuildDriveMenu() {
    driveMenuItems_ = BuildDriveMenuItems(platform_.drives.volumes());
    // Item 0 belongs to the design and stays; the others are made anew.
    while (popupDriveName.size() > 1) {
        // Deleting an action also takes it out of its menu, so popupDriveName and the menu stay in
        // step.
        delete popupDriveName.back();
        popupDriveName.pop_back();
    }
    // popupDriveName[k] and driveMenuItems_[k] describe the same drive. Three drives reuse item 0
    // and add two actions; with no drives the loop does not run and item 0 keeps its former text.
    for (std::size_t k = 0; k < driveMenuItems_.size(); ++k) {
        if (k > 0) {
            popupDriveName.push_back(popupDrive->addAction(QString()));
        }
        popupDriveName[k]->setText(LiteralCaption(driveMenuItems_[k].caption));
        popupDriveName[k]->setData(driveMenuItems_[k].mountPath);
    }
}

// Measures the controls as they stand now, through entry 0 of the arrays, which neither style
// builder deletes, so the result is available in both styles. The frame sizes must have been
// measured before.
LauncherControlSizes frmMain::ControlSizes() const {
    LauncherControlSizes c;
    c.FrameWidth = FrameWidth_;
    c.FrameHeight = FrameHeight_;
    c.cmdLanchWidth = scale_.toTwipsX(cmdLanch_[0]->width());
    c.cmdLanchHeight = scale_.toTwipsY(cmdLanch_[0]->height());
    c.pictureAppIconWidth = scale_.toTwipsX(pictureAppIcon_[0]->width());
    c.VScroll1Width = scale_.toTwipsX(VScroll1->width());
    c.cmdExplorerHeight = scale_.toTwipsY(cmdExplorer->height());
    c.comboLanchPageHeight = scale_.toTwipsY(comboLanchPage->height());
    c.pictureLanchLHeight = scale_.toTwipsY(pictureLanchL->height());
    c.pixelWidth = scale_.twipsPerPixelX();
    c.pixelHeight = scale_.twipsPerPixelY();
    return c;
}

// Both types get the same width, so a type switch changes the height alone. The launcher's height
// depends on LanchMode, its width does not.
void frmMain::ComputeSizes() {
    const LauncherControlSizes c = ControlSizes();
    sizes_.LauncherWidth = LauncherWidthOf(c);
    sizes_.LauncherHeight = LauncherHeightOf(c, records_.view.LanchMode);
    sizes_.StandbyWidth = sizes_.LauncherWidth;
    sizes_.StandbyHeight = StandbyHeightOf(c);
}

bool frmMain::Form_Load() {
    // Another copy running ends this one at once: it runs the closing and
    // unload steps and ends, shows no window and keeps nothing running,
    // also when a step fails (a store it cannot write), which the copy that
    // runs will meet and report itself.
    if (host_.PrevInstance()) {
        ClosingSteps();
        FinishUnload();
        return false;
    }
    // The data version; a first start registers the two documents. The
    // marker and the documents go to the file in one replacement: a start
    // cut off on its way leaves either neither (the next start is a first
    // start again) or both.
    const QString version = store_.ReadSetting(kVersionSection, kVersionKey, QString());
    if (version.isEmpty()) {
        const QString folder = platform_.folders.programFolder();
        SettingsStore::Batch batch(store_);
        store_.WriteSetting(kVersionSection, kVersionKey, kDataVersion);
        for (const FirstStartCommand& first :
             {FirstStartTextCommand(folder), FirstStartDocCommand(folder)}) {
            WriteUserCommand(store_, first.slot, first.command);
        }
    } else if (version != kDataVersion) {
        store_.WriteSetting(kVersionSection, kVersionKey, kDataVersion);
    }
    // From here on each step runs on its own. The drive menu.
    BuildDriveMenu();
    // The window handle and the taskbar.
    hWndMain_ = WindowProcedures::WindowHandle(this);
    hWndTaskBar_ = FindTaskBar(platform_.desktop, hWndTaskBar_);
    // The topmost settings.
    SetFormsTopMost();
    // The frame: what the window has beyond its client area.
    FrameWidth_ = scale_.toTwipsX(frameGeometry().width() - geometry().width());
    FrameHeight_ = scale_.toTwipsY(frameGeometry().height() - geometry().height());
    // The sizes of both types.
    ComputeSizes();
    // The standby type first.
    WindowMode_ = kWindowModeNone;
    ChangeWindowType(kWindowModeStandby, true);
    // The start position: a corner of the primary monitor, or where it was
    // (on a monitor no longer there, the placement pulls it onto the
    // nearest).
    const std::vector<Monitor> monitors = platform_.monitors.monitors();
    const std::optional<std::size_t> primary = PrimaryMonitor(monitors);
    const ScreenArea startArea = monitors.size() > 1 && primary
                                     ? MonitorArea(monitors[*primary], scale_)
                                     : ScreenArea{{}, {ScreenWidth(), ScreenHeight()}, {}};
    if (const auto start = StartPosition(records_.start.StartPos, startArea.size,
                                         ToArea(startArea, frame_.StoredPosition(store_)))) {
        const TwipsPoint at = FromArea(startArea, *start);
        MoveTwips(at.left, at.top);
    }
    // The start type.
    ChangeWindowType(records_.start.StartMode, false);
    if (records_.start.StartMode == kWindowModeStandby) {
        SetModeButton(0);
        PlaceMainWindow();
    }
    // The settings.
    RenewalFormSetting();
    // Shown, unless it starts hidden and something can bring it back.
    if (records_.start.StartHide == 1 &&
        (records_.view.MouseView == 1 || records_.hotKey.USE_HOTKEY_VIEWMODE == 1)) {
        hide();
    } else {
        show();
    }
    // The first page.
    SelectPage(1);
    // The command input window, when it opens at start.
    if (records_.start.ShowCommandInput == 1) {
        host_.CommandInput().Show();
    }
    // The corner watcher.
    StartWatcher();
    // The monitors and panels, followed from here on.
    WatchMonitors();
    // The hook, last.
    InstallHook();
    loaded_ = true;
    return true;
}

void frmMain::NewHookObject() {
    oHookMessage = std::make_unique<CHookMessage>();
    // The signal is connected before Hook is called, so no message from the hooked window is
    // missed. Destroying the hook object ends the connection by itself.
    connect(oHookMessage.get(), &CHookMessage::WindowProc, this, &frmMain::oHookMessage_WindowProc);
}

void frmMain::InstallHook() {
    // Closing drops the hook object; a window that keeps running gets a new one.
    if (!oHookMessage) {
        NewHookObject();
    }
    oHookMessage->Hook(this);
}

// ---------------------------------------------------------------------------
// Closing and unloading

bool frmMain::Form_QueryUnload() {
    // The result is turned round: ClosingSteps reports success with true, while this method
    // returns true to cancel the unload.
    if (ClosingSteps()) {
        return false;
    }
    // The failure path. A window that keeps running must be reachable
    // and quittable again: the hook, the timer and the window come back
    // before the message.
    if (loaded_) {
        RestoreRunningState();
    }
    messages_.messageBox(kClosingError, MessageIcon::Exclamation, kApplicationTitle);
    return true;
}

bool frmMain::ClosingSteps() {
    // Every other window unloads, the corner watcher stops and pending
    // messages run.
    host_.UnloadOtherForms();
    StopWatcher();
    for (int i = 0; i < 3; ++i) {
        host_.DoEvents();
    }
    // Unhook, save the position and unload the command input window,
    // stopping at the first failure.
    bool failed = false;
    if (oHookMessage) {
        oHookMessage->UnHook();
        oHookMessage.reset();
    }
    if (!frame_.SavePosition(store_, ClosingPosition())) {
        failed = true;
    } else if (!host_.CommandInput().Unload()) {
        failed = true;
    }
    return !failed;
}

TwipsPoint frmMain::ClosingPosition() const {
    // The window system's own answer where it has one: a move the window
    // manager made just now may not have reached Qt's view of the window.
    if (isVisible()) {
        if (const auto rect = platform_.desktop.windowRect(static_cast<WindowHandle>(hWndMain_))) {
            return {scale_.toTwipsX(rect->left), scale_.toTwipsY(rect->top)};
        }
    }
    // Used for a hidden window and whenever the window system has no rectangle to give; both ways
    // the result is in twips.
    return {Left(), Top()};
}

void frmMain::RestoreRunningState() {
    InstallHook();
    StartWatcher();
    show();
}

// Reached through FinishUnload after the closing steps have succeeded, so a cancelled close does
// not save the settings records.
void frmMain::Form_Unload() {
    SaveSettings(store_, records_);
}

// Returns true when the window is unloaded, also on a repeated call, and false when the closing
// was cancelled or is still in progress further up the call stack. closing_ covers just the query,
// the part that runs events.
bool frmMain::Unload() {
    if (unloaded_) {
        return true;
    }
    if (closing_) {
        return false;
    }
    closing_ = true;
    const bool cancelled = Form_QueryUnload();
    closing_ = false;
    if (cancelled) {
        return false;
    }
    FinishUnload();
    return true;
}

// unloaded_ is set before hide() and the signal, so a slot that closes the window again finds the
// work done and the steps do not run twice.
void frmMain::FinishUnload() {
    Form_Unload();
    unloaded_ = true;
    hide();
    Q_EMIT unloaded();
}

// The event is refused in every case, because accepting it would let Qt hide the window even when
// the closing steps fail. On success FinishUnload does the hiding.
void frmMain::closeEvent(QCloseEvent* event) {
    // Closing the window by any way runs the closing and unload steps.
    event->ignore();
    if (!unloaded_) {
        Unload();
    }
}

void frmMain::menuEnd_Click() {
    // Leaves the topmost band first, so that a topmost main window does not cover the question.
    WindowPos::SetWindowPos(this, WindowPos::HWND_NOTOPMOST, 0, 0, 0, 0,
                            WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE);
    if (messages_.askYesNo(kQuitQuestion, MessageIcon::Information, kApplicationTitle)) {
        Unload();
    }
}

// ---------------------------------------------------------------------------
// Window types

MainPlacement frmMain::CurrentPlacement() const {
    // The values are all plain ints matched by position, so their order must follow the fields of
    // MainPlacement; two swapped ones would still compile.
    return MainPlacement{Left(), Top(), ScreenWidth(), ScreenHeight(), Width(), Height()};
}

// Shows the button that leads to the other type: cmdLancher in standby, cmdDelay in the launcher.
// A mode other than 0 and 1 leaves both as they are.
void frmMain::SetModeButton(int mode) {
    if (mode == 0) {
        cmdLancher->show();
        cmdDelay->hide();
    } else if (mode == 1) {
        cmdLancher->hide();
        cmdDelay->show();
    }
}

void frmMain::ChangeWindowType(std::int16_t ChangeMode, bool NoViewStyle) {
    (void)NoViewStyle;  // has no effect on the switch
    MainPlacement placement = CurrentPlacement();
    const TypeSwitchKind kind =
        BeginTypeSwitch(ChangeMode, WindowMode_, placement, memory_, sizes_);
    switch (kind) {
        case TypeSwitchKind::Unchanged:
            return;
        case TypeSwitchKind::ToStandby:
            pictureLanch->hide();
            pictureLanch->setEnabled(false);
            pictureLanchL->hide();
            pictureLanchL->setEnabled(false);
            cmdLancher->setToolTip(QStringLiteral("ランチャー"));
            SetModeButton(0);
            break;
        case TypeSwitchKind::ToLauncher: {
            const bool large = records_.view.LanchMode == 0;
            pictureLanch->setVisible(large);
            pictureLanch->setEnabled(large);
            pictureLanchL->setVisible(!large);
            pictureLanchL->setEnabled(!large);
            SetModeButton(1);
            break;
        }
        case TypeSwitchKind::PlaceOnly:
            break;
    }
    PlaceSteps(placement);
    AnnounceWindowState();
}

// Applies the corrections and the topmost setting again without changing type or size.
void frmMain::PlaceMainWindow() {
    PlaceSteps(CurrentPlacement());
}

void frmMain::PlaceSteps(MainPlacement placement) {
    // On the screen, off the taskbar and, with DoNotMove, in a corner: on
    // several monitors, on the one it stands on and clear of its panel.
    const TwipsRect rect{placement.left, placement.top, placement.left + placement.width,
                         placement.top + placement.height};
    if (const auto area = MonitorAreaOf(platform_.monitors.monitors(), rect)) {
        const TwipsPoint local = ToArea(*area, TwipsPoint{placement.left, placement.top});
        placement.left = local.left;
        placement.top = local.top;
        placement.screenWidth = area->size.width;
        placement.screenHeight = area->size.height;
        CorrectMainPlacement(placement, records_.view.DoNotMove == 1, area->taskBar);
        const TwipsPoint placed = FromArea(*area, TwipsPoint{placement.left, placement.top});
        placement.left = placed.left;
        placement.top = placed.top;
    } else {
        CorrectMainPlacement(placement, records_.view.DoNotMove == 1, TaskBarRect());
    }
    // The new place, size and topmost state.
    placedSize_ = QSize(scale_.toPixelsX(placement.width), scale_.toPixelsY(placement.height));
    WindowPos::SetWindowPos(
        this, records_.view.MainTopMost == 1 ? WindowPos::HWND_TOPMOST : WindowPos::HWND_NOTOPMOST,
        scale_.toPixelsX(placement.left), scale_.toPixelsY(placement.top),
        scale_.toPixelsX(placement.width), scale_.toPixelsY(placement.height), 0);
    lastPlaced_ = WindowRect();
    // The focus, when the window can take it.
    if (isVisible() && isEnabled()) {
        setFocus();
    }
    // The launcher type remembers where it stands.
    if (WindowMode_ != kWindowModeStandby) {
        memory_.TypeSwitchLeft = Left();
        memory_.TypeSwitchTop = Top();
    }
    // No highlight left over.
    ResetHighlight();
}

void frmMain::SetFormsTopMost() {
    const unsigned flags =
        WindowPos::SWP_NOSIZE | WindowPos::SWP_NOMOVE | WindowPos::SWP_NOACTIVATE;
    // A border of 1 on cmdInput is the sign that the command input window takes part; with any
    // other border it is not touched.
    if (cmdInput->BorderStyle() == 1) {
        host_.CommandInput().BringToFront(records_.view.CommandTopMost == 1);
    }
    // With MainTopMost off this asks for HWND_TOP, the front among its peers, whereas PlaceSteps
    // uses HWND_NOTOPMOST to leave the topmost band.
    WindowPos::SetWindowPos(
        this, records_.view.MainTopMost == 1 ? WindowPos::HWND_TOPMOST : WindowPos::HWND_TOP, 0, 0,
        0, 0, flags);
}

// Goes topmost whatever MainTopMost says; the next PlaceSteps applies the setting again.
void frmMain::MakeTopMost() {
    WindowPos::SetWindowPos(this, WindowPos::HWND_TOPMOST, 0, 0, 0, 0,
                            WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE);
}

void frmMain::SetCommandInputBorder(int borderStyle) {
    cmdInput->setBorderStyle(borderStyle);
}

// ---------------------------------------------------------------------------
// Around modal dialogs

void frmMain::StopCornerWatcher() {
    if (watcherStops_++ == 0) {
        StopWatcher();
    }
}

void frmMain::RestartCornerWatcher() {
    // Once closing has begun the watcher is the closing steps' business.
    if (--watcherStops_ == 0 && loaded_ && !closing_ && !unloaded_) {
        StartWatcher();
    }
}

void frmMain::BeginModal(bool stopCornerWatcher) {
    if (stopCornerWatcher) {
        StopCornerWatcher();
    }
    if (modalDepth_++ == 0) {
        WindowPos::SetWindowPos(this, WindowPos::HWND_NOTOPMOST, 0, 0, 0, 0,
                                WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE);
    }
}

void frmMain::EndModal(bool stoppedCornerWatcher) {
    // Once closing has begun the window order and the watcher are the
    // closing steps' business.
    const bool running = loaded_ && !closing_ && !unloaded_;
    if (--modalDepth_ == 0 && running) {
        SetFormsTopMost();
    }
    if (stoppedCornerWatcher) {
        RestartCornerWatcher();
    }
}

// ---------------------------------------------------------------------------
// Highlight resets

void frmMain::ResetToolButtonBorder() {
    // cmdInput is left out on purpose: its border is state that SetFormsTopMost reads, not a
    // highlight, and resetting it here would make that window seem open.
    for (PictureBox* tool :
         {cmdExplorer, cmdAppReSet, cmdSetUP, cmdDelay, cmdLancher, cmdHide, cmdHelp}) {
        tool->setBorderStyle(1);
    }
}

std::array<PictureBox*, 10>& frmMain::CurrentIcons() {
    // Follows the setting, not what has been built: just after LanchMode changes, entries 1 to 9
    // of the chosen array can still be null.
    return records_.view.LanchMode == 0 ? pictureAppIcon_ : pictureAppIconL_;
}

void frmMain::ResetIconBorder() {
    for (PictureBox* icon : CurrentIcons()) {
        // Entries 1 to 9 are null until the builder of this style has run, and again after the
        // other builder has deleted them.
        if (icon) {
            icon->setBorderStyle(1);
        }
    }
}

void frmMain::ResetHighlight() {
    ResetToolButtonBorder();
    // The icons are out of sight in the standby type, so their borders are left alone there.
    if (WindowMode_ == kWindowModeLauncher) {
        ResetIconBorder();
    }
}

// ---------------------------------------------------------------------------
// Applying the settings

void frmMain::RenewalFormSetting() {
    // The resource display.
    if (records_.resourceWarn.WatchFreeMemory != 0) {
        timeMouseCapture_Timer();
        LabelDrag_[0]->setToolTip(QStringLiteral("システムメモリーの残り(%)"));
        LabelDrag_[1]->setToolTip(QStringLiteral("残り使用可能メモリー(Mb)"));
    } else {
        for (QLabel* label : LabelDrag_) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window,
                             QApplication::palette().color(QPalette::Active, QPalette::Highlight));
            label->setPalette(palette);
            label->setText(QString());
            label->setToolTip(QStringLiteral("右クリックでメニューを表示します"));
        }
    }
    // The hide button's picture; its tool tip stays as designed.
    cmdHideShowsHide_ = records_.view.MouseView != 0 || records_.hotKey.USE_HOTKEY_VIEWMODE != 0;
    cmdHide->setPicture(cmdHideShowsHide_ ? imageHide : imageNoHide);
    // The page list, filled once.
    if (comboLanchPage->count() < 20) {
        const QSignalBlocker quiet(comboLanchPage);
        comboLanchPage->clear();
        for (int p = 1; p <= 20; ++p) {
            comboLanchPage->addItem(PageLabel(store_, p));
        }
        comboLanchPage->setCurrentIndex(-1);
    }
    // The launcher style.
    if (records_.view.LanchMode == 0) {
        BuildLargeStyle();
    } else {
        BuildCompactStyle();
    }
    // No highlight left over; the hot keys as set.
    ResetHighlight();
    RenewalHotKeySetting();
    // Hiding is allowed only while something can bring the window back.
    if (records_.hotKey.USE_HOTKEY_VIEWMODE != 0 || records_.view.MouseView != 0) {
        menuHide->setEnabled(true);
    } else {
        menuHide->setEnabled(false);
        records_.run.HideAfterRun = 0;
    }
    AnnounceWindowState();
    // The timer's ticks as the settings now need them.
    PlanNextTick();
}

std::int16_t frmMain::RenewalHotKeySetting() {
    return tovix::RenewalHotKeySetting(
        platform_.hotKeys, records_.hotKey, [this](const QString& text) {
            messages_.messageBox(text, MessageIcon::Exclamation, kApplicationTitle);
        });
}

void frmMain::BuildLargeStyle() {
    const LauncherControlSizes c = ControlSizes();
    // Updates the sizes alone; the window does not grow or shrink here but when a later switch to
    // the launcher uses them.
    sizes_.LauncherHeight = LauncherHeightOf(c, 0);
    sizes_.LauncherWidth = LauncherWidthOf(c);
    for (int i = 1; i < 10; ++i) {
        delete pictureAppIconL_[static_cast<std::size_t>(i)];
        // The null marks the entry as missing, so BuildCompactStyle creates it again and
        // ResetIconBorder passes over it.
        pictureAppIconL_[static_cast<std::size_t>(i)] = nullptr;
    }
    const int step = scale_.toPixelsY(MainLayout::LargeRowStep);
    for (std::size_t i = 1; i < 10; ++i) {
        PictureBox*& icon = pictureAppIcon_[i];
        // Entries that already exist are kept and just placed again, so the method can run each
        // time the settings are applied.
        if (!icon) {
            icon = NewIconBox(pictureLanch, static_cast<int>(i), false);
            icon->resize(pictureAppIcon_[0]->size());
        }
        // Each row hangs on the one above, so icon 3 ends up three steps below icon 0. The step
        // was rounded to pixels once, which keeps the rows evenly spaced.
        icon->move(pictureAppIcon_[i - 1]->x(), pictureAppIcon_[i - 1]->y() + step);
        icon->show();
        QPushButton*& button = cmdLanch_[i];
        if (!button) {
            button = NewLanchButton(static_cast<int>(i));
            button->resize(cmdLanch_[0]->size());
        }
        button->move(cmdLanch_[i - 1]->x(), cmdLanch_[i - 1]->y() + step);
        button->show();
        // Neighbouring buttons share a pixel line, as LauncherHeightOf assumes, so the later one
        // is put on top to keep the overlap uniform.
        button->raise();
    }
    // Must come after the loop, since each raised button would otherwise lie above the scroll bar.
    VScroll1->raise();
}

void frmMain::BuildCompactStyle() {
    const LauncherControlSizes c = ControlSizes();
    sizes_.LauncherHeight = LauncherHeightOf(c, 1);
    sizes_.LauncherWidth = LauncherWidthOf(c);
    // Frees rows 1 to 9 of the large style. Row 0 stays because ControlSizes measures it and
    // BuildLargeStyle starts from it.
    for (std::size_t i = 1; i < 10; ++i) {
        delete cmdLanch_[i];
        cmdLanch_[i] = nullptr;
        delete pictureAppIcon_[i];
        pictureAppIcon_[i] = nullptr;
    }
    const int column = scale_.toPixelsX(MainLayout::CompactColumnStep);
    const int row = scale_.toPixelsY(MainLayout::CompactRowStep);
    for (std::size_t i = 1; i < 10; ++i) {
        PictureBox*& icon = pictureAppIconL_[i];
        if (!icon) {
            icon = NewIconBox(pictureLanchL, static_cast<int>(i), true);
            icon->resize(pictureAppIconL_[0]->size());
        }
        // Two rows of five: icons 1 to 4 continue the top row, one column step after their
        // neighbour, and 5 to 9 take the x of the icon above. Icon 7 stands under icon 2.
        if (i <= 4) {
            icon->move(pictureAppIconL_[i - 1]->x() + column, 0);
        } else {
            icon->move(pictureAppIconL_[i - 5]->x(), row);
        }
        icon->show();
    }
}

}  // namespace tovix
