/*
 * Shows the current folder as a chain of nested rows from the root down, with its subfolders as
 * children of the last row. The folder changes only through SetPath, which checks and cleans the
 * path, has Refresh rebuild the rows and then emits pathChanged. Rows carry their full path under
 * kFolderRole; a double click or Enter reads it back and calls SetPath again. Refresh can also
 * leave the entries it read in listing_ for TakeListing to hand over.
 */
#include "windows/pickers/FolderList.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <utility>

#include "engine/PathSyntax.h"
#include "platform/FileSystem.h"
#include "windows/pickers/PickerListing.h"
#include "windows/pickers/PickerPaths.h"

namespace tovix {

namespace {
constexpr int kFolderRole = Qt::UserRole;
}

FolderList::FolderList(const FileSystem& files, QWidget* parent)
    : QTreeWidget(parent), files_(files) {
    setObjectName(QStringLiteral("Dir1"));
    setAccessibleName(QStringLiteral("フォルダ"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Half an icon plus 2 pixels for a level: 16-pixel icons give an indent of 10.
    setIndentation(style()->pixelMetric(QStyle::PM_SmallIconSize) / 2 + 2);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](const QTreeWidgetItem* row) { Enter(row); });
}

bool FolderList::SetPath(const QString& path) {
    if (!path.startsWith(u'/') || !files_.isDirectory(path)) {
        return false;
    }
    const QString clean = QDir::cleanPath(path);
    // Compared after cleaning, so "/home/" while "/home" is current lists again but emits nothing.
    const bool changed = clean != path_;
    path_ = clean;
    Refresh();
    // Emitted after Refresh, so a slot can already take the new folder's listing.
    if (changed) {
        Q_EMIT pathChanged(path_);
    }
    return true;
}

void FolderList::Refresh() {
    clear();
    listing_.reset();
    if (path_.isEmpty()) {
        return;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* current = nullptr;
    for (const QString& folder : FolderAncestors(path_)) {
        auto* row = current ? new QTreeWidgetItem(current) : new QTreeWidgetItem(this);
        // The text after the last "/", "b" for "/a/b"; for the root that would be empty, so it
        // shows its "/".
        row->setText(0, folder == QStringLiteral("/") ? folder : folder.section(u'/', -1));
        row->setIcon(0, open);
        row->setData(0, kFolderRole, folder);
        current = row;
    }
    const PathSyntax posix = PathSyntax::posix();
    // Both lists sort what they show their own way.
    std::vector<FileSystem::Entry> entries = files_.listDirectoryInAnyOrder(path_);
    for (const QString& name : ListedNames(entries, true)) {
        auto* row = new QTreeWidgetItem(current);
        row->setText(0, name);
        row->setIcon(0, closed);
        row->setData(0, kFolderRole, posix.joinFolder(path_, name));
    }
    expandAll();
    setCurrentItem(current);
    scrollToItem(current);
    if (keepListing_) {
        listing_ = std::move(entries);
    }
}

std::optional<std::vector<FileSystem::Entry>> FolderList::TakeListing() {
    // The exchange empties the member; a moved-from optional would still count as holding a value.
    return std::exchange(listing_, std::nullopt);
}

QTreeWidgetItem* FolderList::RowOf(const QString& path) const {
    for (QTreeWidgetItemIterator it(const_cast<FolderList*>(this)); *it; ++it) {
        // An exact comparison: the path must be cleaned, as "/home/" does not find the row of
        // "/home".
        if (FolderOf(*it) == path) {
            return *it;
        }
    }
    return nullptr;
}

QString FolderList::FolderOf(const QTreeWidgetItem* row) {
    return row ? row->data(0, kFolderRole).toString() : QString();
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter opens the selected folder; it does not press the dialog's
        // default button.
        Enter(currentItem());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void FolderList::Enter(const QTreeWidgetItem* row) {
    // A copy of the path, because Refresh, called by SetPath, deletes the row.
    const QString folder = FolderOf(row);
    if (!folder.isEmpty()) {
        SetPath(folder);
    }
}

}  // namespace tovix
