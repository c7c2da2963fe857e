#include "audio_music.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// Chamberlin state-variable filter.
struct Svf {
    float low = 0.0f, band = 0.0f;
    float Band(float x, float hz, float q, int rate) {
        float f = 2.0f * std::sin(kPi * std::min(hz, rate * 0.2f) / static_cast<float>(rate));
        float high = x - low - q * band;
        band += f * high;
        low += f * band;
        return band;
    }
};

// Fills seconds of sound from sample(t) into both channels (centre).
template <class F> void Render(SynthBuffer& b, double start, double seconds, F&& sample) {
    size_t s0 = static_cast<size_t>(start * b.rate);
    size_t n = static_cast<size_t>(seconds * b.rate);
    size_t fade = std::min(n, static_cast<size_t>(b.rate / 100));
    for (size_t i = 0; i < n && s0 + i < b.Frames(); ++i) {
        float v = sample(static_cast<float>(i) / static_cast<float>(b.rate)) * 0.7071f;
        if (n - i < fade) v *= static_cast<float>(n - i) / static_cast<float>(fade); // no click at the end
        b.data[2 * (s0 + i)] += v;
        b.data[2 * (s0 + i) + 1] += v;
    }
}

// A swept band of noise: a slash or a whoosh.
void NoiseSweep(SynthBuffer& b, double start, float seconds, float fromHz, float toHz, float q, float attack,
                float gain, uint32_t seed) {
    SynthRand rng(seed);
    Svf f;
    Render(b, start, seconds, [&](float t) {
        float u = t / seconds;
        float hz = fromHz * std::pow(toHz / fromHz, u);
        float env = std::min(1.0f, t / attack) * (1.0f - u) * (1.0f - u);
        return gain * env * f.Band(rng.Noise(), hz, q, b.rate);
    });
}

// Inharmonic ringing partials: struck metal.
void Metal(SynthBuffer& b, double start, float seconds, float base, float gain) {
    const float ratio[5] = {1.0f, 2.76f, 5.40f, 8.93f, 13.34f};
    const float amp[5] = {1.0f, 0.6f, 0.4f, 0.25f, 0.15f};
    Render(b, start, seconds, [&](float t) {
        float v = 0.0f;
        for (int i = 0; i < 5; ++i)
            v += amp[i] * std::sin(2.0f * kPi * base * ratio[i] * t) * std::exp(-t * (6.0f + 4.0f * i));
        return gain * v * std::min(1.0f, t / 0.002f);
    });
}

// A tone gliding between two pitches.
void Glide(SynthBuffer& b, double start, float seconds, float fromHz, float toHz, float gain, bool square) {
    float phase = 0.0f;
    Render(b, start, seconds, [&](float t) {
        float u = t / seconds;
        phase += (fromHz * std::pow(toHz / fromHz, u)) / static_cast<float>(b.rate);
        phase -= std::floor(phase);
        float v = square ? (phase < 0.5f ? 0.6f : -0.6f) : std::sin(2.0f * kPi * phase);
        return gain * v * std::min(1.0f, t / 0.004f) * (1.0f - u);
    });
}

void Blip(SynthBuffer& b, double start, float seconds, float hz, float gain) {
    Render(b, start, seconds, [&](float t) {
        float u = t / seconds;
        float v = std::sin(2.0f * kPi * hz * t) + 0.3f * std::sin(4.0f * kPi * hz * t);
        return gain * v * std::min(1.0f, t / 0.003f) * (1.0f - u) * (1.0f - u);
    });
}

} // namespace

SynthBuffer RenderEffect(int effect) {
    const double lengths[EFFECT_COUNT] = {0.3, 0.4,  0.7,  0.35, 0.32, 1.0, 0.8,
                                          0.8, 0.45, 0.18, 0.2,  0.2,  2.4};
    int e = std::clamp(effect, 0, EFFECT_COUNT - 1);
    SynthBuffer b(EFFECT_RATE, lengths[e]);
    switch (e) {
    case 0: // sword swing that connects
        NoiseSweep(b, 0.0, 0.22f, 4500.0f, 900.0f, 0.5f, 0.02f, 1.2f, 11);
        Metal(b, 0.05, 0.25f, 620.0f, 0.25f);
        break;
    case 1: // blades clashing
        Metal(b, 0.0, 0.4f, 870.0f, 0.45f);
        NoiseSweep(b, 0.0, 0.08f, 6000.0f, 2500.0f, 0.7f, 0.001f, 0.8f, 12);
        break;
    case 2: // a unit falls
        SynthNote(b, INST_KICK, 0.0, 0.1, 0, 0.9f, 0.0f, 13);
        Glide(b, 0.02, 0.55f, 260.0f, 70.0f, 0.45f, false);
        NoiseSweep(b, 0.0, 0.5f, 900.0f, 150.0f, 1.0f, 0.01f, 0.9f, 14);
        break;
    case 3: // heavy blow
        SynthNote(b, INST_KICK, 0.0, 0.1, 0, 1.0f, 0.0f, 15);
        NoiseSweep(b, 0.0, 0.2f, 2500.0f, 400.0f, 0.9f, 0.001f, 1.1f, 16);
        break;
    case 4: // a miss: a whoosh through the air
        NoiseSweep(b, 0.0, 0.3f, 700.0f, 2600.0f, 0.4f, 0.12f, 1.1f, 17);
        break;
    case 5: // spiral spell: a rising shimmer of bells
        for (int i = 0; i < 8; ++i)
            SynthNote(b, INST_BELL, i * 0.07, 0.1, static_cast<float>(72 + (i * 5) % 24 + (i / 4) * 2), 0.45f,
                      i % 2 ? 0.4f : -0.4f, 18 + i);
        NoiseSweep(b, 0.0, 0.9f, 500.0f, 5000.0f, 0.3f, 0.3f, 0.35f, 30);
        break;
    case 6: // an explosion: a low thump under a rumble of falling noise
        SynthNote(b, INST_KICK, 0.0, 0.1, 0, 1.0f, 0.0f, 31);
        NoiseSweep(b, 0.0, 0.75f, 1800.0f, 90.0f, 1.2f, 0.003f, 1.4f, 40);
        NoiseSweep(b, 0.0, 0.12f, 5000.0f, 1500.0f, 0.8f, 0.001f, 0.5f, 41);
        break;
    case 7: // target marked: a bright two-note chime
        SynthNote(b, INST_BELL, 0.0, 0.1, 88, 0.5f, 0.0f, 32);
        SynthNote(b, INST_BELL, 0.08, 0.1, 95, 0.45f, 0.0f, 33);
        break;
    case 8: // a bowstring
        SynthNote(b, INST_PLUCK, 0.0, 0.1, 45, 0.9f, 0.0f, 34);
        NoiseSweep(b, 0.0, 0.15f, 2000.0f, 5000.0f, 0.5f, 0.01f, 0.4f, 35);
        break;
    case 9: // an arrow or a missile is launched: a quick rising whoosh with a faint ring
        NoiseSweep(b, 0.0, 0.16f, 1200.0f, 5200.0f, 0.5f, 0.015f, 1.0f, 42);
        Glide(b, 0.0, 0.12f, 700.0f, 1400.0f, 0.12f, false);
        break;
    case 10: // cancel: falling pair
        Blip(b, 0.0, 0.09f, 784.0f, 0.5f);
        Blip(b, 0.08, 0.11f, 523.0f, 0.5f);
        break;
    case 11: // decide: rising pair
        Blip(b, 0.0, 0.08f, 880.0f, 0.5f);
        Blip(b, 0.07, 0.12f, 1319.0f, 0.5f);
        break;
    case 12: // the last foe falls: a deep boom and a rising chord
        SynthNote(b, INST_TIMPANI, 0.0, 1.0, 38, 1.0f, 0.0f, 36);
        SynthNote(b, INST_CRASH, 0.0, 1.0, 0, 0.7f, 0.0f, 37);
        NoiseSweep(b, 0.0, 1.6f, 400.0f, 60.0f, 1.2f, 0.01f, 1.3f, 38);
        for (int i = 0; i < 4; ++i) {
            const float chord[4] = {55, 59, 62, 67};
            SynthNote(b, INST_BRASS, 0.35 + i * 0.12, 1.6 - i * 0.12, chord[i], 0.45f, 0.0f, 39 + i);
        }
        break;
    }
    // Sounds that ring past the end of the buffer fade out instead of stopping with a click.
    const size_t fade = std::min(b.Frames(), static_cast<size_t>(EFFECT_RATE * 0.03));
    for (size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fade);
        size_t f = b.Frames() - 1 - i;
        b.data[2 * f] *= g;
        b.data[2 * f + 1] *= g;
    }
    SynthNormalise(b, 0.9f);
    return b;
}
