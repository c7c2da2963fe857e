/*
 * Connects the game to the audio engine and tracks the result in g_BgmStatus. StartAudio must run
 * first: when it fails it sets the status to 0, and the track wrappers then do nothing.
 */
#include "audio/audio.h"

#include "platform/clock.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "render/file_notice.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// A music cue that cannot start names its stream; an audio set-up that failed was told before.
int StartTrack(int track) {
    const int hr = PlayBgm(track);
    // Only negative results raise the notice; track 7 is named bgm07. A request PlayBgm ignores
    // returns 1, which callers record as status 3 without a message.
    if (hr < 0) {
        char name[64];
        std::snprintf(name, sizeof name, "VLM_XAP/StreamingWaveBank.xwb bgm%02d", track);
        FileNotice_Unreadable("音楽", name);
    }
    return hr;
}

} // namespace

void StartAudio() {
    if (PrepareXACT() == 0) return;
    OutputDebugString("PrepareXACT() failed.  Disabling audio support\n");
    g_BgmStatus = 0;
    std::string text = "BGM失敗！ 音源なしで開始します。\nサウンド装置の接続と設定をご確認ください！";
    if (g_AudioBadFile) {
        std::string name = g_AudioBadFile;
        std::replace(name.begin(), name.end(), '\\', '/');
        const std::string line = FileNotice_Text("音源", name.c_str());
        if (!line.empty()) text += "\n" + line;
    }
    PlatformMessageBox(false, text.c_str(), kAppName, MSGBOX_ICON_ERROR);
}

void PlayMapTrack(int track, bool keepIfSame) {
    if (g_BgmStatus == 0) return;
    if (track > 15) return;
    if (keepIfSame && track == g_BgmNo && g_BgmStatus == 2) return;
    // Stopping first forces a fresh start, because PlayBgm leaves a track that is already playing
    // untouched.
    StopBgm();
    PlatformSleep(10);
    if (g_BgmStatus == 0) return;
    g_BgmNo = track;
    g_BgmStatus = StartTrack(track) == 0 ? 2 : 3;
}

int PlayBgmTrack(int track) {
    if (g_BgmStatus == 0) return 0;
    g_BgmNo = track;
    g_BgmStatus = StartTrack(track) == 0 ? 2 : 3;
    return g_BgmStatus;
}

void PlaySe_Decide() {
    // Index 11 is cue SE12, as indices count from 0.
    if (g_SOUNDVOL > 0) PlaySe(11);
}

void PlaySe_Cancel() {
    if (g_SOUNDVOL > 0) PlaySe(10);
}
