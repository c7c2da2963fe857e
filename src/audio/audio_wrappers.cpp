#include "audio/audio.h"

#include "game/save.h"
#include "game/world_tables.h"

#include <unistd.h>

void PlayMapBgm(bool keepIfSame) {
    if (g_BgmStatus == 0) return;
    int track = GetMapBgm(g_NowMap);
    if (track > 15) return;
    if (keepIfSame && track == g_BgmNo && g_BgmStatus == 2) return;
    StopBgm();
    usleep(10000);
    if (g_BgmStatus == 0) return;
    g_BgmNo = track;
    g_BgmStatus = PlayBgm(track) == 0 ? 2 : 3;
}

int PlayBgmTrack(int track) {
    if (g_BgmStatus == 0) return 0;
    g_BgmNo = track;
    g_BgmStatus = PlayBgm(track) == 0 ? 2 : 3;
    return g_BgmStatus;
}
