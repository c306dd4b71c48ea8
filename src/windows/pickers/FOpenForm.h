#pragma once

#include "windows/pickers/PickerForm.h"

class QLabel;
class QLineEdit;

namespace tovix {

class FileList;

// The file picker: a drive list and a folder list on the left, the file
// list under its pattern box in the middle, "&OK", "&Cancel" and
// "&Network" on the right with the size of the selected file below them.
// It answers the chosen file's full path, or empty text for OK without a
// selection (PickerForm has the caller contract).
//
// The pattern box is disabled unless the request carries a pattern. Each
// key pressed in it applies the text it had before that key as the file
// list's pattern, and leaving it applies the text once more and then shows
// the pattern in force again (so an unusable pattern gives way to it).
class FOpenForm final : public PickerForm {
    Q_OBJECT
  public:
    // The client area and the controls as designed, in twips.
    static constexpr TwipsSize kClientSize{6975, 3210};
    static constexpr TwipsBox kDrive1{120, 120, 2535, 300};
    static constexpr TwipsBox kDir1{120, 480, 2535, 2610};
    static constexpr TwipsBox kTextFileType{2760, 120, 2475, 300};
    static constexpr TwipsBox kFile1{2760, 480, 2475, 2610};
    static constexpr TwipsBox kCommand1{5400, 120, 1455, 375};
    static constexpr TwipsBox kCommand2{5400, 600, 1455, 375};
    static constexpr TwipsBox kCommand3{5400, 1080, 1455, 375};
    static constexpr TwipsBox kLabel1{5400, 1560, 1455, 255};

    FOpenForm(const Platform& platform, MessageBoxes& messages, MainWindowPort& main);

    void Form_Load();

    FileList* File1 = nullptr;
    QLineEdit* textFileType = nullptr;
    QLabel* Label1 = nullptr;

    // The handlers, public for the tests.
    void Dir1_Change();
    void File1_Click();
    void Command1_Click();

  protected:
    void ApplyRequest(const PickRequest& request) override;
    // Sizes the size label for the longest text it can show at its font.
    void FitSizeLabel();
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tovix
