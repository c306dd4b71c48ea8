/*
 * Reads, corrects and saves the position of each form by its row in kStoredPositions. A load reads
 * two texts from the store, parses them as the row's kind of number, fills in what is unreadable,
 * and then applies the row's clamp. The variants ending in On do the same over several monitors:
 * stored coordinates belong to the desktop, while defaults and clamps are worked out on one area.
 * A save turns the coordinates into text and writes them in the row's order.
 */
#include "forms/StoredPositions.h"

#include <algorithm>
#include <cmath>

#include "forms/TaskBarAvoidance.h"
#include "settings/NumberText.h"
#include "settings/SettingsStore.h"

namespace tovix {

namespace {

const QString kZeroText = QStringLiteral("0");

// A coordinate read, or nothing.
std::optional<int> Coordinate(std::optional<double> value) {
    // Infinity and NaN have no whole number to round to, so they count as unreadable.
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return RoundHalfEven(*value);
}

// The position before the clamp, with the default given.
TwipsPoint StoredOrGivenDefault(const StoredPositionRow& row, std::optional<double> leftRead,
                                std::optional<double> topRead, TwipsPoint byDefault) {
    const std::optional<int> left = Coordinate(leftRead);
    const std::optional<int> top = Coordinate(topRead);
    // One unreadable coordinate discards the other as well: a Help row with left 120 and no top
    // gives 0, 0. Under the other rule left stays 120 and only top takes its default.
    if (row.unreadable == UnreadablePosition::BothWrittenZero && (!left || !top)) {
        return TwipsPoint{};
    }
    return {left.value_or(byDefault.left), top.value_or(byDefault.top)};
}

// The position before the clamp.
TwipsPoint StoredOrDefault(const StoredPositionRow& row, std::optional<double> leftRead,
                           std::optional<double> topRead, TwipsSize size, TwipsSize screen) {
    return StoredOrGivenDefault(row, leftRead, topRead, DefaultPosition(row.window, size, screen));
}

// One axis onto the screen, the near edge last.
int IntoScreen(int position, int size, int screen) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. A form
    // of 1200 on a screen of 1000 gets the range 0 to 0, so it stays at its near edge.
    return std::clamp(position, 0, std::max(0, screen - size));
}

}  // namespace

const StoredPositionRow& StoredPositionOf(StoredWindow window) {
    for (const StoredPositionRow& row : kStoredPositions) {
        if (row.window == window) {
            return row;
        }
    }
    // Every form has its row; the table test holds it to that.
    return kStoredPositions[0];
}

QString StoredPositionSection() {
    return QStringLiteral("WINDOW");
}

std::optional<double> ReadCoordinate(PositionNumber number, const QString& text) {
    // Empty text stands for a missing key as well as for an empty value.
    if (text.isEmpty()) {
        return std::nullopt;
    }
    if (number == PositionNumber::Single) {
        // The float is widened as it is, so the value keeps single precision although the result
        // is a double.
        const std::optional<float> single = ParseSingle(text);
        return single ? std::optional<double>(*single) : std::nullopt;
    }
    return ParseNumber(text);
}

TwipsPoint DefaultPosition(StoredWindow window, TwipsSize size, TwipsSize screen) {
    if (StoredPositionOf(window).byDefault == PositionDefault::Origin) {
        return TwipsPoint{};
    }
    // Dividing by 2.0 keeps the half for the rounding: 10359 twips to spare give 5179.5, which
    // becomes 5180. A form larger than the screen gets a negative position here, which only the
    // clamp can change.
    return {RoundHalfEven((screen.width - size.width) / 2.0),
            RoundHalfEven((screen.height - size.height) / 2.0)};
}

TwipsPoint ClampStoredPosition(StoredWindow window, TwipsPoint position, TwipsSize size,
                               TwipsSize screen) {
    switch (StoredPositionOf(window).clamp) {
        case PositionClamp::None:
            break;
        case PositionClamp::PullOntoScreen:
            PullOntoScreen(position, size, screen);
            break;
        case PositionClamp::FarEdgesLast:
            // The far edge is applied last and wins. For a form 1200 high on a screen of 1000, a
            // top of 50 passes the max unchanged and then becomes -200.
            position.top = std::min(std::max(position.top, 0), screen.height - size.height);
            position.left = std::min(std::max(position.left, 0), screen.width - size.width);
            break;
        case PositionClamp::NearEdgesLast:
            position.top = IntoScreen(position.top, size.height, screen.height);
            position.left = IntoScreen(position.left, size.width, screen.width);
            break;
    }
    return position;
}

TwipsPoint PlaceStoredPosition(StoredWindow window, std::optional<double> left,
                               std::optional<double> top, TwipsSize size, TwipsSize screen) {
    const StoredPositionRow& row = StoredPositionOf(window);
    return ClampStoredPosition(window, StoredOrDefault(row, left, top, size, screen), size, screen);
}

TwipsPoint StoredPositionFromTexts(StoredWindow window, const QString& top, const QString& left,
                                   TwipsSize size, TwipsSize screen) {
    const PositionNumber number = StoredPositionOf(window).number;
    // The order changes here: the texts arrive top first, but PlaceStoredPosition takes left
    // first.
    return PlaceStoredPosition(window, ReadCoordinate(number, left), ReadCoordinate(number, top),
                               size, screen);
}

QString CoordinateText(StoredWindow window, int twips) {
    if (StoredPositionOf(window).text == PositionText::WholeNumber) {
        return QString::number(twips);
    }
    return SingleText(static_cast<float>(twips));
}

StoredPositionTexts ReadStoredTexts(SettingsStore& store, StoredWindow window) {
    const StoredPositionRow& row = StoredPositionOf(window);
    // The store's answer for a missing key decides its fate: "0" parses as a number and so is not
    // unreadable, whereas empty text leads to the default.
    const QString missing =
        row.unreadable == UnreadablePosition::BothWrittenZero ? kZeroText : QString();
    const QString section = StoredPositionSection();
    return {store.ReadSetting(section, QString::fromLatin1(row.topKey), missing),
            store.ReadSetting(section, QString::fromLatin1(row.leftKey), missing)};
}

TwipsPoint ReadStoredPosition(SettingsStore& store, StoredWindow window, TwipsSize size,
                              TwipsSize screen) {
    // An area at the origin adds nothing to the default, which makes this the one-screen case of
    // the same reading.
    return ReadStoredPositionOn(store, window, size, ScreenArea{{}, screen, std::nullopt});
}

TwipsPoint ReadStoredPositionOn(SettingsStore& store, StoredWindow window, TwipsSize size,
                                const ScreenArea& opener) {
    const StoredPositionRow& row = StoredPositionOf(window);
    StoredPositionTexts texts = ReadStoredTexts(store, window);
    const auto readable = [&] {
        return ReadCoordinate(row.number, texts.top) && ReadCoordinate(row.number, texts.left);
    };
    // A missing key already reads as "0", so this writes only when a key is present but holds no
    // number.
    if (row.unreadable == UnreadablePosition::BothWrittenZero && !readable()) {
        {
            // The inner braces end the batch, and with it the replacement of the file, before the
            // texts are read again.
            SettingsStore::Batch batch(store);
            store.WriteSetting(StoredPositionSection(), QString::fromLatin1(row.topKey), kZeroText);
            store.WriteSetting(StoredPositionSection(), QString::fromLatin1(row.leftKey),
                               kZeroText);
        }
        texts = ReadStoredTexts(store, window);
    }
    // Only the default is shifted by the opener's origin; a coordinate that was read is already a
    // desktop one. If the texts are still unreadable after the rewrite, StoredOrGivenDefault
    // yields 0, 0 for such a row.
    return StoredOrGivenDefault(row, ReadCoordinate(row.number, texts.left),
                                ReadCoordinate(row.number, texts.top),
                                FromArea(opener, DefaultPosition(window, size, opener.size)));
}

TwipsPoint LoadStoredPosition(SettingsStore& store, StoredWindow window, TwipsSize size,
                              TwipsSize screen) {
    return ClampStoredPosition(window, ReadStoredPosition(store, window, size, screen), size,
                               screen);
}

TwipsPoint LoadStoredPositionOn(SettingsStore& store, StoredWindow window, TwipsSize size,
                                const ScreenArea& opener,
                                const std::function<ScreenArea(const TwipsRect&)>& areaOf) {
    const TwipsPoint read = ReadStoredPositionOn(store, window, size, opener);
    // The area is chosen by the whole form at its unclamped position, not by its corner alone, so
    // a form across two monitors is judged by its full rectangle.
    const TwipsRect rect{read.left, read.top, read.left + size.width, read.top + size.height};
    const ScreenArea area = areaOf(rect);
    // ClampStoredPosition would leave such a row untouched, even off every monitor, so it is
    // pulled here; PulledOntoArea gives nothing while any part is on the area, and the read
    // position then stands.
    if (StoredPositionOf(window).clamp == PositionClamp::None) {
        return PulledOntoArea(area, rect).value_or(read);
    }
    // The clamp counts from 0, so the position is made local to the chosen area for it and then
    // returned to the desktop.
    return FromArea(area, ClampStoredPosition(window, ToArea(area, read), size, area.size));
}

bool SaveStoredPosition(SettingsStore& store, StoredWindow window, TwipsPoint position) {
    const StoredPositionRow& row = StoredPositionOf(window);
    const QString section = StoredPositionSection();
    const QString topKey = QString::fromLatin1(row.topKey);
    const QString leftKey = QString::fromLatin1(row.leftKey);
    const QString top = CoordinateText(window, position.top);
    const QString left = CoordinateText(window, position.left);
    if (row.write == PositionWrite::KeyByKey) {
        // The && stops after a failed left, so top is then not written and keeps its old value.
        return store.WriteSetting(section, leftKey, left) &&
               store.WriteSetting(section, topKey, top);
    }
    bool written = true;
    {
        SettingsStore::Batch batch(store);
        // The call stands before && so that both writes are always made, even when the first
        // reports a failure.
        written = store.WriteSetting(section, topKey, top) && written;
        written = store.WriteSetting(section, leftKey, left) && written;
    }
    // Asked only after the batch has ended, because that is when the file is replaced and the
    // outcome known.
    return written && store.lastWriteSucceeded();
}

}  // namespace tovix
