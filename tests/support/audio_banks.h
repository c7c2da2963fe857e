#pragma once
// Small synthetic banks for the engine tests, built with the bank writers.
#include "platform/audio.h"
#include "platform/audio_bank.h"

#include <string>
#include <vector>

// Cue numbers of the test sound bank.
enum TestCue : uint16_t {
    CUE_FLAT,       // in memory, 4410 frames at the mix rate, mono, constant 0.25; "Default"
    CUE_FLAT_MUSIC, // the same wave in "Music", release 100 ms
    CUE_STEREO,     // 100 frames at half the mix rate, left +0.5, right -0.5
    CUE_TONE,       // streamed Vorbis sine, 0.5 s; "Music"
    CUE_BAD_WAVE,   // wave index past the bank
    CUE_NO_BANK,    // names a wave bank that is never loaded
    CUE_COUNT
};

std::vector<uint8_t> TestSettings();
std::vector<uint8_t> TestInMemoryBank();
std::vector<uint8_t> TestStreamingBank();
std::vector<uint8_t> TestSoundBank();
// Writes bytes to a file of this process under the build folder and returns its path.
std::string TestWriteFile(const std::string& name, const std::vector<uint8_t>& bytes);

// A pull-mode engine with the test banks loaded; notifications are collected.
struct TestEngine {
    TestEngine(); // starts in pull mode
    ~TestEngine();
    std::vector<int16_t> Mix(int frames);
    AudioEngine* engine = nullptr;
    AudioWaveBank* memBank = nullptr;
    AudioWaveBank* streamBank = nullptr;
    AudioSoundBank* soundBank = nullptr;
    std::vector<uint8_t> memData, soundData;
    int streamFd = -1;
    std::string streamPath;
    static std::vector<AudioNotification> notes;
};
