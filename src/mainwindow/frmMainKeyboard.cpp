// The main window by the keyboard and for assistive technology: the focus
// over the tool bar, the drag labels and the launcher's positions, what
// their keys do, the wheel over the launcher, the menus opened from the
// keyboard and the focus after them, and the names assistive technology
// says.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include "mainwindow/LauncherKeys.h"
#include "mainwindow/LauncherSpeech.h"
#include "mainwindow/MainWindowAccessible.h"
#include "mainwindow/PictureBox.h"
#include "mainwindow/frmMain.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {

namespace {

// A key press as the launcher reads it; Ctrl, Alt and Meta leave every
// key to the control, and so does Shift but for Shift+F10.
LauncherKey LauncherKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
        return LauncherKey::Menu;
    }
    if (modifiers != Qt::NoModifier) {
        return LauncherKey::Other;
    }
    switch (event.key()) {
        case Qt::Key_Left:
            return LauncherKey::Left;
        case Qt::Key_Right:
            return LauncherKey::Right;
        case Qt::Key_Up:
            return LauncherKey::Up;
        case Qt::Key_Down:
            return LauncherKey::Down;
        case Qt::Key_Home:
            return LauncherKey::Home;
        case Qt::Key_End:
            return LauncherKey::End;
        case Qt::Key_PageUp:
            return LauncherKey::PageUp;
        case Qt::Key_PageDown:
            return LauncherKey::PageDown;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            return LauncherKey::Activate;
        case Qt::Key_Menu:
            return LauncherKey::Menu;
        default:
            return LauncherKey::Other;
    }
}

// A held key repeats its press: moving and turning pages repeat, running
// and opening a menu do not.
bool RepeatsAllowed(LauncherKey key) {
    return key != LauncherKey::Activate && key != LauncherKey::Menu;
}

// The focus mark of a label that takes the focus: a plain box while it
// has the focus from the keyboard (KeyboardFocusShows; what it was before
// a menu is kept while the menu is open).
void MarkFocus(QLabel* label, bool focusIn, bool keyboardInUse, Qt::FocusReason reason) {
    static const char kMarked[] = "tovixFocusMarked";
    bool marked = false;
    if (focusIn) {
        marked = KeyboardFocusShows(keyboardInUse, reason, label->property(kMarked).toBool());
        label->setProperty(kMarked, marked);
    }
    label->setFrameStyle(marked ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

// Qt orders only controls that take the focus: one that takes it only
// later (UseKeyboard) is ordered as if it took it now.
void OrderTabs(QWidget* first, QWidget* second) {
    const Qt::FocusPolicy firstPolicy = first->focusPolicy();
    const Qt::FocusPolicy secondPolicy = second->focusPolicy();
    for (QWidget* control : {first, second}) {
        if (control->focusPolicy() == Qt::NoFocus) {
            control->setFocusPolicy(Qt::TabFocus);
        }
    }
    QWidget::setTabOrder(first, second);
    first->setFocusPolicy(firstPolicy);
    second->setFocusPolicy(secondPolicy);
}

}  // namespace

void frmMain::SetUpKeyboard() {
    InstallMainWindowAccessibility();
    // A key pressed anywhere in the window puts the keyboard in use.
    installEventFilter(this);
    // The tool bar and the drag labels are reached by Tab only, so a click
    // gives no focus and nothing the mouse does changes. A label that takes
    // the focus draws its text otherwise (a pixel higher): the drag labels
    // and the page label take it only once the keyboard is in use
    // (UseKeyboard).
    for (QLabel* label : LabelDrag_) {
        label->setProperty(kAccessibleMenu, true);
        label->installEventFilter(this);
    }
    for (PictureBox* tool : ToolButtons()) {
        tool->setFocusPolicy(Qt::TabFocus);
        tool->installEventFilter(this);
    }
    cmdExplorer->setProperty(kAccessibleMenu, true);
    labelPage->setAccessibleDescription(labelPage->toolTip());
    labelPage->installEventFilter(this);
    comboLanchPage->setAccessibleName(QStringLiteral("ページの選択"));
    VScroll1->setAccessibleName(QStringLiteral("ページ"));
    VScroll2->setAccessibleName(QStringLiteral("ページ"));
    // The wheel over either launcher turns its pages.
    pictureLanch->installEventFilter(this);
    pictureLanchL->installEventFilter(this);
    // The tab order: the drag labels around the tool bar, then the page
    // list and the positions (each position follows the one before it as
    // it is made, the page label the last icon).
    const std::array<QWidget*, 12> order{
        LabelDrag_[0], cmdExplorer, cmdAppReSet, cmdSetUP,      cmdInput,       cmdHelp,
        cmdDelay,      cmdLancher,  cmdHide,     LabelDrag_[1], comboLanchPage, cmdLanch_[0]};
    for (std::size_t i = 1; i < order.size(); ++i) {
        OrderTabs(order[i - 1], order[i]);
    }
    OrderTabs(cmdLanch_[0], pictureAppIconL_[0]);
    // After a menu the focus goes back where it was.
    for (QMenu* menu : {popButtonMenu, popModeMenu, popupDrive}) {
        connect(menu, &QMenu::aboutToShow, this,
                [this] { menuFocus_ = QApplication::focusWidget(); });
        connect(menu, &QMenu::triggered, this, [this](QAction*) { ReturnFocus(menuFocus_); });
    }
    AnnounceWindowState();
}

void frmMain::UseKeyboard() {
    if (keyboardInUse_) {
        return;
    }
    keyboardInUse_ = true;
    for (QLabel* label : {LabelDrag_[0], LabelDrag_[1], labelPage}) {
        label->setFocusPolicy(Qt::TabFocus);
    }
}

void frmMain::WatchLauncherKeys(QWidget* control, int index, bool compact) {
    control->installEventFilter(this);
    control->setProperty(kAccessibleMenu, true);
    if (compact) {
        // The icons, like the tool bar, take the focus from the keyboard only.
        control->setFocusPolicy(Qt::TabFocus);
    }
    if (index > 0) {
        const auto before = static_cast<std::size_t>(index - 1);
        if (QWidget* previous = compact ? static_cast<QWidget*>(pictureAppIconL_[before])
                                        : static_cast<QWidget*>(cmdLanch_[before])) {
            OrderTabs(previous, control);
        }
    }
    if (compact && index == kButtonsPerPage - 1) {
        OrderTabs(control, labelPage);
    }
}

int frmMain::PositionOf(const QObject* control, bool& compact) const {
    for (std::size_t i = 0; i < pictureAppIconL_.size(); ++i) {
        if (control == pictureAppIconL_[i]) {
            compact = true;
            return static_cast<int>(i);
        }
        if (control == cmdLanch_[i]) {
            compact = false;
            return static_cast<int>(i);
        }
    }
    return -1;
}

QWidget* frmMain::PositionControl(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (records_.view.LanchMode == 0) {
        return cmdLanch_[i];
    }
    return pictureAppIconL_[i];
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            UseKeyboard();
            if (watched == this) {
                break;
            }
            auto* control = static_cast<QWidget*>(watched);
            auto* key = static_cast<QKeyEvent*>(event);
            bool compact = false;
            const int position = PositionOf(watched, compact);
            if (position >= 0) {
                return LauncherKeyPress(control, position, compact, *key);
            }
            return ToolKeyPress(control, *key);
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            const bool in = event->type() == QEvent::FocusIn;
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (auto* label = qobject_cast<QLabel*>(watched)) {
                MarkFocus(label, in, keyboardInUse_, reason);
            } else if (auto* box = qobject_cast<PictureBox*>(watched); box && in) {
                box->setFocusMarked(KeyboardFocusShows(keyboardInUse_, reason, box->focusMarked()));
            }
            bool compact = false;
            const int position = PositionOf(watched, compact);
            // An icon with the focus shows its title, as under the pointer.
            if (in && compact && position >= 0 && WindowMode_ == kWindowModeLauncher) {
                labelAppName->setText(SlotTitle(UserCommandNumber(LanchPage_, position)));
            }
            break;
        }
        case QEvent::Wheel:
            if (watched == pictureLanch || watched == pictureLanchL) {
                return TurnPageByWheel(watched, static_cast<QWheelEvent*>(event));
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmMain::LauncherKeyPress(QWidget* control, int position, bool compact, QKeyEvent& event) {
    const LauncherKey key = LauncherKeyOf(event);
    const LauncherKeyAction action = PositionKeyAction(key, position, compact);
    if (action.kind == LauncherKeyAction::Kind::None) {
        return false;
    }
    if (event.isAutoRepeat() && !RepeatsAllowed(key)) {
        return true;
    }
    ApplyLauncherKeyAction(action, control);
    return true;
}

void frmMain::ApplyLauncherKeyAction(const LauncherKeyAction& action, QWidget* control) {
    using Kind = LauncherKeyAction::Kind;
    switch (action.kind) {
        case Kind::None:
            break;
        case Kind::FocusPosition:
            if (QWidget* target = PositionControl(action.position)) {
                target->setFocus(Qt::TabFocusReason);
            }
            break;
        case Kind::FocusPageList:
            (records_.view.LanchMode == 0 ? static_cast<QWidget*>(comboLanchPage)
                                          : static_cast<QWidget*>(labelPage))
                ->setFocus(Qt::TabFocusReason);
            break;
        case Kind::TurnPage:
            TurnPage(action.pageStep);
            break;
        case Kind::Activate: {
            // As a click, once the key's own handling is over: a dialog or
            // a run may follow, and the control may be rebuilt meanwhile.
            const int i = action.position;
            const QPointer<QWidget> had(control);
            QMetaObject::invokeMethod(
                this,
                [this, i, had] {
                    if (WindowRunning() && WindowMode_ == kWindowModeLauncher) {
                        cmdLanch_Click(i);
                        ReturnFocus(had);
                    }
                },
                Qt::QueuedConnection);
            break;
        }
        case Kind::OpenMenu:
            // The position's menu, as the right button opens it on an icon.
            PopupIndex_ = static_cast<std::int16_t>(action.position);
            PopupMenuAt(popButtonMenu, control);
            break;
    }
}

bool frmMain::ToolKeyPress(QWidget* control, QKeyEvent& event) {
    const LauncherKey key = LauncherKeyOf(event);
    if (control == labelPage) {
        const LauncherKeyAction action = PageLabelKeyAction(key);
        if (action.kind == LauncherKeyAction::Kind::None ||
            (event.isAutoRepeat() && !RepeatsAllowed(key))) {
            return action.kind != LauncherKeyAction::Kind::None;
        }
        ApplyLauncherKeyAction(action, control);
        return true;
    }
    if (key != LauncherKey::Activate && key != LauncherKey::Menu) {
        return false;
    }
    if (event.isAutoRepeat()) {
        return true;
    }
    // The drag labels open the mode menu, the Explorer button its drive
    // menu; a tool button acts as a release over it does.
    for (QLabel* label : LabelDrag_) {
        if (control == label) {
            PopupMenuAt(popModeMenu, label);
            return true;
        }
    }
    if (key == LauncherKey::Menu) {
        if (control == cmdExplorer) {
            PopupMenuAt(popupDrive, cmdExplorer);
            return true;
        }
        return false;
    }
    for (PictureBox* tool : ToolButtons()) {
        if (control == tool) {
            const QPointer<QWidget> had(control);
            QMetaObject::invokeMethod(
                this,
                [this, tool, had] {
                    if (WindowRunning()) {
                        ToolButton_MouseUp(tool, Qt::LeftButton, QPoint(0, 0));
                        ReturnFocus(had);
                    }
                },
                Qt::QueuedConnection);
            return true;
        }
    }
    return false;
}

void frmMain::TurnPage(int step) {
    QScrollBar* pages = records_.view.LanchMode == 0 ? VScroll1 : VScroll2;
    // The scroll bar's change shows the page, as a turn by the mouse does.
    pages->setValue(PageAfterStep(static_cast<std::int16_t>(pages->value()), step));
}

bool frmMain::TurnPageByWheel(QObject* launcher, QWheelEvent* event) {
    // The page list itself takes the wheel, so it turns exactly as there.
    QWidget* pages = launcher == pictureLanch ? static_cast<QWidget*>(comboLanchPage)
                                              : static_cast<QWidget*>(VScroll2);
    if (!pages->isVisible() || !pages->isEnabled()) {
        return false;
    }
    QWheelEvent relayed(pages->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                        event->pixelDelta(), event->angleDelta(), event->buttons(),
                        event->modifiers(), event->phase(), event->inverted(), event->source(),
                        event->pointingDevice());
    QCoreApplication::sendEvent(pages, &relayed);
    event->accept();
    return true;
}

void frmMain::PopupMenuAt(QMenu* menu, QWidget* control) {
    Q_EMIT menuOpened(menu);
    if (!menu->isEmpty()) {
        menu->popup(control->mapToGlobal(QPoint(0, control->height())));
    }
}

void frmMain::ReturnFocus(const QPointer<QWidget>& had) {
    if (!WindowRunning() || !isVisible() || had.isNull() || had->window() != this) {
        return;
    }
    QWidget* target = had.data();
    // A mode button gives way to the other one, which stands in its place.
    if (!target->isVisible() && (target == cmdDelay || target == cmdLancher)) {
        target = cmdDelay->isVisible() ? cmdDelay : cmdLancher;
    }
    if (target->isVisible() && target->isEnabled()) {
        target->setFocus(Qt::OtherFocusReason);
    }
}

void frmMain::ShowPositionNames() {
    const bool large = records_.view.LanchMode == 0;
    for (int i = 0; i < kButtonsPerPage; ++i) {
        const auto k = static_cast<std::size_t>(i);
        QWidget* control = large ? static_cast<QWidget*>(cmdLanch_[k])
                                 : static_cast<QWidget*>(pictureAppIconL_[k]);
        if (!control) {
            continue;
        }
        const UserCommand slot = ReadUserCommand(store_, UserCommandNumber(LanchPage_, i));
        control->setAccessibleName(PositionAccessibleName(slot.Title));
        control->setAccessibleDescription(PositionAccessibleDescription(LanchPage_, i));
        control->setProperty(kAccessibleHelp, slot.CommandWord);
        if (large && pictureAppIcon_[k]) {
            pictureAppIcon_[k]->setAccessibleName(control->accessibleName());
        }
    }
    if (!large) {
        labelPage->setAccessibleName(QStringLiteral("ページ %1").arg(LanchPage_));
    }
}

void frmMain::AnnounceWindowState() {
    setAccessibleName(
        MainWindowAccessibleName(windowTitle(), WindowMode_, records_.view.LanchMode));
}

}  // namespace tovix
