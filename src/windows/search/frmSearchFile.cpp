#include "windows/search/frmSearchFile.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>

#include "forms/PlainMessageBox.h"

namespace tovix {

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 112;
constexpr int kMargin = 12;
// The folder label changes at most once a frame (60 Hz), so the window is
// painted at most that often; events run twice as often, so a Cancel click
// or Esc is seen well within a frame.
constexpr qint64 kLabelIntervalNs = 16'000'000;
constexpr qint64 kEventPassIntervalNs = kLabelIntervalNs / 2;

}  // namespace

frmSearchFile::frmSearchFile(const FileSystem& files, PathSyntax syntax, MainWindowPort* main,
                             FormWindows* windows)
    : QDialog(nullptr),
      search_(files, syntax,
              FileSearch::Hooks{[this](const QString& text) { labelSearchFileName->setText(text); },
                                [this](const QString& folder) { showFolderWhenDue(folder); },
                                [this] { letEventsRunWhenDue(); },
                                [this](const QString& message) {
                                    ShowPlainMessageBox(QMessageBox::NoIcon, kApplicationTitle,
                                                        message, QMessageBox::Ok, this);
                                }}) {
    if (main) {
        frame_.emplace(*this, *main,
                       FormFrame::Rules{StoredWindow::None, windows, NestedTopMost::Unchanged});
    }
    setObjectName(QStringLiteral("frmSearchFile"));
    setWindowTitle(QStringLiteral("ファイルを検索中"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);

    labelSearchFileName = new QLabel(this);
    labelSearchFileName->setObjectName(QStringLiteral("labelSearchFileName"));
    labelSearchFileName->setTextFormat(Qt::PlainText);
    labelSearchFileName->setGeometry(kMargin, kMargin, kWidth - 2 * kMargin, 20);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(kMargin, kMargin + 24, kWidth - 2 * kMargin, 20);

    Command1 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Command1->resize(96, 28);
    centreCancelButton();
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

frmSearchFile::~frmSearchFile() = default;

void frmSearchFile::centreCancelButton() {
    Command1->move((width() - Command1->width()) / 2, height() - kMargin - Command1->height());
}

void frmSearchFile::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    centreCancelButton();
}

std::int16_t frmSearchFile::SearchFile(const QString& lpszAppName, const QString& lpszSearchFolder,
                                       std::int16_t nSearchRank, QString& lpszFullPathAppName) {
    // The first chance a search gives lets events run at once, so the
    // window is painted with the new names before the walk goes on.
    sincePass_.invalidate();
    sinceLabel_.invalidate();
    const std::int16_t result =
        search_.SearchFile(lpszAppName, lpszSearchFolder, nSearchRank, lpszFullPathAppName);
    // The label ends on the last folder visited, as if each had been shown.
    if (folderPending_) {
        Label1->setText(pendingFolder_);
        folderPending_ = false;
    }
    return result;
}

void frmSearchFile::showFolderWhenDue(const QString& folder) {
    pendingFolder_ = folder;
    folderPending_ = true;
}

void frmSearchFile::letEventsRunWhenDue() {
    if (!sincePass_.isValid() || sincePass_.nsecsElapsed() >= kEventPassIntervalNs) {
        runEventPass();
    }
}

// A Cancel click or Esc waiting in the queue is handled here; the window
// repaints only in a pass that changed its label.
void frmSearchFile::runEventPass() {
    if (folderPending_ &&
        (!sinceLabel_.isValid() || sinceLabel_.nsecsElapsed() >= kLabelIntervalNs)) {
        Label1->setText(pendingFolder_);
        folderPending_ = false;
        sinceLabel_.start();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sincePass_.start();
}

void frmSearchFile::Command1_Click() {
    search_.cancel();
    hide();
}

// Esc and the window's close button both mean Cancel.
void frmSearchFile::reject() {
    Command1->click();
}

void frmSearchFile::closeEvent(QCloseEvent* event) {
    event->ignore();
    Command1->click();
}

}  // namespace tovix
