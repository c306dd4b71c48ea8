// The table of stored window positions: every form's row read from and
// written to a real store in a temporary folder, for what a hand-edited
// file may hold (nothing, empty texts, no numbers, fractions, negative and
// huge values) and for a form larger than the screen, and the forms' own
// placement rules expressed through their rows. Screen 1024 x 768 pixels at
// 15 twips per pixel.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <limits>
#include <set>
#include <string>

#include "ScreenFixtures.h"
#include "forms/StoredPositions.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

// Checks how the row that StoredPositionOf gives for a form steers reading, placing and saving its
// position. kWindows sets the order of the per-form data: kWindowNames and the PerWindow arrays
// are matched to it by index, so they must change together. The PositionStore tests seed raw
// texts, call a load or save function and read the texts back through the same store, while two
// other tests hand texts or numbers straight to the placement rules. Forms differ in their default
// place, in how a text is parsed and in whether they are pulled onto the screen, so one stored
// text can have several right answers.
constexpr StoredWindow kWindows[] = {StoredWindow::Main,         StoredWindow::CommandInput,
                                     StoredWindow::Help,         StoredWindow::Settings,
                                     StoredWindow::Registration, StoredWindow::Organiser};
constexpr const char* kWindowNames[] = {"main",     "command input", "help",
                                        "settings", "registration",  "organiser"};
// One expected value per form, in the order of kWindows.
template <class T>
using PerWindow = std::array<T, std::size(kWindows)>;

// The members must stay in this order, since each needs the one before: the path lies in the
// folder and the store takes the path. Googletest builds a new fixture for each test, so no stored
// text passes from one test to the next, but the cases looped over inside one test share a store.
struct PositionStore : ::testing::Test {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("TovixLanch.ini"));
    SettingsStore store{path};

    // The default "<missing>" keeps an absent key apart from a key stored with an empty text,
    // which reads as "".
    QString window(const char* key) {
        return store.ReadSetting(QStringLiteral("WINDOW"), QString::fromLatin1(key),
                                 QStringLiteral("<missing>"));
    }
    // Stores text under key, or removes the key for nullptr.
    void seed(const char* key, const char* text) {
        if (text) {
            store.WriteSetting(QStringLiteral("WINDOW"), QString::fromLatin1(key),
                               QString::fromUtf8(text));
        } else {
            // Writing an empty text would not do here: for the help window an absent key leaves
            // the file alone, while an empty text makes it write zeroes.
            store.RemoveSetting(QStringLiteral("WINDOW"), QString::fromLatin1(key));
        }
    }
};

TEST(StoredPositionTable, EveryFormHasOneRowWithKeysOfItsOwn) {
    // The loop below walks kWindows and not the table, so this comparison is what catches a row
    // added to the table alone.
    EXPECT_EQ(std::size(kStoredPositions), std::size(kWindows));
    std::set<std::string> keys;
    for (const StoredWindow window : kWindows) {
        const StoredPositionRow& row = StoredPositionOf(window);
        EXPECT_EQ(row.window, window);
        const std::string top = row.topKey;
        const std::string left = row.leftKey;
        SCOPED_TRACE(top);
        // This has to be an ASSERT: with fewer than four characters the subtraction below would
        // wrap round and substr would throw. More than four also means that something stands
        // before "_TOP".
        ASSERT_GT(top.size(), 4u);
        EXPECT_EQ(top.substr(top.size() - 4), "_TOP");
        EXPECT_EQ(left, top.substr(0, top.size() - 4) + "_LEFT");
        // Tops and lefts go into one set, and insert reports false for a duplicate, so two forms
        // sharing a key fail here, as would one form's top matching another's left.
        EXPECT_TRUE(keys.insert(top).second);
        EXPECT_TRUE(keys.insert(left).second);
    }
    EXPECT_EQ(StoredPositionSection(), QStringLiteral("WINDOW"));
}

TEST_F(PositionStore, EveryRowReadsWhatTheFileHolds) {
    const TwipsSize screen = screen::kTwips;  // 15360 x 11520
    const TwipsSize normal{6915, 3150};       // centred at 4222.5 -> 4222, 4185
    const TwipsSize large{16000, 12000};      // centred at -320, -240
    const TwipsPoint centred{4222, 4185};
    // The largest left and top that keep the whole form on the screen: 8445 and 8370.
    const TwipsPoint far{15360 - 6915, 11520 - 3150};
    // For a form larger than the screen these limits are negative, -640 and -480, so no position
    // satisfies both the near and the far edge. The large cases below show which edge each row
    // lets win.
    const TwipsPoint largeFar{15360 - 16000, 11520 - 12000};
    // The bound that RoundHalfEven clamps to. Rows that do not pull a form back show it unchanged
    // for 1e10.
    constexpr int kBillion = 1'000'000'000;
    struct Case {
        const char* name;
        const char* top;  // nullptr: the key is missing
        const char* left;
        TwipsSize size;
        // Main, command input, help, settings, registration, organiser.
        PerWindow<TwipsPoint> expected;
        // Whether the help window's row writes both keys as "0".
        bool helpWritesZeroes;
    };
    // Coordinates mostly fall back one by one: with top "abc" and left "3000" the settings row
    // keeps 3000 and centres only the top, whereas help drops both to 0. For the large form the
    // far limit is -640, -480. A stored 500, 500 ends there for help, registration and organiser,
    // but at 0, 0 for settings. A stored -500, -500 ends at 0, 0 for help, settings and organiser,
    // and at the far limit for registration. Merging these rules into one would break some of the
    // rows.
    const Case cases[] = {
        {"nothing stored",
         nullptr,
         nullptr,
         normal,
         {TwipsPoint{0, 0}, centred, {0, 0}, centred, centred, centred},
         false},
        {"empty texts",
         "",
         "",
         normal,
         {TwipsPoint{0, 0}, centred, {0, 0}, centred, centred, centred},
         true},
        {"no numbers",
         "abc",
         "x1",
         normal,
         {TwipsPoint{0, 0}, centred, {0, 0}, centred, centred, centred},
         true},
        {"only the top is no number",
         "abc",
         "3000",
         normal,
         {TwipsPoint{3000, 0},
          {3000, centred.top},
          {0, 0},
          {3000, centred.top},
          {3000, centred.top},
          {3000, centred.top}},
         true},
        {"whole twips",
         "1500",
         "3000",
         normal,
         {TwipsPoint{3000, 1500},
          {3000, 1500},
          {3000, 1500},
          {3000, 1500},
          {3000, 1500},
          {3000, 1500}},
         false},
        {"blanks and fractions, halves to even",
         " 1500.5 ",
         "2999.5",
         normal,
         {TwipsPoint{3000, 1500},
          {3000, 1500},
          {3000, 1500},
          {3000, 1500},
          {3000, 1500},
          {3000, 1500}},
         false},
        {"negative",
         "-300",
         "-1",
         normal,
         {TwipsPoint{-1, -300}, {-1, -300}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
         false},
        {"beyond the right and bottom edges",
         "11000",
         "15000",
         normal,
         {TwipsPoint{15000, 11000}, {15000, 11000}, far, far, far, far},
         false},
        {"beyond any screen",
         "1e10",
         "-1e10",
         normal,
         {TwipsPoint{-kBillion, kBillion},
          {-kBillion, kBillion},
          {0, far.top},
          {0, far.top},
          {0, far.top},
          {0, far.top}},
         false},
        {"beyond single precision: no number for the single-precision rows",
         "1e39",
         "-1e39",
         normal,
         {TwipsPoint{0, 0},
          {-kBillion, kBillion},
          {0, far.top},
          centred,
          {0, far.top},
          {0, far.top}},
         false},
        {"a form larger than the screen, stored inside it",
         "500",
         "500",
         large,
         {TwipsPoint{500, 500}, {500, 500}, largeFar, {0, 0}, largeFar, largeFar},
         false},
        {"a form larger than the screen, stored above and left of it",
         "-500",
         "-500",
         large,
         {TwipsPoint{-500, -500}, {-500, -500}, {0, 0}, {0, 0}, largeFar, {0, 0}},
         false},
        {"a form larger than the screen, nothing stored",
         nullptr,
         nullptr,
         large,
         {TwipsPoint{0, 0}, {-320, -240}, largeFar, {0, 0}, largeFar, {0, 0}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < std::size(kWindows); ++i) {
            SCOPED_TRACE(kWindowNames[i]);
            const StoredPositionRow& row = StoredPositionOf(kWindows[i]);
            // Both keys are set or removed for every form in every case, so zeroes the help window
            // wrote in one case cannot reach the next.
            seed(row.topKey, c.top);
            seed(row.leftKey, c.left);
            // The load must come before the two text checks below, because it is the call that may
            // rewrite the help window's keys.
            EXPECT_EQ(LoadStoredPosition(store, kWindows[i], c.size, screen), c.expected[i]);
            // Only the help window writes anything, and only where it says.
            const bool zeroes = kWindows[i] == StoredWindow::Help && c.helpWritesZeroes;
            // Must be the same text as the default in window(), or the cases with absent keys
            // would fail.
            const QString missing = QStringLiteral("<missing>");
            // Compares the raw text and not the number read from it, so " 1500.5 " must keep its
            // blanks and its fraction after a load.
            EXPECT_EQ(window(row.topKey),
                      zeroes ? QStringLiteral("0") : (c.top ? QString::fromUtf8(c.top) : missing));
            EXPECT_EQ(window(row.leftKey), zeroes ? QStringLiteral("0")
                                                  : (c.left ? QString::fromUtf8(c.left) : missing));
        }
    }
}

TEST_F(PositionStore, EveryRowWritesItsTextsAndReadsThemBack) {
    struct Case {
        const char* name;
        // A TwipsPoint lists left before top, while the texts below give top first: {1230, 4560}
        // is left 1230 and top 4560.
        TwipsPoint position;
        // The top and left texts of the single-precision and the
        // whole-number rows.
        const char* singleTop;
        const char* singleLeft;
        const char* wholeTop;
        const char* wholeLeft;
    };
    // A float holds whole numbers without gaps only up to 16777216 (2 to the 24th). 16777217 lies
    // halfway between two floats and goes to the even one, so a single-precision row stores
    // "16777216" while a whole-number row keeps the last digit.
    const Case cases[] = {
        {"on the screen", {1230, 4560}, "4560", "1230", "4560", "1230"},
        {"negative", {-45, -1}, "-1", "-45", "-1", "-45"},
        {"beyond a float's whole numbers", {16777217, 3}, "3", "16777216", "3", "16777217"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < std::size(kWindows); ++i) {
            SCOPED_TRACE(kWindowNames[i]);
            const StoredPositionRow& row = StoredPositionOf(kWindows[i]);
            // The kind of text comes from the row itself, so this test shows that a save obeys its
            // row, not which form has which kind.
            const bool whole = row.text == PositionText::WholeNumber;
            // The counter runs on over all saves of the store, so only the difference around this
            // one save is compared.
            const std::uint64_t before = store.replacementCount();
            EXPECT_TRUE(SaveStoredPosition(store, kWindows[i], c.position));
            // One replacement for the batch, one per key for the main window.
            EXPECT_EQ(store.replacementCount(),
                      before + (row.write == PositionWrite::KeyByKey ? 2 : 1));
            EXPECT_EQ(window(row.topKey), QString::fromLatin1(whole ? c.wholeTop : c.singleTop));
            EXPECT_EQ(window(row.leftKey), QString::fromLatin1(whole ? c.wholeLeft : c.singleLeft));
            // The text made for one coordinate has to match what the save put in the file.
            EXPECT_EQ(CoordinateText(kWindows[i], c.position.left),
                      QString::fromLatin1(whole ? c.wholeLeft : c.singleLeft));
        }
    }
    // Where nothing pulls it back, a saved position reads back as it was.
    for (const StoredWindow w : {StoredWindow::Main, StoredWindow::CommandInput}) {
        SaveStoredPosition(store, w, {-45, 1230});
        // Both rows keep negative coordinates, so the left of -45 has to survive the round trip.
        EXPECT_EQ(ReadStoredPosition(store, w, {6915, 3150}, screen::kTwips),
                  (TwipsPoint{-45, 1230}));
    }
}

TEST_F(PositionStore, AStoreThatCannotBeSavedIsToldAndTheMainWindowStopsAtItsLeftKey) {
    for (const StoredWindow w : kWindows) {
        // Gives each key a known earlier value, left 10 and top 20, and creates the file that is
        // removed below.
        SaveStoredPosition(store, w, {10, 20});
    }
    // The settings file has become a folder: nothing can replace it.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    for (std::size_t i = 0; i < std::size(kWindows); ++i) {
        SCOPED_TRACE(kWindowNames[i]);
        const StoredPositionRow& row = StoredPositionOf(kWindows[i]);
        // Left 300 and top 600 both differ from the earlier 10 and 20, so the texts below tell
        // which keys the failed save reached.
        EXPECT_FALSE(SaveStoredPosition(store, kWindows[i], {300, 600}));
        // The store keeps what it was given in memory; the main window's
        // closing step gives up after the left key.
        EXPECT_EQ(window(row.leftKey), QStringLiteral("300"));
        // The main window saves key by key, left first. Its failure at the left key leaves the top
        // at the earlier 20, while the other forms hand over both keys in one batch.
        EXPECT_EQ(window(row.topKey),
                  kWindows[i] == StoredWindow::Main ? QStringLiteral("20") : QStringLiteral("600"));
    }
    // rmdir removes only an empty folder, so this also shows that the failed saves left no files
    // in it.
    ASSERT_TRUE(QDir().rmdir(path));
}

// The registration dialog's row: where it opens.
TEST(AppSetPlacement, SavedCentredAndPulledOntoTheScreen) {
    const TwipsSize screen{15360, 11520};
    const TwipsSize dialog{6915, 3150};
    struct Case {
        const char* name;
        QString top;
        QString left;
        TwipsPoint expected;
    };
    // Integer division cuts 8445 / 2 = 4222.5 to 4222, which is also what rounding halves to even
    // gives. Another dialog size could part the two: 4223.5 would be cut to 4223 but rounds to
    // 4224.
    const Case cases[] = {
        {"never saved: centred", QString(), QString(), {(15360 - 6915) / 2, (11520 - 3150) / 2}},
        {"not a number: centred",
         QStringLiteral("abc"),
         QStringLiteral("x1"),
         {(15360 - 6915) / 2, (11520 - 3150) / 2}},
        {"saved", QStringLiteral("1500"), QStringLiteral("3000"), {3000, 1500}},
        {"a fraction, halves to even",
         QStringLiteral("1500.5"),
         QStringLiteral("2999.5"),
         {3000, 1500}},
        {"negative", QStringLiteral("-300"), QStringLiteral("-1"), {0, 0}},
        {"beyond the right and bottom edges",
         QStringLiteral("11000"),
         QStringLiteral("15000"),
         {15360 - 6915, 11520 - 3150}},
        {"exactly at the edges", QStringLiteral("8370"), QStringLiteral("8445"), {8445, 8370}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the texts top first, while PlaceStoredPosition in the next test takes the numbers
        // left first.
        EXPECT_EQ(
            StoredPositionFromTexts(StoredWindow::Registration, c.top, c.left, dialog, screen),
            c.expected);
    }
}

// The settings dialog's row: where it opens.
TEST(SettingRules, TheDialogOpensWhereItWasOnTheScreen) {
    const TwipsSize screen{15360, 11520};  // 1024 x 768 pixels
    const TwipsSize dialog{7800, 6500};
    struct Case {
        const char* name;
        std::optional<float> left;
        std::optional<float> top;
        // Held per case because one case needs a dialog larger than the screen.
        TwipsSize dialog;
        TwipsPoint position;
    };
    // For the 7800 x 6500 dialog the far limits are 15360 - 7800 = 7560 and 11520 - 6500 = 5020,
    // and the centre is half of each, 3780 and 2510. For the 16000 x 12000 dialog the limits are
    // -640 and -480, and the near edge wins, giving 0, 0.
    const Case cases[] = {
        {"nothing stored: centred", std::nullopt, std::nullopt, dialog, {3780, 2510}},
        {"a stored position", 1200.0f, 900.0f, dialog, {1200, 900}},
        {"beyond the left and top edges", -300.0f, -15.0f, dialog, {0, 0}},
        {"beyond the right and bottom edges", 15000.0f, 11000.0f, dialog, {7560, 5020}},
        {"exactly at the far edges", 7560.0f, 5020.0f, dialog, {7560, 5020}},
        {"a fraction of a twip", 1200.4f, 900.6f, dialog, {1200, 901}},
        {"a dialog larger than the screen keeps its corner on it",
         500.0f,
         500.0f,
         TwipsSize{16000, 12000},
         {0, 0}},
        {"an endless number reads as nothing stored",
         std::numeric_limits<float>::infinity(),
         std::nullopt,
         dialog,
         {3780, 2510}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceStoredPosition(StoredWindow::Settings, c.left, c.top, c.dialog, screen),
                  c.position);
    }
}

// The help window's row: where it stood, or 0, 0 written back.
TEST_F(PositionStore, PositionAsStoredOrBothZeroWhenEitherIsNoNumber) {
    // The stored left of -30 comes back as it is from ReadStoredPosition, whereas
    // LoadStoredPosition in the table test above pulls a negative help position to 0. A single bad
    // text discards the good one too: "abc" with "3000" reads as 0, 0.
    const struct {
        const char* name;
        const char* top;
        const char* left;
        TwipsPoint read;
        bool zeroesWritten;
    } cases[] = {
        {"nothing stored", nullptr, nullptr, {0, 0}, false},
        {"whole twips", "4500", "3000", {3000, 4500}, false},
        {"a fraction, halves to even", "100.5", "-30", {-30, 100}, false},
        {"a top that is no number", "abc", "3000", {0, 0}, true},
        {"an empty left", "4500", "", {0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind, which may be the zeroes written by the read
        // itself.
        store.RemoveSetting(QStringLiteral("WINDOW"), QStringLiteral("HELP_TOP"));
        store.RemoveSetting(QStringLiteral("WINDOW"), QStringLiteral("HELP_LEFT"));
        // Only the top is tested for null, so a case must give both texts or neither.
        if (c.top) {
            store.WriteSetting(QStringLiteral("WINDOW"), QStringLiteral("HELP_TOP"),
                               QString::fromLatin1(c.top));
            store.WriteSetting(QStringLiteral("WINDOW"), QStringLiteral("HELP_LEFT"),
                               QString::fromLatin1(c.left));
        }
        EXPECT_EQ(ReadStoredPosition(store, StoredWindow::Help, {7635, 5385}, screen::kTwips),
                  c.read);
        if (c.zeroesWritten) {
            EXPECT_EQ(window("HELP_TOP"), QStringLiteral("0"));
            EXPECT_EQ(window("HELP_LEFT"), QStringLiteral("0"));
        }
    }
}

}  // namespace
}  // namespace tovix
