/*
 * Builds the sound engine from the bank files, keeps its state in g_AudioState and plays music and
 * effect cues through it. The play, stop, pause and volume calls test initialised, so they have no
 * effect until PrepareXACT has succeeded. Looping is split in two: OnXACTNotify marks under the
 * lock that the current music instance has ended, and UpdateXACT, called from the message loop,
 * starts the track again. ReleaseXACT undoes the set-up and is also its clean-up after a failure.
 * The remaining functions look for a command-line switch and check a media file.
 */
#include "audio/audio.h"

#include "platform/audio.h"
#include "platform/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <strings.h>
#include "platform/clock.h"
#include "platform/path.h"

namespace {

const char kSettingsFile[] = "VLM_XAP\\VELMORA.xgs";
const char kInMemoryWaveBankFile[] = "VLM_XAP\\InMemoryWaveBank.xwb";
const char kStreamingWaveBankFile[] = "VLM_XAP\\StreamingWaveBank.xwb";
const char kSoundBankFile[] = "VLM_XAP\\Sound Bank.xsb";

// Bank files are small; a larger one is not read.
constexpr long kBankFileMax = 64L << 20;

// The whole file in a malloc'd buffer; false when missing, empty, too large or unreadable.
bool ReadWholeFile(const char* name, void** data, size_t* size) {
    *data = nullptr;
    *size = 0;
    std::FILE* f = std::fopen(DiskPath(name).c_str(), "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    // A failed seek or ftell leaves -1 here, which the n > 0 test rejects together with an empty
    // file.
    long n = ok ? std::ftell(f) : -1;
    ok = n > 0 && n <= kBankFileMax && std::fseek(f, 0, SEEK_SET) == 0;
    void* buf = ok ? std::malloc(static_cast<size_t>(n)) : nullptr;
    ok = buf && std::fread(buf, 1, static_cast<size_t>(n), f) == static_cast<size_t>(n);
    std::fclose(f);
    if (!ok) {
        std::free(buf);
        return false;
    }
    *data = buf;
    *size = static_cast<size_t>(n);
    return true;
}

void Sleep10ms() {
    PlatformSleep(10);
}

uint16_t MusicCategory() {
    return AudioEngine_GetCategory(g_AudioState.engine, "Music");
}

// Starts a new instance of music cue n; its serial becomes the current music instance and a stop flag
// left from an earlier instance is dropped, so only this instance's end restarts the track.
int StartMusicCue(int n) {
    AudioState& s = g_AudioState;
    AudioCue* cue = nullptr;
    int hr = AudioSoundBank_Prepare(s.soundBank, s.bgmCue[n], &cue);
    if (hr < 0) return hr;
    uint32_t instance = AudioCue_GetInstance(cue); // no engine call under the lock
    {
        std::lock_guard<std::mutex> g(s.lock);
        // Stored before AudioCue_Play, so a stop reported right after the start already matches
        // this serial.
        s.musicInstance = instance;
        s.musicCueStopped = 0;
    }
    hr = AudioCue_Play(cue);
    // The handle is given up whether or not the play succeeded; later stops go through the sound
    // bank by cue index.
    AudioCue_Destroy(cue);
    return hr;
}

// Music marked not paused: the category follows, so a later PauseBgm(true) / (false) pair still works.
void ClearMusicPause() {
    AudioState& s = g_AudioState;
    if (s.pauseState) AudioEngine_Pause(s.engine, MusicCategory(), false);
    s.pauseState = 0;
}

// A flag the callback set is taken (cleared) only while music plays; otherwise it stays set.
bool TakeFlagWhileMusicPlays(uint8_t& flag) {
    // The flag passed in must be a field guarded by this lock, because the callback sets it under
    // the same one.
    AudioState& s = g_AudioState;
    std::lock_guard<std::mutex> g(s.lock);
    if (!flag || !s.musicPlaying) return false;
    flag = 0;
    return true;
}

// Makes sure the caller gets a negative code: an engine creation that returns 0 but yields no
// engine becomes AUDIO_E_FAIL.
int Fail(int hr) {
    ReleaseXACT();
    return hr < 0 ? hr : AUDIO_E_FAIL;
}

// A failure that comes from a file: missing, unreadable or refused by the engine.
int FailFile(int hr, const char* file) {
    // Only the pointer is kept, so the name must outlive the call, as the constant path arrays do.
    g_AudioBadFile = file;
    return Fail(hr);
}

} // namespace

// Starts with a release, so a repeated call does not leak the earlier engine and buffers. Each
// resource goes into the state as soon as it exists, which lets a failure at any later step clean
// up through ReleaseXACT.
int PrepareXACT() {
    ReleaseXACT();
    AudioState& s = g_AudioState;
    s.initialised = 0;
    s.musicPlaying = 0;
    s.pauseState = 0;
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.musicCueStopped = 0;
        s.waveBankPrepared = 0;
        s.musicInstance = 0;
    }
    // Cue indices stay invalid until the sound bank has been loaded and asked for them by name.
    for (uint16_t& c : s.seCue)
        c = AUDIO_INDEX_INVALID;
    for (uint16_t& c : s.bgmCue)
        c = AUDIO_INDEX_INVALID;
    s.musicGain = 1.0f;
    s.effectGain = 1.0f;
    s.currentMusic = 5;
    g_AudioBadFile = nullptr;

    int hr = AudioEngine_Create(HasAuditionSwitch(), &s.engine);
    if (hr < 0 || !s.engine) return Fail(hr);

    AudioEngineParams params;
    params.lookAheadMs = 250;
    params.callback = OnXACTNotify;
    // The settings file is optional.
    ReadWholeFile(kSettingsFile, &params.settings, &params.settingsSize);
    const bool withSettings = params.settings != nullptr;
    hr = AudioEngine_Initialize(s.engine, params);
    // The settings file is blamed only when one was loaded and the engine reports a format error.
    if (hr == AUDIO_E_FORMAT && withSettings) return FailFile(hr, kSettingsFile);
    if (hr < 0) return Fail(hr);

    // Read whole, not mapped: a bank file replaced or cut while a cue plays cannot reach the copy.
    void* waveData = nullptr;
    if (!ReadWholeFile(kInMemoryWaveBankFile, &waveData, &s.waveBankSize))
        return FailFile(AUDIO_E_NOTFOUND, kInMemoryWaveBankFile);
    // The state owns the buffer before the bank is created, so it is freed even when the creation
    // fails.
    s.waveBankBuffer = static_cast<uint8_t*>(waveData);
    hr = AudioEngine_CreateInMemoryWaveBank(s.engine, s.waveBankBuffer, s.waveBankSize, &s.inMemoryWaveBank);
    if (hr < 0) return FailFile(hr, kInMemoryWaveBankFile);

    hr = AudioOpenStreamFile(kStreamingWaveBankFile, &s.streamFile);
    if (hr < 0) return FailFile(hr, kStreamingWaveBankFile);
    hr = AudioEngine_CreateStreamingWaveBank(s.engine, s.streamFile, 0, 64, &s.streamingWaveBank);
    if (hr < 0) return FailFile(hr, kStreamingWaveBankFile);

    void* bankData = nullptr;
    size_t bankSize = 0;
    if (!ReadWholeFile(kSoundBankFile, &bankData, &bankSize))
        return FailFile(AUDIO_E_NOTFOUND, kSoundBankFile);
    s.soundBankBuffer = static_cast<uint8_t*>(bankData);
    hr = AudioEngine_CreateSoundBank(s.engine, s.soundBankBuffer, bankSize, &s.soundBank);
    if (hr < 0) return FailFile(hr, kSoundBankFile);

    char name[16];
    // Effects count from 1 but are stored from 0: SE01 goes to seCue[0] and SE13 to seCue[12].
    // Music names match their index, bgm00 to bgm15.
    for (int i = 1; i <= SE_CUE_COUNT; ++i) {
        std::snprintf(name, sizeof name, i <= 9 ? "SE0%d" : "SE%d", i);
        s.seCue[i - 1] = AudioSoundBank_GetCueIndex(s.soundBank, name);
    }
    for (int i = 0; i < BGM_CUE_COUNT; ++i) {
        std::snprintf(name, sizeof name, i <= 9 ? "bgm0%d" : "bgm%d", i);
        s.bgmCue[i] = AudioSoundBank_GetCueIndex(s.soundBank, name);
    }

    hr = AudioEngine_RegisterNotification(s.engine, AUDIO_NOTIFY_LOCALVARIABLECHANGED, s.soundBank,
                                          AUDIO_INDEX_INVALID);
    if (hr < 0) return Fail(hr);
    // No sound bank is named here; OnXACTNotify itself narrows the stops to this bank and its
    // music cues.
    hr = AudioEngine_RegisterNotification(s.engine, AUDIO_NOTIFY_CUESTOP, nullptr, AUDIO_INDEX_INVALID);
    if (hr < 0) return Fail(hr);

    // Set last, so the other calls stay inactive during a set-up that is incomplete or fails.
    s.initialised = 1;
    return 0;
}

void ReleaseXACT() {
    AudioState& s = g_AudioState;
    s.initialised = 0;
    s.musicPlaying = 0;
    if (s.engine) {
        // Shutting down destroys the banks before their memory goes.
        AudioEngine_ShutDown(s.engine);
        AudioEngine_Release(s.engine);
        s.engine = nullptr;
    }
    // Cleared only after the shut-down, because OnXACTNotify compares against these pointers when
    // the engine reports from inside it.
    s.soundBank = nullptr;
    s.inMemoryWaveBank = nullptr;
    s.streamingWaveBank = nullptr;
    // Closed after the engine, since the streaming wave bank was created on this file.
    AudioCloseStreamFile(s.streamFile);
    s.streamFile = -1;
    std::free(s.soundBankBuffer);
    s.soundBankBuffer = nullptr;
    std::free(s.waveBankBuffer);
    s.waveBankBuffer = nullptr;
    s.waveBankSize = 0;
}

// Records flags and leaves the restart to UpdateXACT, so no engine call is made from inside the
// callback.
void OnXACTNotify(const AudioNotification* n) {
    AudioState& s = g_AudioState;
    if (!n) return;
    if (n->type == AUDIO_NOTIFY_CUESTOP && n->soundBank == s.soundBank) {
        // Effects also report stops. A track whose cue was not found holds the invalid index and
        // must not match one.
        bool music = false;
        for (uint16_t c : s.bgmCue)
            music = music || (c != AUDIO_INDEX_INVALID && c == n->cueIndex);
        if (!music) return;
        std::lock_guard<std::mutex> g(s.lock);
        // A late stop of an earlier instance (the previous track, or one stopped before) restarts nothing.
        if (n->cueInstance == s.musicInstance) s.musicCueStopped = 1;
    } else if (n->type == AUDIO_NOTIFY_WAVEBANKPREPARED && n->waveBank == s.streamingWaveBank) {
        std::lock_guard<std::mutex> g(s.lock);
        s.waveBankPrepared = 1;
    } else if (n->type == AUDIO_NOTIFY_SOUNDBANKDESTROYED && n->soundBank == s.soundBank) {
        std::free(s.soundBankBuffer);
        // Nulled so that the free in ReleaseXACT does not release the same buffer twice.
        s.soundBankBuffer = nullptr;
    }
}

void UpdateXACT() {
    AudioState& s = g_AudioState;
    if (!s.engine || !s.initialised) return;
    // If both flags are set, this start clears musicCueStopped once its cue is prepared, so the
    // next line does not start the track a second time.
    if (TakeFlagWhileMusicPlays(s.waveBankPrepared)) StartMusicCue(s.currentMusic);
    if (TakeFlagWhileMusicPlays(s.musicCueStopped)) StartMusicCue(s.currentMusic);
    AudioEngine_DoWork(s.engine);
}

int PlayBgm(int n) {
    AudioState& s = g_AudioState;
    if (!s.initialised || n > 15) return 1;
    // Right after set-up currentMusic is 5, so PlayBgm(-1) starts bgm05.
    if (n < 0) n = s.currentMusic;
    if (s.musicPlaying) {
        // The same track keeps playing from where it is; a restart needs StopBgm first.
        if (n == s.currentMusic) return 0;
        int hr = AudioSoundBank_Stop(s.soundBank, s.bgmCue[s.currentMusic], false);
        if (hr < 0) {
            s.musicPlaying = 0;
            return hr;
        }
        Sleep10ms(); // a pause between the tracks; the engine takes the new start without it
    }
    s.currentMusic = n;
    int hr = StartMusicCue(n);
    if (hr < 0) return hr;
    s.musicPlaying = 1;
    ClearMusicPause();
    return 0;
}

int StopBgm() {
    AudioState& s = g_AudioState;
    if (!s.initialised) return 1;
    if (!s.musicPlaying) return 0;
    int hr = AudioSoundBank_Stop(s.soundBank, s.bgmCue[s.currentMusic], false);
    if (hr < 0) return hr;
    // The stop may still set musicCueStopped, since the serial matches, but UpdateXACT ignores the
    // flag while musicPlaying is 0 and the next start clears it.
    s.musicPlaying = 0;
    ClearMusicPause();
    return 0;
}

int PauseBgm(bool pause) {
    AudioState& s = g_AudioState;
    // Repeated requests for the same state return 1 without reaching the engine, so pauses do not
    // add up.
    if (!s.initialised || static_cast<uint8_t>(pause) == s.pauseState) return 1;
    s.pauseState = pause;
    return AudioEngine_Pause(s.engine, MusicCategory(), pause);
}

int PlaySe(int n) {
    AudioState& s = g_AudioState;
    if (!s.initialised || n < 0 || n > 12) return 1;
    return AudioSoundBank_Play(s.soundBank, s.seCue[n], nullptr);
}

int SetBgmVolume(float gain) {
    AudioState& s = g_AudioState;
    // Without an engine the gain is dropped, not remembered, and PrepareXACT resets both gains to
    // 1, so a volume has to be set after it.
    if (!s.initialised) return 0;
    s.musicGain = gain;
    return AudioEngine_SetVolume(s.engine, MusicCategory(), gain);
}

int SetSeVolume(float gain) {
    AudioState& s = g_AudioState;
    if (!s.initialised) return 0;
    s.effectGain = gain;
    return AudioEngine_SetVolume(s.engine, AudioEngine_GetCategory(s.engine, "Default"), gain);
}

float GetBgmVolume() {
    return g_AudioState.initialised ? g_AudioState.musicGain : 0.0f;
}
float GetSeVolume() {
    return g_AudioState.initialised ? g_AudioState.effectGain : 0.0f;
}

// The process's own arguments, as the system keeps them.
bool HasAuditionSwitch() {
    // Linux keeps the arguments here separated by zero bytes: "game", 0, "-audition", 0 gives two
    // entries. If the file cannot be read the list is empty and the answer is false.
    std::ifstream f("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find('\0', at);
        if (end == std::string::npos) end = all.size();
        args.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    std::vector<const char*> argv;
    // These pointers refer into args, which must not change until the call below returns.
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    return HasAuditionSwitch(static_cast<int>(argv.size()), argv.data());
}

bool HasAuditionSwitch(int argc, const char* const* argv) {
    for (int i = 1; i < argc && argv; ++i)
        if (argv[i] && strcasecmp(argv[i], "-audition") == 0) return true;
    return false;
}

int CheckMediaFile(char* out, size_t capacity, const char* name) {
    if (!name || !*name || !out || capacity <= 9) return AUDIO_E_INVALIDARG;
    size_t n = std::strlen(name);
    // The terminating zero needs room too: a capacity of 16 takes names of up to 15 characters.
    if (n >= capacity) return AUDIO_E_INVALIDARG;
    // Copied before the file test, so out holds the name even when AUDIO_E_NOTFOUND is returned.
    std::memcpy(out, name, n + 1);
    std::error_code ec;
    // The error_code form reports a failed lookup as not found instead of throwing.
    if (!std::filesystem::is_regular_file(DiskPath(name), ec)) return AUDIO_E_NOTFOUND;
    return 0;
}
