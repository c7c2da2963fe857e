/*
 * Renders notes and drums by adding them into a shared interleaved stereo float buffer, then
 * treats the finished mix. SynthNote picks an oscillator recipe by instrument, builds it from the
 * small oscillators and filters here, and sends each sample through Put, so that overlapping notes
 * simply sum. Reverb, loop folding and normalising work in place on the whole buffer afterwards.
 * Folding and reverb both add signal and can raise the peak, so normalising has to come last if
 * the peak is to hold. Noise comes from a generator seeded per note, which makes a render
 * repeatable.
 */
#include "audio_synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// Correction for a unit oscillator's jump at the phase wrap, spread over one step on either side.
// It rises from 0 to 1 just before the wrap and climbs from -1 back to 0 just after, and is zero
// elsewhere. Phase must lie in 0..1 and dt is cycles per sample.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

struct Saw {
    float phase = 0.0f;
    float Step(float dt) {
        // Subtracting the correction pulls both sides of the drop to the middle: at phase 0 the
        // plain value -1 becomes 0, and just before the wrap +1 also tends to 0.
        float v = 2.0f * phase - 1.0f - PolyBlep(phase, dt);
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        return v;
    }
};

struct Square {
    float phase = 0.0f;
    float Step(float dt, float duty) {
        float v = phase < duty ? 1.0f : -1.0f;
        v += PolyBlep(phase, dt);
        // The falling edge sits at phase == duty, so the phase is shifted to make that edge the
        // wrap point of a second correction: with duty 0.25, phase 0.25 gives q = 0.
        float q = phase + 1.0f - duty;
        if (q >= 1.0f) q -= 1.0f;
        v -= PolyBlep(q, dt);
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        return v;
    }
};

struct OnePole {
    float y = 0.0f;
    // A coefficient of 1 passes the input unchanged and 0 holds the old value; the output state
    // carries over between samples.
    float Step(float x, float coef) { return y += coef * (x - y); }
};

float LowpassCoef(float cutoff, int rate) {
    // The cutoff is capped at 0.45 of the sample rate, just under half of it. For 3000 Hz at rate
    // 22050 the result is about 0.57.
    float c = 1.0f - std::exp(-2.0f * kPi * std::min(cutoff, rate * 0.45f) / static_cast<float>(rate));
    return std::clamp(c, 0.0f, 1.0f);
}

// Attack, decay to sustain, release after `hold` seconds.
float Adsr(float t, float hold, float a, float d, float s, float r) {
    // The level is taken at min(t, hold), so a release starts from whatever was reached. With
    // attack 0.06 and hold 0.03 the note gets only to 0.5 and fades from there, with no jump.
    float level;
    float at = std::min(t, hold);
    if (at < a)
        level = at / a;
    else if (at < a + d)
        level = 1.0f - (1.0f - s) * (at - a) / d;
    else
        level = s;
    if (t > hold) level *= std::max(0.0f, 1.0f - (t - hold) / r);
    return level;
}

void Put(SynthBuffer& b, size_t frame, float v, float gl, float gr) {
    // Frames beyond the end are dropped, so a note may ring past the buffer.
    if (frame >= b.Frames()) return;
    b.data[2 * frame] += v * gl;
    b.data[2 * frame + 1] += v * gr;
}

} // namespace

float MidiToHz(float note) {
    // Note 69 is 440 Hz and 12 steps double it; fractional notes give pitches in between.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// The length is rounded to whole frames before doubling for two channels, which keeps the sample
// count even: 1.5 s at 22050 is 33075 frames, 66150 floats.
SynthBuffer::SynthBuffer(int r, double seconds)
    : rate(r), data(2 * static_cast<size_t>(seconds * r + 0.5), 0.0f) {}

void SynthNote(SynthBuffer& buf, SynthInstrument inst, double start, double length, float pitch,
               float velocity, float pan, uint32_t seed) {
    const int rate = buf.rate;
    const float fr = static_cast<float>(rate);
    const float hz = MidiToHz(pitch);
    const float dt = hz / fr;
    // Equal-power panning: pan -1..1 becomes an angle of 0 to a quarter turn, so the squared gains
    // sum to velocity squared. Centre gives about 0.707 on both sides.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi * 0.25f;
    const float gl = std::cos(angle) * velocity, gr = std::sin(angle) * velocity;
    const size_t s0 = static_cast<size_t>(std::max(0.0, start) * rate);
    const float hold = static_cast<float>(length);
    // The multiplication wraps in 32 bits and spreads neighbouring seeds apart; equal seeds repeat
    // the same noise.
    SynthRand rng(seed * 2654435761u + 12345u);

    // Every note ends with a 10 ms fade, so that no cut clicks.
    auto render = [&](float seconds, auto&& sample) {
        // The sample function is called once per frame in time order, which the recipes rely on
        // because they advance phases, filters and noise inside it.
        size_t n = static_cast<size_t>(seconds * fr);
        size_t fade = std::min(n, static_cast<size_t>(fr / 100));
        for (size_t i = 0; i < n; ++i) {
            float v = sample(static_cast<float>(i) / fr);
            if (n - i < fade) v *= static_cast<float>(n - i) / static_cast<float>(fade);
            Put(buf, s0 + i, v, gl, gr);
        }
    };

    switch (inst) {
    case INST_PLUCK: {
        // A plucked string as a circulating delay line one period long. The period is a whole
        // number of samples, so pitch is slightly quantised: 440 Hz at rate 22050 gives 50
        // samples, 441 Hz.
        size_t period = std::max<size_t>(2, static_cast<size_t>(fr / hz + 0.5f));
        std::vector<float> line(period);
        OnePole tone;
        for (float& x : line)
            x = tone.Step(rng.Noise(), 0.5f + 0.4f * velocity);
        // Even a very short note rings for 1.4 s, as a string does after being plucked.
        float ring = std::max(hold, 0.6f) + 0.8f;
        size_t idx = 0;
        float decay = hz > 600.0f ? 0.994f : 0.997f;
        render(ring, [&](float t) {
            size_t nx = idx + 1 == period ? 0 : idx + 1;
            float out = line[idx];
            // Averaging neighbours on each pass dulls the noise, so high partials die first and
            // the tone settles to the string's pitch.
            line[idx] = 0.5f * (line[idx] + line[nx]) * decay;
            idx = nx;
            float fade = t > ring - 0.2f ? (ring - t) / 0.2f : 1.0f;
            return out * 0.8f * fade;
        });
        break;
    }
    case INST_FLUTE: {
        OnePole breath;
        float phase = 0.0f;
        float bc = LowpassCoef(3000.0f, rate);
        render(hold + 0.15f, [&](float t) {
            float vib = t > 0.18f ? 1.0f + 0.004f * std::sin(2.0f * kPi * 5.2f * t) : 1.0f;
            // Phase is accumulated so that vibrato bends the pitch without jumps; multiplying time
            // by a changing frequency would break the wave.
            phase += dt * vib;
            if (phase >= 1.0f) phase -= 1.0f;
            float p = 2.0f * kPi * phase;
            float v = std::sin(p) + 0.18f * std::sin(2.0f * p) + 0.06f * std::sin(3.0f * p);
            v += 0.08f * breath.Step(rng.Noise(), bc);
            return 0.5f * v * Adsr(t, hold, 0.06f, 0.12f, 0.82f, 0.15f);
        });
        break;
    }
    case INST_STRINGS: {
        Saw a, b, c;
        // Spread starting phases keep the three saws from jumping together, and the slight
        // detuning below makes them beat slowly.
        b.phase = 0.33f;
        c.phase = 0.67f;
        OnePole f1, f2;
        float coef = LowpassCoef(std::min(hz * 3.0f, 3500.0f), rate);
        render(hold + 0.5f, [&](float t) {
            float v = a.Step(dt) + b.Step(dt * 1.004f) + c.Step(dt * 0.996f);
            v = f2.Step(f1.Step(v, coef), coef);
            return 0.22f * v * Adsr(t, hold, 0.3f, 0.2f, 0.85f, 0.5f);
        });
        break;
    }
    case INST_BRASS: {
        Saw a, b;
        b.phase = 0.5f;
        OnePole f1, f2;
        render(hold + 0.18f, [&](float t) {
            // The filter opens from 1 to 6 times the pitch within 80 ms, then settles toward 3.2.
            // Both branches give 6 at 0.08 s, so the sweep has no step.
            float open = t < 0.08f ? 1.0f + 5.0f * t / 0.08f : 3.2f + 2.8f * std::exp(-(t - 0.08f) * 6.0f);
            float coef = LowpassCoef(std::min(hz * open, 5000.0f), rate);
            float v = a.Step(dt) + 0.7f * b.Step(dt * 1.003f);
            v = f2.Step(f1.Step(v, coef), coef);
            return 0.38f * v * Adsr(t, hold, 0.035f, 0.15f, 0.75f, 0.16f);
        });
        break;
    }
    case INST_BELL: {
        float ring = std::max(hold, 0.3f) + 1.8f;
        render(ring, [&](float t) {
            // The modulation depth dies faster than the volume, so the strike is bright and the
            // tail close to a pure sine.
            float index = 2.6f * std::exp(-t * 3.5f);
            float m = std::sin(2.0f * kPi * hz * 3.5f * t) * index;
            float v = std::sin(2.0f * kPi * hz * t + m);
            float fade = t > ring - 0.1f ? (ring - t) / 0.1f : 1.0f;
            return 0.4f * v * std::exp(-t * 2.2f) * std::min(1.0f, t / 0.003f) * fade;
        });
        break;
    }
    case INST_BASS: {
        float phase = 0.0f;
        OnePole f;
        float coef = LowpassCoef(hz * 4.0f, rate);
        render(hold + 0.1f, [&](float t) {
            phase += dt;
            if (phase >= 1.0f) phase -= 1.0f;
            // A triangle wave: 1 at phase 0, -1 at phase 0.5.
            float tri = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
            float v = f.Step(tri + 0.6f * std::sin(2.0f * kPi * phase), coef);
            return 0.55f * v * Adsr(t, hold, 0.008f, 0.25f, 0.7f, 0.09f);
        });
        break;
    }
    case INST_ORGAN: {
        float phase = 0.0f;
        render(hold + 0.12f, [&](float t) {
            phase += dt;
            if (phase >= 1.0f) phase -= 1.0f;
            float p = 2.0f * kPi * phase;
            float v = std::sin(p) + 0.5f * std::sin(2.0f * p) + 0.28f * std::sin(3.0f * p) +
                      0.14f * std::sin(4.0f * p);
            return 0.25f * v * Adsr(t, hold, 0.025f, 0.05f, 0.95f, 0.12f);
        });
        break;
    }
    case INST_PULSE: {
        Square sq;
        OnePole f;
        float coef = LowpassCoef(4000.0f, rate);
        render(hold + 0.06f, [&](float t) {
            return 0.22f * f.Step(sq.Step(dt, 0.25f), coef) * Adsr(t, hold, 0.004f, 0.12f, 0.55f, 0.06f);
        });
        break;
    }
    case INST_KICK: {
        float phase = 0.0f;
        render(0.4f, [&](float t) {
            // The pitch drops from 130 Hz toward 45 Hz; pitch and length arguments play no part
            // here.
            float f = 45.0f + 85.0f * std::exp(-t / 0.035f);
            phase += f / fr;
            float click = t < 0.004f ? 0.4f * rng.Noise() : 0.0f;
            return (0.9f * std::sin(2.0f * kPi * phase) + click) * std::exp(-t * 7.5f);
        });
        break;
    }
    case INST_SNARE: {
        float prev = 0.0f;
        render(0.28f, [&](float t) {
            float n = rng.Noise();
            // The difference of successive noise samples removes the low end, a cheap high-pass.
            float hp = n - prev;
            prev = n;
            float tone = std::sin(2.0f * kPi * 190.0f * t) * std::exp(-t * 28.0f);
            return 0.45f * hp * std::exp(-t * 16.0f) + 0.35f * tone;
        });
        break;
    }
    case INST_HAT: {
        float p1 = 0.0f, p2 = 0.0f;
        // The note length selects the sound: above 0.2 s a long open hat, otherwise a short closed
        // one.
        float decay = hold > 0.2f ? 11.0f : 55.0f;
        render(hold > 0.2f ? 0.5f : 0.12f, [&](float t) {
            float n = rng.Noise();
            float h1 = n - p1;
            p1 = n;
            float h2 = h1 - p2;
            p2 = h1;
            return 0.22f * h2 * std::exp(-t * decay);
        });
        break;
    }
    case INST_TOM: {
        float phase = 0.0f;
        render(0.5f, [&](float t) {
            // The pitch starts at 1.5 times the note and slides down to it.
            phase += hz * (1.0f + 0.5f * std::exp(-t * 12.0f)) / fr;
            return 0.6f * std::sin(2.0f * kPi * phase) * std::exp(-t * 6.0f);
        });
        break;
    }
    case INST_TIMPANI: {
        OnePole thump;
        float coef = LowpassCoef(300.0f, rate);
        render(1.8f, [&](float t) {
            float w = 2.0f * kPi * hz * t;
            // The overtones are not whole multiples of the pitch and die faster than the
            // fundamental, as on a drumhead.
            float v = std::sin(w) * std::exp(-t * 2.2f) + 0.4f * std::sin(1.504f * w) * std::exp(-t * 3.5f) +
                      0.2f * std::sin(1.742f * w) * std::exp(-t * 5.0f);
            v += 0.8f * thump.Step(rng.Noise(), coef) * std::exp(-t * 20.0f);
            return 0.55f * v * std::min(1.0f, t / 0.004f);
        });
        break;
    }
    case INST_CRASH: {
        float prev = 0.0f;
        OnePole body;
        float coef = LowpassCoef(9000.0f, rate);
        render(2.2f, [&](float t) {
            float n = body.Step(rng.Noise(), coef);
            float hp = n - prev;
            prev = n;
            return 0.3f * hp * std::exp(-t * 2.0f) * std::min(1.0f, t / 0.002f);
        });
        break;
    }
    case INST_SHAKER: {
        float prev = 0.0f;
        render(0.1f, [&](float t) {
            float n = rng.Noise();
            float hp = n - prev;
            prev = n;
            return 0.15f * hp * std::min(1.0f, t / 0.012f) * std::exp(-t * 35.0f);
        });
        break;
    }
    }
}

// Four parallel combs per channel feed two allpasses in series. The echo is added to the dry
// signal and ends with the buffer, so room for the tail must already be there. roomSize is the
// feedback gain and must stay below 1 for the echo to die away.
void SynthReverb(SynthBuffer& buf, float roomSize, float wet) {
    const int combBase[4] = {1116, 1188, 1277, 1356};
    const int allBase[2] = {556, 441};
    const float scale = static_cast<float>(buf.rate) / 44100.0f;
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        size_t pos = 0;
    };
    Comb comb[2][4];
    Allpass all[2][2];
    for (int ch = 0; ch < 2; ++ch) {
        // Delays are given for 44100 Hz and scaled: 1116 becomes 558 at 22050. The right channel's
        // are 23 longer before scaling, so the two sides differ.
        for (int i = 0; i < 4; ++i)
            comb[ch][i].line.assign(static_cast<size_t>((combBase[i] + 23 * ch) * scale), 0.0f);
        for (int i = 0; i < 2; ++i)
            all[ch][i].line.assign(static_cast<size_t>((allBase[i] + 23 * ch) * scale), 0.0f);
    }
    const float damp = 0.35f;
    for (size_t f = 0; f < buf.Frames(); ++f) {
        // Both channels are read before either is written below; otherwise the left echo would
        // leak into the right input.
        float in = (buf.data[2 * f] + buf.data[2 * f + 1]) * 0.03f;
        for (int ch = 0; ch < 2; ++ch) {
            float out = 0.0f;
            for (Comb& c : comb[ch]) {
                float y = c.line[c.pos];
                // A low-pass inside the feedback loop makes high frequencies fade sooner.
                c.store = y * (1.0f - damp) + c.store * damp;
                c.line[c.pos] = in + c.store * roomSize;
                if (++c.pos == c.line.size()) c.pos = 0;
                out += y;
            }
            for (Allpass& a : all[ch]) {
                float y = a.line[a.pos];
                a.line[a.pos] = out + y * 0.5f;
                if (++a.pos == a.line.size()) a.pos = 0;
                out = y - out;
            }
            buf.data[2 * f + ch] += wet * out;
        }
    }
}

void SynthNormalise(SynthBuffer& buf, float peak) {
    float top = 0.0f;
    for (float x : buf.data)
        top = std::max(top, std::fabs(x));
    // A silent buffer has no peak to scale by and stays as it is, which avoids dividing by zero.
    if (top <= 0.0f) return;
    float g = peak / top;
    for (float& x : buf.data)
        x *= g;
}

void SynthFoldLoop(SynthBuffer& buf, size_t loopFrames) {
    if (loopFrames == 0 || loopFrames >= buf.Frames()) return;
    for (size_t f = loopFrames; f < buf.Frames(); ++f) {
        // The remainder lets a tail longer than the loop wrap several times: with a loop of 100
        // frames, frame 250 lands on 50.
        size_t to = f % loopFrames;
        buf.data[2 * to] += buf.data[2 * f];
        buf.data[2 * to + 1] += buf.data[2 * f + 1];
    }
    buf.data.resize(2 * loopFrames);
}
