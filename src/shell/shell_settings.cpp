#include "shell/shell.h"

#include "platform/settings.h"

#include <algorithm>

namespace {
// The largest screen size taken from the settings; beyond it a stored size is junk.
constexpr int kMaxStoredW = 7680;
constexpr int kMaxStoredH = 4320;

void ReadClamped(SettingsKey* key, const char* name, int lo, int hi, int* out) {
    uint32_t v;
    if (SettingsQueryDword(key, name, &v))
        *out = std::clamp(static_cast<int>(static_cast<int32_t>(v)), lo, hi);
}
} // namespace

void ReadShellSettings(SettingsKey* key) {
    if (!key) return;
    ReadClamped(key, "BGMVOL", 0, 100, &g_BGMVOL);
    ReadClamped(key, "SOUNDVOL", 0, 100, &g_SOUNDVOL);
    // A stored size below the game's minimum would end every later start: clamp it.
    ReadClamped(key, "SCREEN_SIZE_X", 1280, kMaxStoredW, &g_SCREEN_SIZE_X);
    ReadClamped(key, "SCREEN_SIZE_Y", 800, kMaxStoredH, &g_SCREEN_SIZE_Y);
}

void WriteShellSettings(SettingsKey* key) {
    if (!key) return;
    // A failed write is ignored: the next start keeps the previous values.
    SettingsSetDword(key, "BGMVOL", static_cast<uint32_t>(g_BGMVOL));
    SettingsSetDword(key, "SOUNDVOL", static_cast<uint32_t>(g_SOUNDVOL));
    SettingsSetDword(key, "SCREEN_SIZE_X", static_cast<uint32_t>(g_SCREEN_SIZE_X));
    SettingsSetDword(key, "SCREEN_SIZE_Y", static_cast<uint32_t>(g_SCREEN_SIZE_Y));
}
