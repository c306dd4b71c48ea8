#pragma once

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "forms/DriveMenu.h"
#include "forms/FormFrame.h"
#include "forms/MainWindowPort.h"
#include "forms/TaskBarAvoidance.h"
#include "forms/Twips.h"
#include "mainwindow/CornerZones.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MonitorFollower.h"
#include "mainwindow/TickTimer.h"
#include "mainwindow/TypeSwitch.h"
#include "mainwindow/WindowSizes.h"
#include "mainwindow/icons/ApplicationIcons.h"
#include "mainwindow/icons/ToolPictures.h"
#include "platform/Geometry.h"
#include "platform/Monitors.h"
#include "platform/PointerZones.h"

class QAction;
class QComboBox;
class QKeyEvent;
class QWheelEvent;
class QIcon;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;

namespace tovix {

class CHookMessage;
class CommandRunner;
class MainWindowHost;
class MessageBoxes;
class PictureBox;
class SettingsStore;
struct Platform;
struct RegistrationRequest;
struct SettingsRecords;
struct LauncherKeyAction;

// The main launcher window: a small borderless window with a tool bar
// (standby type) that grows into the launcher (launcher type), in the large
// style (page list and ten named buttons) or the compact style (ten icons
// in two rows and a page label).
//
// Lifecycle: constructing it is the creation step (the hook object, the
// settings records); Form_Load runs the start sequence; Unload runs the
// closing and unload steps and, when they go ahead, emits unloaded(), after
// which the window must not be used again.
class frmMain : public QWidget, public MainWindowPort {
    Q_OBJECT
  public:
    frmMain(SettingsStore& store, SettingsRecords& records, Platform& platform,
            CommandRunner& runner, MainWindowHost& host, MessageBoxes& messages);
    ~frmMain() override;

    // Start-up and shut-down.
    // False when the program is to end at once (another copy runs).
    bool Form_Load();
    // The closing steps; true when the unload is cancelled.
    bool Form_QueryUnload();
    void Form_Unload();
    // Closing and, unless cancelled, unloading. True once unloaded.
    bool Unload();
    bool isUnloaded() const { return unloaded_; }
    void menuEnd_Click();

    // Ending with the session (frmMainSessionEnd.cpp).
    // Closing and unloading when the program ends whatever happens (the
    // session has insisted, or the store cannot be saved to at all): the
    // closing steps run as for any closing, but a failing step shows no
    // message and cancels nothing; the window always unloads. Whether the
    // store took the position and the records is the store's to say
    // (SettingsStore::unsavedSections). Nothing happens once unloaded; it
    // may run while another closing waits in its message.
    void UnloadAtSessionEnd();

    // What the other forms see of the window.
    TwipsScale Scale() const override { return scale_; }
    TwipsSize ScreenSize() const override { return {ScreenWidth(), ScreenHeight()}; }
    TwipsRect WindowRect() const override;
    bool TaskBarKnown() const override { return hWndTaskBar_ != 0; }
    std::optional<TwipsRect> TaskBarRect() override;
    bool SeveralMonitors() const override;
    ScreenArea ScreenAreaOf(const TwipsRect& rect) override;
    ScreenArea MainScreenArea() override;
    std::int16_t WindowMode() const override { return WindowMode_; }
    void ChangeWindowType(std::int16_t ChangeMode, bool NoViewStyle) override;
    void RenewalFormSetting() override;
    std::int16_t RenewalLanchBotton() override;
    void SetFormsTopMost() override;
    void MakeTopMost() override;
    void SetCommandInputBorder(int borderStyle) override;
    void FileDrop(const QMimeData& data) override;
    void BeginModal(bool stopCornerWatcher) override;
    void EndModal(bool stoppedCornerWatcher) override;

    // Window types and layout.
    void PlaceMainWindow();
    std::int16_t RenewalHotKeySetting();

    // Launcher pages and icons.
    void SelectPage(int p);
    std::int16_t RePaintIcon();

    // Placement.
    void Form_Moved();
    void ChengeDisplaySetting(std::int16_t width, std::int16_t height);
    void AvoidTaskBar(TwipsPoint& position, TwipsSize size);
    void PlaceBesideMainWindow(TwipsPoint& position, TwipsSize size);

    // The handler of the hook's WindowProc event.
    void oHookMessage_WindowProc(qint32 hWnd, qint32 uMsg, qint32 wParam, qint32 lParam);

    // The corner watcher's tick: on the 300 ms grid from the end of the
    // load to the start of closing, those ticks that something needs
    // (PlanNextTick), and once from RenewalFormSetting.
    void timeMouseCapture_Timer();

    // Position and size in twips (its FormFrame's), and the screen as the
    // forms read it.
    int Left() const { return frame_.Left(); }
    int Top() const { return frame_.Top(); }
    int Width() const { return frame_.Width(); }
    int Height() const { return frame_.Height(); }
    int ScreenWidth() const;
    int ScreenHeight() const;

    // Hot keys and requests from outside the program.
    // Hot key id, pressed at X server time timestamp, or asked for by
    // another invocation of the program (with the server's time of the
    // request): its message goes through the window's procedure, so it acts
    // only while the window is hooked and not during a display change.
    void SendHotKey(int id, std::uint32_t timestamp);
    // Whether requests from outside are taken: from the end of the load
    // until the closing begins (and again after a closing that failed).
    bool TakesRequests() const { return loaded_ && !closing_ && !unloaded_; }

    // State, for the hot keys and the tests. The controls carry their
    // names as object names (findChild).
    std::int16_t LanchPage() const { return LanchPage_; }
    std::int16_t PopupIndex() const { return PopupIndex_; }
    WindowHandle hWndTaskBar() const { return hWndTaskBar_; }
    const WindowSizes& sizes() const { return sizes_; }
    int FrameWidth() const { return FrameWidth_; }
    int FrameHeight() const { return FrameHeight_; }
    // The drive menu's items with the folders they open.
    const std::vector<DriveMenuItem>& driveMenuItems() const { return driveMenuItems_; }
    bool cmdHideShowsHidePicture() const { return cmdHideShowsHide_; }
    bool timerEnabled() const { return timeMouseCapture.isActive(); }
    // The timer is armed for a tick, and how many ticks of the grid ahead.
    bool timerArmed() const { return timeMouseCapture.isArmed(); }
    std::optional<int> timerPlannedAhead() const { return timeMouseCapture.plannedAhead(); }
    // Runs the armed tick at once, as the timer would when it fires.
    void fireArmedTick() { timeMouseCapture.fireNow(); }
    bool hooked() const;
    // How many refreshes of the launcher have run (each page change is one),
    // and whether the corner watcher ran during the last one.
    int refreshCount() const { return refreshCount_; }
    bool watcherRanAtRefresh() const { return watcherRanAtRefresh_; }

  Q_SIGNALS:
    // The window has unloaded; the program ends.
    void unloaded();
    // A pop-up menu was opened at the mouse.
    void menuOpened(QMenu* menu);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Load steps.
    void Form_Initialize();
    void BuildDriveMenu();
    void ComputeSizes();
    LauncherControlSizes ControlSizes() const;

    // Layout.
    void CreateDesignControls();
    void CreateToolButtons();
    void CreateMenus();
    void SetModeButton(int mode);
    void ResetToolButtonBorder();
    void ResetIconBorder();
    void ResetHighlight();
    void BuildLargeStyle();
    void BuildCompactStyle();
    PictureBox* NewIconBox(QWidget* parent, int index, bool compact);
    QPushButton* NewLanchButton(int index);
    void PlaceSteps(MainPlacement placement);
    MainPlacement CurrentPlacement() const;
    void MoveTwips(int left, int top) { frame_.MoveTo({left, top}); }
    QRect ToPixels(const TwipsBox& box) const;
    void PopupMenu(QMenu* menu);

    // Launcher handlers.
    void cmdLanch_Click(int i);
    void cmdLanch_GotFocus(int i);
    void cmdLanch_MouseDown(int i, Qt::MouseButton button);
    void pictureAppIcon_MouseDown(int i, Qt::MouseButton button, bool compact);
    void pictureAppIcon_MouseMove(int i, Qt::MouseButtons buttons, bool compact);
    void pictureAppIcon_MouseUp(int i, Qt::MouseButton button, QPoint position, bool compact);
    void comboLanchPage_Click();
    void VScroll1_Change();
    void VScroll2_Change();
    void labelPage_MouseUp(Qt::MouseButton button, QPoint position);
    QString SlotTitle(int slot);
    QString SlotRunTarget(int slot);
    std::array<PictureBox*, 10>& CurrentIcons();

    // Icons.
    std::int16_t GetIconHandle(const QString& runTarget, QIcon& icon);

    // ---- Menus and drops (frmMainMenus.cpp, frmMainDrops.cpp) ----
    // The launcher menu's items, on the slot of PopupIndex.
    void menuRunApprication_Click(int k);
    void menuAdjustment_Click();
    void menuDelete_Click();
    // The mode menu's items.
    void menuLanch_Click();
    void menuDelay_Click();
    void menuExplorer_Click();
    void menuHide_Click();
    void menuExitWin_Click();
    // The drive menu's item i: the folder it opens.
    void popupDriveName_Click(int i);
    // Opens the registration dialog for a slot (the window out of the
    // topmost band meanwhile), then shows the page again.
    void OpenRegistration(const RegistrationRequest& request);
    // After a run from the launcher: the standby type, then hidden, as set.
    void AfterRun();
    // The drops of the launcher positions and of the background.
    void CreateDropTargets();
    void WatchLauncherDrops(QWidget* control, int index, bool compact, bool isButton);
    bool TakesDrops() const;
    void cmdLanch_OLEDragDrop(int i, const QString& file);
    void pictureAppIcon_OLEDragDrop(int i, const QString& file, bool compact);
    void RunSlotWithFile(int n, const QString& file, bool compact);
    void FileDropPath(const QString& file);
    // A file whose name cannot be carried was dropped: the message, once
    // the drop is over.
    void RefuseUnusableDrop(const QString& shown);
    // ---- end of menus and drops ----

    // Closing.
    // The closing steps up to the failure path; false when one failed.
    bool ClosingSteps();
    // The unload after closing: the records saved, unloaded() emitted.
    void FinishUnload();
    void RestoreRunningState();
    TwipsPoint ClosingPosition() const;
    void NewHookObject();
    void InstallHook();

    SettingsStore& store_;
    SettingsRecords& records_;
    Platform& platform_;
    CommandRunner& runner_;
    MainWindowHost& host_;
    MessageBoxes& messages_;

    // The window's state.
    std::int16_t WindowMode_ = 0;
    std::int16_t LanchPage_ = 0;
    std::int16_t PopupIndex_ = 0;
    qint32 hWndMain_ = 0;
    WindowHandle hWndTaskBar_ = 0;
    // Modal dialogs up, and how many of them stopped the corner watcher.
    int modalDepth_ = 0;
    int watcherStops_ = 0;

    std::unique_ptr<CHookMessage> oHookMessage;
    TickTimer timeMouseCapture;
    TwipsScale scale_;
    // The outer rectangle, moving it and the stored position. The main
    // window's life is its own (the closing steps), not the frame's.
    FormFrame frame_;
    int FrameWidth_ = 0;
    int FrameHeight_ = 0;
    WindowSizes sizes_;
    TypeSwitchMemory memory_;
    bool bInMove = false;
    bool bDisplayChanging = false;
    // The X server time of the hot key press being handled.
    std::uint32_t hotKeyTime_ = 0;
    bool loaded_ = false;
    bool unloaded_ = false;
    bool closing_ = false;
    int refreshCount_ = 0;
    bool watcherRanAtRefresh_ = false;

    // The controls.
    std::array<QLabel*, 2> LabelDrag_{};
    PictureBox* cmdExplorer = nullptr;
    PictureBox* cmdAppReSet = nullptr;
    PictureBox* cmdSetUP = nullptr;
    PictureBox* cmdInput = nullptr;
    PictureBox* cmdHelp = nullptr;
    PictureBox* cmdDelay = nullptr;
    PictureBox* cmdLancher = nullptr;
    PictureBox* cmdHide = nullptr;
    QWidget* pictureLanch = nullptr;
    QComboBox* comboLanchPage = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QWidget* pictureLanchL = nullptr;
    QLabel* labelPage = nullptr;
    QScrollBar* VScroll2 = nullptr;
    QLabel* labelAppName = nullptr;
    QMenu* popButtonMenu = nullptr;
    QMenu* popModeMenu = nullptr;
    QMenu* popupDrive = nullptr;
    QAction* menuHide = nullptr;
    QAction* menuEnd = nullptr;
    std::vector<QAction*> popupDriveName;
    std::array<QPushButton*, 10> cmdLanch_{};
    std::array<PictureBox*, 10> pictureAppIcon_{};
    std::array<PictureBox*, 10> pictureAppIconL_{};
    QPixmap imageHide;
    QPixmap imageNoHide;
    bool cmdHideShowsHide_ = true;
    std::vector<DriveMenuItem> driveMenuItems_;

    // ---- The monitors (frmMainMonitors.cpp) ----
    // The screen of one monitor: the whole screen and the taskbar as the
    // screen rules have always read them.
    ScreenArea OneScreenArea();
    // The area of a rectangle among the given monitors; nothing with one
    // monitor or none (the one screen's rules hold then).
    std::optional<ScreenArea> MonitorAreaOf(const std::vector<Monitor>& monitors,
                                            const TwipsRect& rect) const;
    WinRect PixelRect(const TwipsRect& rect) const;
    // The outer rectangle as the X server has it; WindowRect where it
    // cannot tell.
    TwipsRect WindowRectOnTheServer() const;
    // The corner zones and their monitors in twips, for one tick.
    struct CornerDesktop {
        std::vector<CornerZone> zones;
        std::vector<TwipsRect> monitors;
        bool several = false;
    };
    CornerDesktop CornerDesktopNow(PixelSize screen, TwipsSize screenTwips) const;
    // Follows a change of the monitors or their panels while the window
    // runs: off a monitor that went, back onto one that returned, clear of
    // a panel that moved; the command input window places itself again.
    void WatchMonitors();
    void MonitorsChanged();
    // Places the window by its move rules where it stands; a hidden window
    // stays hidden.
    void PlaceOnTheDesktop();
    // The program's other windows that are shown (dialogs, message boxes;
    // not menus or tool tips): one that stood partly or wholly on a monitor
    // that went away or shrank is pulled wholly onto the monitor it stands
    // on now, else the nearest.
    void PullOtherWindowsOffGoneMonitors(const std::vector<Monitor>& before,
                                         const std::vector<Monitor>& now);
    std::vector<Monitor> lastMonitors_;
    std::optional<DisplacedWindow> displaced_;
    // Where the program last placed the window (its move rules after a
    // move, a type switch): where it stood on a monitor that goes, also
    // when the window manager has pushed it aside before the program hears
    // of the change.
    std::optional<TwipsRect> lastPlaced_;

    // ---- Tool buttons, dragging, the corner watcher, the resource display ----
    // (frmMainToolButtons.cpp, frmMainCornerWatcher.cpp)
  public:
    // The corner machines' states and the pre-fetch walk's tick counter.
    std::int16_t nMainCornerState() const { return nMainCornerState_; }
    std::int16_t nCommandCornerState() const { return nCommandCornerState_; }
    std::int16_t nTimerCount() const { return nTimerCount_; }
    // How many icons the pre-fetch walk has fetched.
    int prefetchedIcons() const { return prefetchedIcons_; }

  protected:
    // Keeps a hidden window at the size its type gave it.
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ConnectToolButtons();
    std::array<PictureBox*, 8> ToolButtons() const;
    bool WindowRunning() const;
    void ToolButton_MouseMove(PictureBox* button, Qt::MouseButtons buttons);
    void ToolButton_MouseDown(PictureBox* button, Qt::MouseButton mouseButton);
    void ToolButton_MouseUp(PictureBox* button, Qt::MouseButton mouseButton, QPoint position);
    void cmdExplorer_Click();
    void cmdAppReSet_Click();
    // The corner watcher's rests: it runs again when the last one ends,
    // unless the window is closing or has unloaded.
    void StopCornerWatcher();
    void RestartCornerWatcher();
    void cmdSetUP_Click();
    void cmdInput_Click();
    void cmdHelp_Click();
    void cmdDelay_Click();
    void cmdLancher_Click();
    void cmdHide_Click();
    void LabelDrag_MouseDown(int index, Qt::MouseButton button, QPoint position);
    QPoint DragPosition(QPoint wanted, const std::optional<TwipsRect>& taskBar,
                        const std::vector<Monitor>& monitors) const;
    void RunMainCornerMachine(PixelPoint pointer, const CornerDesktop& desktop, std::int16_t mode);
    void RunCommandCornerMachine(PixelPoint pointer, const CornerDesktop& desktop);
    // To a corner of monitor (twips): the far edges at its right and bottom.
    void ShowMainWindowAtCorner(int left, int top, std::int16_t mode, const TwipsRect& monitor,
                                bool severalMonitors);
    void UpdateResourceDisplay();
    void IconPrefetchStep();
    // The timer between ticks (frmMainCornerWatcher.cpp): a tick it
    // fires, the watcher started and stopped, and the next tick something
    // needs armed (nothing armed when nothing does).
    void OnTimerTick(int skipped);
    void StartWatcher();
    void StopWatcher();
    void PlanNextTick();
    std::optional<int> CornerTicksNeeded();
    PixelPoint PointerNow() const;
    bool ResourceLabelsShown() const;
    void LabelsComeIntoSight();
    // The corners' zones the pointer watch follows (none while not
    // watching), and whether it follows them (else the pointer is asked
    // for on every tick).
    std::vector<PointerZone> watchedZones_;
    bool pointerFollowed_ = false;

    std::int16_t nMainCornerState_ = 0;
    std::int16_t nCommandCornerState_ = 0;
    // Nothing until the display was first shown.
    std::optional<std::uint32_t> dwLastResourceTime_;
    std::int16_t nTimerCount_ = 0;
    int prefetchedIcons_ = 0;
    bool inTick_ = false;
    // The size the last type switch or placement gave the window, in pixels.
    QSize placedSize_;

    // ---- The keyboard and assistive technology (frmMainKeyboard.cpp) ----
  protected:
    // The keys of the tool bar, the drag labels and the launcher's
    // positions, their focus marks, and the wheel over the launcher.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetUpKeyboard();
    // The first key pressed in the window: the focus marks show from then
    // on, and the drag labels join the tab order.
    void UseKeyboard();
    // A launcher position made: its keys, focus and place in the tab order.
    void WatchLauncherKeys(QWidget* control, int index, bool compact);
    int PositionOf(const QObject* control, bool& compact) const;
    QWidget* PositionControl(int index) const;
    bool LauncherKeyPress(QWidget* control, int position, bool compact, QKeyEvent& event);
    bool ToolKeyPress(QWidget* control, QKeyEvent& event);
    void ApplyLauncherKeyAction(const LauncherKeyAction& action, QWidget* control);
    void TurnPage(int step);
    bool TurnPageByWheel(QObject* launcher, QWheelEvent* event);
    // A menu opened from the keyboard, below the control.
    void PopupMenuAt(QMenu* menu, QWidget* control);
    // The focus back on a control of this window after a menu or an action
    // from the keyboard, while the window runs and the control is there.
    void ReturnFocus(const QPointer<QWidget>& had);
    // The positions' names for assistive technology, at every refresh.
    void ShowPositionNames();
    // The window's name says its type and style.
    void AnnounceWindowState();

    QPointer<QWidget> menuFocus_;
    // A key was pressed in the window: focus marks show from then on.
    bool keyboardInUse_ = false;
    // ---- end of the keyboard ----

  private:
    // ---- Pictures (frmMain.cpp, frmMainLauncher.cpp) ----
    // The file icons found and the tool pictures drawn for this window,
    // kept as long as it lives.
    ApplicationIcons icons_;
    ToolPictures toolPictures_;
    // ---- end of pictures ----
};

}  // namespace tovix
