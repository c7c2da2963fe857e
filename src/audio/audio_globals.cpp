#include "audio/audio.h"

AudioState g_AudioState;
int g_BgmNo = -1;
int g_BgmStatus = 1;
int SeGuardHit = 0;
int SeGuardSel = 0;
