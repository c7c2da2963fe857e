#include "audio/audio.h"

AudioState g_AudioState;
int g_BgmNo = -1;
int g_BgmStatus = 1;
int SeGuardHit = 0;
int SeGuardSel = 0;
const char* g_AudioBadFile = nullptr;

void Audio_ResetState() {
    g_BgmNo = -1;
    g_BgmStatus = 1;
    SeGuardHit = SeGuardSel = 0;
    g_AudioBadFile = nullptr;
    // With an engine open its cues and banks stay with it; the banks' buffers are the engine's to free.
    if (g_AudioState.engine) return;
    AudioState& a = g_AudioState;
    std::lock_guard<std::mutex> guard(a.lock);
    a.initialised = a.musicPlaying = a.pauseState = a.musicCueStopped = a.waveBankPrepared = 0;
    for (auto& c : a.seCue)
        c = 0;
    for (auto& c : a.bgmCue)
        c = 0;
    a.musicGain = a.effectGain = 1.0f;
    a.currentMusic = 5;
    a.musicInstance = 0;
}

int g_BGMVOL = 50;
int g_SOUNDVOL = 50;
