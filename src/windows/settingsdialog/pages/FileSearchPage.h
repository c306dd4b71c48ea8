#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tovix {

class SettingPicker;
struct SettingsRecords;

// Page 6, "ファイル検索" (SearchSettings): up to five folders searched for a
// typed file name, each with a browse button, and the search depth. The
// depth box takes digits only; unticking the subfolder search sets it to
// "0" and disables it.
class FileSearchPage : public QWidget {
    Q_OBJECT
  public:
    FileSearchPage(SettingPicker& picker, QWidget* parent = nullptr);

    void load(const SettingsRecords& records);
    // The five folders and SearchSubFolder; then SearchRank from the depth
    // box (see SearchRankFromDepthText).
    void apply(SettingsRecords& records) const;

    void cmdSearchFolder_Click(int i);

    QLabel* Label2 = nullptr;
    std::array<QLineEdit*, 5> textSearchFolder{};
    std::array<QPushButton*, 5> cmdSearchFolder{};
    QCheckBox* checkSearchSubFolder = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* textSearchSubFolderRank = nullptr;
    QLabel* Label3 = nullptr;

  private:
    void checkSearchSubFolder_Click();

    SettingPicker& picker_;
};

}  // namespace tovix
