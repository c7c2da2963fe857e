/*
 * Gives the audio tests a fresh copy of the generated banks, a scoped change of working directory,
 * and ways to pull and measure the game engine's output. The folder that the copy returns can be
 * entered with AudioWorkDir, which goes back on destruction. Mixing and instance counts go through
 * g_AudioState, so its engine and sound bank must be set up first.
 */
#include "support/audio_data.h"

#include "audio/audio.h"
#include "platform/audio.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

std::string AudioDataDir() {
    const char* build = std::getenv("VELMORA_BUILD_DIR");
    return std::string(build ? build : ".") + "/data";
}

std::string AudioCopyData(const std::string& name) {
    const char* build = std::getenv("VELMORA_BUILD_DIR");
    fs::path dir = fs::path(build ? build : ".") / "audio_test_tmp" / name;
    // Clears what an earlier run left under the same name, so two tests running at once must not
    // share one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(AudioDataDir()) / "VLM_XAP", dir / "VLM_XAP", fs::copy_options::recursive);
    return dir.string();
}

AudioWorkDir::AudioWorkDir(const std::string& dir) {
    previous = fs::current_path().string();
    if (chdir(dir.c_str()) != 0) std::abort();
}

AudioWorkDir::~AudioWorkDir() {
    if (chdir(previous.c_str()) != 0) std::abort();
}

std::vector<int16_t> AudioRunFrames(int frames) {
    const int block = AUDIO_MIX_RATE / 60;
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    for (int done = 0; done < frames; done += block) {
        int n = std::min(block, frames - done);
        AudioEngine_Mix(g_AudioState.engine, out.data() + 2 * done, n);
        UpdateXACT();
    }
    return out;
}

double AudioRms(const std::vector<int16_t>& s, size_t from, size_t to) {
    // Bounds count samples, not frames. The SIZE_MAX default is cut to the buffer's end, and an
    // empty range returns 0 before the division.
    to = std::min(to, s.size());
    if (from >= to) return 0.0;
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

int AudioPeak(const std::vector<int16_t>& s, size_t from, size_t to) {
    to = std::min(to, s.size());
    int peak = 0;
    for (size_t i = from; i < to; ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

int AudioMusicInstances(int n) {
    return AudioSoundBank_CountInstances(g_AudioState.soundBank, g_AudioState.bgmCue[n]);
}

int AudioEffectInstances(int n) {
    return AudioSoundBank_CountInstances(g_AudioState.soundBank, g_AudioState.seCue[n]);
}
