// The pickers and the network drive dialog under a real window manager:
// the close box (the window manager's close request, which reaches the
// window as the user's own) ends each of them with no answer.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "FakeMessageBoxes.h"
#include "FakePlatform.h"
#include "PickerSteps.h"
#include "RunTool.h"
#include "WaitUntil.h"
#include "WhenShown.h"
#include "windows/pickers/DOpenForm.h"
#include "windows/pickers/FOpenForm.h"
#include "windows/pickers/FileSizeLabel.h"
#include "windows/pickers/NetworkConnectDialog.h"

namespace tovix {
namespace {

// Asks the window manager to close the window, as its close box does.
bool CloseBox(QWidget& window) {
    return RunTool(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"),
                                              QStringLiteral("0x%1").arg(window.winId(), 0, 16)});
}

struct ClosedByTheUser : ::testing::Test {
    FakePlatform fake;
    FakeMessageBoxes messages;
    Platform platform = fake.platform();

    template <class Form>
    std::optional<QString> openAndClose() {
        const QPointer<Form> form = LoadPicker<Form>(platform, messages);
        const std::optional<QString> answer =
            RunPicker(form, [&] { EXPECT_TRUE(CloseBox(*form)); });
        EXPECT_TRUE(WaitUntil([&] { return form.isNull(); })) << "the picker was not destroyed";
        return answer;
    }
};

TEST_F(ClosedByTheUser, TheFilePickerAnswersNothing) {
    EXPECT_EQ(openAndClose<FOpenForm>(), std::nullopt);
}

TEST_F(ClosedByTheUser, TheFolderPickerAnswersNothing) {
    EXPECT_EQ(openAndClose<DOpenForm>(), std::nullopt);
}

// The file picker's size label on the desktop's own fonts: every text it
// can show fits whole, the longest in bytes and in kilobytes included, and
// the picker stands wholly on the screen.
TEST_F(ClosedByTheUser, TheSizeLabelShowsItsLongestTextsWhole) {
    const QPointer<FOpenForm> form = LoadPicker<FOpenForm>(platform, messages);
    RunPicker(form, [&] {
        QLabel& label = *form->Label1;
        for (const QString& text : LongestSizeLabelTexts() + QStringList{SizeLabelText(102400)}) {
            SCOPED_TRACE(text.toStdString());
            label.setText(text);
            EXPECT_GE(label.contentsRect().width(), label.fontMetrics().horizontalAdvance(text));
            EXPECT_TRUE(form->rect().contains(label.geometry()));
        }
        EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry()));
        form->Command2->click();
    });
}

TEST_F(ClosedByTheUser, TheNetworkDialogConnectsNothingAndTheMountIsCancelled) {
    // Closed while it connects: the mount is cancelled, then the dialog goes.
    int cancels = -1;
    WhenShown<NetworkConnectDialog>([&](NetworkConnectDialog& dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.textAddress->setText(QStringLiteral("smb://nas/share"));
        dialog.cmdConnect->click();
        EXPECT_TRUE(CloseBox(dialog));
        EXPECT_TRUE(WaitUntil([&] {
            return fake.network.lastMount() == nullptr || fake.network.lastMount()->cancels > 0;
        }));
        cancels = fake.network.lastMount() ? fake.network.lastMount()->cancels : -1;
    });
    EXPECT_FALSE(NetworkConnectDialog::Connect(fake.network, nullptr));
    EXPECT_EQ(cancels, 1);
}

}  // namespace
}  // namespace tovix
