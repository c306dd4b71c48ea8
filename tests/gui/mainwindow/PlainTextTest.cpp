// Stored and outside texts (titles, page labels, mount paths) show in the
// main window exactly as written: never as markup, never with an "&" taken
// for the mark of a shortcut key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "mainwindow/PictureBox.h"

namespace tovix {
namespace {

const QString kTitles[] = {
    QStringLiteral("<b>Mail</b>"),   QStringLiteral("Tom & Jerry"),
    QStringLiteral("&Edit && more"), QStringLiteral("<img src=x> <a href=\"y\">z</a>"),
    QStringLiteral("a &lt; b"),
};

void Hover(QWidget* control) {
    const QPoint position(5, 5);
    QMouseEvent move(QEvent::MouseMove, QPointF(position), QPointF(control->mapToGlobal(position)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
}

// What a button or a menu item shows of its text: a single "&" marks the
// shortcut key and is not shown, a doubled one shows as one.
QString Shown(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

// What a label shows of its text: markup is rendered unless the label
// takes its text as plain.
bool ShowsAsWritten(const QLabel& label) {
    return label.textFormat() == Qt::PlainText ||
           (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()));
}

TEST(MainWindowPlainText, TitlesShowAsWrittenInTheCompactStyle) {
    MainWindowHarness h;
    for (int i = 0; i < 5; ++i) {
        h.slot(i + 1, kTitles[i], QString());
    }
    frmMain& form = h.load(1, 1);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kTitles[i].toStdString());
        Hover(UI(form).pictureAppIconL(i));
        EXPECT_EQ(UI(form).labelAppName()->text(), kTitles[i]);
        EXPECT_TRUE(ShowsAsWritten(*UI(form).labelAppName()));
    }
}

TEST(MainWindowPlainText, TitlesShowAsWrittenOnTheButtonsOfTheLargeStyle) {
    MainWindowHarness h;
    for (int i = 0; i < 5; ++i) {
        h.slot(i + 1, kTitles[i], QString());
    }
    frmMain& form = h.load(0, 1);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kTitles[i].toStdString());
        EXPECT_EQ(Shown(UI(form).cmdLanch(i)->text()), kTitles[i]);
    }
}

TEST(MainWindowPlainText, PageLabelsAndMountPathsShowAsWritten) {
    MainWindowHarness h;
    h.set("PAGELABEL", "Page_1", QStringLiteral("<i>Work</i> & play"));
    h.fake.drives.table = {{QStringLiteral("/media/A&B <x>"), QStringLiteral("/media/A&B <x> USB"),
                            DriveKind::Removable}};
    frmMain& form = h.load(0, 1);
    // A combo box shows its items as plain text.
    EXPECT_EQ(UI(form).comboLanchPage()->itemText(0), QStringLiteral("<i>Work</i> & play"));
    ASSERT_EQ(UI(form).popupDriveName().size(), 1u);
    EXPECT_EQ(Shown(UI(form).popupDriveName()[0]->text()), QStringLiteral("/media/A&B <x> USB"));
    EXPECT_EQ(UI(form).popupDriveName()[0]->data().toString(), QStringLiteral("/media/A&B <x>"));
}

// No label or tool tip of the window renders a stored text as markup.
TEST(MainWindowPlainText, NoLabelOrToolTipRendersAStoredText) {
    for (int style : {0, 1}) {
        SCOPED_TRACE(style);
        MainWindowHarness h;
        for (int i = 0; i < 5; ++i) {
            h.slot(i + 1, kTitles[i], QStringLiteral("/bin/") + kTitles[i]);
        }
        frmMain& form = h.load(style, 1);
        if (style == 1) {
            Hover(UI(form).pictureAppIconL(0));
        }
        for (const QLabel* label : form.findChildren<QLabel*>()) {
            SCOPED_TRACE(label->objectName().toStdString());
            EXPECT_TRUE(ShowsAsWritten(*label)) << label->text().toStdString();
        }
        for (const QWidget* widget : form.findChildren<QWidget*>()) {
            for (const QString& title : kTitles) {
                EXPECT_FALSE(widget->toolTip().contains(title) &&
                             Qt::mightBeRichText(widget->toolTip()))
                    << widget->objectName().toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace tovix
