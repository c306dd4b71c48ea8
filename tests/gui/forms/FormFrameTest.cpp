// FormFrame on the offscreen platform, over a plain top-level widget and a
// recording main window: the outer rectangle in twips before the first show
// (with and without the frame the window manager announces), moving and the
// stored position through the form's row, the unload told only once the
// last hold has ended, and the topmost pause of every rule.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "FakeFormWindows.h"
#include "RecordingMainWindow.h"
#include "forms/FormFrame.h"
#include "forms/FormGeometry.h"
#include "hook/WindowPos.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

struct Frame : ::testing::Test {
    QTemporaryDir folder;
    SettingsStore store{folder.filePath(QStringLiteral("TovixLanch.ini"))};
    RecordingMainWindow main;
    FakeFormWindows formWindows;
    QWidget window{nullptr, kDialogWindowFlags};
    int announced = 0;

    Frame() { window.setFixedSize(100, 50); }

    std::unique_ptr<FormFrame> frame(StoredWindow position, FormWindows* estimate = nullptr,
                                     NestedTopMost nested = NestedTopMost::Unchanged) {
        return std::make_unique<FormFrame>(
            window, main, FormFrame::Rules{position, estimate, nested}, [this] { ++announced; });
    }
    QString stored(const char* key) {
        return store.ReadSetting(QStringLiteral("WINDOW"), QString::fromLatin1(key),
                                 QStringLiteral("<missing>"));
    }
};

TEST_F(Frame, TheOuterRectangleInTwipsCountsTheAnnouncedFrameBeforeTheFirstShow) {
    window.move(20, 30);
    const struct {
        const char* name;
        TwipsScale scale;
        std::optional<QMargins> announced;
        bool asked;
        TwipsRect rect;
    } cases[] = {
        {"no frame announced", {}, std::nullopt, true, {300, 450, 300 + 1500, 450 + 750}},
        {"a frame announced", {}, QMargins(2, 20, 2, 2), true, {300, 450, 300 + 1560, 450 + 1080}},
        {"the window as it stands",
         {},
         QMargins(2, 20, 2, 2),
         false,
         {300, 450, 300 + 1500, 450 + 750}},
        {"120 dots per inch",
         TwipsScale(120, 120),
         std::nullopt,
         true,
         {240, 360, 240 + 1200, 360 + 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        main.scale = c.scale;
        formWindows.frame = c.announced;
        const auto f = frame(StoredWindow::Organiser, c.asked ? &formWindows : nullptr);
        EXPECT_EQ(f->Rect(), c.rect);
        EXPECT_EQ(f->Position(), (TwipsPoint{c.rect.left, c.rect.top}));
        EXPECT_EQ(f->Size(), (TwipsSize{c.rect.right - c.rect.left, c.rect.bottom - c.rect.top}));
        EXPECT_EQ(f->Scale(), c.scale);
        EXPECT_EQ(f->ScreenSize(), main.screen);
    }
}

TEST_F(Frame, MovesToTheStoredPositionByItsRowAndSavesWhereItStands) {
    store.WriteSetting(QStringLiteral("WINDOW"), QStringLiteral("APPRESET_TOP"),
                       QStringLiteral("1500"));
    store.WriteSetting(QStringLiteral("WINDOW"), QStringLiteral("APPRESET_LEFT"),
                       QStringLiteral("99999"));
    const auto organiser = frame(StoredWindow::Organiser, &formWindows);
    // The organiser's row pulls it onto the screen: flush with the right.
    EXPECT_EQ(organiser->StoredPosition(store), (TwipsPoint{screen::SW - 1500, 1500}));
    organiser->MoveToStoredPosition(store);
    EXPECT_EQ(window.pos(), QPoint((screen::SW - 1500) / 15, 100));

    organiser->MoveTo({600, 900});
    EXPECT_EQ(window.pos(), QPoint(40, 60));
    EXPECT_TRUE(organiser->SavePosition(store));
    EXPECT_EQ(stored("APPRESET_TOP"), QStringLiteral("900"));
    EXPECT_EQ(stored("APPRESET_LEFT"), QStringLiteral("600"));
    // Another row, other keys; a position given is saved as it is.
    EXPECT_TRUE(frame(StoredWindow::CommandInput)->SavePosition(store, {-15, 30}));
    EXPECT_EQ(stored("COMMAND_TOP"), QStringLiteral("30"));
    EXPECT_EQ(stored("COMMAND_LEFT"), QStringLiteral("-15"));
}

TEST_F(Frame, AnUnloadIsToldOnceAndOnlyWhenTheLastHoldHasEnded) {
    const auto f = frame(StoredWindow::Help);
    EXPECT_FALSE(f->isUnloaded());
    {
        const FormFrame::Hold outer(*f);
        {
            const FormFrame::Hold inner(*f);
            ASSERT_TRUE(f->StartUnload());
            EXPECT_TRUE(f->isUnloaded());
            EXPECT_FALSE(f->StartUnload());
            f->FinishUnload();
            EXPECT_EQ(announced, 0);
        }
        EXPECT_EQ(announced, 0);
    }
    EXPECT_EQ(announced, 1);
    // Without a hold it is told at once.
    const auto other = frame(StoredWindow::Help);
    ASSERT_TRUE(other->StartUnload());
    other->FinishUnload();
    EXPECT_EQ(announced, 2);
}

TEST_F(Frame, ANestedModalWindowPausesTheTopmostBandByTheFormsRule) {
    using Rule = NestedTopMost;
    const struct {
        const char* name;
        Rule rule;
        bool topMostBefore;
        bool unloadMeanwhile;
        bool topMostDuring;
        bool topMostAfter;
        int settingsReapplied;
    } cases[] = {
        {"unchanged, topmost", Rule::Unchanged, true, false, true, true, 0},
        {"unchanged, not topmost", Rule::Unchanged, false, false, false, false, 0},
        {"back if it was, topmost", Rule::BackIfItWasTopMost, true, false, false, true, 0},
        {"back if it was, not topmost", Rule::BackIfItWasTopMost, false, false, false, false, 0},
        {"back if it was, unloaded meanwhile", Rule::BackIfItWasTopMost, true, true, false, false,
         0},
        {"back into the band, topmost", Rule::BackIntoTheBand, true, false, false, true, 0},
        {"back into the band, not topmost", Rule::BackIntoTheBand, false, false, false, true, 0},
        {"back into the band, unloaded meanwhile", Rule::BackIntoTheBand, true, true, false, false,
         0},
        {"back by the settings", Rule::BackByTheSettings, true, false, false, false, 1},
        {"back by the settings, unloaded meanwhile", Rule::BackByTheSettings, true, true, false,
         false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        main.formsTopMost = 0;
        announced = 0;
        const auto f = frame(StoredWindow::Settings, nullptr, c.rule);
        f->SetTopMost(c.topMostBefore);
        ASSERT_EQ(WindowPos::IsTopMost(&window), c.topMostBefore);
        {
            const FormFrame::NestedModal nested(*f);
            EXPECT_EQ(WindowPos::IsTopMost(&window), c.topMostDuring);
            if (c.unloadMeanwhile) {
                ASSERT_TRUE(f->StartUnload());
                f->FinishUnload();
                // The nested window holds the form.
                EXPECT_EQ(announced, 0);
            }
        }
        EXPECT_EQ(WindowPos::IsTopMost(&window), c.topMostAfter);
        EXPECT_EQ(main.formsTopMost, c.settingsReapplied);
        EXPECT_EQ(announced, c.unloadMeanwhile ? 1 : 0);
    }
}

}  // namespace
}  // namespace tovix
