/*
 * Composes sixteen looping pieces from a table of settings and renders them to stereo sample
 * buffers. RenderMusicTrack picks a table row, turns its tempo into seconds and lets a Composer
 * write pad, bass, arpeggio, drums and melody into one shared buffer. Harmony is held as scale
 * degrees and becomes MIDI pitch only when a note is played, so one set of patterns serves every
 * mode. The melody comes from short random motifs drawn from the row's seed. Reverb, loop folding,
 * normalising and edge fades follow, in that order, once all notes are in.
 */
#include "audio_music.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Melody places eight two-bar motifs at fixed bar numbers, so changing this length means changing
// Melody and each track's chord list as well.
constexpr int kBars = 16;

enum Mode { MAJOR, MINOR, DORIAN, MIXOLYDIAN, HARMONIC_MINOR };
// Semitones above the tonic for the seven degrees, with rows in the order of Mode because
// DegreeNote indexes by it. The last row is the minor row with its seventh raised from 10 to 11.
const int kScales[5][7] = {
    {0, 2, 4, 5, 7, 9, 11}, {0, 2, 3, 5, 7, 8, 10}, {0, 2, 3, 5, 7, 9, 10},
    {0, 2, 4, 5, 7, 9, 10}, {0, 2, 3, 5, 7, 8, 11},
};

enum ArpStyle { ARP_NONE, ARP_EIGHTHS, ARP_SIXTEENTHS, ARP_WALTZ, ARP_SPARSE };
enum BassStyle { BASS_LONG, BASS_HALVES, BASS_OSTINATO, BASS_WALKING, BASS_WALTZ };
enum DrumStyle { DRUM_NONE, DRUM_LIGHT, DRUM_MARCH, DRUM_BATTLE, DRUM_EPIC, DRUM_FOREST, DRUM_TOWN };

// One row of kTracks. Rows are filled by position, so a field that is added or moved must be
// matched in all sixteen.
struct MusicTrack {
    const char* title;
    int bpm;
    int beatsPerBar;
    int root; // MIDI note of the tonic
    Mode mode;
    int prog[kBars]; // chord root as a scale degree, one per bar; the last bar leads back to the first
    uint32_t seed;
    SynthInstrument lead;
    int leadOctave; // octave offset of the melody from the tonic
    int harmonise;  // -1 none, else an instrument doubling the melody a third below in the repeats
    int pad;        // -1 none, else the chord instrument
    SynthInstrument arp;
    ArpStyle arpStyle;
    BassStyle bassStyle;
    DrumStyle drumStyle;
    int density; // 0 long notes .. 2 busy
    float reverb;
};

// clang-format off
// title, bpm, beats per bar, tonic, mode, chords per bar, seed,
// lead, lead octave, harmony, pad, arpeggio instrument and style, bass, drums, density, reverb
const MusicTrack kTracks[16] = {
    {"Epilogue", 72, 3, 62, MAJOR, {0, 4, 5, 3, 0, 3, 1, 4, 5, 3, 0, 4, 3, 0, 3, 4}, 101,
     INST_FLUTE, 1, INST_BELL, INST_STRINGS, INST_PLUCK, ARP_WALTZ, BASS_WALTZ, DRUM_NONE, 0, 0.35f},
    {"Green Fields", 108, 4, 67, MAJOR, {0, 3, 4, 0, 5, 3, 1, 4, 0, 3, 4, 5, 3, 0, 1, 4}, 202,
     INST_FLUTE, 0, -1, INST_STRINGS, INST_PLUCK, ARP_EIGHTHS, BASS_HALVES, DRUM_LIGHT, 1, 0.25f},
    {"Wind over the Hills", 100, 4, 62, DORIAN, {0, 3, 0, 3, 0, 6, 3, 4, 5, 3, 0, 6, 0, 3, 6, 6}, 303,
     INST_STRINGS, 1, INST_FLUTE, INST_ORGAN, INST_PLUCK, ARP_SIXTEENTHS, BASS_HALVES, DRUM_FOREST, 1, 0.3f},
    {"Road to the Fort", 116, 4, 65, MIXOLYDIAN, {0, 6, 3, 0, 0, 6, 3, 4, 3, 0, 6, 3, 0, 6, 3, 4}, 404,
     INST_BRASS, 0, INST_STRINGS, INST_STRINGS, INST_PLUCK, ARP_NONE, BASS_HALVES, DRUM_MARCH, 1, 0.25f},
    {"Deep Forest", 96, 4, 64, MINOR, {0, 5, 3, 4, 0, 5, 6, 4, 5, 3, 0, 6, 5, 3, 6, 4}, 505,
     INST_FLUTE, 1, -1, INST_STRINGS, INST_BELL, ARP_SPARSE, BASS_LONG, DRUM_FOREST, 0, 0.4f},
    {"Town Square", 126, 4, 65, MAJOR, {0, 5, 1, 4, 0, 5, 1, 4, 3, 4, 2, 5, 1, 4, 0, 4}, 606,
     INST_PULSE, 1, INST_BELL, INST_ORGAN, INST_PLUCK, ARP_EIGHTHS, BASS_WALKING, DRUM_TOWN, 2, 0.2f},
    {"Skirmish", 144, 4, 62, HARMONIC_MINOR, {0, 0, 5, 6, 0, 0, 3, 4, 5, 5, 6, 6, 3, 3, 4, 4}, 707,
     INST_BRASS, 0, INST_STRINGS, INST_STRINGS, INST_PULSE, ARP_SIXTEENTHS, BASS_OSTINATO, DRUM_BATTLE, 1, 0.2f},
    {"Clash of Steel", 152, 4, 64, HARMONIC_MINOR, {0, 5, 3, 4, 0, 5, 3, 4, 5, 3, 6, 4, 0, 3, 4, 4}, 808,
     INST_PULSE, 1, INST_BRASS, INST_STRINGS, INST_PLUCK, ARP_SIXTEENTHS, BASS_OSTINATO, DRUM_BATTLE, 2, 0.18f},
    {"Caverns", 72, 3, 57, MINOR, {0, 0, 5, 5, 3, 3, 4, 4, 0, 0, 6, 6, 5, 5, 4, 4}, 909,
     INST_BELL, 1, -1, INST_STRINGS, INST_BELL, ARP_NONE, BASS_LONG, DRUM_FOREST, 0, 0.5f},
    {"Campfire", 84, 3, 60, MAJOR, {0, 3, 4, 0, 5, 3, 1, 4, 0, 5, 3, 4, 0, 3, 1, 4}, 1010,
     INST_FLUTE, 1, -1, -1, INST_PLUCK, ARP_WALTZ, BASS_WALTZ, DRUM_NONE, 1, 0.3f},
    {"Title", 92, 4, 62, MAJOR, {0, 4, 5, 3, 0, 4, 3, 4, 5, 3, 0, 4, 5, 3, 1, 4}, 1111,
     INST_BRASS, 0, INST_STRINGS, INST_STRINGS, INST_PLUCK, ARP_EIGHTHS, BASS_HALVES, DRUM_EPIC, 1, 0.3f},
    {"Castle Halls", 88, 4, 60, DORIAN, {0, 3, 6, 2, 5, 1, 4, 4, 0, 3, 6, 2, 5, 3, 4, 4}, 1212,
     INST_STRINGS, 1, -1, INST_ORGAN, INST_PLUCK, ARP_EIGHTHS, BASS_HALVES, DRUM_NONE, 1, 0.35f},
    {"Looming Shadow", 100, 4, 57, HARMONIC_MINOR, {0, 1, 0, 5, 0, 1, 3, 4, 5, 1, 5, 4, 0, 1, 3, 4}, 1313,
     INST_STRINGS, 1, -1, INST_ORGAN, INST_PULSE, ARP_SIXTEENTHS, BASS_OSTINATO, DRUM_EPIC, 0, 0.3f},
    {"Lament", 72, 3, 62, MINOR, {0, 5, 3, 4, 0, 5, 6, 4, 5, 2, 3, 0, 5, 3, 4, 4}, 1414,
     INST_FLUTE, 1, INST_STRINGS, INST_STRINGS, INST_PLUCK, ARP_EIGHTHS, BASS_LONG, DRUM_NONE, 0, 0.4f},
    {"Homeward", 96, 4, 63, MAJOR, {0, 4, 5, 2, 3, 0, 3, 4, 0, 4, 5, 2, 3, 0, 1, 4}, 1515,
     INST_STRINGS, 1, INST_FLUTE, INST_ORGAN, INST_PLUCK, ARP_EIGHTHS, BASS_HALVES, DRUM_LIGHT, 0, 0.35f},
    {"Final Battle", 160, 4, 60, HARMONIC_MINOR, {0, 5, 3, 4, 0, 5, 6, 4, 5, 3, 6, 0, 3, 1, 4, 4}, 1616,
     INST_BRASS, 0, INST_STRINGS, INST_STRINGS, INST_PULSE, ARP_SIXTEENTHS, BASS_OSTINATO, DRUM_BATTLE, 2, 0.2f},
};
// clang-format on

// MIDI pitch of scale degree `deg` (any integer) above the tonic.
int DegreeNote(const MusicTrack& t, int deg) {
    // Rounds the octave down for negative degrees, where plain division would round towards zero
    // and give a negative index. Degree -1 gives octave -1 and step 6, the seventh just below the
    // tonic; degree -7 gives octave -1 and step 0.
    int oct = deg >= 0 ? deg / 7 : -((6 - deg) / 7);
    int step = deg - 7 * oct;
    return t.root + 12 * oct + kScales[t.mode][step];
}

// True for the root, third or fifth of the triad on chordRoot, in any octave. The second modulus
// makes negative differences positive: degree 1 over chord 4 gives -3, then 4, which is the fifth.
bool IsChordTone(int deg, int chordRoot) {
    int d = ((deg - chordRoot) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

// Searches outwards and tries the lower side first, so ties go down: over chord 0, degree 3
// becomes 2 and not 4. Degree 6 goes up to 7, because 5 is no chord tone. No degree is more than
// one step from a triad tone, so the loop finds one.
int NearestChordTone(int deg, int chordRoot) {
    for (int off = 0; off < 4; ++off) {
        if (IsChordTone(deg - off, chordRoot)) return deg - off;
        if (IsChordTone(deg + off, chordRoot)) return deg + off;
    }
    return deg;
}

// Rhythms of one bar in eighths.
struct Rhythm {
    // Only the first count entries of len are used. In each rhythm they add up to a full bar, 8
    // eighths in kRhythm4 and 6 in kRhythm3; a new rhythm must do the same or the melody drifts
    // off the bar.
    int count;
    int len[6];
};
// The first index is the track's density, the second the rhythm number drawn by MakeMotif.
const Rhythm kRhythm4[3][5] = {
    {{1, {8}}, {2, {4, 4}}, {2, {6, 2}}, {3, {4, 2, 2}}, {3, {2, 2, 4}}},
    {{4, {2, 2, 2, 2}}, {4, {3, 1, 2, 2}}, {3, {2, 2, 4}}, {3, {3, 1, 4}}, {5, {2, 1, 1, 2, 2}}},
    {{6, {1, 1, 2, 1, 1, 2}},
     {5, {2, 1, 1, 2, 2}},
     {6, {1, 1, 1, 1, 2, 2}},
     {5, {3, 1, 2, 1, 1}},
     {4, {2, 2, 2, 2}}},
};
const Rhythm kRhythm3[3][5] = {
    {{1, {6}}, {2, {4, 2}}, {2, {2, 4}}, {1, {6}}, {2, {4, 2}}},
    {{3, {2, 2, 2}}, {3, {3, 1, 2}}, {2, {4, 2}}, {4, {2, 1, 1, 2}}, {3, {2, 2, 2}}},
    {{4, {1, 1, 2, 2}}, {5, {2, 1, 1, 1, 1}}, {5, {1, 1, 1, 1, 2}}, {4, {2, 1, 1, 2}}, {3, {2, 2, 2}}},
};

// A motif of two bars: rhythm choices and melodic steps.
struct Motif {
    // Steps are moves from the previous note in scale degrees, not pitches, so the same motif
    // comes out differently over other chords or from another starting note.
    int rhythm[2];
    int step[2][6];
};

// Draws both bars from the generator. All six steps are drawn even when the rhythm has fewer
// notes, so each motif uses the same number of draws and editing a rhythm does not disturb the
// motifs after it.
Motif MakeMotif(SynthRand& rng, int density) {
    const int steps[10] = {-2, -1, -1, 1, 1, 2, 0, 3, -3, 1};
    Motif m;
    for (int b = 0; b < 2; ++b) {
        m.rhythm[b] = rng.Below(5);
        // Busy tracks draw from the first eight entries only, which leaves out the drop of three
        // degrees.
        for (int i = 0; i < 6; ++i)
            m.step[b][i] = steps[rng.Below(density == 2 ? 8 : 10)];
    }
    return m;
}

// Holds references to the track and the buffer, so it must not outlive either. Times and lengths
// are in seconds; each part walks the bars and mixes its notes through Note.
struct Composer {
    const MusicTrack& t;
    SynthBuffer& buf;
    double beat;
    double bar;
    // Each note takes the next seed, counted across all parts. Adding a note to one part, or
    // calling the parts in another order, therefore changes the seeds of all later notes.
    uint32_t noteSeed = 1;

    void Note(SynthInstrument inst, double start, double len, int pitch, float vel, float pan) {
        SynthNote(buf, inst, start, len, static_cast<float>(pitch), vel, pan, noteSeed++);
    }

    // The melody over bars [from, from + 2) from a motif; `cadence` ends on the tonic, held.
    int PlayMotif(const Motif& m, int from, int cur, bool cadence, bool echo) {
        const Rhythm(&table)[3][5] = t.beatsPerBar == 3 ? kRhythm3 : kRhythm4;
        // The tonic in the melody's octave, as a scale degree; the range checks below are relative
        // to it.
        const int base = 7 * t.leadOctave;
        for (int b = 0; b < 2; ++b) {
            int barNo = from + b;
            int chord = t.prog[barNo];
            const Rhythm& r = table[t.density][m.rhythm[b]];
            double at = barNo * bar;
            int eighths = 0;
            for (int i = 0; i < r.count; ++i) {
                bool last = cadence && b == 1 && i == r.count - 1;
                cur += m.step[b][i];
                // The first note of a bar is strong, and in four-beat bars so is one starting on
                // the third beat. With lengths 3, 1, 4 the notes start at 0, 3 and 4, so the first
                // and third are strong and are pulled to the chord.
                bool strong = eighths == 0 || (t.beatsPerBar == 4 && eighths == 4);
                if (strong) cur = NearestChordTone(cur, chord);
                // Nudges the line back towards its range rather than clamping it: with base 7,
                // degree 15 becomes 12. This comes after the chord snap, so the range takes
                // priority.
                if (cur < base - 2) cur += 2;
                if (cur > base + 7) cur -= 3;
                // The closing note goes to the nearer tonic. With base 7, a line at 11 ends on 14
                // and one at 10 ends on 7.
                if (last) cur = NearestChordTone(base + (cur > base + 3 ? 7 : 0), 0);
                // Rhythm lengths count eighths, each half a beat: at 120 bpm a length of 2 lasts
                // 0.5 s.
                double len = r.len[i] * beat / 2;
                double sound = last ? len * 0.97 : len * 0.9;
                if (!last && b == 1 && i == r.count - 1 && !cadence) sound = len * 0.6; // breathe
                float vel = strong ? 0.8f : 0.65f;
                Note(t.lead, at, sound, DegreeNote(t, cur), vel, 0.1f);
                // The harmony moves down two scale degrees, not a fixed number of semitones, so it
                // stays in the mode. It is quieter and panned to the other side.
                if (echo && t.harmonise >= 0)
                    Note(static_cast<SynthInstrument>(t.harmonise), at, sound, DegreeNote(t, cur - 2),
                         vel * 0.55f, -0.3f);
                at += len;
                eighths += r.len[i];
            }
        }
        // The caller passes this on as the next motif's starting degree, so the melody continues
        // across phrases.
        return cur;
    }

    // Lays out A, A, B, A in sections of four bars, each made of two motifs. The second A repeats
    // the first with harmony and closes on the tonic. The motifs must be drawn in this order,
    // since they share one generator and the seed fixes the tune only through the sequence of
    // draws.
    void Melody() {
        SynthRand rng(t.seed);
        Motif a1 = MakeMotif(rng, t.density), a2 = MakeMotif(rng, t.density);
        Motif b1 = MakeMotif(rng, t.density), b2 = MakeMotif(rng, t.density);
        // Starts on the third above the melody's tonic.
        int cur = 7 * t.leadOctave + 2;
        cur = PlayMotif(a1, 0, cur, false, false);
        cur = PlayMotif(a2, 2, cur, false, false);
        cur = PlayMotif(a1, 4, cur, false, true);
        cur = PlayMotif(a2, 6, cur, true, true);
        cur = PlayMotif(b1, 8, cur, false, false);
        cur = PlayMotif(b2, 10, cur, false, true);
        cur = PlayMotif(a1, 12, cur, false, true);
        // The last two bars lead back to the start: the second motif without the held tonic.
        PlayMotif(a2, 14, cur, false, true);
    }

    // Stacks degrees 0, 2 and 4 above the chord root into a triad, an octave below its written
    // pitch and spread left, centre and right. Holding 98% of the bar leaves a small gap before
    // the next chord.
    void Pad() {
        if (t.pad < 0) return;
        for (int b = 0; b < kBars; ++b) {
            int c = t.prog[b];
            for (int k = 0; k < 3; ++k)
                Note(static_cast<SynthInstrument>(t.pad), b * bar, bar * 0.98, DegreeNote(t, c + 2 * k) - 12,
                     0.32f,
                     k == 0   ? -0.4f
                     : k == 1 ? 0.0f
                              : 0.4f);
        }
    }

    void Arp() {
        for (int b = 0; b < kBars; ++b) {
            int c = t.prog[b];
            // Above a low melody the arpeggio moves up an octave.
            int o = t.leadOctave == 0 ? 7 : 0;
            // Up and down the chord: for chord 0 without the shift, degrees 0, 2, 4, 7, 4, 2, 0,
            // 2. The index wraps at eight, so sixteenths repeat the figure and a three-beat bar of
            // eighths uses the first six.
            int tones[8] = {c + o, c + 2 + o, c + 4 + o, c + 7 + o, c + 4 + o, c + 2 + o, c + o, c + 2 + o};
            double at = b * bar;
            switch (t.arpStyle) {
            case ARP_NONE:
                break;
            case ARP_EIGHTHS:
                for (int i = 0; i < 2 * t.beatsPerBar; ++i)
                    Note(t.arp, at + i * beat / 2, beat / 2, DegreeNote(t, tones[i % 8]), i % 2 ? 0.3f : 0.4f,
                         -0.35f);
                break;
            case ARP_SIXTEENTHS:
                for (int i = 0; i < 4 * t.beatsPerBar; ++i)
                    Note(t.arp, at + i * beat / 4, beat / 4, DegreeNote(t, tones[i % 8]),
                         i % 4 ? 0.22f : 0.32f, -0.35f);
                break;
            case ARP_WALTZ:
                // Starts at the second beat and leaves the downbeat to the bass. Each chord tone
                // enters 12 ms after the one before, like a strum, and is panned from left to
                // right.
                for (int beatNo = 1; beatNo < t.beatsPerBar; ++beatNo)
                    for (int k = 0; k < 3; ++k)
                        Note(t.arp, at + beatNo * beat + k * 0.012, beat * 0.8, DegreeNote(t, c + 2 * k),
                             0.28f, -0.3f + 0.3f * k);
                break;
            case ARP_SPARSE:
                // A root an octave up on the downbeat, then the fifth above it two and a half
                // beats in, on the other side.
                Note(t.arp, at, beat, DegreeNote(t, c + 7), 0.3f, -0.5f);
                Note(t.arp, at + 2 * beat + beat / 2, beat, DegreeNote(t, c + 11), 0.22f, 0.5f);
                break;
            }
        }
    }

    void Bass() {
        for (int b = 0; b < kBars; ++b) {
            int c = t.prog[b];
            int r = DegreeNote(t, c) - 24;
            int fifth = DegreeNote(t, c + 4) - 24;
            double at = b * bar;
            switch (t.bassStyle) {
            case BASS_LONG:
                Note(INST_BASS, at, bar * 0.95, r, 0.6f, 0.0f);
                break;
            case BASS_HALVES:
                Note(INST_BASS, at, bar / 2 * 0.9, r, 0.6f, 0.0f);
                // Odd bars move to the fifth on the second half; even bars stay on the root.
                Note(INST_BASS, at + bar / 2, bar / 2 * 0.9, b % 2 ? fifth : r, 0.5f, 0.0f);
                break;
            case BASS_OSTINATO:
                // Eighths on the root that jump up an octave at i = 2 and 6, which are the second
                // and fourth beats.
                for (int i = 0; i < 2 * t.beatsPerBar; ++i)
                    Note(INST_BASS, at + i * beat / 2, beat / 2 * 0.7, i % 4 == 2 ? r + 12 : r,
                         i % 2 ? 0.42f : 0.55f, 0.0f);
                break;
            case BASS_WALKING: {
                // Root, third and fifth, then one scale step above the next bar's root to lead
                // into it. With chord 0 followed by chord 5 the last note is degree 6. The modulus
                // makes the final bar lead into the first, so the loop joins smoothly.
                int walk[4] = {r, DegreeNote(t, c + 2) - 24, fifth,
                               DegreeNote(t, t.prog[(b + 1) % kBars] + 1) - 24};
                for (int i = 0; i < 4; ++i)
                    Note(INST_BASS, at + i * beat, beat * 0.8, walk[i], 0.5f, 0.0f);
                break;
            }
            case BASS_WALTZ:
                Note(INST_BASS, at, beat * 0.9, r, 0.55f, 0.0f);
                break;
            }
        }
    }

    void Drums() {
        for (int b = 0; b < kBars; ++b) {
            double at = b * bar;
            // Crashes mark bars 0 and 8; fills close each group of four bars, at 3, 7, 11 and 15.
            bool sectionStart = b % 8 == 0;
            bool fill = b % 4 == 3;
            int beats = t.beatsPerBar;
            switch (t.drumStyle) {
            case DRUM_NONE:
                break;
            case DRUM_LIGHT:
                Note(INST_KICK, at, 0.1, 0, 0.45f, 0.0f);
                if (beats == 4) Note(INST_KICK, at + 2 * beat, 0.1, 0, 0.35f, 0.0f);
                for (int i = 0; i < 2 * beats; ++i)
                    Note(INST_HAT, at + i * beat / 2, 0.05, 0, i % 2 ? 0.2f : 0.3f, 0.3f);
                break;
            case DRUM_MARCH: {
                Note(INST_KICK, at, 0.1, 0, 0.55f, 0.0f);
                Note(INST_KICK, at + 2 * beat, 0.1, 0, 0.5f, 0.0f);
                const float snare[8] = {0.6f, 0.0f, 0.25f, 0.3f, 0.6f, 0.0f, 0.25f, 0.25f};
                // One entry per eighth of a four-beat bar; a zero is a rest and plays no note.
                for (int i = 0; i < 8; ++i)
                    if (snare[i] > 0.0f) Note(INST_SNARE, at + i * beat / 2, 0.1, 0, snare[i] * 0.8f, -0.1f);
                if (fill)
                    for (int i = 0; i < 4; ++i)
                        Note(INST_SNARE, at + 3 * beat + i * beat / 4, 0.1, 0, 0.3f, -0.1f);
                if (sectionStart) Note(INST_CRASH, at, 1.0, 0, 0.4f, 0.4f);
                break;
            }
            case DRUM_BATTLE:
                Note(INST_KICK, at, 0.1, 0, 0.7f, 0.0f);
                Note(INST_KICK, at + 1.5 * beat, 0.1, 0, 0.55f, 0.0f);
                Note(INST_KICK, at + 2 * beat, 0.1, 0, 0.65f, 0.0f);
                Note(INST_SNARE, at + beat, 0.1, 0, 0.6f, -0.1f);
                Note(INST_SNARE, at + 3 * beat, 0.1, 0, 0.6f, -0.1f);
                for (int i = 0; i < 8; ++i)
                    Note(INST_HAT, at + i * beat / 2, 0.05, 0, i % 2 ? 0.22f : 0.32f, 0.35f);
                if (sectionStart) Note(INST_CRASH, at, 1.0, 0, 0.5f, 0.4f);
                // Four falling toms in sixteenths fill the last beat and lead into the next bar.
                if (fill) {
                    const int toms[4] = {50, 47, 43, 40};
                    for (int i = 0; i < 4; ++i)
                        Note(INST_TOM, at + 3 * beat + i * beat / 4, 0.2, toms[i], 0.45f, 0.2f);
                }
                break;
            case DRUM_EPIC: {
                int r = DegreeNote(t, t.prog[b]) - 24;
                // Keeps the drum low by dropping whole octaves, which leaves the chord root
                // unchanged. The present tracks are already below the limit: the highest is
                // Title's sixth, 62 + 9 - 24 = 47.
                while (r > 52)
                    r -= 12;
                Note(INST_TIMPANI, at, 1.0, r, 0.6f, 0.0f);
                if (beats == 4) Note(INST_TIMPANI, at + 2 * beat, 1.0, r, 0.4f, 0.0f);
                if (sectionStart) Note(INST_CRASH, at, 1.0, 0, 0.4f, 0.3f);
                // Six sixteenths from beat 2.5 cover one and a half beats and so reach the end of
                // a four-beat bar, growing from 0.12 to 0.37.
                if (fill)
                    for (int i = 0; i < 6; ++i)
                        Note(INST_SNARE, at + 2.5 * beat + i * beat / 4, 0.1, 0, 0.12f + 0.05f * i, -0.1f);
                break;
            }
            case DRUM_FOREST:
                Note(INST_TOM, at, 0.2, 45, 0.35f, -0.2f);
                if (beats == 4) Note(INST_TOM, at + 2.5 * beat, 0.2, 50, 0.25f, 0.2f);
                // Odd eighths only, so the shaker sits between the beats.
                for (int i = 1; i < 2 * beats; i += 2)
                    Note(INST_SHAKER, at + i * beat / 2, 0.05, 0, 0.35f, 0.4f);
                break;
            case DRUM_TOWN:
                Note(INST_KICK, at, 0.1, 0, 0.45f, 0.0f);
                Note(INST_KICK, at + 2 * beat, 0.1, 0, 0.4f, 0.0f);
                Note(INST_SNARE, at + beat, 0.1, 0, 0.25f, -0.1f);
                Note(INST_SNARE, at + 3 * beat, 0.1, 0, 0.25f, -0.1f);
                for (int i = 0; i < 8; ++i)
                    Note(INST_SHAKER, at + i * beat / 2, 0.05, 0, i % 2 ? 0.5f : 0.3f, 0.4f);
                break;
            }
        }
    }
};

} // namespace

// Returns an empty string for a track out of range, where RenderMusicTrack clamps to the nearest
// valid one.
const char* MusicTrackTitle(int track) {
    return track >= 0 && track < MUSIC_TRACK_COUNT ? kTracks[track].title : "";
}

// MkAudioBanks runs this on one thread per track. Buffer and composer are local and the tables are
// constant; shared mutable state added here would need locking.
SynthBuffer RenderMusicTrack(int track) {
    const MusicTrack& t = kTracks[std::clamp(track, 0, MUSIC_TRACK_COUNT - 1)];
    double beat = 60.0 / t.bpm;
    double bar = beat * t.beatsPerBar;
    double loop = bar * kBars;
    // The extra three seconds give notes and reverb room to ring past the last bar. At 72 bpm in
    // three beats, a bar is 2.5 s, the loop 40 s and the buffer 43 s.
    SynthBuffer buf(MUSIC_RATE, loop + 3.0);
    Composer c{t, buf, beat, bar};
    c.Pad();
    c.Bass();
    c.Arp();
    c.Drums();
    c.Melody();
    // Reverb must come before the fold so that its tail is in the buffer by then; normalising
    // comes after both because they alter the levels. Adding 0.5 rounds the loop length to the
    // nearest frame.
    SynthReverb(buf, 0.82f, t.reverb);
    SynthFoldLoop(buf, static_cast<size_t>(loop * MUSIC_RATE + 0.5));
    SynthNormalise(buf, 0.85f);
    // The restart after the end leaves a short gap: both edges of the loop fade, so neither clicks.
    const size_t edge = MUSIC_RATE / 100;
    // Read after SynthFoldLoop, so the closing fade is measured from the end of the folded buffer.
    const size_t frames = buf.Frames();
    for (size_t i = 0; i < edge && i < frames; ++i) {
        // The gain is zero at i = 0, so the very first and very last frames are silent, and it
        // rises inwards over 10 ms.
        float g = static_cast<float>(i) / static_cast<float>(edge);
        for (int ch = 0; ch < 2; ++ch) {
            buf.data[2 * i + ch] *= g;
            buf.data[2 * (frames - 1 - i) + ch] *= g;
        }
    }
    return buf;
}
