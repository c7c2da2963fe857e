#pragma once
// A small synthesiser for the generated music and sound effects: oscillators, envelopes, instruments
// rendered note by note into a float buffer, drums and a reverb.
#include <cstddef>
#include <cstdint>
#include <vector>

// Deterministic noise and choices.
struct SynthRand {
    uint32_t state;
    explicit SynthRand(uint32_t seed) : state(seed ? seed : 1) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    float Noise() { return static_cast<float>(Next() >> 8) / 8388608.0f - 1.0f; } // -1..1
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<uint32_t>(n)) : 0; }
};

float MidiToHz(float note);

enum SynthInstrument {
    INST_PLUCK,   // plucked string (harp, guitar)
    INST_FLUTE,   // soft lead with breath and vibrato
    INST_STRINGS, // detuned saws, slow swell
    INST_BRASS,   // saw with an opening filter
    INST_BELL,    // two-operator FM bell
    INST_BASS,    // round bass
    INST_ORGAN,   // drawbar-like sines
    INST_PULSE,   // square lead, for chiptune-like ostinatos
    INST_KICK,
    INST_SNARE,
    INST_HAT,
    INST_TOM,
    INST_TIMPANI,
    INST_CRASH,
    INST_SHAKER,
};

// Stereo interleaved float buffer at a fixed rate.
struct SynthBuffer {
    int rate;
    std::vector<float> data; // 2 * frames
    SynthBuffer(int r, double seconds);
    size_t Frames() const { return data.size() / 2; }
};

// Adds one note: start and length in seconds, MIDI pitch (ignored by most drums), velocity 0..1, pan -1..1.
void SynthNote(SynthBuffer& buf, SynthInstrument inst, double start, double length, float pitch,
               float velocity, float pan, uint32_t seed);

// A room reverb mixed in at `wet`.
void SynthReverb(SynthBuffer& buf, float roomSize, float wet);
// Scales the buffer so that its peak is `peak`.
void SynthNormalise(SynthBuffer& buf, float peak);
// Folds everything after `loopFrames` back onto the start and cuts the buffer there, so that a restart
// continues the tails of the last notes.
void SynthFoldLoop(SynthBuffer& buf, size_t loopFrames);
