// The audio banks: global settings, effects in memory, music streamed as Ogg Vorbis, and the cues.
#include "audio_music.h"
#include "mkdata.h"

#include "platform/audio_bank.h"
#include "platform/audio_ogg.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// Both wave bank names are also passed to AudioWriteSoundBank, so each name is kept in one
// constant to stay identical in the wave bank and the sound bank.
const char kInMemoryName[] = "InMemoryWaveBank";
const char kStreamingName[] = "StreamingWaveBank";
constexpr float kMusicQuality = 0.1f;
// The track index is added to this base, which gives each Ogg stream its own serial.
constexpr int kMusicSerialBase = 0x564C4D00;

AudioBankWave EffectWave(int effect) {
    SynthBuffer b = RenderEffect(effect);
    AudioBankWave w;
    w.format = AUDIO_WAVE_PCM16;
    w.channels = 1;
    w.rate = static_cast<uint32_t>(b.rate);
    w.frames = static_cast<uint32_t>(b.Frames());
    w.data.resize(size_t{w.frames} * 2);
    for (size_t i = 0; i < b.Frames(); ++i) {
        // Only the left sample of each stereo pair is kept. Clamping before scaling keeps the
        // result inside int16_t: 1.0 gives 32767 and -1.0 gives -32767.
        float x = std::fmax(-1.0f, std::fmin(1.0f, b.data[2 * i]));
        auto s = static_cast<int16_t>(std::lrint(x * 32767.0f));
        w.data[2 * i] = static_cast<uint8_t>(s);
        // Samples are stored low byte first. For -2 (0xFFFE) the bytes are FE, then FF.
        w.data[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8);
    }
    return w;
}

bool MusicWave(int track, AudioBankWave& w) {
    SynthBuffer b = RenderMusicTrack(track);
    w.format = AUDIO_WAVE_VORBIS;
    w.channels = 2;
    w.rate = static_cast<uint32_t>(b.rate);
    w.frames = static_cast<uint32_t>(b.Frames());
    return AudioEncodeVorbis(b.data.data(), b.Frames(), 2, b.rate, kMusicQuality, kMusicSerialBase + track,
                             w.data);
}

} // namespace

MKDATA_STEP(MkAudioBanks, "audio") {
    const std::string dir = dataDir + "/VLM_XAP/";

    // Sized before the threads start, so each worker fills its own element and nothing reallocates
    // under it. The flags are a plain bool array because std::vector<bool> packs bits, and
    // neighbouring writes would then race.
    std::vector<AudioBankWave> music(MUSIC_TRACK_COUNT);
    bool ok[MUSIC_TRACK_COUNT] = {};
    std::vector<std::thread> workers;
    for (int t = 0; t < MUSIC_TRACK_COUNT; ++t)
        workers.emplace_back([t, &music, &ok] { ok[t] = MusicWave(t, music[t]); });
    std::vector<AudioBankWave> effects;
    for (int e = 0; e < EFFECT_COUNT; ++e)
        effects.push_back(EffectWave(e));
    // Every worker is joined before the first return, since destroying a joinable std::thread
    // calls std::terminate.
    for (std::thread& w : workers)
        w.join();
    for (int t = 0; t < MUSIC_TRACK_COUNT; ++t) {
        if (!ok[t]) {
            std::fprintf(stderr, "mkdata: cannot encode music track %d\n", t);
            return false;
        }
    }

    std::vector<AudioBankCue> cues;
    char name[16];
    for (int e = 0; e < EFFECT_COUNT; ++e) {
        // Effect cues count from one and music cues from zero: effect 0 is SE01, track 0 is bgm00.
        std::snprintf(name, sizeof name, "SE%02d", e + 1);
        cues.push_back({name, "Default", 0, static_cast<uint16_t>(e), 0.5f, 0});
    }
    for (int t = 0; t < MUSIC_TRACK_COUNT; ++t) {
        std::snprintf(name, sizeof name, "bgm%02d", t);
        cues.push_back({name, "Music", 1, static_cast<uint16_t>(t), 0.45f, 400});
    }

    std::vector<uint8_t> settings = AudioWriteGlobalSettings({{"Default", 1.0f}, {"Music", 1.0f}});
    std::vector<uint8_t> inMemory = AudioWriteWaveBank(kInMemoryName, AUDIO_WAVEBANK_INMEMORY, effects);
    std::vector<uint8_t> streaming = AudioWriteWaveBank(kStreamingName, AUDIO_WAVEBANK_STREAMING, music);
    // The order of the names matters: cues give 0 for effects and 1 for music as their bank.
    std::vector<uint8_t> sound = AudioWriteSoundBank({kInMemoryName, kStreamingName}, cues);
    // The first failed write stops the chain; files already written stay on disk.
    return MkdataWriteFile(dir + "VELMORA.xgs", settings.data(), settings.size()) &&
           MkdataWriteFile(dir + "InMemoryWaveBank.xwb", inMemory.data(), inMemory.size()) &&
           MkdataWriteFile(dir + "StreamingWaveBank.xwb", streaming.data(), streaming.size()) &&
           MkdataWriteFile(dir + "Sound Bank.xsb", sound.data(), sound.size());
}
