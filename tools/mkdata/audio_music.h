#pragma once
// The sixteen music tracks and the thirteen sound effects, rendered by the synthesiser.
#include "audio_synth.h"

constexpr int MUSIC_TRACK_COUNT = 16;
constexpr int EFFECT_COUNT = 13;
constexpr int MUSIC_RATE = 22050;
constexpr int EFFECT_RATE = 22050;

// One whole loop of track 0..15: stereo, the end runs on into the start.
SynthBuffer RenderMusicTrack(int track);
const char* MusicTrackTitle(int track);
// Effect 0..12 (cue SE01..SE13), mono samples in the left channel.
SynthBuffer RenderEffect(int effect);
