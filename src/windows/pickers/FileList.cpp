#include "windows/pickers/FileList.h"

#include "platform/FileSystem.h"
#include "windows/pickers/FilePattern.h"
#include "windows/pickers/PickerListing.h"

namespace tovix {

FileList::FileList(const FileSystem& files, QWidget* parent) : QListWidget(parent), files_(files) {
    setObjectName(QStringLiteral("File1"));
    setAccessibleName(QStringLiteral("ファイル"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void FileList::SetFolder(const QString& folder) {
    folder_ = folder;
    Refresh();
}

bool FileList::SetPattern(const QString& pattern) {
    if (!IsUsablePattern(pattern)) {
        return false;
    }
    if (pattern != pattern_) {
        pattern_ = pattern;
        Refresh();
    }
    return true;
}

std::optional<QString> FileList::SelectedName() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return selected.first()->text();
}

void FileList::Refresh() {
    clear();
    if (folder_.isEmpty()) {
        return;
    }
    addItems(ListedNames(files_.listDirectory(folder_), false, SplitPatterns(pattern_)));
}

}  // namespace tovix
