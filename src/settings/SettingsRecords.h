#pragma once

#include <QString>
#include <cstdint>

namespace tovix {

class SettingsStore;

// The six program-wide settings records. Field names are the store's key
// names. Everything is zero or empty until LoadSettings runs.

struct HotKeySettings {  // section "HOTKEY"
    std::int16_t USE_HOTKEY_VIEWMODE = 0;
    std::int16_t USE_HOTKEY_VIEWSTYLE = 0;
    std::int16_t USE_HOTKEY_COMMANDVIEW = 0;
    std::int16_t HOTKEY_VIEWMODE = 0;
    std::int16_t HOTKEY_VIEWSTYLE = 0;
    std::int16_t HOTKEY_COMMANDVIEW = 0;
    std::int16_t HOTKEY_ERRORWARNING = 0;
};

struct RunSettings {  // section "RUNDATA"
    std::int16_t AddExe = 0;
    std::int16_t DelayAfterRun = 0;
    std::int16_t HideAfterRun = 0;
    std::int16_t HideCommandAfterRun = 0;
    std::int16_t UseEditor = 0;
    QString EditorName;
    // Held as text exactly as stored; read as a number where tested.
    QString UseMessage;
    QString UseSound;
};

struct ResourceWarnSettings {  // "RUNDATA", WatchFreeMemory in "VIEWMODE"
    std::int16_t WarnSystemResource = 0;
    std::int16_t WarnValueSystemResource = 0;
    std::int16_t WatchFreeMemory = 0;
    std::int16_t WarnFreeMemory = 0;
    float WarnValueFreeMemory = 0.0f;
};

struct StartSettings {  // section "STARTDATA"
    std::int16_t StartPos = 0;
    std::int16_t StartMode = 0;
    std::int16_t StartHide = 0;
    std::int16_t ShowCommandInput = 0;
};

struct SearchSettings {  // section "SEARCHFILE"
    QString SearchFolderName[5];
    std::int16_t SearchSubFolder = 0;
    std::int16_t SearchRank = 0;
};

struct ViewSettings {  // section "VIEWMODE"
    std::int16_t MouseView = 0;
    std::int16_t MouseViewPos[4] = {0, 0, 0, 0};
    std::int16_t DoNotMove = 0;
    std::int16_t LanchMode = 0;
    std::int16_t MainTopMost = 0;
    std::int16_t CommandMouseView = 0;
    std::int16_t CommandMouseViewPos[4] = {0, 0, 0, 0};
    std::int16_t CommandStartPos = 0;
    std::int16_t CommandTopMost = 0;
};

struct SettingsRecords {
    HotKeySettings hotKey;
    RunSettings run;
    ResourceWarnSettings resourceWarn;
    StartSettings start;
    SearchSettings search;
    ViewSettings view;
};

// Fills the records from the store, in the store's documented order.
void LoadSettings(SettingsStore& store, SettingsRecords& records);
// Writes every field back in one batch.
void SaveSettings(SettingsStore& store, const SettingsRecords& records);

// A text setting read as a number the way UseMessage and UseSound are
// tested: true only when it reads as exactly 1.
bool SettingIsOne(const QString& text);

}  // namespace tovix
