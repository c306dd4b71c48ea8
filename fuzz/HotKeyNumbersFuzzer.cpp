// Feeds arbitrary stored texts to the number rules and to the hot-key code
// that takes its keys from them. Any crash, sanitizer report (a float cast
// no int holds, say) or broken invariant below is a finding:
// - numbers: a 16-bit read is the general read rounded half to even and in
//   range, or fails; a single-precision read fails only with the general
//   read; what is written reads back as the same value; the twips helper
//   keeps every conversion within its bound;
// - hot keys: the seven "HOTKEY" keys read as the start-up load reads them
//   (a text that is no 16-bit number leaves 0) and registered; a refused
//   key is switched off, an accepted one stays on with CTRL+ALT and its
//   code, and the refusals are reported, largest first, or handed back.
//
// Input: the first byte chooses the keys other programs hold and the
// screen's resolution; the rest are texts separated by line feeds: the
// seven hot-key fields in their order, then any further number texts.
#include <QList>
#include <QString>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "FakeHotKeys.h"
#include "FuzzCheck.h"
#include "forms/Twips.h"
#include "mainwindow/HotKeyRegistration.h"
#include "platform/linux/VirtualKeyMap.h"
#include "settings/NumberText.h"
#include "settings/SettingsRecords.h"

namespace tovix {
namespace {

constexpr int kTwipsLimit = 1000000000;

bool withinTwipsLimit(int value) {
    return value >= -kTwipsLimit && value <= kTwipsLimit;
}

void checkNumber(const QString& text, const TwipsScale& scale) {
    const std::optional<double> number = ParseNumber(text);
    const std::optional<std::int16_t> int16 = ParseInt16(text);
    const std::optional<float> single = ParseSingle(text);
    if (!number) {
        REQUIRE(!int16 && !single);
        return;
    }
    REQUIRE(std::isfinite(*number));
    const double rounded = std::nearbyint(*number);
    if (int16) {
        REQUIRE(rounded == *int16);
        REQUIRE(ParseInt16(Int16Text(*int16)) == int16);
    } else {
        REQUIRE(rounded < std::numeric_limits<std::int16_t>::min() ||
                rounded > std::numeric_limits<std::int16_t>::max());
    }
    if (std::fabs(*number) <= std::numeric_limits<float>::max()) {
        REQUIRE(single.has_value());
    }
    if (single) {
        REQUIRE(std::isfinite(*single));
        const std::optional<float> again = ParseSingle(SingleText(*single));
        REQUIRE(again &&
                std::bit_cast<std::uint32_t>(*again) == std::bit_cast<std::uint32_t>(*single));
        REQUIRE(withinTwipsLimit(RoundHalfEven(*single)));
        REQUIRE(withinTwipsLimit(scale.toPixelsX(*single)));
        REQUIRE(withinTwipsLimit(scale.toPixelsY(*single)));
        REQUIRE(withinTwipsLimit(scale.toTwipsX(*single)));
        REQUIRE(withinTwipsLimit(scale.toTwipsY(*single)));
    }
    REQUIRE(withinTwipsLimit(RoundHalfEven(*number)));
}

void checkHotKeys(const QList<QString>& texts, std::uint8_t flags) {
    // In the order of the record; a text that is no 16-bit number leaves
    // the field as the load found it, 0.
    HotKeySettings settings;
    std::int16_t* const fields[] = {
        &settings.USE_HOTKEY_VIEWMODE,    &settings.USE_HOTKEY_VIEWSTYLE,
        &settings.USE_HOTKEY_COMMANDVIEW, &settings.HOTKEY_VIEWMODE,
        &settings.HOTKEY_VIEWSTYLE,       &settings.HOTKEY_COMMANDVIEW,
        &settings.HOTKEY_ERRORWARNING};
    for (qsizetype i = 0; i < texts.size() && i < 7; ++i) {
        *fields[i] = ParseInt16(texts[i]).value_or(0);
    }
    const HotKeySettings before = settings;

    FakeHotKeys hotKeys;
    constexpr unsigned kCtrlAlt = HotKeys::kModControl | HotKeys::kModAlt;
    for (const HotKeyRow& row : kHotKeyRows) {
        const int key = before.*row.key;
        // The keyboard has no key for a code without a keysym.
        if (!keysymForVirtualKey(key)) {
            hotKeys.keysWithoutKeyCode.insert(key);
        }
        // Another program holds some.
        if ((flags & row.failureBit) != 0) {
            hotKeys.takenByOthers.insert({kCtrlAlt, key});
        }
    }
    std::vector<QString> messages;
    const std::int16_t unreported = RenewalHotKeySetting(
        hotKeys, settings, [&](const QString& text) { messages.push_back(text); });

    std::int16_t refused = 0;
    std::vector<QString> expectedMessages;
    for (const HotKeyRow& row : kHotKeyRows) {
        REQUIRE(settings.*row.key == before.*row.key);
        if (before.*row.use != 1) {
            REQUIRE(settings.*row.use == before.*row.use);
            REQUIRE(!hotKeys.registered.contains(row.id));
            continue;
        }
        const auto held = hotKeys.registered.find(row.id);
        if (settings.*row.use == 1) {
            REQUIRE(held != hotKeys.registered.end());
            REQUIRE(held->second.modifiers == kCtrlAlt &&
                    held->second.virtualKey == before.*row.key);
        } else {
            REQUIRE(settings.*row.use == 0 && held == hotKeys.registered.end());
            refused = static_cast<std::int16_t>(refused | row.failureBit);
        }
    }
    for (auto row = std::rbegin(kHotKeyRows); row != std::rend(kHotKeyRows); ++row) {
        if ((refused & row->failureBit) != 0) {
            expectedMessages.push_back(HotKeyFailureMessage(row->id));
        }
    }
    if (before.HOTKEY_ERRORWARNING == 1) {
        REQUIRE(unreported == 0 && messages == expectedMessages);
    } else {
        REQUIRE(unreported == refused && messages.empty());
    }
    REQUIRE(modifierMaskFor(flags).has_value() == ((flags & ~7u) == 0));
}

}  // namespace
}  // namespace tovix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tovix;
    if (size == 0) {
        return 0;
    }
    const std::uint8_t flags = data[0];
    // The default 96 dots per inch, or one from 24 to 532 across and 24 to
    // 528 down.
    const TwipsScale scale =
        (flags & 0x80) != 0 ? TwipsScale(24 + (flags & 0x7f) * 4, 24 + ((flags >> 1) & 0x3f) * 8)
                            : TwipsScale();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                           static_cast<qsizetype>(size - 1));
    const QList<QString> texts = text.split(QLatin1Char('\n'));
    for (const QString& number : texts) {
        checkNumber(number, scale);
    }
    checkHotKeys(texts, flags);
    return 0;
}
