#pragma once

#include <QString>

#include "forms/DialogPort.h"

namespace tovix {

// The file and folder pickers as the settings dialog's pages open them: the
// dialog steps out of the topmost band while a picker is up and comes back
// afterwards. Each call answers the chosen path, or empty text when nothing
// was chosen (or the dialog was closed meanwhile).
class SettingPicker {
  public:
    virtual ~SettingPicker() = default;
    virtual QString PickFile(const PickRequest& request) = 0;
    virtual QString PickFolder(const PickRequest& request) = 0;
};

// Programs have no suffix here, so the pickers list every file.
inline const QString kSettingProgramPattern = QStringLiteral("*");

}  // namespace tovix
