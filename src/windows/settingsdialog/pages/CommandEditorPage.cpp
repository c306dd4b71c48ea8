/*
 * The value of VScroll1 decides which two slots the editor rows stand for; text handlers, focus
 * handlers and the browse buttons work with a row index and turn it into a slot only when they
 * need one. Choosing a list entry moves the scroll bar, whose change signal refills the boxes from
 * the working copy, while typed text travels the other way into that copy. Two flags keep these
 * paths apart: one marks text set by a refill, the other a focus move started by the list. load
 * must run before apply has anything to write, and check and apply look at the copy alone, not at
 * the boxes.
 */
#include "windows/settingsdialog/pages/CommandEditorPage.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "settings/SettingsStore.h"
#include "windows/settingsdialog/pages/SettingControls.h"
#include "windows/settingsdialog/pages/SettingPicker.h"

namespace tovix {

// Both vectors get their full size here, so a row can index its slot even before load has run;
// until then each slot is a blank command.
CommandEditorPage::CommandEditorPage(SettingPicker& picker, QWidget* parent)
    : QWidget(parent),
      picker_(picker),
      copy_(kUserCommandCount),
      titledAtLoad_(kUserCommandCount, false) {
    comboAppNameList = new QComboBox(this);
    comboAppNameList->setObjectName(QStringLiteral("comboAppNameList"));
    comboAppNameList->setMaxVisibleItems(20);
    // activated reports the user's choice only. Setting the current index from code does not raise
    // it, which lets the focus handler move the list without coming back through this slot.
    connect(comboAppNameList, &QComboBox::activated, this,
            &CommandEditorPage::comboAppNameList_Click);

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(1, kEditorPageCount);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setValue(1);
    // Connected after the range and value are set: moving the value from 0 to 1 emits
    // valueChanged, and the handler would then reach boxes that CreateRow has not made yet.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    for (int i = 0; i < 2; ++i) {
        CreateRow(i);
    }

    auto* rows = new QVBoxLayout;
    rows->addWidget(pictureRow[0]);
    rows->addWidget(pictureRow[1]);
    auto* editor = new QHBoxLayout;
    editor->addLayout(rows, 1);
    editor->addWidget(VScroll1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(comboAppNameList);
    page->addLayout(editor);
    page->addStretch(1);
}

void CommandEditorPage::CreateRow(int i) {
    const std::size_t r = static_cast<std::size_t>(i);
    QFrame* row = new QFrame(this);
    row->setObjectName(ArrayName("pictureRow", i));
    row->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pictureRow[r] = row;

    labelAppNumber[r] = PlainLabel(QString(), row);
    labelAppNumber[r]->setObjectName(ArrayName("labelAppNumber", i));
    // The label and box pointers come in by reference, so the helper fills the member arrays
    // directly.
    const auto field = [&](const char* labelName, const QString& caption, const char* boxName,
                           QLabel*& label, QLineEdit*& box) {
        label = PlainLabel(caption, row);
        label->setObjectName(ArrayName(labelName, i));
        box = new QLineEdit(row);
        box->setObjectName(ArrayName(boxName, i));
        label->setBuddy(box);
    };
    field("labelAppName", QStringLiteral("タイトル"), "textAppName", labelAppName[r],
          textAppName[r]);
    field("labelCommand", QStringLiteral("入力コマンド"), "textCommand", labelCommand[r],
          textCommand[r]);
    field("labelRunApp", QStringLiteral("実行アプリ"), "textRunApp", labelRunApp[r], textRunApp[r]);
    cmdRunAppFolder[r] = new QPushButton(QStringLiteral("参照"), row);
    cmdRunAppFolder[r]->setObjectName(ArrayName("cmdRunAppFolder", i));

    auto* grid = new QGridLayout(row);
    grid->addWidget(labelAppNumber[r], 0, 0, 1, 3);
    grid->addWidget(labelAppName[r], 1, 0);
    grid->addWidget(textAppName[r], 1, 1, 1, 2);
    grid->addWidget(labelCommand[r], 2, 0);
    grid->addWidget(textCommand[r], 2, 1, 1, 2);
    grid->addWidget(labelRunApp[r], 3, 0);
    grid->addWidget(textRunApp[r], 3, 1);
    grid->addWidget(cmdRunAppFolder[r], 3, 2);
    grid->setColumnStretch(1, 1);

    // Typing goes into the working copy at once.
    connect(textAppName[r], &QLineEdit::textChanged, this, [this, i](const QString& text) {
        // The slot is looked up at each change because row i stays fixed while its slot moves with
        // the scroll bar. Text set by VScroll1_Change raises the same signal, but it came from the
        // copy and is not stored again.
        if (!filling_) {
            RowCommand(i).Title = text;
        }
    });
    connect(textCommand[r], &QLineEdit::textChanged, this, [this, i](const QString& text) {
        if (!filling_) {
            RowCommand(i).CommandWord = text;
        }
    });
    connect(textRunApp[r], &QLineEdit::textChanged, this, [this, i](const QString& text) {
        if (!filling_) {
            RowCommand(i).RunTarget = text;
        }
    });
    connect(cmdRunAppFolder[r], &QPushButton::clicked, this,
            [this, i] { cmdRunAppFolder_Click(i); });
    // QLineEdit has no signal for gaining focus, so the page watches its title boxes through
    // eventFilter.
    textAppName[r]->installEventFilter(this);
}

// Slots count from 1. With VScroll1 at 3, row 0 gives slot 5 and row 1 gives slot 6.
int CommandEditorPage::RowSlot(int i) const {
    return EditorRowSlot(VScroll1->value(), i);
}

// The reference belongs to the slot shown at the moment of the call; after a page change the same
// row means another element, so it should not be kept.
UserCommand& CommandEditorPage::RowCommand(int i) {
    return copy_[static_cast<std::size_t>(RowSlot(i) - 1)];
}

void CommandEditorPage::load(SettingsStore& store) {
    // Emptying the list first keeps entry k equal to slot k + 1 if load runs again.
    comboAppNameList->clear();
    for (int n = 1; n <= kUserCommandCount; ++n) {
        const QString section = UserCommandSection(n);
        UserCommand command;
        command.Title = store.ReadSetting(section, UserCommandNameKey(n));
        if (!command.Title.isEmpty()) {
            command.CommandWord = store.ReadSetting(section, UserCommandCmdKey(n));
            command.RunTarget = store.ReadSetting(section, UserCommandRunKey(n));
        }
        // Remembered for apply, which compares it with the edited command to choose between
        // writing, blanking and skipping the slot.
        titledAtLoad_[static_cast<std::size_t>(n - 1)] = !command.Title.isEmpty();
        copy_[static_cast<std::size_t>(n - 1)] = command;
        comboAppNameList->addItem(CommandListEntry(n, command.Title));
        // The first page shows as soon as its two slots are in.
        if (n == 2) {
            // Called directly, because a scroll bar already at 1 emits nothing when it is set to 1
            // again.
            VScroll1_Change();
        }
    }
    loaded_ = true;
    selectEntry(0);
}

std::optional<CommandCheckFault> CommandEditorPage::check() const {
    return CheckCommandTable(copy_);
}

bool CommandEditorPage::apply(SettingsStore& store) const {
    // OK may come before the timer has loaded the table. The blank copy then says nothing about
    // the stored commands, so they are left alone and the caller sees success.
    if (!loaded_) {
        return true;
    }
    bool kept = true;
    {
        // The inner block ends the batch before lastWriteSucceeded is asked; moving that question
        // inside would put it while the batch is still open.
        SettingsStore::Batch batch(store);
        for (int n = 1; n <= kUserCommandCount; ++n) {
            const std::size_t index = static_cast<std::size_t>(n - 1);
            const CommandWriteBack action = CommandWriteBackOf(copy_[index], titledAtLoad_[index]);
            if (action == CommandWriteBack::Skip) {
                continue;
            }
            // Any action other than Skip and Write stores an empty command, which sets all three
            // of the slot's keys to empty strings.
            const UserCommand stored =
                action == CommandWriteBack::Write ? StoredCommand(copy_[index]) : UserCommand{};
            const QString section = UserCommandSection(n);
            // The write stands to the left of &&, so it still runs after an earlier one has
            // failed. With kept first, one failure would skip every later write.
            kept = store.WriteSetting(section, UserCommandNameKey(n), stored.Title) && kept;
            kept = store.WriteSetting(section, UserCommandCmdKey(n), stored.CommandWord) && kept;
            kept = store.WriteSetting(section, UserCommandRunKey(n), stored.RunTarget) && kept;
        }
    }
    return kept && store.lastWriteSucceeded();
}

// Setting the index raises no activated signal, so the click handler is called by hand.
void CommandEditorPage::selectEntry(int k) {
    comboAppNameList->setCurrentIndex(k);
    comboAppNameList_Click(k);
}

void CommandEditorPage::comboAppNameList_Click(int k) {
    // A negative index means that no entry is selected, and there is no slot to show.
    if (k < 0) {
        return;
    }
    // Entry 4 is slot 5, so the bar goes to 3 and row 0 holds it. The rows are refilled within
    // this call, before the focus moves; if the bar is already there, nothing is refilled.
    VScroll1->setValue(EditorPageOfEntry(k));
    // The title box takes the focus; its focus handler is told that the
    // list moved it there. A box that cannot take the focus now (its page
    // is not the one shown) or has it already gets no focus arrival.
    QLineEdit* title = textAppName[static_cast<std::size_t>(EditorRowOfEntry(k))];
    if (title->isVisible() && !title->hasFocus()) {
        // Raised just before the move, since a flag left standing without an arrival would swallow
        // the user's next entry into a title box.
        focusFromList_ = true;
        title->setFocus(Qt::OtherFocusReason);
    }
}

void CommandEditorPage::VScroll1_Change() {
    // The former value is put back at the end instead of false, so a refill started inside another
    // one does not lift the outer guard early.
    const bool wasFilling = filling_;
    filling_ = true;
    for (std::size_t r = 0; r < 2; ++r) {
        const int slot = RowSlot(static_cast<int>(r));
        const UserCommand& command = copy_[static_cast<std::size_t>(slot - 1)];
        textAppName[r]->setText(command.Title);
        textCommand[r]->setText(command.CommandWord);
        textRunApp[r]->setText(command.RunTarget);
        labelAppNumber[r]->setText(QStringLiteral("No.") + QString::number(slot));
    }
    filling_ = wasFilling;
}

void CommandEditorPage::textAppName_GotFocus(int i) {
    if (focusFromList_) {
        focusFromList_ = false;
        return;
    }
    // The list follows the slot the user works in, without moving the
    // focus again.
    comboAppNameList->setCurrentIndex(RowSlot(i) - 1);
}

// The list caption is renewed when the user leaves the title box, not at each keystroke. Before
// load has filled the list there is no entry to rename, hence the count check.
void CommandEditorPage::textAppName_LostFocus(int i) {
    const int slot = RowSlot(i);
    if (comboAppNameList->count() >= slot) {
        comboAppNameList->setItemText(slot - 1,
                                      CommandListEntry(slot, copy_[std::size_t(slot - 1)].Title));
    }
}

void CommandEditorPage::cmdRunAppFolder_Click(int i) {
    const QString picked = picker_.PickFile(PickRequest{QString(), kSettingProgramPattern});
    // An empty result means nothing was picked or the dialog has unloaded meanwhile; the box keeps
    // its text. Otherwise setText raises textChanged, and that handler puts the path into the
    // working copy.
    if (!picked.isEmpty()) {
        textRunApp[static_cast<std::size_t>(i)]->setText(picked);
    }
}

bool CommandEditorPage::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 2; ++i) {
        if (watched != textAppName[static_cast<std::size_t>(i)]) {
            continue;
        }
        if (event->type() == QEvent::FocusIn) {
            textAppName_GotFocus(i);
        } else if (event->type() == QEvent::FocusOut) {
            textAppName_LostFocus(i);
        }
    }
    // The events are only observed. Returning true here would keep them from the title box, which
    // needs them for its cursor and selection.
    return QWidget::eventFilter(watched, event);
}

}  // namespace tovix
