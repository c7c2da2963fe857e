#pragma once
// Helpers for the audio tests: a working directory holding (a copy of) the generated audio banks, and the
// mix pulled frame by frame as the frame loop would run it.
#include <cstdint>
#include <string>
#include <vector>

// The generated data folder (build/data).
std::string AudioDataDir();
// A fresh folder under the build folder with a copy of VLM_XAP from the data folder.
std::string AudioCopyData(const std::string& name);
// Enters `dir` for the lifetime of the object.
struct AudioWorkDir {
    explicit AudioWorkDir(const std::string& dir);
    ~AudioWorkDir();
    std::string previous;
};

// Mixes `frames` frames from the game's engine in blocks of one 60 Hz frame, running UpdateXACT after each
// block; returns the mixed samples (interleaved stereo).
std::vector<int16_t> AudioRunFrames(int frames);
double AudioRms(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX);
int AudioPeak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX);
// Instances of the music cue of track n / effect n.
int AudioMusicInstances(int n);
int AudioEffectInstances(int n);
