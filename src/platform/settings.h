#pragma once
// The settings file in place of the registry key: Velmora_key.ini under $XDG_CONFIG_HOME/Zavaduva/
// (else ~/.config/Zavaduva/). Named 32-bit values; every write rewrites the file atomically.
#include <cstdint>
#include <string>

// A larger settings file is read as absent.
constexpr long long SETTINGS_FILE_MAX = 1 << 20;

struct SettingsKey;

// Opens or creates the key (the folder is made when missing). A missing or unreadable file, or one
// larger than SETTINGS_FILE_MAX, reads as no values. Null when the folder cannot be made.
SettingsKey* SettingsOpenKey();
// False when the value is absent or was stored badly.
bool SettingsQueryDword(SettingsKey* key, const char* name, uint32_t* value);
// Stores the value and rewrites the file with the values queried or set since the key was opened
// (names nobody asks for are dropped); false when the file could not be written.
bool SettingsSetDword(SettingsKey* key, const char* name, uint32_t value);
void SettingsCloseKey(SettingsKey* key);

// The file the key lives in.
std::string SettingsFilePath();

extern SettingsKey* g_hRegKey; // the settings key, open from start-up to shut-down
