// The engine's Qt user interface: plain-text message boxes with the given
// title and icon, Yes as the default answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "FakeBeeper.h"
#include "FakeFileSystem.h"
#include "ModalWatcher.h"
#include "windows/search/QtEngineUi.h"

namespace tovix {
namespace {

class QtUi : public ::testing::Test {
  protected:
    // Members are built in declaration order, so the beeper and the file system exist before ui is
    // given them, and they are destroyed after it.
    QtUi() : ui(beeper, files, PathSyntax::posix()) {}
    FakeBeeper beeper;
    FakeFileSystem files;
    QtEngineUi ui;
};

TEST_F(QtUi, MessageBoxShowsPlainTextWithLineBreaks) {
    QString text;
    QString title;
    // The format and icon start at values other than the expected ones, so the checks fail if no
    // box ever comes up.
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Armed before the call because messageBox returns only once the box is closed; the watcher's
    // timer fires inside the box's own event loop.
    whenMessageBoxShows([&](QMessageBox& box) {
        text = box.text();
        title = box.windowTitle();
        format = box.textFormat();
        icon = box.icon();
        box.accept();
    });
    ui.messageBox(QStringLiteral("<b>a</b>\r\n\r\nb"), MessageIcon::Stop, kApplicationTitle);
    // Each CR LF pair becomes one LF, so two pairs leave two line breaks, and the tags stay as
    // literal characters.
    EXPECT_EQ(text, QStringLiteral("<b>a</b>\n\nb"));
    EXPECT_EQ(title, QStringLiteral("トヴィクスランチ"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(icon, QMessageBox::Critical);
}

// A refused command may hold a NUL; the box shows where it was.
TEST_F(QtUi, MessageBoxShowsANulAsItsSymbol) {
    QString text;
    whenMessageBoxShows([&](QMessageBox& box) {
        text = box.text();
        box.accept();
    });
    ui.messageBox(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b c"), MessageIcon::Stop,
                  kApplicationTitle);
    // The NUL becomes U+2400 and the text behind it is kept, not cut off.
    EXPECT_EQ(text, QStringLiteral("a\u2400b c"));
}

TEST_F(QtUi, QuestionDefaultsToYes) {
    // Return goes to the box itself, with no button picked, so the default button answers. A
    // watcher serves one box, hence a second one for No.
    whenMessageBoxShows([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_TRUE(ui.askYesNo(QStringLiteral("q"), MessageIcon::Exclamation, kApplicationTitle));
    whenMessageBoxShows([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
    EXPECT_FALSE(ui.askYesNo(QStringLiteral("q"), MessageIcon::Exclamation, kApplicationTitle));
}

TEST_F(QtUi, HooksDecideHelpSettingsAndUnload) {
    ui.beep();
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_TRUE(ui.unloadForExit());  // no main window: nothing to unload
    int help = 0;
    ui.setHooks(
        {[&] { ++help; }, nullptr, [] { return false; }, nullptr, nullptr, nullptr, nullptr});
    ui.openHelp();
    // The second hook, for the settings, is null: the call must simply return.
    ui.openSettings();
    EXPECT_EQ(help, 1);
    // The third hook's false replaces the true given without hooks.
    EXPECT_FALSE(ui.unloadForExit());
}

TEST_F(QtUi, SearchWindowIsShownWithoutWaiting) {
    std::unique_ptr<SearchWindow> window = ui.loadSearchWindow();
    auto* widget = dynamic_cast<QWidget*>(window.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), widget);
}

// What the search used is handed back once its window is gone.
TEST_F(QtUi, TheSearchWindowGoneIsTold) {
    int gone = 0;
    ui.setHooks({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, [&] { ++gone; }});
    std::unique_ptr<SearchWindow> window = ui.loadSearchWindow();
    EXPECT_EQ(gone, 0);
    // The last hook runs during the window's destruction, as no event loop turns before the count
    // is checked.
    window.reset();
    EXPECT_EQ(gone, 1);
}

}  // namespace
}  // namespace tovix
