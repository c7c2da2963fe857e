#pragma once
// Music and sound effects: engine set-up and release, the per-frame audio work, music tracks 0..15 that loop
// by restart, effect cues 0..12, the two category volumes and the game-side wrappers.
#include <cstddef>
#include <cstdint>
#include <mutex>

struct AudioEngine;
struct AudioSoundBank;
struct AudioWaveBank;
struct AudioCue;
struct AudioNotification;

constexpr int SE_CUE_COUNT = 13;
constexpr int BGM_CUE_COUNT = 16;

struct AudioState {
    std::mutex lock; // guards the three flags and musicInstance
    uint8_t initialised = 0;
    uint8_t musicPlaying = 0;
    uint8_t pauseState = 0;
    uint8_t musicCueStopped = 0;
    uint8_t waveBankPrepared = 0;
    uint16_t seCue[SE_CUE_COUNT] = {};
    uint16_t bgmCue[BGM_CUE_COUNT] = {};
    AudioEngine* engine = nullptr;
    AudioSoundBank* soundBank = nullptr;
    AudioWaveBank* inMemoryWaveBank = nullptr;
    AudioWaveBank* streamingWaveBank = nullptr;
    float musicGain = 1.0f;
    float effectGain = 1.0f;
    int streamFile = -1;
    uint8_t* waveBankBuffer = nullptr; // the in-memory wave bank, read whole
    size_t waveBankSize = 0;
    uint8_t* soundBankBuffer = nullptr;
    int currentMusic = 5;
    // Serial of the music cue instance started last (0 none): only its stop restarts the music.
    uint32_t musicInstance = 0;
};
extern AudioState g_AudioState;

// Music track last requested (-1 none).
extern int g_BgmNo;
// 1 audio ready, 0 audio disabled (set-up failed), 2 music started, 3 music start failed.
extern int g_BgmStatus;
// Frames before effect 6 or 9 may play again; the frame counts them down.
extern int SeGuardHit;
extern int SeGuardSel;

// Puts the music request, the audio status and the effect guards back to their start values, and the
// engine state too when no engine is open (PrepareXACT opens it, ReleaseXACT closes it).
void Audio_ResetState();

// The audio file the last PrepareXACT failed on (missing, unreadable or refused), nullptr when it
// failed for another reason or did not fail.
extern const char* g_AudioBadFile;

// 0 or a failure code (negative).
int PrepareXACT();
// PrepareXACT at start-up; on failure audio is off and the player is told, with the file at fault.
void StartAudio();
void ReleaseXACT();
void UpdateXACT();
void OnXACTNotify(const AudioNotification* notification);

// n 0..15, or below 0 for the current music. 0 done, 1 nothing done, negative failure.
int PlayBgm(int n);
int StopBgm();
int PauseBgm(bool pause);
// n 0..12 plays effect cue n + 1. Callers skip effects when g_SOUNDVOL is 0 or less.
int PlaySe(int n);
int SetBgmVolume(float gain);
int SetSeVolume(float gain);
float GetBgmVolume();
float GetSeVolume();

// True when an argument after the program name is "-audition" in any case.
bool HasAuditionSwitch();
bool HasAuditionSwitch(int argc, const char* const* argv);
// 0 when `name` (relative to the working directory) exists; copies it into `out`.
int CheckMediaFile(char* out, size_t capacity, const char* name);

// Game-side wrappers.
// The music of a map, track 0..15 (above: none); kept when it already plays and keepIfSame.
void PlayMapTrack(int track, bool keepIfSame);
int PlayBgmTrack(int track);
void PlaySe_Decide();
void PlaySe_Cancel();

extern int g_BGMVOL;   // 0..100, default 50
extern int g_SOUNDVOL; // 0..100, default 50
