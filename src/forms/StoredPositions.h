#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "forms/ScreenArea.h"
#include "forms/Twips.h"

namespace tovix {

class SettingsStore;

// Where every form keeps its position: two keys of section "WINDOW" per
// form, in twips, with the rule each form reads and writes them by. The
// forms differ in those rules; every difference is one column of the table
// below, so that no form reads or writes its keys another way.

// The forms that keep a position.
enum class StoredWindow { Main, CommandInput, Help, Settings, Registration, Organiser };

// How a stored text is read as a number: the store's single-precision
// reading (a number beyond the float range is no number), or in double
// precision. Either way blanks at both ends are allowed, and the number is
// rounded to whole twips, halves to even, and kept within a billion twips.
enum class PositionNumber { Single, Double };

// Where a form goes when its keys hold nothing it can read: the screen's
// top-left corner, or centred on the screen (halves to even).
enum class PositionDefault { Origin, Centred };

// What a key that is missing, empty or no number gives.
enum class UnreadablePosition {
    // That coordinate takes its default; the other stays as stored.
    Default,
    // A missing key counts as 0. When either key holds no number, both are
    // written as "0" and read once more; both coordinates are 0 then.
    BothWrittenZero,
};

// How the position read is brought onto the screen, for the form's outer
// size. They part only for a form larger than the screen.
enum class PositionClamp {
    // Not at all: the form places itself by its own rules.
    None,
    // PullOntoScreen: top and left first against the near edges, otherwise
    // against the far ones. A form larger than the screen that stood at a
    // negative position keeps its top-left corner on it; one that stood at
    // a positive position ends with its bottom and right on the screen's.
    PullOntoScreen,
    // Onto the near edges, then the far edges: a form larger than the screen
    // always ends with its bottom and right on the screen's.
    FarEdgesLast,
    // Into 0 to max(0, screen - size): a form larger than the screen always
    // keeps its top-left corner on it.
    NearEdgesLast,
};

// How a coordinate is written: the store's single-precision text (the
// shortest text that reads back as the same float), or the whole number.
enum class PositionText { Single, WholeNumber };

// How the two keys are written.
enum class PositionWrite {
    // Top, then left, in one batch: one replacement of the file. The
    // answer tells whether it succeeded (inside a caller's batch, whose end
    // replaces the file, only whether the file can be written at all); both
    // values are in the store's memory either way.
    OneBatch,
    // Left, then top, each replacing the file at once; a write that fails
    // stops there and is the answer (the main window's closing step).
    KeyByKey,
};

struct StoredPositionRow {
    StoredWindow window;
    const char* topKey;
    const char* leftKey;
    PositionNumber number;
    PositionDefault byDefault;
    UnreadablePosition unreadable;
    PositionClamp clamp;
    PositionText text;
    PositionWrite write;
};

// clang-format off
inline constexpr StoredPositionRow kStoredPositions[] = {
    // form                        top key         left key         number                  default                    unreadable                           clamp                           text                         write
    {StoredWindow::Main,         "MAIN_TOP",     "MAIN_LEFT",     PositionNumber::Single, PositionDefault::Origin,  UnreadablePosition::Default,         PositionClamp::None,           PositionText::Single,      PositionWrite::KeyByKey},
    {StoredWindow::CommandInput, "COMMAND_TOP",  "COMMAND_LEFT",  PositionNumber::Double, PositionDefault::Centred, UnreadablePosition::Default,         PositionClamp::None,           PositionText::WholeNumber, PositionWrite::OneBatch},
    {StoredWindow::Help,         "HELP_TOP",     "HELP_LEFT",     PositionNumber::Double, PositionDefault::Origin,  UnreadablePosition::BothWrittenZero, PositionClamp::PullOntoScreen, PositionText::WholeNumber, PositionWrite::OneBatch},
    {StoredWindow::Settings,     "SETUP_TOP",    "SETUP_LEFT",    PositionNumber::Single, PositionDefault::Centred, UnreadablePosition::Default,         PositionClamp::NearEdgesLast,  PositionText::Single,      PositionWrite::OneBatch},
    {StoredWindow::Registration, "APPSET_TOP",   "APPSET_LEFT",   PositionNumber::Double, PositionDefault::Centred, UnreadablePosition::Default,         PositionClamp::FarEdgesLast,   PositionText::Single,      PositionWrite::OneBatch},
    {StoredWindow::Organiser,    "APPRESET_TOP", "APPRESET_LEFT", PositionNumber::Double, PositionDefault::Centred, UnreadablePosition::Default,         PositionClamp::PullOntoScreen, PositionText::Single,      PositionWrite::OneBatch},
};
// clang-format on

// The row of a form.
const StoredPositionRow& StoredPositionOf(StoredWindow window);

// The section every row's keys live in.
QString StoredPositionSection();

// Pure: the rules of a row without the store.

// A coordinate's text read as the row's number; nothing when the text is
// empty or no number.
std::optional<double> ReadCoordinate(PositionNumber number, const QString& text);

// Where a form of the given outer size goes by default.
TwipsPoint DefaultPosition(StoredWindow window, TwipsSize size, TwipsSize screen);

// The coordinates read (nothing, or a value that is not finite, where they
// could not be read) made a position by the row's default and its rule for
// what cannot be read, then brought onto the screen by its clamp.
TwipsPoint PlaceStoredPosition(StoredWindow window, std::optional<double> left,
                               std::optional<double> top, TwipsSize size, TwipsSize screen);

// The same from the two stored texts (an empty text for a missing key).
TwipsPoint StoredPositionFromTexts(StoredWindow window, const QString& top, const QString& left,
                                   TwipsSize size, TwipsSize screen);

// A position brought onto the screen by the row's clamp.
TwipsPoint ClampStoredPosition(StoredWindow window, TwipsPoint position, TwipsSize size,
                               TwipsSize screen);

// The text the row stores a coordinate as.
QString CoordinateText(StoredWindow window, int twips);

// With the store.

// The two keys' texts; a missing key reads as empty text, or as "0" where
// the row counts it so.
struct StoredPositionTexts {
    QString top;
    QString left;
};
StoredPositionTexts ReadStoredTexts(SettingsStore& store, StoredWindow window);

// Where the form stood, or its default, before the clamp. Where the row
// says so, keys that cannot be read are written as "0" first (a store that
// cannot be written then still gives 0, 0).
TwipsPoint ReadStoredPosition(SettingsStore& store, StoredWindow window, TwipsSize size,
                              TwipsSize screen);

// ReadStoredPosition brought onto the screen by the row's clamp: where the
// form opens.
TwipsPoint LoadStoredPosition(SettingsStore& store, StoredWindow window, TwipsSize size,
                              TwipsSize screen);

// On several monitors. The default (the origin or centred) is taken on
// opener, the area of the window that opens the form; a coordinate read is
// in the desktop's coordinates. ReadStoredPosition with opener's size and
// origin.
TwipsPoint ReadStoredPositionOn(SettingsStore& store, StoredWindow window, TwipsSize size,
                                const ScreenArea& opener);
// ReadStoredPositionOn brought by the row's clamp onto the monitor it
// stands on (areaOf gives it, the nearest where it stands on none); a row
// without a clamp is pulled onto the nearest monitor only when it stands on
// none, so that a form stored on a monitor that is gone opens on one that
// is there.
TwipsPoint LoadStoredPositionOn(SettingsStore& store, StoredWindow window, TwipsSize size,
                                const ScreenArea& opener,
                                const std::function<ScreenArea(const TwipsRect&)>& areaOf);

// Writes both keys by the row's text and write rules; false when the store
// could not save them (see PositionWrite).
bool SaveStoredPosition(SettingsStore& store, StoredWindow window, TwipsPoint position);

}  // namespace tovix
