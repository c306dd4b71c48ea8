// The main window's launcher: the ten positions of a page, their clicks,
// context menu and hover highlight, page turning, and the icons.
#include <QComboBox>
#include <QFocusEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "engine/CommandRunner.h"
#include "forms/DialogPort.h"
#include "forms/MainWindowHost.h"
#include "forms/ModalGuard.h"
#include "mainwindow/LiteralCaption.h"
#include "mainwindow/MouseRelay.h"
#include "mainwindow/PageTurning.h"
#include "mainwindow/PictureBox.h"
#include "mainwindow/frmMain.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {

namespace {
// Both styles choose between these tips by whether the slot's title is empty, not by whether it
// has a run target.
const QString kRegisterTip = QStringLiteral("クリックすればアプリを登録できます");
const QString kRunTip = QStringLiteral("左クリックで実行、右クリックで設定変更");

// A launcher button that reports getting the focus.
class LanchButton : public QPushButton {
  public:
    // Takes a plain callback instead of declaring a signal, so the class needs no Q_OBJECT. The
    // callback must stay callable as long as the button can receive focus.
    LanchButton(QWidget* parent, std::function<void()> gotFocus)
        : QPushButton(parent), gotFocus_(std::move(gotFocus)) {}

  protected:
    void focusInEvent(QFocusEvent* event) override {
        // The base class handles the event first, so the button's own focus state is settled
        // before the callback changes the matching icon.
        QPushButton::focusInEvent(event);
        gotFocus_();
    }

  private:
    std::function<void()> gotFocus_;
};
}  // namespace

PictureBox* frmMain::NewIconBox(QWidget* parent, int index, bool compact) {
    auto* box = new PictureBox(parent);
    box->setObjectName(
        QStringLiteral("%1(%2)")
            .arg(compact ? QStringLiteral("pictureAppIconL") : QStringLiteral("pictureAppIcon"))
            .arg(index));
    auto* relay = new MouseRelay(box);
    connect(relay, &MouseRelay::pressed, this, [this, index, compact](Qt::MouseButton b, QPoint) {
        pictureAppIcon_MouseDown(index, b, compact);
    });
    connect(relay, &MouseRelay::moved, this, [this, index, compact](Qt::MouseButtons b, QPoint) {
        pictureAppIcon_MouseMove(index, b, compact);
    });
    connect(relay, &MouseRelay::released, this,
            [this, index, compact](Qt::MouseButton b, QPoint p) {
                pictureAppIcon_MouseUp(index, b, p, compact);
            });
    WatchLauncherDrops(box, index, compact, false);
    if (compact) {
        WatchLauncherKeys(box, index, true);
    }
    return box;
}

QPushButton* frmMain::NewLanchButton(int index) {
    auto* button = new LanchButton(pictureLanch, [this, index] { cmdLanch_GotFocus(index); });
    button->setObjectName(QStringLiteral("cmdLanch(%1)").arg(index));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    auto* relay = new MouseRelay(button);
    connect(relay, &MouseRelay::pressed, this,
            [this, index](Qt::MouseButton b, QPoint) { cmdLanch_MouseDown(index, b); });
    connect(relay, &MouseRelay::moved, this,
            [this](Qt::MouseButtons, QPoint) { ResetToolButtonBorder(); });
    connect(button, &QPushButton::clicked, this, [this, index] { cmdLanch_Click(index); });
    WatchLauncherDrops(button, index, false, true);
    WatchLauncherKeys(button, index, false);
    return button;
}

// An empty result is what marks a slot as unregistered for the click, hover, drop and refresh
// code.
QString frmMain::SlotTitle(int slot) {
    return store_.ReadSetting(UserCommandSection(slot), UserCommandNameKey(slot), QString());
}

QString frmMain::SlotRunTarget(int slot) {
    return store_.ReadSetting(UserCommandSection(slot), UserCommandRunKey(slot), QString());
}

// ---------------------------------------------------------------------------
// Refresh and pages

std::int16_t frmMain::RenewalLanchBotton() {
    if (WindowMode_ == kWindowModeStandby) {
        return 0;
    }
    ++refreshCount_;
    // The page's titles and run targets share one look at the file on disk.
    const SettingsStore::Batch page(store_);
    const bool large = records_.view.LanchMode == 0;
    LanchPage_ = static_cast<std::int16_t>(large ? VScroll1->value() : VScroll2->value());
    if (!large) {
        labelAppName->setText(QString());
        labelPage->setText(QString::number(LanchPage_));
        for (int i = 0; i < 10; ++i) {
            PictureBox* icon = pictureAppIconL_[static_cast<std::size_t>(i)];
            if (!icon) {
                continue;
            }
            const QString title = SlotTitle(UserCommandNumber(LanchPage_, i));
            icon->setToolTip(title.isEmpty() ? kRegisterTip : kRunTip);
            icon->setBorderStyle(1);
        }
    } else {
        for (int i = 0; i < 10; ++i) {
            QPushButton* button = cmdLanch_[static_cast<std::size_t>(i)];
            PictureBox* icon = pictureAppIcon_[static_cast<std::size_t>(i)];
            if (!button || !icon) {
                continue;
            }
            const QString title = SlotTitle(UserCommandNumber(LanchPage_, i));
            const bool empty = title.isEmpty();
            button->setText(empty ? EmptySlotCaption : LiteralCaption(title));
            button->setToolTip(empty ? kRegisterTip : kRunTip);
            icon->setToolTip(empty ? kRegisterTip : kRunTip);
            icon->setBorderStyle(1);
        }
    }
    ShowPositionNames();
    RePaintIcon();
    return 0;
}

void frmMain::SelectPage(int p) {
    const int before = refreshCount_;
    // Pages count from 1 and list entries from 0, so page 3 is entry 2.
    comboLanchPage->setCurrentIndex(p - 1);
    if (refreshCount_ == before) {
        // The list already showed that page, so no change ran: show it now.
        RenewalLanchBotton();
    }
}

void frmMain::comboLanchPage_Click() {
    // The index is -1 while the list has no selection; without this test that would be passed on
    // as page 0.
    if (comboLanchPage->currentIndex() >= 0) {
        VScroll1->setValue(comboLanchPage->currentIndex() + 1);
    }
}

void frmMain::VScroll1_Change() {
    LanchPage_ = static_cast<std::int16_t>(VScroll1->value());
    // The list and the scroll bar set each other. This settles because Qt reports a change only
    // when the value differs: page 3 selects entry 2, and entry 2 asks for page 3 again, which
    // changes nothing.
    comboLanchPage->setCurrentIndex(LanchPage_ - 1);
    RenewalLanchBotton();
}

void frmMain::VScroll2_Change() {
    // Page and label are set here as well because RenewalLanchBotton returns before touching them
    // in the standby type.
    LanchPage_ = static_cast<std::int16_t>(VScroll2->value());
    labelPage->setText(QString::number(LanchPage_));
    RenewalLanchBotton();
}

void frmMain::labelPage_MouseUp(Qt::MouseButton button, QPoint position) {
    // Any button other than left or right is passed on as the middle one.
    const MouseButtonCode code = button == Qt::LeftButton    ? MouseButtonCode::Left
                                 : button == Qt::RightButton ? MouseButtonCode::Right
                                                             : MouseButtonCode::Middle;
    // No value means the release turns no page. Otherwise the scroll bar is set rather than
    // LanchPage_, and it limits the value to its own range.
    if (const auto value =
            PageAfterLabelRelease(code, position.x(), position.y(), labelPage->width(),
                                  labelPage->height(), LanchPage_, VScroll2->value())) {
        VScroll2->setValue(*value);
    }
}

// ---------------------------------------------------------------------------
// Clicks, the context menu and the highlight

void frmMain::cmdLanch_Click(int i) {
    const int n = UserCommandNumber(LanchPage_, i);
    if (SlotTitle(n).isEmpty()) {
        OpenRegistration(RegistrationRequest{n, {}, {}, {}});
        return;
    }
    // A slot with a title but no run target does nothing when clicked.
    const QString target = SlotRunTarget(n);
    if (target.isEmpty()) {
        return;
    }
    runner_.RunCommand(target, 0, 0);
    // The two settings are independent. The type switch comes before hiding because the switch
    // moves the window, which could bring a hidden one back.
    if (records_.run.DelayAfterRun == 1) {
        ChangeWindowType(kWindowModeStandby, false);
    }
    if (records_.run.HideAfterRun == 1) {
        hide();
    }
}

void frmMain::cmdLanch_GotFocus(int i) {
    PictureBox* icon = pictureAppIcon_[static_cast<std::size_t>(i)];
    // When the focus comes from hovering, pictureAppIcon_MouseMove has already set the border to 0
    // and nothing is left to do here.
    if (icon && icon->BorderStyle() == 1) {
        icon->setBorderStyle(0);
    }
}

void frmMain::cmdLanch_MouseDown(int i, Qt::MouseButton button) {
    if (button != Qt::RightButton) {
        return;
    }
    QPushButton* b = cmdLanch_[static_cast<std::size_t>(i)];
    if (!b || b->text() == EmptySlotCaption) {
        return;
    }
    // Stored before the menu opens because the menu's items act on this position.
    PopupIndex_ = static_cast<std::int16_t>(i);
    b->setFocus();
    PopupMenu(popButtonMenu);
}

void frmMain::pictureAppIcon_MouseDown(int i, Qt::MouseButton button, bool compact) {
    PictureBox* icon = (compact ? pictureAppIconL_ : pictureAppIcon_)[static_cast<std::size_t>(i)];
    if (!icon) {
        return;
    }
    icon->setBorderStyle(1);
    if (button == Qt::RightButton) {
        PopupIndex_ = static_cast<std::int16_t>(i);
        PopupMenu(popButtonMenu);
    }
}

void frmMain::pictureAppIcon_MouseUp(int i, Qt::MouseButton button, QPoint position, bool compact) {
    PictureBox* icon = (compact ? pictureAppIconL_ : pictureAppIcon_)[static_cast<std::size_t>(i)];
    if (!icon) {
        return;
    }
    icon->setBorderStyle(0);
    // A left press and release over the icon is its click.
    if (button == Qt::LeftButton && icon->rect().contains(position)) {
        cmdLanch_Click(i);
    }
}

void frmMain::pictureAppIcon_MouseMove(int i, Qt::MouseButtons buttons, bool compact) {
    ResetToolButtonBorder();
    auto& icons = compact ? pictureAppIconL_ : pictureAppIcon_;
    PictureBox* icon = icons[static_cast<std::size_t>(i)];
    // An icon already highlighted has border 0 and stops here, so the loop and the title lookup
    // run on entering an icon, not on each movement. Movement with a button held never shifts the
    // highlight.
    if (!icon || buttons != Qt::NoButton || icon->BorderStyle() != 1) {
        return;
    }
    // Leaves one icon highlighted: with i = 3, icon 3 gets border 0 and the other existing icons
    // get 1.
    for (std::size_t j = 0; j < icons.size(); ++j) {
        if (icons[j]) {
            icons[j]->setBorderStyle(static_cast<int>(j) == i ? 0 : 1);
        }
    }
    if (!compact) {
        if (QPushButton* b = cmdLanch_[static_cast<std::size_t>(i)]) {
            b->setFocus();
        }
    } else {
        // The compact style has no captions, so the shared label shows the title; it goes blank
        // over an unregistered slot.
        labelAppName->setText(SlotTitle(UserCommandNumber(LanchPage_, i)));
    }
}

// ---------------------------------------------------------------------------
// Icons

std::int16_t frmMain::GetIconHandle(const QString& runTarget, QIcon& icon) {
    std::int16_t failed = 0;
    // The target is first tried as it stands. Failing that, it is resolved as a command name and
    // the result is tried; if either step fails, the stock error icon stands in.
    icon = icons_.ShellFileIcon(runTarget);
    if (!icon.isNull()) {
        return failed;
    }
    bool stock = false;
    QString resolved;
    if (runner_.CheckCommandNameLite(runTarget, resolved) == 0) {
        icon = icons_.ShellFileIcon(resolved);
        if (icon.isNull()) {
            icon = icons_.StockErrorIcon();
            stock = true;
        }
    } else {
        icon = icons_.StockErrorIcon();
        stock = true;
    }
    // Failure (1) is reported only when even the stock icon is null, so on 0 the caller has an
    // icon it can draw.
    if (stock && icon.isNull()) {
        failed = 1;
    }
    return failed;
}

std::int16_t frmMain::RePaintIcon() {
    const bool large = records_.view.LanchMode == 0;
    auto& icons = CurrentIcons();
    // All boxes are cleared first, so a slot without a target, or one whose icon fails, does not
    // keep the previous page's picture.
    for (PictureBox* box : icons) {
        if (box) {
            box->ClearPicture();
        }
    }
    for (int i = 0; i < 10; ++i) {
        PictureBox* box = icons[static_cast<std::size_t>(i)];
        // The timer can also call this, with no check of the window type, so absent boxes have to
        // be tolerated.
        if (!box) {
            continue;
        }
        const QString target = SlotRunTarget(UserCommandNumber(LanchPage_, i));
        if (!target.isEmpty()) {
            QIcon icon;
            if (GetIconHandle(target, icon) == 0) {
                box->DrawIcon(icon,
                              large ? MainLayout::LargeIconPixels : MainLayout::CompactIconPixels);
            }
        }
        box->update();
        // This also removes a hover highlight; the next mouse movement over the icon sets it
        // again.
        box->setBorderStyle(1);
    }
    return 0;
}

}  // namespace tovix
