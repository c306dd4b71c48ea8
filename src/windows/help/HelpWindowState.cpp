#include "windows/help/HelpWindowState.h"

#include <optional>

#include "forms/StoredPositions.h"
#include "settings/NumberText.h"
#include "settings/SettingsStore.h"

namespace tovix {

namespace {

const QString kHelpSection = QStringLiteral("HELP");
const QString kListModeKey = QStringLiteral("LIST_MODE");
const QString kSortIndexKey = QStringLiteral("SORT_INDEX");
const QString kSortOrderKey = QStringLiteral("SORT_ORDER");
const QString kSortedKey = QStringLiteral("SORTED");
const QString kRunSoonKey = QStringLiteral("RUN_SOON");

const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

// "True" and "False" in any letter case, or a number (non-zero is true).
std::optional<bool> ParseTruth(const QString& text) {
    const QString word = text.trimmed();
    if (word.compare(kTrue, Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (word.compare(kFalse, Qt::CaseInsensitive) == 0) {
        return false;
    }
    if (const std::optional<double> number = ParseNumber(text)) {
        return *number != 0;
    }
    return std::nullopt;
}

// 0 or 1 read as a 16-bit number.
std::optional<int> ParseZeroOrOne(const QString& text) {
    const std::optional<std::int16_t> value = ParseInt16(text);
    if (!value || (*value != 0 && *value != 1)) {
        return std::nullopt;
    }
    return *value;
}

std::optional<HelpViewState> ReadHelpViewState(SettingsStore& store) {
    const auto read = [&](const QString& key, const QString& defaultText) {
        return store.ReadSetting(kHelpSection, key, defaultText);
    };
    const std::optional<std::int16_t> listMode =
        ParseInt16(read(kListModeKey, QStringLiteral("1")));
    const std::optional<std::int16_t> sortIndex =
        ParseInt16(read(kSortIndexKey, QStringLiteral("0")));
    const std::optional<int> sortOrder = ParseZeroOrOne(read(kSortOrderKey, QStringLiteral("0")));
    const std::optional<bool> sorted = ParseTruth(read(kSortedKey, kFalse));
    const std::optional<int> runSoon = ParseZeroOrOne(read(kRunSoonKey, QStringLiteral("0")));
    if (!listMode || !sortIndex || *sortIndex < 0 || !sortOrder || !sorted || !runSoon) {
        return std::nullopt;
    }
    HelpViewState state;
    state.predefinedList = *listMode == 1;
    state.sort = {*sortIndex, *sortOrder, *sorted};
    state.runSoon = *runSoon == 1;
    return state;
}

}  // namespace

HelpSort ClickHelpHeader(HelpSort current, int column) {
    return {column, current.order == 0 ? 1 : 0, true};
}

HelpViewState LoadHelpViewState(SettingsStore& store) {
    if (const std::optional<HelpViewState> state = ReadHelpViewState(store)) {
        return *state;
    }
    {
        SettingsStore::Batch batch(store);
        store.WriteSetting(kHelpSection, kListModeKey, QStringLiteral("1"));
        store.WriteSetting(kHelpSection, kSortIndexKey, QStringLiteral("0"));
        store.WriteSetting(kHelpSection, kSortOrderKey, QStringLiteral("0"));
        store.WriteSetting(kHelpSection, kSortedKey, kFalse);
        store.WriteSetting(kHelpSection, kRunSoonKey, QStringLiteral("0"));
    }
    return ReadHelpViewState(store).value_or(HelpViewState{});
}

void SaveHelpWindow(SettingsStore& store, TwipsPoint position, const HelpViewState& state) {
    SettingsStore::Batch batch(store);
    SaveStoredPosition(store, StoredWindow::Help, position);
    store.WriteSetting(kHelpSection, kSortIndexKey, QString::number(state.sort.column));
    store.WriteSetting(kHelpSection, kSortOrderKey, QString::number(state.sort.order));
    store.WriteSetting(kHelpSection, kSortedKey, state.sort.sorted ? kTrue : kFalse);
    store.WriteSetting(kHelpSection, kRunSoonKey,
                       state.runSoon ? QStringLiteral("1") : QStringLiteral("0"));
    store.WriteSetting(kHelpSection, kListModeKey,
                       state.predefinedList ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace tovix
