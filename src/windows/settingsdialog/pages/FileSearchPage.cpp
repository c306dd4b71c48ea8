/*
 * Moves the file search settings between the records and the page's boxes. load fills the widgets
 * and apply reads them back; edits in between live in the widgets alone, so a dialog closed
 * without OK drops them. The depth box depends on the subfolder tick: the tick's handler enables
 * or resets it, and load has to set the two in a fixed order because of that.
 */
#include "windows/settingsdialog/pages/FileSearchPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "settings/SettingsRecords.h"
#include "windows/settingsdialog/SettingRules.h"
#include "windows/settingsdialog/pages/SettingControls.h"
#include "windows/settingsdialog/pages/SettingPicker.h"

namespace tovix {

FileSearchPage::FileSearchPage(SettingPicker& picker, QWidget* parent)
    : QWidget(parent), picker_(picker) {
    Label2 = PlainLabel(QStringLiteral("コマンド入力モードで目的のファイルを検索するフォルダを"
                                       "５つまで入力できます。"),
                        this, "Label2");
    // Wrapping makes the page's height depend on its width, which the dialog takes into account
    // when it sizes the tabs.
    Label2->setWordWrap(true);

    auto* folders = new QGridLayout;
    for (std::size_t i = 0; i < textSearchFolder.size(); ++i) {
        // The lambda below captures this index by value, so each button keeps filling the box of
        // its own row.
        const int index = static_cast<int>(i);
        textSearchFolder[i] = new QLineEdit(this);
        textSearchFolder[i]->setObjectName(ArrayName("textSearchFolder", index));
        textSearchFolder[i]->setAccessibleName(
            QStringLiteral("検索するフォルダ %1").arg(index + 1));
        cmdSearchFolder[i] = new QPushButton(QStringLiteral("参照"), this);
        cmdSearchFolder[i]->setObjectName(ArrayName("cmdSearchFolder", index));
        // The browse buttons share one caption; the description tells a screen reader which folder
        // each belongs to.
        cmdSearchFolder[i]->setAccessibleDescription(textSearchFolder[i]->accessibleName());
        folders->addWidget(textSearchFolder[i], index, 0);
        folders->addWidget(cmdSearchFolder[i], index, 1);
        connect(cmdSearchFolder[i], &QPushButton::clicked, this,
                [this, index] { cmdSearchFolder_Click(index); });
    }

    checkSearchSubFolder = new QCheckBox(QStringLiteral("サブフォルダも検索"), this);
    checkSearchSubFolder->setObjectName(QStringLiteral("checkSearchSubFolder"));
    Label4 = PlainLabel(QStringLiteral("検索する深さ"), this, "Label4");
    textSearchSubFolderRank = new QLineEdit(this);
    textSearchSubFolderRank->setObjectName(QStringLiteral("textSearchSubFolderRank"));
    // Digits only, typed or pasted.
    textSearchSubFolderRank->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), textSearchSubFolderRank));
    // Room for four digits plus 12 pixels. The width does not limit the input, and the validator
    // accepts an empty box and a number of any length.
    textSearchSubFolderRank->setFixedWidth(
        textSearchSubFolderRank->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    Label4->setBuddy(textSearchSubFolderRank);
    Label3 = PlainLabel(QStringLiteral("まで検索(1～10)"), this, "Label3");

    auto* depth = new QHBoxLayout;
    depth->addSpacing(20);
    depth->addWidget(Label4);
    depth->addWidget(textSearchSubFolderRank);
    depth->addWidget(Label3);
    depth->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->addWidget(Label2);
    page->addLayout(folders);
    page->addWidget(checkSearchSubFolder);
    page->addLayout(depth);
    page->addStretch(1);

    // toggled also fires when code changes the tick, so load can set this handler off too.
    connect(checkSearchSubFolder, &QCheckBox::toggled, this,
            [this] { checkSearchSubFolder_Click(); });
}

void FileSearchPage::load(const SettingsRecords& records) {
    const SearchSettings& search = records.search;
    for (std::size_t i = 0; i < textSearchFolder.size(); ++i) {
        textSearchFolder[i]->setText(search.SearchFolderName[i]);
    }
    // The tick goes before the depth. Clearing a set tick runs the handler, which writes 0 into
    // the depth box; in the other order that would overwrite the depth just loaded.
    checkSearchSubFolder->setChecked(Ticked(search.SearchSubFolder));
    textSearchSubFolderRank->setText(QString::number(search.SearchRank));
    // Set explicitly because toggled fires only on a change: a box that was already unticked and
    // loads as unticked would leave the depth box enabled.
    textSearchSubFolderRank->setEnabled(checkSearchSubFolder->isChecked());
}

void FileSearchPage::apply(SettingsRecords& records) const {
    SearchSettings& search = records.search;
    for (std::size_t i = 0; i < textSearchFolder.size(); ++i) {
        search.SearchFolderName[i] = textSearchFolder[i]->text();
    }
    search.SearchSubFolder = Flag(checkSearchSubFolder);
    // When the text yields no rank, the record keeps its former SearchRank, and the other fields
    // are still applied.
    if (const std::optional<std::int16_t> rank =
            SearchRankFromDepthText(textSearchSubFolderRank->text())) {
        search.SearchRank = *rank;
    }
}

// Unticking discards the typed depth, and ticking again does not bring it back: a 5 becomes 0 and
// stays 0 until the user types a new number.
void FileSearchPage::checkSearchSubFolder_Click() {
    if (checkSearchSubFolder->isChecked()) {
        textSearchSubFolderRank->setEnabled(true);
    } else {
        textSearchSubFolderRank->setText(QStringLiteral("0"));
        textSearchSubFolderRank->setEnabled(false);
    }
}

void FileSearchPage::cmdSearchFolder_Click(int i) {
    const QString picked = picker_.PickFolder(PickRequest{});
    // An empty result, as after a cancelled picker, leaves the folder as it was. A picked one goes
    // only into the box and reaches the records through apply.
    if (!picked.isEmpty()) {
        textSearchFolder[static_cast<std::size_t>(i)]->setText(picked);
    }
}

}  // namespace tovix
