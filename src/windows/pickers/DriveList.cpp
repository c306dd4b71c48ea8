#include "windows/pickers/DriveList.h"

#include <QAbstractItemView>
#include <QStyle>
#include <algorithm>

#include "platform/Drives.h"
#include "windows/pickers/DriveChoice.h"

namespace tovix {

namespace {

QStyle::StandardPixmap KindIcon(DriveKind kind) {
    switch (kind) {
        case DriveKind::Removable:
            return QStyle::SP_DriveFDIcon;
        case DriveKind::Network:
            return QStyle::SP_DriveNetIcon;
        case DriveKind::CdRom:
            return QStyle::SP_DriveCDIcon;
        case DriveKind::HardDisk:
        case DriveKind::RamDisk:
            break;
    }
    return QStyle::SP_DriveHDIcon;
}

}  // namespace

DriveList::DriveList(const Drives& drives, QWidget* parent) : QComboBox(parent), drives_(drives) {
    setObjectName(QStringLiteral("Drive1"));
    // Said while no drive is shown; the drive shown names it otherwise.
    setAccessibleName(QStringLiteral("ドライブ"));
    // Long mount paths (network shares) are shown whole in the open list.
    view()->setTextElideMode(Qt::ElideNone);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index == shown_) {
            return;
        }
        shown_ = index;
        Q_EMIT driveChanged(index);
    });
    Fill();
}

void DriveList::Refresh() {
    const QString shownPath =
        shown_ >= 0 ? items_[static_cast<std::size_t>(shown_)].mountPath : QString();
    Fill();
    const auto kept = std::find_if(items_.begin(), items_.end(), [&](const DriveMenuItem& item) {
        return !shownPath.isEmpty() && item.mountPath == shownPath;
    });
    ShowItem(kept != items_.end() ? static_cast<int>(kept - items_.begin()) : shown_);
}

void DriveList::ShowDriveOf(const QString& folder) {
    const int index = DriveIndexOfFolder(items_, folder);
    if (index >= 0) {
        ShowItem(index);
    }
}

void DriveList::ShowItem(int index) {
    shown_ = index >= 0 && index < count() ? index : -1;
    setCurrentIndex(shown_);
    setToolTip(shown_ >= 0 ? itemText(shown_).toHtmlEscaped() : QString());
}

void DriveList::Fill() {
    const std::vector<Volume> volumes = drives_.volumes();
    items_ = BuildDriveMenuItems(volumes);
    clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const QIcon icon =
            i < volumes.size() ? style()->standardIcon(KindIcon(volumes[i].kind)) : QIcon();
        addItem(icon, items_[i].caption, items_[i].mountPath);
    }
    view()->setMinimumWidth(view()->sizeHintForColumn(0));
    shown_ = -1;
    setCurrentIndex(-1);
}

}  // namespace tovix
