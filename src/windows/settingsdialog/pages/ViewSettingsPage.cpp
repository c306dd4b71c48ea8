/*
 * Builds a settings page in two columns and carries its controls' states to and from the view part
 * of the settings records. The constructor makes the widgets, gathers both pictures' corner boxes
 * into one flat array and ties each recall box to a handler that enables its four corners. load
 * fills the controls and then runs that handler for both windows; apply reads the controls back.
 * Ticking a box changes no record until apply runs.
 */
#include "windows/settingsdialog/pages/ViewSettingsPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "settings/SettingsRecords.h"
#include "windows/settingsdialog/SettingRules.h"
#include "windows/settingsdialog/pages/OptionGroup.h"
#include "windows/settingsdialog/pages/ScreenPicture.h"
#include "windows/settingsdialog/pages/WrapCheckBox.h"

namespace tovix {

namespace {
// The two screen pictures, in twips.
constexpr TwipsSize kMainScreenPicture{1575, 1335};
constexpr TwipsSize kCommandScreenPicture{1335, 1215};
// Shared by both recall boxes. WrapCheckBox asks for a minimum of about eight average characters
// beside the indicator, so this long sentence does not dictate the column's width.
const QString kRecallCaption =
    QStringLiteral("マウスが画面の端に移動したときに、隠れているWindowを表示する");
}  // namespace

// Qt's default tab order follows creation, so the widgets are made in the order the layouts show
// them: down the left column, then the right.
ViewSettingsPage::ViewSettingsPage(TwipsScale scale, QWidget* parent) : QWidget(parent) {
    // The main window, left.
    checkMouseViewMode[0] = new WrapCheckBox(kRecallCaption, this);
    pictureScreen[0] = new ScreenPicture(scale, kMainScreenPicture, 0, this);
    pictureScreen[0]->setAccessibleName(QStringLiteral("メインWindowを表示する画面の隅"));
    checkDoNotMove = new QCheckBox(QStringLiteral("画面の四隅以外への移動を禁止"), this);
    checkDoNotMove->setObjectName(QStringLiteral("checkDoNotMove"));
    checkViewTopMost = new QCheckBox(QStringLiteral("手前に表示"), this);
    checkViewTopMost->setObjectName(QStringLiteral("checkViewTopMost"));
    frameLanchMode = new QGroupBox(QStringLiteral("ランチャースタイル"), this);
    // Has to come before the loop below, which lays out the buttons this call puts into
    // optionLanchMode; until then the array holds null pointers.
    lanchModeGroup_ = MakeOptionGroup(
        "optionLanchMode", {QStringLiteral("ラージモード"), QStringLiteral("コンパクトモード")},
        optionLanchMode, frameLanchMode);
    auto* styles = new QVBoxLayout(frameLanchMode);
    for (QRadioButton* option : optionLanchMode) {
        styles->addWidget(option);
    }

    // The command input window, right.
    frameCommand = new QGroupBox(QStringLiteral("コマンド入力 Window"), this);
    labelCommandPos = PlainLabel(QStringLiteral("Window位置"), frameCommand, "labelCommandPos");
    commandPosGroup_ =
        MakeOptionGroup("OptionCommandPos",
                        {QStringLiteral("メインフォームのそば"), QStringLiteral("左上に固定"),
                         QStringLiteral("右上に固定"), QStringLiteral("左下に固定"),
                         QStringLiteral("右下に固定"), QStringLiteral("前回閉じた位置")},
                        OptionCommandPos, frameCommand);
    checkCommandViewTopMost = new QCheckBox(QStringLiteral("手前に表示"), frameCommand);
    checkCommandViewTopMost->setObjectName(QStringLiteral("checkCommandViewTopMost"));
    checkMouseViewMode[1] = new WrapCheckBox(kRecallCaption, frameCommand);
    pictureScreen[1] = new ScreenPicture(scale, kCommandScreenPicture, 4, frameCommand);
    pictureScreen[1]->setAccessibleName(QStringLiteral("コマンド入力 Windowを表示する画面の隅"));

    for (int i = 0; i < 2; ++i) {
        checkMouseViewMode[static_cast<std::size_t>(i)]->setObjectName(
            ArrayName("checkMouseViewMode", i));
        // The picture owns the boxes; this array only points at them. Box 2 of the command picture
        // (i = 1) lands at 4 * 1 + 2 = 6. Both pictures must exist by now.
        for (int corner = 0; corner < 4; ++corner) {
            checkViewWindow[static_cast<std::size_t>(4 * i + corner)] =
                pictureScreen[static_cast<std::size_t>(i)]
                    ->corners[static_cast<std::size_t>(corner)];
        }
        // toggled also fires when load changes the tick, not just on a user's click. i is captured
        // by value because the loop variable is gone when the signal comes.
        connect(checkMouseViewMode[static_cast<std::size_t>(i)], &QCheckBox::toggled, this,
                [this, i] { checkMouseViewMode_Click(i); });
    }

    auto* left = new QVBoxLayout;
    left->addWidget(checkMouseViewMode[0]);
    left->addWidget(pictureScreen[0], 0, Qt::AlignHCenter);
    left->addWidget(checkDoNotMove);
    left->addWidget(checkViewTopMost);
    left->addWidget(frameLanchMode);
    left->addStretch(1);

    auto* right = new QVBoxLayout(frameCommand);
    right->addWidget(labelCommandPos);
    for (QRadioButton* option : OptionCommandPos) {
        right->addWidget(option);
    }
    right->addWidget(checkCommandViewTopMost);
    right->addWidget(checkMouseViewMode[1]);
    right->addWidget(pictureScreen[1], 0, Qt::AlignHCenter);
    right->addStretch(1);
    right->setSpacing(2);

    auto* page = new QHBoxLayout(this);
    // left has no parent until this call hands it to the page's layout. Equal stretch factors
    // share spare width evenly between the columns.
    page->addLayout(left, 1);
    page->addWidget(frameCommand, 1);
}

void ViewSettingsPage::load(const SettingsRecords& records) {
    const ViewSettings& view = records.view;
    checkMouseViewMode[0]->setChecked(Ticked(view.MouseView));
    checkMouseViewMode[1]->setChecked(Ticked(view.CommandMouseView));
    for (std::size_t corner = 0; corner < 4; ++corner) {
        checkViewWindow[corner]->setChecked(Ticked(view.MouseViewPos[corner]));
        checkViewWindow[4 + corner]->setChecked(Ticked(view.CommandMouseViewPos[corner]));
    }
    checkDoNotMove->setChecked(Ticked(view.DoNotMove));
    checkViewTopMost->setChecked(Ticked(view.MainTopMost));
    SelectOption(lanchModeGroup_, view.LanchMode);
    SelectOption(commandPosGroup_, view.CommandStartPos);
    checkCommandViewTopMost->setChecked(Ticked(view.CommandTopMost));
    // setChecked emits toggled only on a change, so a box that already had the loaded state would
    // leave its corners' enabling untouched. These calls settle it in either case.
    checkMouseViewMode_Click(0);
    checkMouseViewMode_Click(1);
}

// Reads the boxes, not the records, and counts ticks on disabled boxes too. For i = 1 it reads
// boxes 4 to 7.
std::array<bool, 4> ViewSettingsPage::corners(int i) const {
    std::array<bool, 4> ticked{};
    for (std::size_t corner = 0; corner < 4; ++corner) {
        ticked[corner] = checkViewWindow[4 * static_cast<std::size_t>(i) + corner]->isChecked();
    }
    return ticked;
}

void ViewSettingsPage::apply(SettingsRecords& records) const {
    ViewSettings& view = records.view;
    // The main window.
    for (std::size_t corner = 0; corner < 4; ++corner) {
        view.MouseViewPos[corner] = Flag(checkViewWindow[corner]);
    }
    // The flag depends on the recall tick and the four corners together, while the corner ticks
    // above are stored even when recall is off.
    view.MouseView = CornerRecallFlag(checkMouseViewMode[0]->isChecked(), corners(0));
    view.DoNotMove = Flag(checkDoNotMove);
    ApplyOption(lanchModeGroup_, view.LanchMode);
    // The command input window.
    for (std::size_t corner = 0; corner < 4; ++corner) {
        view.CommandMouseViewPos[corner] = Flag(checkViewWindow[4 + corner]);
    }
    view.CommandMouseView = CornerRecallFlag(checkMouseViewMode[1]->isChecked(), corners(1));
    ApplyOption(commandPosGroup_, view.CommandStartPos);
    view.CommandTopMost = Flag(checkCommandViewTopMost);
    view.MainTopMost = Flag(checkViewTopMost);
}

bool ViewSettingsPage::lanchModeChanged(std::int16_t LanchMode) const {
    // checkedId is -1 when no button is chosen, which counts as no change. With LanchMode 0, a
    // chosen id of 1 gives true, 0 or -1 gives false.
    const int chosen = lanchModeGroup_->checkedId();
    return chosen >= 0 && chosen != LanchMode;
}

void ViewSettingsPage::checkMouseViewMode_Click(int i) {
    const bool on = checkMouseViewMode[static_cast<std::size_t>(i)]->isChecked();
    // Only the enabling changes. Ticks survive switching recall off and on again, and apply still
    // stores them meanwhile.
    for (std::size_t corner = 0; corner < 4; ++corner) {
        checkViewWindow[4 * static_cast<std::size_t>(i) + corner]->setEnabled(on);
    }
}

}  // namespace tovix
