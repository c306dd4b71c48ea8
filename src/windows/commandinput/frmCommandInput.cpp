// The command input window: load, placement, running, browsing, moves and
// unload.
#include "windows/commandinput/frmCommandInput.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "engine/CommandHistory.h"
#include "engine/CommandRunner.h"
#include "engine/find/FindItem.h"
#include "forms/DialogPort.h"
#include "forms/FileDrops.h"
#include "forms/MainWindowPort.h"
#include "forms/StandardIcons.h"
#include "hook/CHookMessage.h"
#include "hook/WindowMessage.h"
#include "settings/LatinInputSetting.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "windows/commandinput/CommandCompletion.h"
#include "windows/commandinput/CommandInputPlacement.h"
#include "windows/commandinput/CommandInputRun.h"

namespace tovix {

namespace {
// Programs have no suffix here, so the picker lists every file.
const QString kProgramPattern = QStringLiteral("*");

// The controls as designed, in twips: left and width; all stand at the
// top edge.
constexpr int kComboHugeLeft = 0;
constexpr int kComboHugeWidth = 975;
constexpr int kComboInputLeft = 960;
constexpr int kComboInputWidth = 5415;
constexpr int kButtonSize = 375;
constexpr int kRunLeft = 6360;
constexpr int kReferLeft = 6720;
}  // namespace

frmCommandInput::frmCommandInput(SettingsStore& store, SettingsRecords& records,
                                 CommandRunner& runner, MainWindowPort& main, DialogPort& dialogs,
                                 FormWindows& formWindows, InputMethodSwitch* inputMethod)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      store_(store),
      records_(records),
      runner_(runner),
      main_(main),
      dialogs_(dialogs),
      frame_(*this, main,
             {StoredWindow::CommandInput, &formWindows, NestedTopMost::BackByTheSettings},
             [this] { Q_EMIT unloaded(); }),
      inputMethod_(inputMethod) {
    setObjectName(QStringLiteral("frmCommandInput"));
    setWindowTitle(QStringLiteral("コマンド入力モード"));
    const TwipsScale scale = main_.Scale();
    setFixedSize(scale.toPixelsX(kClientWidth), scale.toPixelsY(kClientHeight));
    CreateControls();
    // The hook object; the window is hooked at the end of the load.
    oHookMessage = std::make_unique<CHookMessage>();
    connect(oHookMessage.get(), &CHookMessage::WindowProc, this,
            &frmCommandInput::oHookMessage_WindowProc);
}

frmCommandInput::~frmCommandInput() {
    if (oHookMessage) {
        oHookMessage->UnHook();
    }
}

void frmCommandInput::CreateControls() {
    const TwipsScale scale = main_.Scale();
    const int height = scale.toPixelsY(kClientHeight);
    const auto box = [&](QWidget* w, int left, int width, int h) {
        w->setGeometry(scale.toPixelsX(left), 0, scale.toPixelsX(width), h);
    };

    comboHuge = new QComboBox(this);
    comboHuge->setObjectName(QStringLiteral("comboHuge"));
    comboHuge->addItems({QStringLiteral("通常"), QStringLiteral("最小"), QStringLiteral("最大")});
    comboHuge->setCurrentIndex(-1);
    comboHuge->setToolTip(QStringLiteral("起動スタイル"));
    comboHuge->setAccessibleName(comboHuge->toolTip());
    box(comboHuge, kComboHugeLeft, kComboHugeWidth, height);
    connect(comboHuge, &QComboBox::currentIndexChanged, this, [this](int) { comboHuge_Click(); });

    comboInput = new QComboBox(this);
    comboInput->setObjectName(QStringLiteral("comboInput"));
    comboInput->setEditable(true);
    // The list holds the history only: Enter adds nothing to it, and no
    // completion rewrites what is typed.
    comboInput->setInsertPolicy(QComboBox::NoInsert);
    comboInput->setCompleter(nullptr);
    comboInput->setToolTip(QStringLiteral("実行したいコマンドを入力します"));
    comboInput->setAccessibleName(QStringLiteral("コマンド"));
    comboInput->lineEdit()->setAccessibleName(comboInput->accessibleName());
    comboInput->lineEdit()->setAccessibleDescription(comboInput->toolTip());
    box(comboInput, kComboInputLeft, kComboInputWidth, height);
    // The run button is the window's default button: Enter in the line
    // runs what was typed, before the combo box looks at the text.
    comboInput->lineEdit()->installEventFilter(this);

    cmdRun = new QToolButton(this);
    cmdRun->setObjectName(QStringLiteral("cmdRun"));
    cmdRun->setIcon(StandardButtonIcon(*cmdRun, QStyle::SP_MediaPlay));
    cmdRun->setToolTip(QStringLiteral("入力されたコマンドの実行"));
    cmdRun->setAccessibleName(cmdRun->toolTip());
    cmdRun->setGeometry(scale.toPixelsX(kRunLeft), 0, scale.toPixelsX(kButtonSize),
                        scale.toPixelsY(kButtonSize));
    connect(cmdRun, &QToolButton::clicked, this, &frmCommandInput::cmdRun_Click);

    cmdRefer = new QToolButton(this);
    cmdRefer->setObjectName(QStringLiteral("cmdRefer"));
    cmdRefer->setIcon(StandardButtonIcon(*cmdRefer, QStyle::SP_DirOpenIcon));
    cmdRefer->setToolTip(QStringLiteral("ファイルの参照"));
    cmdRefer->setAccessibleName(cmdRefer->toolTip());
    cmdRefer->setGeometry(scale.toPixelsX(kReferLeft), 0, scale.toPixelsX(kButtonSize),
                          scale.toPixelsY(kButtonSize));
    connect(cmdRefer, &QToolButton::clicked, this, &frmCommandInput::cmdRefer_Click);

    // Files dropped on any control or on the window's own surface go to
    // the main window.
    for (QWidget* target :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(comboHuge),
          static_cast<QWidget*>(comboInput), static_cast<QWidget*>(comboInput->lineEdit()),
          static_cast<QWidget*>(cmdRun), static_cast<QWidget*>(cmdRefer)}) {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }
}

// ---------------------------------------------------------------------------
// The hook

bool frmCommandInput::hooked() const {
    return oHookMessage && oHookMessage->hookedWindow() != 0;
}

// ---------------------------------------------------------------------------
// Load and unload

void frmCommandInput::Form_Load() {
    // Where it opens: a corner, beside the main window or where it was.
    CommandStart start;
    start.CommandStartPos = records_.view.CommandStartPos;
    start.size = frame_.Size();
    start.screen = frame_.ScreenSize();
    start.mainWindow = main_.WindowRect();
    if (start.CommandStartPos < 0 || start.CommandStartPos > 4) {
        const StoredPositionTexts saved = ReadStoredTexts(store_, StoredWindow::CommandInput);
        start.savedTop = saved.top;
        start.savedLeft = saved.left;
    }
    // Off the taskbar and beside the main window; the load does not pull
    // the window onto the screen. On several monitors it opens on the main
    // window's (the pointer's while the main window is hidden); where it
    // was last closed, on that monitor, or pulled onto the nearest when
    // that one is gone.
    if (main_.SeveralMonitors()) {
        ScreenArea area = main_.MainScreenArea();
        std::optional<TwipsPoint> saved;
        bool pullOnto = false;
        if (start.CommandStartPos < 0 || start.CommandStartPos > 4) {
            saved = SavedCommandPosition(start, area);
            const TwipsRect rect{saved->left, saved->top, saved->left + start.size.width,
                                 saved->top + start.size.height};
            area = main_.ScreenAreaOf(rect);
            const TwipsRect on = AreaRect(area);
            pullOnto = !(std::max(rect.left, on.left) < std::min(rect.right, on.right) &&
                         std::max(rect.top, on.top) < std::min(rect.bottom, on.bottom));
        }
        frame_.MoveTo(CommandLoadPositionOn(start, area, saved, pullOnto));
    } else {
        frame_.MoveTo(CommandLoadPosition(start, main_.TaskBarRect()));
    }
    // The main window's button shows that this window is open.
    main_.SetCommandInputBorder(1);
    // The normal start style.
    comboHuge->setCurrentIndex(StartStyle::Normal);
    // The topmost band, when set.
    if (records_.view.CommandTopMost == 1) {
        frame_.SetTopMost(true);
    }
    // Direct input while it is open, when set.
    latinInput_ = inputMethod_ != nullptr && ReadLatinInput(store_);
    // The history, and the hook last.
    LoadCommandHistory();
    oHookMessage->Hook(this);
}

void frmCommandInput::Unload() {
    if (!frame_.StartUnload()) {
        return;
    }
    // The main window's button, and its place in the topmost band that
    // this window had taken.
    main_.SetCommandInputBorder(0);
    if (records_.view.CommandTopMost == 1) {
        main_.MakeTopMost();
    }
    // The position.
    frame_.SavePosition(store_);
    // The input method's state back, while the window still has its focus.
    if (inputMethodBefore_) {
        inputMethod_->Restore(*inputMethodBefore_);
        inputMethodBefore_.reset();
    }
    // Unhooked and gone.
    oHookMessage->UnHook();
    oHookMessage.reset();
    hide();
    frame_.FinishUnload();
}

void frmCommandInput::closeEvent(QCloseEvent* event) {
    // The closing button unloads the window; the owner destroys it.
    event->ignore();
    Unload();
}

// ---------------------------------------------------------------------------
// History, focus, style

void frmCommandInput::LoadCommandHistory() {
    // Emptying the list would empty the line too; the line stays as it is.
    const QString line = comboInput->currentText();
    comboInput->clear();
    for (const QString& entry : ReadCommandHistory(store_)) {
        if (!entry.isEmpty()) {
            comboInput->addItem(entry);
        }
    }
    comboInput->setCurrentIndex(-1);
    comboInput->setEditText(line);
}

void frmCommandInput::changeEvent(QEvent* event) {
    // Activate: the input box takes the focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) {
        comboInput->setFocus();
        // Direct input once the input method has the window's focus: after
        // the toolkit has told it, which it does as this event returns.
        if (latinInput_ && !directInputAsked_) {
            directInputAsked_ = true;
            QTimer::singleShot(0, this, [this] {
                if (!frame_.isUnloaded()) {
                    inputMethodBefore_ = inputMethod_->SwitchToDirectInput();
                }
            });
        }
    }
    QWidget::changeEvent(event);
}

void frmCommandInput::comboHuge_Click() {
    comboInput->setFocus();
}

void frmCommandInput::keyPressEvent(QKeyEvent* event) {
    // Enter on a focused button presses that button; anywhere else it
    // presses the default button. Esc does nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == cmdRefer) {
            cmdRefer_Click();
        } else {
            cmdRun_Click();
        }
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Run and browse

void frmCommandInput::UseFinder(Finder& finder, const DesktopEntries* entries) {
    if (completion_) {
        return;
    }
    completion_ = new CommandCompletion(*comboInput, *this, finder, entries,
                                        [this](const FindItem& item) { RunChosen(item); });
}

void frmCommandInput::cmdRun_Click() {
    if (frame_.isUnloaded()) {
        return;
    }
    const FormFrame::Hold hold(frame_);
    const QString text = comboInput->currentText();
    // A line completed to an application, or one picked from the history
    // by its name, stands for the application.
    if (completion_) {
        if (const std::optional<FindItem> application = completion_->ChosenApplication(text)) {
            RunChosen(*application);
            return;
        }
    }
    RunAndFollowUp([&] { return RunTypedText(runner_, text, comboHuge->currentIndex()); });
}

void frmCommandInput::RunChosen(const FindItem& item) {
    if (frame_.isUnloaded()) {
        return;
    }
    RunAndFollowUp([&] { return RunFoundItem(runner_, item, comboHuge->currentIndex()); });
}

void frmCommandInput::RunAndFollowUp(const std::function<std::optional<int>()>& run) {
    const FormFrame::Hold hold(frame_);
    // A command chosen in the help window that this command opened lands in
    // the line while the command runs; it stays there, unrun, and so does
    // the window.
    const int handedBefore = handedInCommands_;
    bool handedNewCommand = false;
    if (const std::optional<int> result = run()) {
        // The command may have closed this window (or the whole program).
        if (frame_.isUnloaded()) {
            return;
        }
        handedNewCommand = handedInCommands_ != handedBefore;
        if (*result == 0 && !handedNewCommand) {
            comboInput->setEditText(QString());
        }
    }
    if (records_.run.HideCommandAfterRun == 1 && !handedNewCommand) {
        Unload();
        return;
    }
    main_.SetFormsTopMost();
    LoadCommandHistory();
}

void frmCommandInput::HandInCommand(const QString& text) {
    ++handedInCommands_;
    comboInput->setEditText(text);
}

void frmCommandInput::cmdRefer_Click() {
    if (frame_.isUnloaded()) {
        return;
    }
    const FormFrame::Hold hold(frame_);
    QString picked;
    {
        // Out of the topmost band while the modal picker is in front; the
        // main window puts the topmost settings back afterwards.
        const FormFrame::NestedModal nested(frame_);
        picked = dialogs_.PickFile(PickRequest{QString(), kProgramPattern}).value_or(QString());
    }
    if (frame_.isUnloaded()) {
        return;
    }
    if (!picked.isEmpty()) {
        comboInput->setEditText(picked);
    }
    comboInput->setFocus();
}

// ---------------------------------------------------------------------------
// Moves

void frmCommandInput::oHookMessage_WindowProc(qint32 hWnd, qint32 uMsg, qint32 wParam,
                                              qint32 lParam) {
    (void)hWnd;
    (void)wParam;
    (void)lParam;
    if (uMsg == WindowMessage::WM_MOVE && !inFormMoved_) {
        inFormMoved_ = true;
        Form_Moved();
        inFormMoved_ = false;
    }
}

void frmCommandInput::Form_Moved() {
    if (main_.SeveralMonitors()) {
        // On the monitor it stands on, clear of that one's panel.
        const ScreenArea area = main_.ScreenAreaOf(frame_.Rect());
        frame_.MoveTo(CommandMovedPositionOn(area, frame_.Position(), frame_.Size(),
                                             main_.TaskBarKnown(), records_.view.DoNotMove == 1,
                                             main_.WindowRect()));
        return;
    }
    const TwipsSize screen = main_.ScreenSize();
    const bool haveTaskBar = main_.TaskBarKnown();
    const std::optional<TwipsRect> bar = main_.TaskBarRect();
    const TwipsPoint position =
        CommandMovedPosition(frame_.Position(), frame_.Size(), screen, haveTaskBar,
                             records_.view.DoNotMove == 1, bar, main_.WindowRect());
    // Moves without showing a hidden window.
    frame_.MoveTo(position);
}

// ---------------------------------------------------------------------------
// Enter in the line and drops

bool frmCommandInput::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == comboInput->lineEdit()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdRun_Click();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
        event->type() == QEvent::Drop) {
        // Only a file, and never as a move: the file stays where it is.
        auto* drop = static_cast<QDropEvent*>(event);
        const std::optional<Qt::DropAction> action = FileDropAction(drop->possibleActions());
        if (!action || !drop->mimeData() || !drop->mimeData()->hasUrls()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(*action);
        drop->accept();
        if (event->type() == QEvent::Drop) {
            main_.FileDrop(*drop->mimeData());
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tovix
