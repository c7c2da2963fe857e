// The three movies: short animated scenes drawn by code and encoded into AVI files.
#include "mkdata.h"
#include "platform/movie.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFps = 24;

// Channels run from 0 to 255 and stay fractional until Pack rounds them.
struct Rgb {
    float r, g, b;
};

// Clamping `t` lets callers pass values past the ends, as Sky does below its horizon.
Rgb Mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Adding 0.5 after the clamp rounds to the nearest value and cannot pass 255. The alpha byte is
// set to opaque.
uint32_t Pack(Rgb c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return 0xFF000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

// One canvas serves a whole movie and is not cleared between frames; each scene starts with Sky,
// which overwrites every pixel.
struct Canvas {
    std::vector<uint32_t> px = std::vector<uint32_t>(kWidth * kHeight);
    // Clips to the picture, so shapes may reach over its edges, as the comet does.
    void Blend(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || a <= 0.0f) return;
        uint32_t& d = px[y * kWidth + x];
        Rgb old{static_cast<float>(d >> 16 & 0xFF), static_cast<float>(d >> 8 & 0xFF),
                static_cast<float>(d & 0xFF)};
        d = Pack(Mix(old, c, a));
    }
    void Disc(float cx, float cy, float radius, Rgb c, float alpha) {
        int x0 = static_cast<int>(cx - radius - 1), x1 = static_cast<int>(cx + radius + 1);
        int y0 = static_cast<int>(cy - radius - 1), y1 = static_cast<int>(cy + radius + 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Measured from the pixel's centre. Coverage drops from 1 to 0 over one pixel at
                // the rim: with radius 8, a distance of 8 gives 0.5, which smooths the edge.
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                Blend(x, y, c, alpha * std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
            }
        }
    }
};

// Block letters for the titles, 5 x 7 cells, top row first.
struct Glyph {
    char ch;
    const char* rows[7];
};
// Holds just the letters used in the titles. Any other character, such as the space in THE END, is
// left blank by Title but keeps its width.
const Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
};

const Glyph* FindGlyph(char ch) {
    for (const Glyph& g : kGlyphs) {
        if (g.ch == ch) return &g;
    }
    return nullptr;
}

// Centred title with a soft shadow; `cell` pixels per glyph cell.
void Title(Canvas& cv, const char* text, int centreY, int cell, Rgb colour, float alpha) {
    int len = static_cast<int>(std::strlen(text));
    // Each letter takes five cells and a gap, without the gap after the last: VELMORA at cell 9 is
    // 7 * 54 - 9 = 369 pixels wide and starts at x = 135.
    int width = len * 6 * cell - cell;
    int left = (kWidth - width) / 2;
    int top = centreY - 7 * cell / 2;
    for (int pass = 0; pass < 2; ++pass) {
        // The shadow is drawn first, so that the letters cover it; cell 9 shifts it by 4 pixels.
        int off = pass == 0 ? cell / 3 + 1 : 0;
        Rgb c = pass == 0 ? Rgb{10, 8, 20} : colour;
        float a = pass == 0 ? alpha * 0.6f : alpha;
        for (int i = 0; i < len; ++i) {
            const Glyph* g = FindGlyph(text[i]);
            if (!g) continue;
            for (int r = 0; r < 7; ++r) {
                for (int k = 0; k < 5; ++k) {
                    if (g->rows[r][k] != '#') continue;
                    int x0 = left + (i * 6 + k) * cell + off, y0 = top + r * cell + off;
                    for (int y = y0; y < y0 + cell; ++y) {
                        for (int x = x0; x < x0 + cell; ++x)
                            cv.Blend(x, y, c, a);
                    }
                }
            }
        }
    }
}

// Small deterministic hash for stars and sparkle.
uint32_t Hash(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    v ^= v >> 16;
    return v;
}

void Sky(Canvas& cv, Rgb top, Rgb bottom, int horizon) {
    for (int y = 0; y < kHeight; ++y) {
        uint32_t c = Pack(Mix(top, bottom, static_cast<float>(y) / static_cast<float>(horizon)));
        std::fill_n(cv.px.begin() + y * kWidth, kWidth, c);
    }
}

// Rolling hills: a silhouette layer whose ridge follows two sine waves.
void Hills(Canvas& cv, float base, float amp, float phase, Rgb colour) {
    for (int x = 0; x < kWidth; ++x) {
        // The second, shorter wave has 0.4 of the height, so the ridge stays within 1.4 * amp of
        // `base`: 230 and 18 give about 205 to 255.
        float ridge =
            base + amp * std::sin(x * 0.011f + phase) + amp * 0.4f * std::sin(x * 0.031f + phase * 2);
        // Fills down to the bottom edge, so layers must be drawn from far to near.
        for (int y = std::max(0, static_cast<int>(ridge)); y < kHeight; ++y)
            cv.px[y * kWidth + x] = Pack(colour);
    }
}

void Stars(Canvas& cv, int frame, int count, int maxY) {
    for (int i = 0; i < count; ++i) {
        // Depends on the star's index alone, so stars keep their places and just their brightness,
        // between 0.1 and 1, changes with the frame.
        uint32_t h = Hash(static_cast<uint32_t>(i) * 2654435761u + 17u);
        int x = static_cast<int>(h % kWidth), y = static_cast<int>((h >> 12) % static_cast<uint32_t>(maxY));
        float tw = 0.55f + 0.45f * std::sin(frame * 0.3f + static_cast<float>(h % 628) / 100.0f);
        cv.Blend(x, y, {255, 250, 225}, tw);
    }
}

// The opening: dusk over the hills, the sun sinking, the title rising into view.
void OpeningFrame(Canvas& cv, int f, int frames) {
    // Runs from 0 on the first frame to exactly 1 on the last, which needs at least two frames.
    float t = static_cast<float>(f) / static_cast<float>(frames - 1);
    Sky(cv, Mix({40, 50, 120}, {18, 16, 60}, t), Mix({250, 160, 80}, {200, 80, 70}, t), 240);
    Stars(cv, f, 60, 160);
    // Sinks from y = 150 to 260 and is drawn before the hills, so it disappears behind them.
    cv.Disc(460.0f, 150.0f + 110.0f * t, 34.0f, {255, 225, 150}, 1.0f);
    Hills(cv, 230.0f, 18.0f, t * 0.8f, {70, 52, 90});
    Hills(cv, 275.0f, 14.0f, 2.0f - t * 1.4f, {42, 32, 58});
    Hills(cv, 318.0f, 10.0f, 4.0f + t * 2.0f, {24, 20, 34});
    // The title fades in between t = 0.25 and 0.65 while it rises from y = 120 to 100.
    float a = std::clamp((t - 0.25f) * 2.5f, 0.0f, 1.0f);
    Title(cv, "VELMORA", 120 - static_cast<int>(20 * a), 9, {250, 236, 200}, a);
}

// The event movie: a night sky with a comet crossing it.
void CometFrame(Canvas& cv, int f, int frames) {
    float t = static_cast<float>(f) / static_cast<float>(frames - 1);
    Sky(cv, {6, 8, 30}, {40, 36, 90}, 300);
    Stars(cv, f, 140, 300);
    // Starts at x = -40 and ends at 680, so the head enters and leaves outside the picture.
    float cx = -40.0f + 720.0f * t, cy = 60.0f + 120.0f * t;
    // Draws the tail from its faint far end towards the head. Its slope of 27 in 160 nearly
    // matches the flight path of 120 in 720.
    for (int i = 24; i >= 0; --i) {
        float k = static_cast<float>(i) / 24.0f;
        cv.Disc(cx - 160.0f * k, cy - 27.0f * k, 9.0f * (1.0f - k) + 2.0f, {200, 230, 255},
                0.5f * (1.0f - k));
    }
    cv.Disc(cx, cy, 8.0f, {255, 255, 255}, 1.0f);
    Hills(cv, 300.0f, 12.0f, 1.3f, {16, 14, 30});
    Title(cv, "VELMORA", 330, 3, {190, 200, 255}, std::clamp(t * 3.0f, 0.0f, 1.0f));
}

// The ending: sunrise over the sea, light on the waves, the closing words.
void EndingFrame(Canvas& cv, int f, int frames) {
    float t = static_cast<float>(f) / static_cast<float>(frames - 1);
    const int horizon = 220;
    Sky(cv, Mix({30, 40, 100}, {90, 150, 220}, t), Mix({240, 130, 90}, {255, 220, 160}, t), horizon);
    // Rises from y = 250 to 160. The sea is painted afterwards and hides whatever is still below
    // the horizon.
    cv.Disc(320.0f, horizon + 30.0f - 90.0f * t, 40.0f, {255, 240, 190}, 1.0f);
    for (int y = horizon; y < kHeight; ++y) {
        float depth = static_cast<float>(y - horizon) / static_cast<float>(kHeight - horizon);
        Rgb sea = Mix({70, 90, 150}, {20, 40, 80}, depth);
        for (int x = 0; x < kWidth; ++x) {
            float wave = std::sin(x * 0.05f + y * 0.9f - f * 0.25f);
            // The strip of light under the sun widens from 60 pixels on each side at the horizon
            // to nearly 260 at the bottom.
            float glint = std::max(0.0f, 1.0f - std::fabs(x - 320.0f) / (60.0f + 200.0f * depth));
            Rgb c = Mix(sea, {255, 230, 170}, glint * (0.35f + 0.35f * wave) * (0.3f + 0.7f * t));
            cv.px[y * kWidth + x] = Pack(c);
        }
    }
    Title(cv, "THE END", 110, 7, {255, 250, 235}, std::clamp((t - 0.4f) * 2.5f, 0.0f, 1.0f));
}

bool WriteMovie(const std::string& path, int frames, void (*draw)(Canvas&, int, int)) {
    PlatformMovieWriter* w = PlatformMovieWriterOpen(kWidth, kHeight, kFps);
    if (!w) {
        std::fprintf(stderr, "mkdata: cannot start the movie %s\n", path.c_str());
        return false;
    }
    Canvas cv;
    for (int f = 0; f < frames; ++f) {
        draw(cv, f, frames);
        // A refused frame ends the drawing, but PlatformMovieWriterFinish is still called and its
        // result decides whether a file is written.
        if (!PlatformMovieWriterAddFrame(w, cv.px.data())) break;
    }
    std::vector<uint8_t> bytes;
    if (!PlatformMovieWriterFinish(w, &bytes)) {
        std::fprintf(stderr, "mkdata: cannot encode the movie %s\n", path.c_str());
        return false;
    }
    return MkdataWriteFile(path, bytes.data(), bytes.size());
}

} // namespace

// The first movie that fails stops the step, as && skips the rest. At 24 frames a second they have
// 120, 72 and 120 frames.
MKDATA_STEP(MakeMovies, "movies") {
    return WriteMovie(dataDir + "/movie/VLMOPEN.avi", kFps * 5, OpeningFrame) &&
           WriteMovie(dataDir + "/movie/VLMOPEN_S.avi", kFps * 3, CometFrame) &&
           WriteMovie(dataDir + "/movie/VUDOR.avi", kFps * 5, EndingFrame);
}
