/*
 * Plays cues from sound banks by mixing them to 16-bit stereo, either on SDL's audio thread or
 * inside a caller's AudioEngine_Mix. An instance starts as Prepared, then goes through Playing,
 * and possibly Releasing, to Stopped; the play and stop calls just set its state and flags under
 * the engine's mutex, and the mixer acts on them in its next chunk. Stopped instances stay in the
 * engine's list until Reap frees them, which happens when a cue is prepared, when a bank is
 * destroyed or in AudioEngine_DoWork, but not in the mixer. Stop notifications are queued under
 * the mutex and sent by the mixing thread after it lets go. Banks have to be created after
 * AudioEngine_Initialize, and a cue's wave bank must exist by the time the cue is prepared.
 */
#include "platform/audio.h"

#include "platform/audio_bank.h"
#include "platform/audio_ogg.h"
#include "platform/log.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxCues = 128;
// Slots kept for instances prepared with a handle (music): effects started and forgotten never take them.
constexpr int kHandleSlots = 8;
constexpr int kMixChunk = 512;
constexpr int kDecodeBlock = 512;

// Read once by AudioEngine_Create, so changing it leaves existing engines in the mode they were
// created with.
std::atomic<AudioOutputMode> g_outputMode{AudioOutputMode::Device};

struct Category {
    std::string name;
    float volume = 1.0f;
    bool paused = false;
};

// A null soundBank matches every bank and a cueIndex of AUDIO_INDEX_INVALID matches every cue;
// Wants applies both wildcards.
struct Registration {
    int type;
    AudioSoundBank* soundBank;
    uint16_t cueIndex;
};

// The mixer renders Playing and Releasing and passes over the other two. Stopped is final: no
// transition leads out of it, so a cue has to be prepared again to be heard again.
enum class CueState { Prepared, Playing, Releasing, Stopped };

} // namespace

struct AudioWaveBank {
    AudioEngine* engine = nullptr;
    AudioWaveBankHeader header;
    std::vector<AudioBankWave> waves;
    // Points into the caller's buffer, which is not copied and must outlive the bank. A null value
    // is also how PrepareCue recognises a streaming bank.
    const uint8_t* mem = nullptr; // in-memory bank
    // Borrowed from the caller: destroying the bank does not close it, so it has to stay open
    // while the bank is in use.
    int fd = -1;                  // streaming bank
    uint64_t base = 0;
};

struct AudioSoundBank {
    AudioEngine* engine = nullptr;
    AudioSoundBankInfo info;
    // Index into the engine's categories for each cue, parallel to info.cues.
    std::vector<uint16_t> cueCategory;
};

struct AudioCue {
    AudioEngine* engine = nullptr;
    AudioSoundBank* bank = nullptr;
    AudioWaveBank* wave = nullptr;
    uint16_t index = 0;
    uint32_t serial = 0;
    CueState state = CueState::Prepared;
    // True while a caller owns a pointer to this instance. Reap leaves such a cue alone even when
    // it is stopped, so the pointer stays valid until AudioCue_Destroy or the engine's shutdown.
    bool handleHeld = false;
    // Asks the mixer to end the cue at its next chunk, without a fade.
    bool stopNow = false;
    uint16_t category = 0;
    float volume = 1.0f;
    uint32_t releaseFrames = 0;
    uint32_t releaseLeft = 0;
    // Source: PCM in memory or a Vorbis stream.
    const uint8_t* pcm = nullptr;
    uint32_t pcmFrames = 0;
    // Counts frames, not bytes or samples.
    uint32_t pcmPos = 0;
    int channels = 1;
    AudioVorbisReader* vorbis = nullptr;
    // Decoded stereo, two floats a frame even for a mono stream; blockLen and blockPos count
    // frames.
    float block[2 * kDecodeBlock];
    int blockLen = 0;
    int blockPos = 0;
    // Linear resampling between two source frames.
    double step = 1.0;
    // Position of the output between prev (0.0) and next (1.0). It may pass 1.0 after a step, and
    // MixCue then moves the pair forward before using it.
    double frac = 0.0;
    float prev[2] = {0, 0};
    float next[2] = {0, 0};
    // Set once next holds the silence that follows the last source frame.
    bool exhausted = false;
    bool primed = false;
};

struct AudioEngine {
    // Guards the banks, cues, categories, registrations and pending. It is not recursive, so
    // helpers that expect it held must not call the public functions that lock it.
    std::mutex m;
    bool audition = false;
    bool initialised = false;
    bool shutDown = false;
    AudioOutputMode mode = AudioOutputMode::Device;
    SDL_AudioDeviceID device = 0;
    bool sdlAudioInit = false;
    int lookAheadMs = 250;
    AudioNotifyCallback callback = nullptr;
    std::vector<Category> categories;
    std::vector<Registration> registrations;
    std::vector<AudioWaveBank*> waveBanks;
    std::vector<AudioSoundBank*> soundBanks;
    std::vector<AudioCue*> cues;
    uint32_t nextSerial = 1;
    bool capture = false;
    std::vector<int16_t> captured;
    std::vector<AudioNotification> pending;  // filled under m by the mixer
    std::vector<AudioNotification> dispatch; // the mixer's own copy, sent without m
};

namespace {

// True when at least one registration covers the event. Several matching registrations still give
// a single notification, since callers only ask yes or no.
bool Wants(const AudioEngine* e, int type, const AudioSoundBank* bank, uint16_t cue) {
    for (const Registration& r : e->registrations) {
        if (r.type != type) continue;
        if (r.soundBank && r.soundBank != bank) continue;
        if (r.cueIndex != AUDIO_INDEX_INVALID && r.cueIndex != cue) continue;
        return true;
    }
    return false;
}

// Clears both pointers because a cue can come here twice, first from DropCues and later from Reap;
// the reader must not be closed a second time.
void CloseSource(AudioCue* c) {
    AudioVorbisClose(c->vorbis);
    c->vorbis = nullptr;
    c->pcm = nullptr;
}

// Under m. Ends a cue and queues its stop notification.
void EndCue(AudioEngine* e, AudioCue* c) {
    c->state = CueState::Stopped;
    if (e->audition && c->bank)
        DebugPrintf("audio: cue %s #%u stopped", c->bank->info.cues[c->index].name.c_str(), c->serial);
    if (e->callback && c->bank && Wants(e, AUDIO_NOTIFY_CUESTOP, c->bank, c->index)) {
        AudioNotification n;
        n.type = AUDIO_NOTIFY_CUESTOP;
        n.soundBank = c->bank;
        n.cueIndex = c->index;
        n.cueInstance = c->serial;
        e->pending.push_back(n);
    }
}

// Next source frame as stereo; false at the end of the source.
bool Fetch(AudioCue* c, float* out) {
    if (c->pcm) {
        if (c->pcmPos >= c->pcmFrames) return false;
        // A frame takes two bytes per channel, so frame 10 of a stereo wave starts at byte 40. The
        // product is formed in size_t so that it does not wrap at 32 bits where size_t is wider.
        const uint8_t* p = c->pcm + size_t{c->pcmPos} * c->channels * 2;
        // Samples are put together from little-endian bytes, which needs no alignment and works on
        // any host byte order. Bytes 00 80 give -32768, which is -1.0.
        float l = static_cast<int16_t>(p[0] | p[1] << 8) / 32768.0f;
        float r = c->channels == 2 ? static_cast<int16_t>(p[2] | p[3] << 8) / 32768.0f : l;
        out[0] = l;
        out[1] = r;
        ++c->pcmPos;
        return true;
    }
    if (c->vorbis) {
        // The decoder is called once per block of up to 512 frames rather than for each frame. A
        // result of 0 covers both the end of the stream and a decoding error, so either one ends
        // the cue normally.
        if (c->blockPos >= c->blockLen) {
            c->blockLen = AudioVorbisRead(c->vorbis, c->block, kDecodeBlock);
            c->blockPos = 0;
            if (c->blockLen <= 0) return false;
        }
        out[0] = c->block[2 * c->blockPos];
        out[1] = c->block[2 * c->blockPos + 1];
        ++c->blockPos;
        return true;
    }
    return false;
}

// Under m: adds `frames` frames of the cue to acc; ends it when its source or its release runs out.
void MixCue(AudioEngine* e, AudioCue* c, float* acc, int frames) {
    // Tested before the pause check so that a stop takes effect, and is notified, even in a paused
    // category.
    if (c->stopNow) {
        EndCue(e, c);
        return;
    }
    const Category& cat = e->categories[c->category];
    // Returns before anything advances, so a paused cue keeps its source position and whatever is
    // left of its release.
    if (cat.paused) return;
    // Interpolation needs two frames, loaded on the first mix. An empty source ends at once; a
    // source of one frame gets silence as its second.
    if (!c->primed) {
        c->primed = true;
        if (!Fetch(c, c->prev)) {
            EndCue(e, c);
            return;
        }
        if (!Fetch(c, c->next)) {
            c->next[0] = c->next[1] = 0;
            c->exhausted = true;
        }
    }
    // Taken once per call, so a new category volume is heard from the next chunk on.
    float gain = c->volume * cat.volume;
    for (int i = 0; i < frames; ++i) {
        // Runs once for every source frame passed. With a step of 0.5 the outputs fall at 0.0 and
        // 0.5 of a pair before it shifts, so each source frame serves two outputs; with a step of
        // 2.0 it shifts twice per output.
        while (c->frac >= 1.0) {
            // By now the last real frame has been interpolated down to silence, so the cue can
            // end. What it has already added to acc stays in the mix.
            if (c->exhausted) {
                EndCue(e, c);
                return;
            }
            c->prev[0] = c->next[0];
            c->prev[1] = c->next[1];
            if (!Fetch(c, c->next)) {
                c->next[0] = c->next[1] = 0;
                c->exhausted = true;
            }
            c->frac -= 1.0;
        }
        float t = static_cast<float>(c->frac);
        float g = gain;
        // Linear fade, stepped per output frame. With releaseFrames of 4 the factors are 4/4, 3/4,
        // 2/4 and 1/4, and the cue ends on the frame after. StopLocked enters this state only with
        // a non-zero releaseFrames, so the division is sound.
        if (c->state == CueState::Releasing) {
            if (c->releaseLeft == 0) {
                EndCue(e, c);
                return;
            }
            g *= static_cast<float>(c->releaseLeft) / static_cast<float>(c->releaseFrames);
            --c->releaseLeft;
        }
        acc[2 * i] += g * (c->prev[0] + (c->next[0] - c->prev[0]) * t);
        acc[2 * i + 1] += g * (c->prev[1] + (c->next[1] - c->prev[1]) * t);
        c->frac += c->step;
    }
}

// Out-of-range input is dealt with before the cast, because converting a float that does not fit
// the integer type is undefined. In range the result truncates toward zero: 0.5 becomes 16383.
int16_t ToS16(float x) {
    if (!(x > -1.0f)) return -32768; // also NaN
    if (x >= 1.0f) return 32767;
    return static_cast<int16_t>(x * 32767.0f);
}

// The mix: under m fill `out`, then send the notifications without m. One mixing thread at a time.
void MixFrames(AudioEngine* e, int16_t* out, int frames) {
    float acc[2 * kMixChunk];
    int done = 0;
    // The mutex is taken anew for each chunk, so other threads can get in between chunks. A
    // request for 1024 frames becomes two passes of 512, with notifications sent after each.
    while (done < frames) {
        int n = std::min(kMixChunk, frames - done);
        std::fill(acc, acc + 2 * n, 0.0f);
        {
            std::lock_guard<std::mutex> g(e->m);
            for (AudioCue* c : e->cues)
                if (c->state == CueState::Playing || c->state == CueState::Releasing) MixCue(e, c, acc, n);
            // The sum is clamped here; category and cue gains are not.
            for (int i = 0; i < 2 * n; ++i)
                out[2 * done + i] = ToS16(acc[i]);
            if (e->capture) e->captured.insert(e->captured.end(), out + 2 * done, out + 2 * (done + n));
            // Swapping instead of copying keeps the capacity reserved in AudioEngine_Create in
            // both vectors, so the mixing thread does not normally allocate here.
            e->dispatch.swap(e->pending);
            e->pending.clear();
        }
        // Runs without the mutex, so a callback may call engine functions that lock it. The list
        // is empty when no callback is set, since EndCue checks for one before queueing.
        for (const AudioNotification& note : e->dispatch)
            e->callback(&note);
        e->dispatch.clear();
        done += n;
    }
}

// SDL passes the length in bytes; dividing by two bytes per sample and by the channel count gives
// frames.
void SDLCALL DeviceCallback(void* userdata, Uint8* stream, int len) {
    MixFrames(static_cast<AudioEngine*>(userdata), reinterpret_cast<int16_t*>(stream),
              len / (2 * AUDIO_MIX_CHANNELS));
}

// Under m: forget every stopped cue whose handle nobody holds.
void Reap(AudioEngine* e) {
    // The predicate frees the cues it rejects, which works because remove_if tests each element
    // exactly once. The survivors keep their order, and ReclaimEnding relies on that to find the
    // oldest.
    auto keep = std::remove_if(e->cues.begin(), e->cues.end(), [](AudioCue* c) {
        if (c->state != CueState::Stopped || c->handleHeld) return false;
        CloseSource(c);
        delete c;
        return true;
    });
    e->cues.erase(keep, e->cues.end());
}

// Under m: stops the cues that read from a bank about to go, without notifications.
void DropCues(AudioEngine* e, AudioSoundBank* soundBank, AudioWaveBank* waveBank) {
    // A null bank argument means no filter on that kind. Cues whose handle is still held outlive
    // this as Stopped shells without a source, so a later play on them returns AUDIO_E_STATE
    // instead of reading a bank that is gone.
    for (AudioCue* c : e->cues) {
        if (soundBank && c->bank != soundBank) continue;
        if (waveBank && c->wave != waveBank) continue;
        c->state = CueState::Stopped;
        CloseSource(c);
        c->wave = nullptr;
        if (soundBank) c->bank = nullptr;
    }
    Reap(e);
}

AudioWaveBank* FindWaveBank(AudioEngine* e, const std::string& name) {
    for (AudioWaveBank* w : e->waveBanks)
        if (w->header.name == name) return w;
    return nullptr;
}

// Under m: frees a slot by ending the oldest instance already on its way out (in its release, or stopped
// but not yet mixed), so that a new start never waits on the mixer. Its stop notification goes out with
// the next mix. False when no instance is ending.
bool ReclaimEnding(AudioEngine* e) {
    for (AudioCue* c : e->cues) { // in start order
        // Cues with a held handle are passed over because Reap would not free them. Each success
        // therefore removes at least one cue, which is what lets the loop in PrepareCue finish.
        if (c->handleHeld || c->state == CueState::Stopped || c->state == CueState::Prepared) continue;
        if (c->state != CueState::Releasing && !c->stopNow) continue;
        EndCue(e, c);
        Reap(e);
        return true;
    }
    return false;
}

// Under m.
int PlayLocked(AudioCue* c);

// A new instance of `cue`, optionally started. A Vorbis stream is opened without holding m, so that the
// mixer is not held up by the file.
int PrepareCue(AudioSoundBank* bank, uint16_t cue, bool play, AudioCue** out) {
    AudioEngine* e = bank->engine;
    if (cue >= bank->info.cues.size()) return AUDIO_E_INVALIDARG;
    const AudioBankCue& def = bank->info.cues[cue];
    AudioWaveBank* wb;
    AudioBankWave w;
    {
        std::lock_guard<std::mutex> g(e->m);
        // Wave banks are found by name for every new instance, so a sound bank may be created
        // before the wave banks it refers to.
        wb = FindWaveBank(e, bank->info.waveBanks[def.waveBank]);
        if (!wb || def.wave >= wb->waves.size()) return AUDIO_E_NOTFOUND;
        w = wb->waves[def.wave];
    }
    AudioVorbisReader* vorbis = nullptr;
    if (!wb->mem) {
        vorbis = AudioVorbisOpenFile(wb->fd, wb->base + w.offset, w.size);
        if (!vorbis) return AUDIO_E_FORMAT;
    }
    std::lock_guard<std::mutex> g(e->m);
    Reap(e);
    // Started effects stop at 120 instances, and prepared cues may fill all 128.
    const size_t limit = play ? kMaxCues - kHandleSlots : kMaxCues;
    while (e->cues.size() >= limit && ReclaimEnding(e)) {}
    if (e->cues.size() >= limit) {
        // The reader belongs to this function until a cue takes it over, so it has to be closed on
        // this path.
        AudioVorbisClose(vorbis);
        return AUDIO_E_FAIL;
    }
    auto* c = new AudioCue;
    c->engine = e;
    c->bank = bank;
    c->wave = wb;
    c->index = cue;
    c->serial = e->nextSerial++;
    // Zero is skipped when the counter wraps, as AudioCue_GetInstance returns 0 for a null cue.
    if (e->nextSerial == 0) e->nextSerial = 1;
    c->category = bank->cueCategory[cue];
    c->volume = def.volume;
    // Multiplied in 64 bits, since milliseconds times the mix rate can exceed 32 bits.
    c->releaseFrames = static_cast<uint32_t>(uint64_t{def.releaseMs} * AUDIO_MIX_RATE / 1000);
    c->channels = w.channels;
    if (vorbis) {
        c->vorbis = vorbis;
        // Source frames consumed per output frame: a stream at half the mix rate gets 0.5.
        c->step = static_cast<double>(AudioVorbisRate(vorbis)) / AUDIO_MIX_RATE;
    } else {
        c->pcm = wb->mem + w.offset;
        c->pcmFrames = w.frames;
        c->step = static_cast<double>(w.rate) / AUDIO_MIX_RATE;
    }
    // A cue started here has no owner and is freed by Reap once stopped; a prepared one waits for
    // AudioCue_Destroy.
    c->handleHeld = !play;
    e->cues.push_back(c);
    if (play) PlayLocked(c);
    *out = c;
    return AUDIO_OK;
}

// Under m.
int PlayLocked(AudioCue* c) {
    if (c->state != CueState::Prepared || !c->bank) return AUDIO_E_STATE;
    c->state = CueState::Playing;
    if (c->engine->audition)
        DebugPrintf("audio: cue %s #%u started", c->bank->info.cues[c->index].name.c_str(), c->serial);
    return AUDIO_OK;
}

// Under m.
void StopLocked(AudioCue* c, bool immediate) {
    // The mixer skips Prepared cues, so without the move to Playing the stop would not be carried
    // out. Because stopNow is already set, nothing is heard.
    if (c->state == CueState::Prepared) {
        c->stopNow = true;
        c->state = CueState::Playing; // the mixer ends it and notifies
    } else if (c->state == CueState::Playing) {
        if (immediate || c->releaseFrames == 0) {
            c->stopNow = true;
        } else {
            c->state = CueState::Releasing;
            c->releaseLeft = c->releaseFrames;
        }
    } else if (c->state == CueState::Releasing && immediate) {
        c->stopNow = true;
    }
}

} // namespace

void AudioSetOutputMode(AudioOutputMode mode) {
    g_outputMode = mode;
}
AudioOutputMode AudioGetOutputMode() {
    return g_outputMode;
}

int AudioEngine_Create(bool audition, AudioEngine** out) {
    if (!out) return AUDIO_E_INVALIDARG;
    auto* e = new AudioEngine;
    e->audition = audition;
    e->mode = g_outputMode;
    // Room for a stop of every cue in one mix, and as many from slots reclaimed in between.
    e->pending.reserve(2 * kMaxCues);
    e->dispatch.reserve(2 * kMaxCues);
    *out = e;
    return AUDIO_OK;
}

// Takes ownership of params.settings: the buffer is parsed and then freed on every path, including
// the error returns, so it must come from malloc and must not be used afterwards.
int AudioEngine_Initialize(AudioEngine* engine, const AudioEngineParams& params) {
    std::vector<AudioBankCategory> parsed;
    bool settingsOk =
        !params.settings || AudioParseGlobalSettings(params.settings, params.settingsSize, parsed);
    std::free(params.settings);
    if (!engine) return AUDIO_E_INVALIDARG;
    if (engine->initialised || engine->shutDown) return AUDIO_E_STATE;
    if (!settingsOk) return AUDIO_E_FORMAT;
    // Starts the list afresh, so a second attempt after a device failure does not add the
    // categories twice.
    engine->categories.clear();
    // Index 0 is the fallback for cues with an unknown category. Settings that name "Default" only
    // change its volume: Music at 0.5 and Default at 0.8 give index 0 at 0.8 and Music at index 1.
    engine->categories.push_back({"Default", 1.0f, false});
    for (const AudioBankCategory& c : parsed) {
        if (c.name == "Default")
            engine->categories[0].volume = c.volume;
        else
            engine->categories.push_back({c.name, c.volume, false});
    }
    engine->lookAheadMs = params.lookAheadMs;
    engine->callback = params.callback;
    if (engine->mode == AudioOutputMode::Device) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            DebugPrintf("audio: SDL audio: %s", SDL_GetError());
            return AUDIO_E_DEVICE;
        }
        engine->sdlAudioInit = true;
        SDL_AudioSpec want{};
        want.freq = AUDIO_MIX_RATE;
        want.format = AUDIO_S16SYS;
        want.channels = AUDIO_MIX_CHANNELS;
        want.samples = 1024;
        want.callback = DeviceCallback;
        want.userdata = engine;
        SDL_AudioSpec have{};
        // Allowing no changes makes SDL convert to the device's own format, so the callback can
        // count on the rate, sample type and channels asked for.
        engine->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (engine->device == 0) {
            DebugPrintf("audio: cannot open the audio device: %s", SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            engine->sdlAudioInit = false;
            return AUDIO_E_DEVICE;
        }
    }
    engine->initialised = true;
    // SDL opens a device paused, so the callback first runs here, after the categories and the
    // callback pointer are in place.
    if (engine->device) SDL_PauseAudioDevice(engine->device, 0);
    if (engine->audition)
        DebugPrintf("audio: auditioning, %zu categories, look-ahead %d ms", engine->categories.size(),
                    engine->lookAheadMs);
    return AUDIO_OK;
}

bool AudioEngine_IsAuditioning(const AudioEngine* engine) {
    return engine && engine->audition;
}

// The device is closed first, because that waits for a running callback and the rest frees what
// the mixer reads. Each bank's destroy function removes it from the list, which ends the loops,
// and locks the mutex itself, so it must not be held here. Sound banks still send their destroyed
// notification.
int AudioEngine_ShutDown(AudioEngine* engine) {
    if (!engine) return AUDIO_E_INVALIDARG;
    if (engine->device) {
        SDL_CloseAudioDevice(engine->device);
        engine->device = 0;
    }
    if (engine->sdlAudioInit) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        engine->sdlAudioInit = false;
    }
    while (!engine->soundBanks.empty())
        AudioSoundBank_Destroy(engine->soundBanks.back());
    while (!engine->waveBanks.empty())
        AudioWaveBank_Destroy(engine->waveBanks.back());
    {
        std::lock_guard<std::mutex> g(engine->m);
        // What remains are cues whose handles callers still hold. They are deleted too, so those
        // handles must not be used after shutdown, not even for AudioCue_Destroy.
        for (AudioCue* c : engine->cues) {
            CloseSource(c);
            delete c;
        }
        engine->cues.clear();
    }
    engine->initialised = false;
    engine->shutDown = true;
    return AUDIO_OK;
}

void AudioEngine_Release(AudioEngine* engine) {
    if (!engine) return;
    if (!engine->shutDown) AudioEngine_ShutDown(engine);
    delete engine;
}

// Frees finished instances on the calling thread, which keeps closing of streams off the mixer.
int AudioEngine_DoWork(AudioEngine* engine) {
    if (!engine || !engine->initialised) return AUDIO_E_STATE;
    std::lock_guard<std::mutex> g(engine->m);
    Reap(engine);
    return AUDIO_OK;
}

uint16_t AudioEngine_GetCategory(AudioEngine* engine, const char* name) {
    if (!engine || !name) return AUDIO_INDEX_INVALID;
    std::lock_guard<std::mutex> g(engine->m);
    for (size_t i = 0; i < engine->categories.size(); ++i)
        if (engine->categories[i].name == name) return static_cast<uint16_t>(i);
    return AUDIO_INDEX_INVALID;
}

int AudioEngine_SetVolume(AudioEngine* engine, uint16_t category, float gain) {
    if (!engine || !engine->initialised) return AUDIO_E_STATE;
    // Written as a negated comparison so that NaN is refused as well. Gains above 1.0 are allowed
    // and may make the mix clip.
    if (!(gain >= 0.0f) || gain > 16.0f) return AUDIO_E_INVALIDARG;
    std::lock_guard<std::mutex> g(engine->m);
    if (category >= engine->categories.size()) return AUDIO_E_INVALIDARG;
    engine->categories[category].volume = gain;
    return AUDIO_OK;
}

int AudioEngine_Pause(AudioEngine* engine, uint16_t category, bool pause) {
    if (!engine || !engine->initialised) return AUDIO_E_STATE;
    std::lock_guard<std::mutex> g(engine->m);
    if (category >= engine->categories.size()) return AUDIO_E_INVALIDARG;
    engine->categories[category].paused = pause;
    return AUDIO_OK;
}

int AudioEngine_RegisterNotification(AudioEngine* engine, int type, AudioSoundBank* soundBank,
                                     uint16_t cueIndex) {
    if (!engine || !engine->initialised) return AUDIO_E_STATE;
    if (type != AUDIO_NOTIFY_CUESTOP && type != AUDIO_NOTIFY_SOUNDBANKDESTROYED &&
        type != AUDIO_NOTIFY_LOCALVARIABLECHANGED && type != AUDIO_NOTIFY_WAVEBANKPREPARED)
        return AUDIO_E_INVALIDARG;
    std::lock_guard<std::mutex> g(engine->m);
    // The pointer is only compared with the known banks, not followed, so a bank already destroyed
    // is refused.
    if (soundBank && std::find(engine->soundBanks.begin(), engine->soundBanks.end(), soundBank) ==
                         engine->soundBanks.end())
        return AUDIO_E_INVALIDARG;
    engine->registrations.push_back({type, soundBank, cueIndex});
    return AUDIO_OK;
}

namespace {

// Wave bank names are unique within an engine.
int AddWaveBank(AudioEngine* engine, AudioWaveBank* w, AudioWaveBank** out) {
    std::lock_guard<std::mutex> g(engine->m);
    if (FindWaveBank(engine, w->header.name)) {
        delete w;
        return AUDIO_E_INVALIDARG;
    }
    engine->waveBanks.push_back(w);
    *out = w;
    return AUDIO_OK;
}

} // namespace

int AudioEngine_CreateInMemoryWaveBank(AudioEngine* engine, const void* data, size_t size,
                                       AudioWaveBank** out) {
    if (!engine || !engine->initialised) return AUDIO_E_STATE;
    if (!data || !out) return AUDIO_E_INVALIDARG;
    auto* w = new AudioWaveBank;
    w->engine = engine;
    w->mem = static_cast<const uint8_t*>(data);
    // The order matters: the table offset and count come from the header, so it has to parse
    // before they are used.
    if (!AudioParseWaveBankHeader(data, size, size, w->header) || w->header.kind != AUDIO_WAVEBANK_INMEMORY ||
        !AudioParseWaveBankTable(w->header, w->mem + w->header.tableOffset,
                                 size_t{w->header.count} * AUDIO_WAVEBANK_RECORD, size, w->waves)) {
        delete w;
        return AUDIO_E_FORMAT;
    }
    return AddWaveBank(engine, w, out);
}

int AudioEngine_CreateStreamingWaveBank(AudioEngine* engine, int fd, uint64_t offset, int packetSize,
                                        AudioWaveBank** out) {
    if (!engine || !engine->initialised) return AUDIO_E_STATE;
    if (fd < 0 || packetSize <= 0 || !out) return AUDIO_E_INVALIDARG;
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_size < 0 || static_cast<uint64_t>(st.st_size) < offset)
        return AUDIO_E_FORMAT;
    uint64_t bankSize = static_cast<uint64_t>(st.st_size) - offset;
    uint8_t head[AUDIO_WAVEBANK_HEADER];
    // pread may return fewer bytes than asked, so it repeats until n have arrived; end of file or
    // an error fails the read. It does not move the descriptor's file position.
    auto readAt = [fd](void* dst, size_t n, uint64_t at) {
        size_t got = 0;
        while (got < n) {
            ssize_t r = pread(fd, static_cast<uint8_t*>(dst) + got, n - got, static_cast<off_t>(at + got));
            if (r <= 0) return false;
            got += static_cast<size_t>(r);
        }
        return true;
    };
    auto* w = new AudioWaveBank;
    w->engine = engine;
    w->fd = fd;
    w->base = offset;
    bool ok = bankSize >= sizeof head && readAt(head, sizeof head, offset) &&
              AudioParseWaveBankHeader(head, sizeof head, bankSize, w->header) &&
              w->header.kind == AUDIO_WAVEBANK_STREAMING;
    if (ok) {
        std::vector<uint8_t> table(size_t{w->header.count} * AUDIO_WAVEBANK_RECORD);
        ok = readAt(table.data(), table.size(), offset + w->header.tableOffset) &&
             AudioParseWaveBankTable(w->header, table.data(), table.size(), bankSize, w->waves);
    }
    if (!ok) {
        delete w;
        return AUDIO_E_FORMAT;
    }
    return AddWaveBank(engine, w, out);
}

int AudioEngine_CreateSoundBank(AudioEngine* engine, const void* data, size_t size, AudioSoundBank** out) {
    if (!engine || !engine->initialised) return AUDIO_E_STATE;
    if (!data || !out) return AUDIO_E_INVALIDARG;
    auto* b = new AudioSoundBank;
    b->engine = engine;
    if (!AudioParseSoundBank(data, size, b->info)) {
        delete b;
        return AUDIO_E_FORMAT;
    }
    std::lock_guard<std::mutex> g(engine->m);
    for (const AudioBankCue& c : b->info.cues) {
        uint16_t cat = 0; // unknown categories play in "Default"
        // Resolved once here, so playing a cue needs no name search. The indices stay right
        // because categories are not added or removed after initialisation.
        for (size_t i = 0; i < engine->categories.size(); ++i)
            if (engine->categories[i].name == c.category) cat = static_cast<uint16_t>(i);
        b->cueCategory.push_back(cat);
    }
    engine->soundBanks.push_back(b);
    *out = b;
    return AUDIO_OK;
}

// Instances playing from this bank are cut off at once, without stop notifications, before its
// memory or file can go away.
int AudioWaveBank_Destroy(AudioWaveBank* bank) {
    if (!bank) return AUDIO_E_INVALIDARG;
    AudioEngine* e = bank->engine;
    std::lock_guard<std::mutex> g(e->m);
    DropCues(e, nullptr, bank);
    e->waveBanks.erase(std::remove(e->waveBanks.begin(), e->waveBanks.end(), bank), e->waveBanks.end());
    delete bank;
    return AUDIO_OK;
}

int AudioSoundBank_Destroy(AudioSoundBank* bank) {
    if (!bank) return AUDIO_E_INVALIDARG;
    AudioEngine* e = bank->engine;
    bool notify;
    {
        std::lock_guard<std::mutex> g(e->m);
        DropCues(e, bank, nullptr);
        e->soundBanks.erase(std::remove(e->soundBanks.begin(), e->soundBanks.end(), bank),
                            e->soundBanks.end());
        // Worked out before the registrations for this bank are erased, or one naming the bank
        // would miss its own destruction. One tied to a particular cue does not match, because no
        // cue index is passed.
        notify = e->callback && Wants(e, AUDIO_NOTIFY_SOUNDBANKDESTROYED, bank, AUDIO_INDEX_INVALID);
        // Left in place, these entries could match a later bank allocated at the same address.
        e->registrations.erase(std::remove_if(e->registrations.begin(), e->registrations.end(),
                                              [bank](const Registration& r) { return r.soundBank == bank; }),
                               e->registrations.end());
    }
    // Sent without the mutex and before the delete, so the callback can still use the bank
    // pointer.
    if (notify) {
        AudioNotification n;
        n.type = AUDIO_NOTIFY_SOUNDBANKDESTROYED;
        n.soundBank = bank;
        e->callback(&n);
    }
    delete bank;
    return AUDIO_OK;
}

// Needs no lock, as the cue list is not changed after the bank is created.
uint16_t AudioSoundBank_GetCueIndex(AudioSoundBank* bank, const char* name) {
    if (!bank || !name) return AUDIO_INDEX_INVALID;
    for (size_t i = 0; i < bank->info.cues.size(); ++i)
        if (bank->info.cues[i].name == name) return static_cast<uint16_t>(i);
    return AUDIO_INDEX_INVALID;
}

// The caller owns the returned handle and gives it back with AudioCue_Destroy. A Vorbis stream is
// opened here, so a later AudioCue_Play does not wait for the file.
int AudioSoundBank_Prepare(AudioSoundBank* bank, uint16_t cue, AudioCue** out) {
    if (!bank || !out) return AUDIO_E_INVALIDARG;
    return PrepareCue(bank, cue, false, out);
}

int AudioSoundBank_Play(AudioSoundBank* bank, uint16_t cue, uint32_t* instance) {
    if (!bank) return AUDIO_E_INVALIDARG;
    AudioCue* c = nullptr;
    int hr = PrepareCue(bank, cue, true, &c);
    if (hr == AUDIO_OK && instance) *instance = c->serial;
    return hr;
}

// Applies to every instance of the cue, including prepared ones that have not been started.
int AudioSoundBank_Stop(AudioSoundBank* bank, uint16_t cue, bool immediate) {
    if (!bank) return AUDIO_E_INVALIDARG;
    if (cue >= bank->info.cues.size()) return AUDIO_E_INVALIDARG;
    std::lock_guard<std::mutex> g(bank->engine->m);
    for (AudioCue* c : bank->engine->cues)
        if (c->bank == bank && c->index == cue) StopLocked(c, immediate);
    return AUDIO_OK;
}

// Prepared instances count too, and so do those told to stop that the mixer has not ended yet.
int AudioSoundBank_CountInstances(AudioSoundBank* bank, uint16_t cue) {
    if (!bank) return 0;
    std::lock_guard<std::mutex> g(bank->engine->m);
    int n = 0;
    for (const AudioCue* c : bank->engine->cues)
        if (c->bank == bank && c->index == cue && c->state != CueState::Stopped) ++n;
    return n;
}

uint32_t AudioCue_GetInstance(const AudioCue* cue) {
    return cue ? cue->serial : 0;
}

int AudioCue_Play(AudioCue* cue) {
    if (!cue) return AUDIO_E_INVALIDARG;
    std::lock_guard<std::mutex> g(cue->engine->m);
    return PlayLocked(cue);
}

int AudioCue_Stop(AudioCue* cue, bool immediate) {
    if (!cue) return AUDIO_E_INVALIDARG;
    std::lock_guard<std::mutex> g(cue->engine->m);
    StopLocked(cue, immediate);
    return AUDIO_OK;
}

// Gives up the handle and does not cut the sound: a playing cue runs to its end and is reaped
// later. One that was never started would not reach the mixer, so it is marked stopped here,
// without a notification.
int AudioCue_Destroy(AudioCue* cue) {
    if (!cue) return AUDIO_E_INVALIDARG;
    std::lock_guard<std::mutex> g(cue->engine->m);
    cue->handleHeld = false;
    if (cue->state == CueState::Prepared) {
        cue->state = CueState::Stopped;
        CloseSource(cue);
    }
    return AUDIO_OK;
}

// Refused in Device mode, where SDL's thread is already the mixer and MixFrames allows one at a
// time.
int AudioEngine_Mix(AudioEngine* engine, int16_t* out, int frames) {
    if (!engine || !out || frames < 0) return AUDIO_E_INVALIDARG;
    if (engine->mode != AudioOutputMode::Pull || !engine->initialised) return AUDIO_E_STATE;
    MixFrames(engine, out, frames);
    return AUDIO_OK;
}

// Switching off keeps what has been recorded. The buffer grows for as long as capture is on, until
// AudioEngine_TakeCapture empties it.
void AudioEngine_SetCapture(AudioEngine* engine, bool on) {
    if (!engine) return;
    std::lock_guard<std::mutex> g(engine->m);
    engine->capture = on;
}

// Clearing out first means the swap leaves the engine an empty buffer, and the mutex is held only
// for the exchange.
void AudioEngine_TakeCapture(AudioEngine* engine, std::vector<int16_t>& out) {
    out.clear();
    if (!engine) return;
    std::lock_guard<std::mutex> g(engine->m);
    out.swap(engine->captured);
}
