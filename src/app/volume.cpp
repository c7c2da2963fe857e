/*
 * Steps both user volumes by 10 within 0..100 and passes them to the audio categories divided by
 * 30, so 30 gives gain 1.0 and 100 about 3.33.
 */
#include "app/app.h"

#include "audio/audio.h"

#include <algorithm>

namespace {
void ApplyVolumes() {
    SetBgmVolume(static_cast<float>(g_BGMVOL / 30.0));
    SetSeVolume(static_cast<float>(g_SOUNDVOL / 30.0));
}
} // namespace

void VolumeUp() {
    g_BGMVOL = std::min(g_BGMVOL + 10, 100);
    g_SOUNDVOL = std::min(g_SOUNDVOL + 10, 100);
    ApplyVolumes();
}

void VolumeDown() {
    g_BGMVOL = std::max(g_BGMVOL - 10, 0);
    g_SOUNDVOL = std::max(g_SOUNDVOL - 10, 0);
    ApplyVolumes();
}

int GetTaskbarRect(PlatformRect* rect) {
    PlatformGetDesktopWorkArea(rect);
    return 1;
}
