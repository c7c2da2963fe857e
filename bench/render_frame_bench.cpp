// One frame of 2000 atlas quads with a canvas of 40 text lines through the drawing layer, against a
// bare SDL_RenderGeometry loop of the same quads; reports the ratio of the two.
#include "ui/screen_layout.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/display_internal.h"
#include "platform/gfx.h"
#include "platform/window.h"
#include "render/display_device.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "shell/shell.h"

#include <benchmark/benchmark.h>

#include <time.h>
#include <cstdio>
#include <vector>

namespace {

// Times the same picture drawn two ways: LayerFrame through the drawing layer with its text work,
// and BareFrame by direct SDL_RenderGeometry calls. Both take their quad positions from QuadAt and
// draw with textures made once in the shared Scene, so the difference lies in the calls and the
// text. Each benchmark checks the scene before its timing loop, which also keeps the set-up out of
// the measured time. BM_FrameRatio alternates the two frames and reports their averages and ratio
// as counters.
constexpr int kQuads = 2000;
constexpr int kLines = 40;

struct Scene {
    // Turns true only as the last step of the constructor, so an early return there leaves it
    // false and the benchmarks skip.
    bool ok = false;
    SDL_Texture* bareAtlas = nullptr;
    SDL_Texture* bareCanvas = nullptr;
    Scene() {
        AppOptions o;
        o.headless = true;
        AppSetOptions(o);
        if (!PlatformInit()) return;
        PlatformGetDesktopSize(&g_DesktopW, &g_DesktopH);
        g_bWindowed = 1;
        g_SCREEN_SIZE_X = 1280;
        g_SCREEN_SIZE_Y = 960;
        if (!PlatformCreateWindow("VELMORA", 1280, 960, g_dwWindowStyle) || InitD3D() != 0) return;
        InitScreenSize(1280, 960);
        std::vector<uint32_t> atlas(1024 * 1024);
        // The OR forces alpha to 255, so every texel is opaque whatever the product gives. The
        // same pixels fill the layer's atlas and the bare one.
        for (size_t i = 0; i < atlas.size(); ++i)
            atlas[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
        g_lpUiTex[UI_SLOT_ATLAS] = GfxCreateTextureFromPixels(1024, 1024, atlas.data());
        MakebaseTexture(0, CANVAS_SIZE, CANVAS_SIZE);
        if (!FontInit()) return;
        SDL_Renderer* r = PlatformRenderer();
        bareAtlas = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1024, 1024);
        SDL_UpdateTexture(bareAtlas, nullptr, atlas.data(), 1024 * 4);
        SDL_SetTextureBlendMode(bareAtlas, SDL_BLENDMODE_BLEND);
        bareCanvas = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, CANVAS_SIZE,
                                       CANVAS_SIZE);
        // Zero in ARGB8888 is fully transparent: the bare canvas quad changes no pixel, yet still
        // goes through blending.
        std::vector<uint32_t> empty(size_t(CANVAS_SIZE) * CANVAS_SIZE, 0);
        SDL_UpdateTexture(bareCanvas, nullptr, empty.data(), CANVAS_SIZE * 4);
        SDL_SetTextureBlendMode(bareCanvas, SDL_BLENDMODE_BLEND);
        ok = true;
    }
};

// Built on the first call and kept for the whole run; a failed set-up is not tried again.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Depends on i alone, so both frames get identical quads. For i = 17 it gives x 629, y 901, tx 32,
// ty 32. With x below 1240 and y below 920, a 32-pixel quad stays inside 1280x960. The atlas cells
// repeat after 256 quads.
void QuadAt(int i, float* x, float* y, int* tx, int* ty) {
    *x = float((i * 37) % 1240);
    *y = float((i * 53) % 920);
    *tx = (i % 16) * 32;
    *ty = (i / 16 % 16) * 32;
}

// The game's way: the canvas cleared and written, 2000 wrapper calls, the canvas laid over.
void LayerFrame() {
    DisplayClear(0xFF000000u);
    DisplayBeginScene();
    BaseTextCls(0, false);
    SetDrawColor(255, 255, 255, 255);
    char line[96];
    // Two columns, at x 20 and 640, of 20 rows each 44 apart; the last row is at y 856. Every
    // third line uses 20 instead of 16 as its last argument.
    for (int i = 0; i < kLines; ++i) {
        std::snprintf(line, sizeof line, "行%02d　部隊の状態　体力と疲労を表示します", i);
        DrawCanvasText(line, 20 + (i % 2) * 620, 20 + (i / 2) * 44, 0, i % 3 ? 16 : 20);
    }
    for (int i = 0; i < kQuads; ++i) {
        float x, y;
        int tx, ty;
        QuadAt(i, &x, &y, &tx, &ty);
        DrawUiAtlasF(x, y, 32, 32, float(tx), float(ty), 16, 16, 0xFFFFFFFFu, (i & 1) != 0);
    }
    DrawTexturedQuadI(0, 0, 2048, 2048, g_lpddsBaseTex[0], true, 0, 0, 1, 1, 0xFFFFFFFFu);
    // Flushed inside the frame, as BareFrame does with SDL_RenderFlush, so that queued drawing is
    // counted in the frame that issued it.
    GfxFlush();
    DisplayEndScene();
}

void BareQuad(SDL_Renderer* r, SDL_Texture* t, float x, float y, float w, float h, float u0, float v0,
              float u1, float v1) {
    const SDL_Color c{255, 255, 255, 255};
    const SDL_Vertex v[4] = {{{x, y}, c, {u0, v0}},
                             {{x + w, y}, c, {u1, v0}},
                             {{x, y + h}, c, {u0, v1}},
                             {{x + w, y + h}, c, {u1, v1}}};
    // Two triangles sharing the diagonal from top left (0) to bottom right (3).
    static const int idx[6] = {0, 1, 3, 0, 3, 2};
    SDL_RenderGeometry(r, t, v, 4, idx, 6);
}

// The same quads straight to the renderer, with a canvas-sized quad but no text work.
void BareFrame() {
    Scene& s = TheScene();
    SDL_Renderer* r = PlatformRenderer();
    DisplayClear(0xFF000000u);
    DisplayBeginScene();
    for (int i = 0; i < kQuads; ++i) {
        float x, y;
        int tx, ty;
        QuadAt(i, &x, &y, &tx, &ty);
        // tx and ty are doubled into texels of the 1024-wide atlas: tx 32 becomes u from 64/1024
        // to 96/1024.
        BareQuad(r, s.bareAtlas, x, y, 32, 32, float(tx * 2) / 1024, float(ty * 2) / 1024,
                 float(tx * 2 + 32) / 1024, float(ty * 2 + 32) / 1024);
    }
    BareQuad(r, s.bareCanvas, 0, 0, 1280, 960, 0, 0, 1280.0f / 2048, 960.0f / 2048);
    SDL_RenderFlush(r);
    DisplayEndScene();
}

void BM_LayerFrame(benchmark::State& state) {
    if (!TheScene().ok) return state.SkipWithError("no headless display or font");
    for (auto _ : state)
        LayerFrame();
}
BENCHMARK(BM_LayerFrame)->Unit(benchmark::kMillisecond);

void BM_BareFrame(benchmark::State& state) {
    if (!TheScene().ok) return state.SkipWithError("no headless display or font");
    for (auto _ : state)
        BareFrame();
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond);

// Both in turn, so the ratio comes from the same conditions.
void BM_FrameRatio(benchmark::State& state) {
    if (!TheScene().ok) return state.SkipWithError("no headless display or font");
    auto now = [] {
        timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
    };
    // Totals over all iterations; t1 ends one frame and starts the other, so no time falls between
    // them. Totals of 600 and 400 ms give a ratio of 1.5.
    double layer = 0, bare = 0;
    for (auto _ : state) {
        const double t0 = now();
        LayerFrame();
        const double t1 = now();
        BareFrame();
        const double t2 = now();
        layer += t1 - t0;
        bare += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["layer_ms"] = layer / n;
    state.counters["bare_ms"] = bare / n;
    state.counters["ratio"] = bare > 0 ? layer / bare : 0;
}
BENCHMARK(BM_FrameRatio)->Unit(benchmark::kMillisecond);

} // namespace
