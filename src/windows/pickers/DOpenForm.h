#pragma once

#include "windows/pickers/PickerForm.h"

namespace tovix {

// The folder picker: a drive list over a folder list, and "&OK",
// "&Cancel", "フォルダの作成" (create a folder inside the current one) and
// "&Network". It answers the current folder, always ending with "/"
// (PickerForm has the caller contract).
class DOpenForm final : public PickerForm {
    Q_OBJECT
  public:
    // The client area and the controls as designed, in twips.
    static constexpr TwipsSize kClientSize{5775, 3000};
    static constexpr TwipsBox kDrive1{120, 120, 3915, 300};
    static constexpr TwipsBox kDir1{120, 480, 3915, 2400};
    static constexpr TwipsBox kCommand1{4200, 120, 1455, 375};
    static constexpr TwipsBox kCommand2{4200, 600, 1455, 375};
    static constexpr TwipsBox kCommand3{4200, 1560, 1455, 372};
    static constexpr TwipsBox kCommand4{4200, 1080, 1455, 375};

    DOpenForm(const Platform& platform, MessageBoxes& messages, MainWindowPort& main);

    QPushButton* Command4 = nullptr;

    // The handlers, public for the tests.
    void Command1_Click();
    // Asks for a name and makes that folder inside the current one, which
    // it then makes the current folder. An empty name (or the input box's
    // Cancel) does nothing; a folder that cannot be made is reported and
    // the folder list stays where it was.
    void Command4_Click();
};

}  // namespace tovix
