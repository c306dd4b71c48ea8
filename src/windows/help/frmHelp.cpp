// The command help window: load, the two lists, sorting, OK and Cancel,
// unload.
#include "windows/help/frmHelp.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "engine/CommandRunner.h"
#include "forms/CommandInputPort.h"
#include "forms/FormGeometry.h"
#include "forms/MainWindowPort.h"
#include "settings/SettingsStore.h"
#include "windows/help/HelpRows.h"

namespace tovix {

namespace {

// The controls as designed, in twips.
constexpr TwipsBox kOptionDefinedBox{120, 120, 2400, 300};
constexpr TwipsBox kOptionUserBox{2640, 120, 2880, 300};
constexpr TwipsBox kCheckRunSoonBox{120, 3975, 7215, 300};
constexpr TwipsBox kOKBox{4920, 4395, 1095, 375};
constexpr TwipsBox kCancelBox{6240, 4395, 1095, 375};

// Where a row keeps the command it stands for.
constexpr int kCommandRole = Qt::UserRole;

// A row sorts by the text of the sort column, without regard to letter
// case; rows with equal texts keep their order.
class HelpItem final : public QTreeWidgetItem {
  public:
    explicit HelpItem(const HelpRow& row) : QTreeWidgetItem(row.columns) {
        setData(0, kCommandRole, row.command);
    }
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

}  // namespace

frmHelp::frmHelp(SettingsStore& store, MainWindowPort& main, CommandInputPort& commandInput,
                 CommandRunner& runner, FormWindows& formWindows)
    : QDialog(nullptr, kDialogWindowFlags),
      store_(store),
      main_(main),
      commandInput_(commandInput),
      runner_(runner),
      frame_(*this, main, {StoredWindow::Help, &formWindows, NestedTopMost::Unchanged},
             [this] { Q_EMIT unloaded(); }) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("コマンドヘルプ"));
    const TwipsScale scale = main_.Scale();
    setFixedSize(scale.toPixelsX(kClientWidth), scale.toPixelsY(kClientHeight));
    CreateControls();
}

frmHelp::~frmHelp() = default;

void frmHelp::CreateControls() {
    const TwipsScale scale = main_.Scale();
    const auto place = [&](QWidget* w, const TwipsBox& box) { PlaceControl(*w, box, scale); };

    OptionDefinedCommand = new QRadioButton(QStringLiteral("定義済みコマンド"), this);
    OptionDefinedCommand->setObjectName(QStringLiteral("OptionDefinedCommand"));
    place(OptionDefinedCommand, kOptionDefinedBox);
    connect(OptionDefinedCommand, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            OptionDefinedCommand_Click();
        }
    });

    optionUserDefined = new QRadioButton(QStringLiteral("ユーザー定義コマンド"), this);
    optionUserDefined->setObjectName(QStringLiteral("optionUserDefined"));
    place(optionUserDefined, kOptionUserBox);
    connect(optionUserDefined, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            optionUserDefined_Click();
        }
    });

    // Report style: one row per command, columns with headers, no tree.
    listviewCommandHelp = new QTreeWidget(this);
    listviewCommandHelp->setObjectName(QStringLiteral("listviewCommandHelp"));
    listviewCommandHelp->setAccessibleName(QStringLiteral("コマンドの一覧"));
    listviewCommandHelp->setRootIsDecorated(false);
    listviewCommandHelp->setItemsExpandable(false);
    listviewCommandHelp->setUniformRowHeights(true);
    listviewCommandHelp->setAllColumnsShowFocus(true);
    listviewCommandHelp->setSelectionMode(QAbstractItemView::SingleSelection);
    listviewCommandHelp->setSelectionBehavior(QAbstractItemView::SelectRows);
    listviewCommandHelp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns keep the widths they are given; the headers sort by hand.
    listviewCommandHelp->header()->setStretchLastSection(false);
    listviewCommandHelp->header()->setSectionsClickable(true);
    listviewCommandHelp->header()->setSectionsMovable(false);
    place(listviewCommandHelp, kListBox);
    connect(listviewCommandHelp->header(), &QHeaderView::sectionClicked, this,
            &frmHelp::listviewCommandHelp_ColumnClick);
    connect(listviewCommandHelp, &QTreeWidget::itemSelectionChanged, this,
            &frmHelp::listviewCommandHelp_SelectionChanged);
    connect(listviewCommandHelp, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem*, int) { cmdOK_Click(); });

    CheckRunSoon =
        new QCheckBox(QStringLiteral("Windowを閉じた後すぐに選択されたコマンドを実行"), this);
    CheckRunSoon->setObjectName(QStringLiteral("CheckRunSoon"));
    place(CheckRunSoon, kCheckRunSoonBox);

    // Neither button is the default or the cancel button.
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    place(cmdOK, kOKBox);
    connect(cmdOK, &QPushButton::clicked, this, &frmHelp::cmdOK_Click);

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    place(cmdCancel, kCancelBox);
    connect(cmdCancel, &QPushButton::clicked, this, &frmHelp::cmdCancel_Click);

    setTabOrder(OptionDefinedCommand, optionUserDefined);
    setTabOrder(optionUserDefined, listviewCommandHelp);
    setTabOrder(listviewCommandHelp, CheckRunSoon);
    setTabOrder(CheckRunSoon, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
}

// ---------------------------------------------------------------------------
// Load and unload

void frmHelp::Form_Load() {
    // Where it was, kept on the screen.
    frame_.MoveToStoredPosition(store_);
    // The list last shown, its sorting and the run-at-once choice.
    const HelpViewState state = LoadHelpViewState(store_);
    sort_ = state.sort;
    // Selecting a list fills it, sorted as stored.
    (state.predefinedList ? OptionDefinedCommand : optionUserDefined)->setChecked(true);
    CheckRunSoon->setChecked(state.runSoon);
    // The arrow keys pick a row at once.
    listviewCommandHelp->setFocus();
}

void frmHelp::Unload() {
    if (!frame_.StartUnload()) {
        return;
    }
    HelpViewState state;
    state.predefinedList = OptionDefinedCommand->isChecked();
    state.sort = sort_;
    state.runSoon = CheckRunSoon->isChecked();
    SaveHelpWindow(store_, frame_.Position(), state);
    // Ends the modal run, if there is one.
    done(QDialog::Rejected);
    hide();
    frame_.FinishUnload();
}

// ---------------------------------------------------------------------------
// The lists

void frmHelp::OptionDefinedCommand_Click() {
    FillList(true);
}

void frmHelp::optionUserDefined_Click() {
    FillList(false);
}

void frmHelp::FillList(bool predefined) {
    const TwipsScale scale = main_.Scale();
    const int defaultWidth = scale.toPixelsX(kDefaultColumnWidth);
    listviewCommandHelp->clear();
    selectedCommand_.clear();
    const auto setColumns = [this](const QStringList& headers) {
        listviewCommandHelp->setColumnCount(int(headers.size()));
        listviewCommandHelp->setHeaderLabels(headers);
    };
    if (predefined) {
        setColumns({QStringLiteral("コマンド名"), QStringLiteral("実行アクション")});
        listviewCommandHelp->setColumnWidth(0, defaultWidth);
        listviewCommandHelp->setColumnWidth(1, scale.toPixelsX(kListBox.width * 2.0 / 3.0));
    } else {
        setColumns({QStringLiteral("アプリケーション名"), QStringLiteral("コマンド名"),
                    QStringLiteral("実行コマンド")});
        listviewCommandHelp->setColumnWidth(0, defaultWidth);
        listviewCommandHelp->setColumnWidth(1, defaultWidth);
        listviewCommandHelp->setColumnWidth(2, scale.toPixelsX(kListBox.width * 3.0 / 5.0));
    }
    const std::vector<HelpRow> rows =
        predefined ? PredefinedHelpRows() : UserDefinedHelpRows(store_);
    QList<QTreeWidgetItem*> items;
    for (const HelpRow& row : rows) {
        items.append(new HelpItem(row));
    }
    listviewCommandHelp->addTopLevelItems(items);
    ApplySort();
    selectedCommand_.clear();
}

void frmHelp::ApplySort() {
    QHeaderView* header = listviewCommandHelp->header();
    // A column the list does not have (the third, stored from the other
    // list) leaves the rows in their order until a header is clicked.
    const bool sorts = sort_.sorted && sort_.column < listviewCommandHelp->columnCount();
    header->setSortIndicatorShown(sorts);
    if (sorts) {
        listviewCommandHelp->sortItems(sort_.column,
                                       sort_.order == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}

void frmHelp::listviewCommandHelp_ColumnClick(int column) {
    sort_ = ClickHelpHeader(sort_, column);
    ApplySort();
}

void frmHelp::listviewCommandHelp_SelectionChanged() {
    const QList<QTreeWidgetItem*> chosen = listviewCommandHelp->selectedItems();
    selectedCommand_ =
        chosen.isEmpty() ? QString() : chosen.first()->data(0, kCommandRole).toString();
}

// ---------------------------------------------------------------------------
// OK, Cancel, keys

void frmHelp::cmdOK_Click() {
    if (frame_.isUnloaded()) {
        return;
    }
    const FormFrame::Hold hold(frame_);
    hide();
    const QString command = selectedCommand_;
    const bool runSoon = CheckRunSoon->isChecked();
    // Unloaded first: its settings are saved before the command runs, and
    // a help window the command opens is a new one.
    Unload();
    if (command.isEmpty()) {
        return;
    }
    if (!runSoon) {
        // Into the command input window, unrun, the focus in its line.
        commandInput_.Show();
        commandInput_.SetInputText(command);
        return;
    }
    runner_.RunCommand(command, 0, 0);
}

void frmHelp::cmdCancel_Click() {
    Unload();
}

void frmHelp::reject() {
    cmdCancel_Click();
}

void frmHelp::keyPressEvent(QKeyEvent* event) {
    // No cancel button: Esc does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tovix
