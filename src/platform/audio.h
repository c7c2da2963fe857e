#pragma once
// Our audio engine: categories, wave banks, a sound bank of cues and stop notifications, mixed on an
// SDL audio device (or pulled by the caller, for tests). Bank formats: src/audio/BANKS.md.
#include <cstddef>
#include <cstdint>
#include <vector>

// Result codes, negative on failure.
enum : int {
    AUDIO_OK = 0,
    AUDIO_E_FAIL = -1,
    AUDIO_E_INVALIDARG = -2,
    AUDIO_E_NOTFOUND = -3,
    AUDIO_E_FORMAT = -4,
    AUDIO_E_DEVICE = -5,
    AUDIO_E_STATE = -6,
};

constexpr uint16_t AUDIO_INDEX_INVALID = 0xFFFF;
// The mix: interleaved stereo, signed 16-bit.
constexpr int AUDIO_MIX_RATE = 44100;
constexpr int AUDIO_MIX_CHANNELS = 2;

// Notification types.
enum : int {
    AUDIO_NOTIFY_CUESTOP = 3,
    AUDIO_NOTIFY_SOUNDBANKDESTROYED = 6,
    AUDIO_NOTIFY_LOCALVARIABLECHANGED = 8,
    AUDIO_NOTIFY_WAVEBANKPREPARED = 17,
};

struct AudioEngine;
struct AudioSoundBank;
struct AudioWaveBank;
struct AudioCue;

struct AudioNotification {
    int type = 0;
    AudioSoundBank* soundBank = nullptr;
    AudioWaveBank* waveBank = nullptr;
    uint16_t cueIndex = AUDIO_INDEX_INVALID;
    uint32_t cueInstance = 0; // serial of the stopped cue instance (never 0 for a real instance)
};
// Called on the mixing thread (or on the caller of AudioEngine_Mix in pull mode); must not call the engine.
using AudioNotifyCallback = void (*)(const AudioNotification*);

// Where new engines send their mix: an SDL audio device (SDL_AUDIODRIVER picks the driver, "dummy" works),
// or nowhere until the caller pulls frames with AudioEngine_Mix.
enum class AudioOutputMode { Device, Pull };
void AudioSetOutputMode(AudioOutputMode mode);
AudioOutputMode AudioGetOutputMode();

struct AudioEngineParams {
    int lookAheadMs = 250;
    // Global settings file contents allocated with malloc; the engine takes it over and frees it,
    // also on failure. Null: no settings (only the "Default" category exists).
    void* settings = nullptr;
    size_t settingsSize = 0;
    AudioNotifyCallback callback = nullptr;
};

int AudioEngine_Create(bool audition, AudioEngine** out);
int AudioEngine_Initialize(AudioEngine* engine, const AudioEngineParams& params);
bool AudioEngine_IsAuditioning(const AudioEngine* engine);
// Stops the output and destroys every bank and cue of the engine.
int AudioEngine_ShutDown(AudioEngine* engine);
void AudioEngine_Release(AudioEngine* engine);
int AudioEngine_DoWork(AudioEngine* engine);

uint16_t AudioEngine_GetCategory(AudioEngine* engine, const char* name);
// Gains above 1 are kept; the mix clamps the summed output.
int AudioEngine_SetVolume(AudioEngine* engine, uint16_t category, float gain);
int AudioEngine_Pause(AudioEngine* engine, uint16_t category, bool pause);

// A persistent notification of `type`; for cue stops, cueIndex AUDIO_INDEX_INVALID and no bank mean every
// cue.
int AudioEngine_RegisterNotification(AudioEngine* engine, int type, AudioSoundBank* soundBank,
                                     uint16_t cueIndex);

// The memory must stay valid until the wave bank is destroyed.
int AudioEngine_CreateInMemoryWaveBank(AudioEngine* engine, const void* data, size_t size,
                                       AudioWaveBank** out);
// Reads entries from the open file `fd` (kept by the caller) with the bank starting at `offset`.
int AudioEngine_CreateStreamingWaveBank(AudioEngine* engine, int fd, uint64_t offset, int packetSize,
                                        AudioWaveBank** out);
// The memory must stay valid until the sound bank is destroyed.
int AudioEngine_CreateSoundBank(AudioEngine* engine, const void* data, size_t size, AudioSoundBank** out);
int AudioWaveBank_Destroy(AudioWaveBank* bank);
int AudioSoundBank_Destroy(AudioSoundBank* bank);

uint16_t AudioSoundBank_GetCueIndex(AudioSoundBank* bank, const char* name);
// At most 128 instances at once, the last 8 only for prepared ones. A full table never waits on the mixer:
// the oldest instance already stopping (in its release) gives its slot up at once and reports its stop
// with the next mix.
// A new instance, not yet started; its serial is known before it can stop.
int AudioSoundBank_Prepare(AudioSoundBank* bank, uint16_t cue, AudioCue** out);
// Starts a new instance that frees itself when it ends.
int AudioSoundBank_Play(AudioSoundBank* bank, uint16_t cue, uint32_t* instance);
// Stops every instance of the cue: at once, or through the cue's release (a fade).
int AudioSoundBank_Stop(AudioSoundBank* bank, uint16_t cue, bool immediate);
// Instances of the cue that are prepared or sounding (for tests and checks).
int AudioSoundBank_CountInstances(AudioSoundBank* bank, uint16_t cue);

uint32_t AudioCue_GetInstance(const AudioCue* cue);
int AudioCue_Play(AudioCue* cue);
int AudioCue_Stop(AudioCue* cue, bool immediate);
// Forgets the handle; a sounding instance plays on and frees itself when it ends.
int AudioCue_Destroy(AudioCue* cue);

// Pull mode: mixes `frames` stereo frames into `out` (2 * frames values); the caller's thread runs the
// mix and the notifications. Fails on an engine with a device.
int AudioEngine_Mix(AudioEngine* engine, int16_t* out, int frames);
// Recording of everything mixed from now on, in either mode.
void AudioEngine_SetCapture(AudioEngine* engine, bool on);
// Moves the recorded frames (interleaved stereo) into `out`, replacing its contents.
void AudioEngine_TakeCapture(AudioEngine* engine, std::vector<int16_t>& out);

// The streaming bank file. "\" in names becomes "/".
int AudioOpenStreamFile(const char* path, int* fd);
void AudioCloseStreamFile(int fd);
