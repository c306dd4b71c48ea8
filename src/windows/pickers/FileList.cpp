#include "windows/pickers/FileList.h"

#include "platform/FileSystem.h"
#include "windows/pickers/FilePattern.h"
#include "windows/pickers/PickerListing.h"

namespace tovix {

void FileNamesModel::setNames(QStringList names) {
    beginResetModel();
    names_ = std::move(names);
    endResetModel();
}

int FileNamesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant FileNamesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= names_.size()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole) {
        return names_[index.row()];
    }
    return {};
}

FileList::FileList(const FileSystem& files, QWidget* parent)
    : QListView(parent), files_(files), model_(this) {
    setObjectName(QStringLiteral("File1"));
    setAccessibleName(QStringLiteral("ファイル"));
    setModel(&model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FileList::itemSelectionChanged);
    connect(this, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            Q_EMIT nameDoubleClicked();
        }
    });
}

void FileList::SetFolder(const QString& folder,
                         std::optional<std::vector<FileSystem::Entry>> entries) {
    folder_ = folder;
    if (!entries || folder_.isEmpty()) {
        Refresh();
        return;
    }
    sortedFiles_ = ListedNames(*entries, false);
    entries.reset();
    ShowMatching();
}

bool FileList::SetPattern(const QString& pattern) {
    if (!IsUsablePattern(pattern)) {
        return false;
    }
    if (pattern != pattern_) {
        pattern_ = pattern;
        ShowMatching();
    }
    return true;
}

std::optional<QString> FileList::SelectedName() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return model_.names().value(selected.first().row());
}

void FileList::Refresh() {
    sortedFiles_.clear();
    if (!folder_.isEmpty()) {
        sortedFiles_ = ListedNames(files_.listDirectoryInAnyOrder(folder_), false);
    }
    ShowMatching();
}

void FileList::ShowMatching() {
    const bool hadSelection = selectionModel()->hasSelection();
    model_.setNames(MatchingNames(sortedFiles_, SplitPatterns(pattern_)));
    // A reset model drops its selection without a word; the size label
    // follows it as it did when the rows were taken away one by one.
    if (hadSelection) {
        Q_EMIT itemSelectionChanged();
    }
}

QModelIndex FileList::IndexOf(const QString& name) const {
    const qsizetype row = model_.names().indexOf(name);
    return row < 0 ? QModelIndex() : model_.index(static_cast<int>(row));
}

bool FileList::SelectName(const QString& name) {
    const QModelIndex index = IndexOf(name);
    if (!index.isValid()) {
        return false;
    }
    setCurrentIndex(index);
    return true;
}

}  // namespace tovix
