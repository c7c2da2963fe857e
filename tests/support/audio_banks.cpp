/*
 * Builds small sound data in memory and runs a real audio engine on it, so that tests know what
 * they should hear. The sound bank refers to wave banks by their place in its name list and to
 * waves by their index, so the order of both matters. TestEngine loads settings, wave banks and
 * sound bank in turn, the streaming bank by way of a temporary file. Tests then pull sound through
 * Mix and read the notifications gathered in the shared notes list.
 */
#include "support/audio_banks.h"

#include "platform/audio_ogg.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Repeats one frame for the whole length, so each channel holds a constant level. The frame needs
// at least one value per channel.
AudioBankWave Pcm(uint32_t rate, uint16_t channels, uint32_t frames, const std::vector<int16_t>& frame) {
    AudioBankWave w;
    w.format = AUDIO_WAVE_PCM16;
    w.channels = channels;
    w.rate = rate;
    w.frames = frames;
    for (uint32_t i = 0; i < frames; ++i)
        for (uint16_t c = 0; c < channels; ++c) {
            // Samples are stored low byte first. The unsigned cast keeps the bit pattern of
            // negative values: -16384 becomes 0xC000 and is written as 00 C0.
            auto s = static_cast<uint16_t>(frame[c]);
            w.data.push_back(static_cast<uint8_t>(s));
            w.data.push_back(static_cast<uint8_t>(s >> 8));
        }
    return w;
}

} // namespace

// Static because the engine callback is a lambda without captures. Each new TestEngine empties it,
// so two alive at once would share one list.
std::vector<AudioNotification> TestEngine::notes;

std::vector<uint8_t> TestSettings() {
    return AudioWriteGlobalSettings({{"Default", 1.0f}, {"Music", 1.0f}, {"Extra", 0.5f}});
}

std::vector<uint8_t> TestInMemoryBank() {
    return AudioWriteWaveBank(
        "Mem", AUDIO_WAVEBANK_INMEMORY,
        {Pcm(AUDIO_MIX_RATE, 1, 4410, {8192}), Pcm(AUDIO_MIX_RATE / 2, 2, 100, {16384, -16384})});
}

std::vector<uint8_t> TestStreamingBank() {
    const int rate = 22050;
    // Half a second of stereo: 22050 floats, which are 11025 frames, the same count the wave
    // header gets below.
    std::vector<float> pcm(rate / 2 * 2);
    for (size_t i = 0; i < pcm.size() / 2; ++i)
        pcm[2 * i] = pcm[2 * i + 1] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * i / rate);
    AudioBankWave w;
    w.format = AUDIO_WAVE_VORBIS;
    w.channels = 2;
    w.rate = rate;
    w.frames = rate / 2;
    AudioEncodeVorbis(pcm.data(), pcm.size() / 2, 2, rate, 0.1f, 7, w.data);
    return AudioWriteWaveBank("Stream", AUDIO_WAVEBANK_STREAMING, {w});
}

std::vector<uint8_t> TestSoundBank() {
    // The two numbers after the category are bank and wave. "badWave" asks for wave 5 of a bank
    // with two waves, and "noBank" points at "Nowhere", which TestEngine does not load.
    return AudioWriteSoundBank({"Mem", "Stream", "Nowhere"}, {
                                                                 {"flat", "Default", 0, 0, 1.0f, 0},
                                                                 {"flatMusic", "Music", 0, 0, 1.0f, 100},
                                                                 {"stereo", "Default", 0, 1, 1.0f, 0},
                                                                 {"tone", "Music", 1, 0, 1.0f, 0},
                                                                 {"badWave", "Default", 0, 5, 1.0f, 0},
                                                                 {"noBank", "Default", 2, 0, 1.0f, 0},
                                                             });
}

std::string TestWriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const char* build = std::getenv("VELMORA_BUILD_DIR");
    std::filesystem::path dir = std::filesystem::path(build ? build : ".") / "audio_test_tmp";
    std::filesystem::create_directories(dir);
    // Test cases run as parallel processes: each writes its own files.
    std::string path = (dir / (std::to_string(getpid()) + "_" + name)).string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the caller opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

TestEngine::TestEngine() {
    notes.clear();
    AudioSetOutputMode(AudioOutputMode::Pull);
    AudioEngine_Create(false, &engine);
    std::vector<uint8_t> s = TestSettings();
    AudioEngineParams p;
    p.settings = std::malloc(s.size());
    std::memcpy(p.settings, s.data(), s.size());
    p.settingsSize = s.size();
    p.callback = [](const AudioNotification* n) { notes.push_back(*n); };
    AudioEngine_Initialize(engine, p);
    memData = TestInMemoryBank();
    AudioEngine_CreateInMemoryWaveBank(engine, memData.data(), memData.size(), &memBank);
    streamPath = TestWriteFile("engine_stream.xwb", TestStreamingBank());
    AudioOpenStreamFile(streamPath.c_str(), &streamFd);
    AudioEngine_CreateStreamingWaveBank(engine, streamFd, 0, 64, &streamBank);
    soundData = TestSoundBank();
    AudioEngine_CreateSoundBank(engine, soundData.data(), soundData.size(), &soundBank);
    AudioEngine_RegisterNotification(engine, AUDIO_NOTIFY_CUESTOP, nullptr, AUDIO_INDEX_INVALID);
}

TestEngine::~TestEngine() {
    // The engine goes first, as its streaming bank reads from the descriptor closed next.
    AudioEngine_Release(engine);
    AudioCloseStreamFile(streamFd);
    std::filesystem::remove(streamPath);
}

std::vector<int16_t> TestEngine::Mix(int frames) {
    // Two interleaved samples per frame.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    AudioEngine_Mix(engine, out.data(), frames);
    AudioEngine_DoWork(engine);
    return out;
}
