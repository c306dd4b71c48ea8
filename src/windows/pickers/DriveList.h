#pragma once

#include <QComboBox>
#include <vector>

#include "forms/DriveMenu.h"

namespace tovix {

class Drives;

// The pickers' drive list: a drop-down of the mounted volumes exactly as
// the drive menu lists them (the same captions, in the same order, the
// placeholder when there are none), each with its kind's icon.
//
// The user's choice of another item is reported by driveChanged(); the
// picker decides whether the volume can be entered and, when it cannot,
// shows the item of its current folder again with ShowItem or ShowDriveOf,
// which report nothing.
class DriveList final : public QComboBox {
    Q_OBJECT
  public:
    explicit DriveList(const Drives& drives, QWidget* parent = nullptr);

    // Reads the volumes again. The item shown stays on the same mount path
    // while that is still listed.
    void Refresh();
    const std::vector<DriveMenuItem>& Items() const { return items_; }
    // Shows the item that holds the folder; keeps the item shown when no
    // item holds it.
    void ShowDriveOf(const QString& folder);
    // Shows an item (-1: none).
    void ShowItem(int index);

  Q_SIGNALS:
    // The user chose an item other than the one shown.
    void driveChanged(int index);

  private:
    void Fill();

    const Drives& drives_;
    std::vector<DriveMenuItem> items_;
    int shown_ = -1;
};

}  // namespace tovix
