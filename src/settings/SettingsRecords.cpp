/*
 * Copies the program's settings between the store's text keys and plain record structs.
 * LoadSettings runs one helper per record; the helper names the section, key and default for each
 * field and hands the field itself to a typed read of SettingsStore. SaveSettings goes the other
 * way under the same names, so a field added on one side needs its line on the other. Both hold a
 * SettingsStore::Batch from first to last. SettingIsOne interprets a text setting on its own,
 * without the store.
 */
#include "settings/SettingsRecords.h"

#include "settings/NumberText.h"
#include "settings/SettingsStore.h"

namespace tovix {

namespace {

const QString kHotKey = QStringLiteral("HOTKEY");
const QString kRunData = QStringLiteral("RUNDATA");
const QString kStartData = QStringLiteral("STARTDATA");
const QString kSearchFile = QStringLiteral("SEARCHFILE");
const QString kViewMode = QStringLiteral("VIEWMODE");

// Builds the key of one array element: Indexed("SearchFolderName_", 3) gives "SearchFolderName_3".
// Load and save must use the same stem and count from 0, or the values do not come back.
QString Indexed(const char* stem, int index) {
    return QLatin1StringView(stem) + QString::number(index);
}

// The number in each call applies when the key is missing. Text that does not parse or does not
// fit 16 bits leaves the field as it was: with HOTKEY_ERRORWARNING missing the field becomes 1,
// but with "abc" stored a fresh record keeps 0. The other helpers' ReadInt16 calls behave alike.
void LoadHotKey(SettingsStore& store, HotKeySettings& hotKey) {
    store.ReadInt16(kHotKey, QStringLiteral("USE_HOTKEY_VIEWMODE"), 0, hotKey.USE_HOTKEY_VIEWMODE);
    store.ReadInt16(kHotKey, QStringLiteral("USE_HOTKEY_VIEWSTYLE"), 0,
                    hotKey.USE_HOTKEY_VIEWSTYLE);
    store.ReadInt16(kHotKey, QStringLiteral("USE_HOTKEY_COMMANDVIEW"), 0,
                    hotKey.USE_HOTKEY_COMMANDVIEW);
    store.ReadInt16(kHotKey, QStringLiteral("HOTKEY_VIEWMODE"), 0, hotKey.HOTKEY_VIEWMODE);
    store.ReadInt16(kHotKey, QStringLiteral("HOTKEY_VIEWSTYLE"), 0, hotKey.HOTKEY_VIEWSTYLE);
    store.ReadInt16(kHotKey, QStringLiteral("HOTKEY_COMMANDVIEW"), 0, hotKey.HOTKEY_COMMANDVIEW);
    store.ReadInt16(kHotKey, QStringLiteral("HOTKEY_ERRORWARNING"), 1, hotKey.HOTKEY_ERRORWARNING);
}

void LoadRun(SettingsStore& store, RunSettings& run) {
    store.ReadInt16(kRunData, QStringLiteral("DelayAfterRun"), 0, run.DelayAfterRun);
    store.ReadText(kRunData, QStringLiteral("EditorName"), QStringLiteral("notepad.exe"),
                   run.EditorName);
    store.ReadInt16(kRunData, QStringLiteral("HideAfterRun"), 0, run.HideAfterRun);
    store.ReadInt16(kRunData, QStringLiteral("UseEditor"), 0, run.UseEditor);
    // These two stay text, so a value that is no number survives a load and a save unchanged.
    // SettingIsOne gives false for the default "0" and true for the default "1".
    store.ReadText(kRunData, QStringLiteral("UseMessage"), QStringLiteral("0"), run.UseMessage);
    store.ReadText(kRunData, QStringLiteral("UseSound"), QStringLiteral("1"), run.UseSound);
    store.ReadInt16(kRunData, QStringLiteral("AddExe"), 0, run.AddExe);
    store.ReadInt16(kRunData, QStringLiteral("HideCommandAfterRun"), 0, run.HideCommandAfterRun);
}

void LoadResourceWarn(SettingsStore& store, ResourceWarnSettings& warn) {
    store.ReadInt16(kRunData, QStringLiteral("WarnFreeMemory"), 0, warn.WarnFreeMemory);
    store.ReadSingle(kRunData, QStringLiteral("WarnValueFreeMemory"), QStringLiteral("0"),
                     warn.WarnValueFreeMemory);
    // Belongs to this record but lives under VIEWMODE; SaveSettings must write it to the same
    // section.
    store.ReadInt16(kViewMode, QStringLiteral("WatchFreeMemory"), 0, warn.WatchFreeMemory);
    store.ReadInt16(kRunData, QStringLiteral("WarnSystemResource"), 0, warn.WarnSystemResource);
    store.ReadInt16(kRunData, QStringLiteral("WarnValueSystemResource"), 25,
                    warn.WarnValueSystemResource);
}

void LoadStart(SettingsStore& store, StartSettings& start) {
    store.ReadInt16(kStartData, QStringLiteral("StartHide"), 0, start.StartHide);
    store.ReadInt16(kStartData, QStringLiteral("StartMode"), 1, start.StartMode);
    store.ReadInt16(kStartData, QStringLiteral("StartPos"), 4, start.StartPos);
    store.ReadInt16(kStartData, QStringLiteral("ShowCommandInput"), 0, start.ShowCommandInput);
    // A stored 2 is taken as 0, and the next save writes that 0 back. Other values, such as 3,
    // pass through unchanged, and a missing key gives 1.
    if (start.StartMode == 2) {
        start.StartMode = 0;
    }
}

void LoadSearch(SettingsStore& store, SearchSettings& search) {
    for (int i = 0; i < 5; ++i) {
        store.ReadText(kSearchFile, Indexed("SearchFolderName_", i), QString(),
                       search.SearchFolderName[i]);
    }
    store.ReadInt16(kSearchFile, QStringLiteral("SearchRank"), 0, search.SearchRank);
    store.ReadInt16(kSearchFile, QStringLiteral("SearchSubFolder"), 0, search.SearchSubFolder);
}

void LoadView(SettingsStore& store, ViewSettings& view) {
    store.ReadInt16(kViewMode, QStringLiteral("DoNotMove"), 0, view.DoNotMove);
    // MouseView counts only when some corner is enabled: it is read after
    // each corner that is, and never otherwise.
    for (int i = 0; i < 4; ++i) {
        store.ReadInt16(kViewMode, Indexed("MouseViewPos_", i), 0, view.MouseViewPos[i]);
        // A corner counts as enabled at exactly 1; -1 or 2 does not. With corners 0, 1, 0, 1
        // MouseView is read twice, giving the same result because the batch keeps the document
        // fixed meanwhile. With no corner at 1 it keeps its earlier value, 0 in a fresh record.
        if (view.MouseViewPos[i] == 1) {
            store.ReadInt16(kViewMode, QStringLiteral("MouseView"), 0, view.MouseView);
        }
    }
    store.ReadInt16(kViewMode, QStringLiteral("LanchMode"), 1, view.LanchMode);
    // A stored 5 loads as 0, whereas a missing key gives the default 1.
    if (view.LanchMode != 0 && view.LanchMode != 1) {
        view.LanchMode = 0;
    }
    store.ReadInt16(kViewMode, QStringLiteral("CommandMouseView"), 0, view.CommandMouseView);
    for (int i = 0; i < 4; ++i) {
        store.ReadInt16(kViewMode, Indexed("CommandMouseViewPos_", i), 0,
                        view.CommandMouseViewPos[i]);
    }
    store.ReadInt16(kViewMode, QStringLiteral("MainTopMost"), 0, view.MainTopMost);
    store.ReadInt16(kViewMode, QStringLiteral("CommandStartPos"), 0, view.CommandStartPos);
    store.ReadInt16(kViewMode, QStringLiteral("CommandTopMost"), 0, view.CommandTopMost);
}

}  // namespace

// The batch must be opened before the first read: at most that read checks the file, so the
// records cannot mix values from before and after a hand edit. An edit found when the batch ends
// reaches the store, but not these records until the next load.
void LoadSettings(SettingsStore& store, SettingsRecords& records) {
    // One look at the file for the whole load.
    SettingsStore::Batch batch(store);
    LoadHotKey(store, records.hotKey);
    LoadRun(store, records.run);
    LoadResourceWarn(store, records.resourceWarn);
    LoadStart(store, records.start);
    LoadSearch(store, records.search);
    LoadView(store, records.view);
}

// The writes below change the document in memory and drop their results. The file is replaced when
// the batch is destroyed, so a caller can ask lastWriteSucceeded about this save only after the
// function has returned, and after any outer batch has ended.
void SaveSettings(SettingsStore& store, const SettingsRecords& records) {
    SettingsStore::Batch batch(store);

    const HotKeySettings& hotKey = records.hotKey;
    store.WriteInt16(kHotKey, QStringLiteral("USE_HOTKEY_VIEWMODE"), hotKey.USE_HOTKEY_VIEWMODE);
    store.WriteInt16(kHotKey, QStringLiteral("USE_HOTKEY_VIEWSTYLE"), hotKey.USE_HOTKEY_VIEWSTYLE);
    store.WriteInt16(kHotKey, QStringLiteral("USE_HOTKEY_COMMANDVIEW"),
                     hotKey.USE_HOTKEY_COMMANDVIEW);
    store.WriteInt16(kHotKey, QStringLiteral("HOTKEY_VIEWMODE"), hotKey.HOTKEY_VIEWMODE);
    store.WriteInt16(kHotKey, QStringLiteral("HOTKEY_VIEWSTYLE"), hotKey.HOTKEY_VIEWSTYLE);
    store.WriteInt16(kHotKey, QStringLiteral("HOTKEY_COMMANDVIEW"), hotKey.HOTKEY_COMMANDVIEW);
    store.WriteInt16(kHotKey, QStringLiteral("HOTKEY_ERRORWARNING"), hotKey.HOTKEY_ERRORWARNING);

    const RunSettings& run = records.run;
    store.WriteInt16(kRunData, QStringLiteral("AddExe"), run.AddExe);
    store.WriteInt16(kRunData, QStringLiteral("DelayAfterRun"), run.DelayAfterRun);
    store.WriteInt16(kRunData, QStringLiteral("HideAfterRun"), run.HideAfterRun);
    store.WriteInt16(kRunData, QStringLiteral("UseEditor"), run.UseEditor);
    store.WriteSetting(kRunData, QStringLiteral("EditorName"), run.EditorName);
    store.WriteSetting(kRunData, QStringLiteral("UseMessage"), run.UseMessage);
    store.WriteSetting(kRunData, QStringLiteral("UseSound"), run.UseSound);
    store.WriteInt16(kRunData, QStringLiteral("HideCommandAfterRun"), run.HideCommandAfterRun);

    const ResourceWarnSettings& warn = records.resourceWarn;
    store.WriteInt16(kRunData, QStringLiteral("WarnSystemResource"), warn.WarnSystemResource);
    store.WriteInt16(kRunData, QStringLiteral("WarnValueSystemResource"),
                     warn.WarnValueSystemResource);
    store.WriteInt16(kViewMode, QStringLiteral("WatchFreeMemory"), warn.WatchFreeMemory);
    // SingleText yields text that reads back as the same float, so repeated loads and saves do not
    // drift.
    store.WriteSingle(kRunData, QStringLiteral("WarnValueFreeMemory"), warn.WarnValueFreeMemory);
    store.WriteInt16(kRunData, QStringLiteral("WarnFreeMemory"), warn.WarnFreeMemory);

    const SearchSettings& search = records.search;
    for (int i = 0; i < 5; ++i) {
        store.WriteSetting(kSearchFile, Indexed("SearchFolderName_", i),
                           search.SearchFolderName[i]);
    }
    store.WriteInt16(kSearchFile, QStringLiteral("SearchRank"), search.SearchRank);
    store.WriteInt16(kSearchFile, QStringLiteral("SearchSubFolder"), search.SearchSubFolder);

    const StartSettings& start = records.start;
    store.WriteInt16(kStartData, QStringLiteral("StartMode"), start.StartMode);
    store.WriteInt16(kStartData, QStringLiteral("StartHide"), start.StartHide);
    store.WriteInt16(kStartData, QStringLiteral("StartPos"), start.StartPos);
    store.WriteInt16(kStartData, QStringLiteral("ShowCommandInput"), start.ShowCommandInput);

    const ViewSettings& view = records.view;
    store.WriteInt16(kViewMode, QStringLiteral("DoNotMove"), view.DoNotMove);
    store.WriteInt16(kViewMode, QStringLiteral("MouseView"), view.MouseView);
    store.WriteInt16(kViewMode, QStringLiteral("LanchMode"), view.LanchMode);
    // All four corners are stored whatever they hold, because the next load decides from them
    // whether to read MouseView.
    for (int i = 0; i < 4; ++i) {
        store.WriteInt16(kViewMode, Indexed("MouseViewPos_", i), view.MouseViewPos[i]);
    }
    store.WriteInt16(kViewMode, QStringLiteral("CommandMouseView"), view.CommandMouseView);
    store.WriteInt16(kViewMode, QStringLiteral("CommandStartPos"), view.CommandStartPos);
    store.WriteInt16(kViewMode, QStringLiteral("CommandTopMost"), view.CommandTopMost);
    store.WriteInt16(kViewMode, QStringLiteral("MainTopMost"), view.MainTopMost);
    for (int i = 0; i < 4; ++i) {
        store.WriteInt16(kViewMode, Indexed("CommandMouseViewPos_", i),
                         view.CommandMouseViewPos[i]);
    }
}

// ParseInt16 rounds before the comparison, halves to the even neighbour: "1.4" becomes 1 and gives
// true, while "1.5" becomes 2 and "0.5" becomes 0, so both give false. Text that is no number
// gives false too.
bool SettingIsOne(const QString& text) {
    const std::optional<std::int16_t> number = ParseInt16(text);
    return number && *number == 1;
}

}  // namespace tovix
