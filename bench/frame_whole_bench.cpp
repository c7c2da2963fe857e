// Whole-frame figures of the game run headless, each against a floor timed in the same run, frame by
// frame interleaved (min and median of both):
// - the map screen with 100 units fighting (the field runs each frame: logic and drawing), flying
//   effects, the tool bar and the panels, on the new game's map and on map 53 (2048 x 2880); and
//   the new game's map with a talk window up (the field stands still). The floor is a bare SDL loop in
//   this process that replays the quads the game drew in the frame just before (recorded through the
//   draw recorder) with plain SDL_RenderGeometry calls on plain copies of the textures. Of a texture
//   that is mostly empty (the text canvas) it draws only the 32 x 32 blocks that hold a visible texel,
//   as the game does; the clear and the present are the same calls as the game's.
// - the largest map's load (its two pictures and its grid) against the floor that reads the same files
//   and decodes them with plain libraries: the base picture (PNG) by SDL_image (libpng), the run-coded
//   upper picture by a run decoder and palette lookup written here, independently of the game's;
// - the peak memory of the process once map play has run (the peak of the process so far: run one case
//   alone with --benchmark_filter for its own figure).
// Start-up is measured in a real window by startup_window against the bare program startup_bare.
#include "field/hito.h"
#include "field/magic_manager.h"
#include "field/talk_lists.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/map.h"
#include "game/save.h"
#include "platform/rand.h"
#include "ui/map_pictures.h"
#include "platform/display.h"
#include "platform/display_internal.h"
#include "platform/gfx.h"
#include "platform/image.h"
#include "platform/test_hooks.h"
#include "render/texture.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "platform/whole_file.h"
#include "support/game_reset.h"
#include "support/shell_headless.h"
#include "ui/dialog.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL_image.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The monotonic clock is not moved by changes to the system time, so the difference of two
// readings is a true span.
double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The thread's own processor time: the renderer draws on this thread, and other programs on the
// machine do not count.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Linux gives ru_maxrss in KiB, hence the division. The figure is a high-water mark that never
// falls, so a caller must read it before doing work that should not count.
double PeakMiB() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024.0;
}

// Resident memory of the process now.
double ResidentMiB() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    long size = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

// The result has no trailing slash, so callers add their own. readlink writes no terminator, which
// is why one byte of the buffer is held back for it.
std::string BuildDir() {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return ".";
    exe[n] = 0;
    std::string dir(exe);
    return dir.substr(0, dir.rfind('/'));
}

// The condition is tested before each frame, so a state already reached costs no frames, and once
// more after the last. It is a plain function pointer: the lambdas passed in cannot capture and
// must read globals.
bool Until(ShellHeadless& shell, bool (*done)(), int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i)
        if (shell.RunFrames(1) != 1) return false;
    return done();
}

// The 150 frames after the release let the game act on the key before the caller looks at its
// state or presses again.
void Hold(ShellHeadless& shell, int key, int frames) {
    shell.KeyDown(key);
    shell.RunFrames(frames);
    shell.KeyUp(key);
    shell.RunFrames(150);
}

// One press takes 210 frames with its pause. The limit of eight presses, 1680 frames, keeps a
// window that will not close from hanging the run.
void Acknowledge(ShellHeadless& shell) {
    for (int i = 0; i < 8 && (UiState != UI_NONE || TalkTimer != 0); ++i)
        Hold(shell, KEY_RETURN, 60);
}

// One recorded draw of the drawing layer.
struct Draw {
    // Null for a draw without a texture. The pointer is not owned; it also serves as the key into
    // MapScreen::bare.
    GfxTexture* tex = nullptr;
    bool linear = false;
    bool line = false;
    GfxVertex v[4];
};

// Keeps the draws in call order, because later ones cover earlier ones, and copies the vertices so
// that the frame can be replayed long after it ended. A line fills just the first two vertices.
struct Recorder : GfxRecorder {
    std::vector<Draw> draws;
    void Quad(GfxTexture* tex, bool linear, const GfxVertex v[4]) override {
        Draw d;
        d.tex = tex;
        d.linear = linear;
        std::copy(v, v + 4, d.v);
        draws.push_back(d);
    }
    void Line(const GfxVertex v[2]) override {
        Draw d;
        d.line = true;
        d.v[0] = v[0];
        d.v[1] = v[1];
        draws.push_back(d);
    }
};

// Packed ARGB to SDL's separate bytes: 0x80FF0000 becomes r 255, g 0, b 0, a 128.
SDL_Color ColorOf(uint32_t argb) {
    return SDL_Color{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
}

// A bare copy of a texture the game drew: its texels as they were when first drawn, and the 32 x 32
// blocks that hold a visible texel, merged along each row of blocks.
struct BareTexture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    bool sparse = false;
    std::vector<SDL_Rect> content;
};

constexpr int kBlock = 32;

BareTexture CopyTexture(SDL_Renderer* r, GfxTexture* src) {
    BareTexture b;
    GfxGetTextureSize(src, &b.w, &b.h);
    b.tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, b.w, b.h);
    std::vector<uint32_t> copy(size_t(b.w) * size_t(b.h));
    const uint32_t* texels = GfxLockTexture(src);
    for (size_t i = 0; i < copy.size(); ++i)
        copy[i] = (texels[i] >> 24) < 8 ? 0 : texels[i];
    GfxUnlockTexture(src, 0, 0, 0, 0);
    SDL_UpdateTexture(b.tex, nullptr, copy.data(), b.w * 4);
    SDL_SetTextureBlendMode(b.tex, SDL_BLENDMODE_BLEND);
    size_t blocks = 0, full = 0;
    for (int by = 0; by * kBlock < b.h; ++by) {
        int runStart = -1;
        const int bxs = (b.w + kBlock - 1) / kBlock;
        for (int bx = 0; bx <= bxs; ++bx) {
            bool any = false;
            if (bx < bxs) {
                ++blocks;
                for (int y = by * kBlock; y < std::min(b.h, (by + 1) * kBlock) && !any; ++y)
                    for (int x = bx * kBlock; x < std::min(b.w, (bx + 1) * kBlock); ++x)
                        if (copy[size_t(y) * size_t(b.w) + size_t(x)]) {
                            any = true;
                            break;
                        }
            }
            full += any;
            if (any && runStart < 0) runStart = bx;
            if (!any && runStart >= 0) {
                const int x0 = runStart * kBlock, y0 = by * kBlock;
                b.content.push_back(
                    SDL_Rect{x0, y0, std::min(b.w, bx * kBlock) - x0, std::min(b.h, y0 + kBlock) - y0});
                runStart = -1;
            }
        }
    }
    // Only a mostly empty texture is drawn by its parts.
    b.sparse = full * 2 < blocks;
    return b;
}

enum class Scene { Fight, Talk };

// The map screen of a running game, and the quads of its last frame for the bare loop.
struct MapScreen {
    std::unique_ptr<ShellHeadless> shell;
    bool ok = false;
    std::string why;
    std::vector<Draw> draws;
    std::map<GfxTexture*, BareTexture> bare;
    int map = 0, units = 0, effects = 0;
    double peakMiB = 0; // of the process once map play ran, before the bare copies are made

    ~MapScreen() {
        for (auto& [tex, b] : bare)
            SDL_DestroyTexture(b.tex);
        bare.clear();
        if (shell && shell->Running()) shell->Stop();
        shell.reset();
    }

    // `toMap` < 0: the new game's map. `windowed`: in a real window on the display (the system clock).
    MapScreen(Scene scene, int toMap, bool windowed = false) {
        ResetAllGameState();
        shell = std::make_unique<ShellHeadless>();
        GameSubStep = SUB_TITLEMUSIC;
        GameStep = STEP_RESET;
        AppOptions options = ShellHeadless::DefaultOptions();
        if (windowed) options.headless = options.fakeClock = false;
        if (!shell->Start(options)) {
            why = "no headless start";
            return;
        }
        RandSeed(11);
        if (!Until(
                *shell, [] { return GameSubStep == SUB_TITLECOVER; }, 600)) {
            why = "no title";
            return;
        }
        Hold(*shell, KEY_RETURN, 150);
        Hold(*shell, KEY_RETURN, 150);
        if (!Until(
                *shell, [] { return GameStep == STEP_MAPPLAY; }, 3000)) {
            why = "no map play";
            return;
        }
        shell->RunFrames(60);
        Acknowledge(*shell);
        if (toMap >= 0) {
            // The group walks off to the map asked for, as through an exit.
            NextPlace = toMap;
            NextEntry = -1;
            EntryX = -1;
            TeamManeger::Team_ChangeMap();
            if (!Until(
                    *shell, [] { return GameStep == STEP_MAPPLAY; }, 3000)) {
                why = "no map play on the map asked for";
                return;
            }
            shell->RunFrames(60);
            Acknowledge(*shell);
            if (g_NowMap != toMap) {
                why = "not on the map asked for";
                return;
            }
        }
        map = g_NowMap;
        const Hito* hero = TeamManeger::GetHito(Control_Hito);
        if (!hero) {
            why = "no hero";
            return;
        }
        const int x = int(hero->f_X), y = int(hero->f_Y);
        // Enemies of several kinds around the hero until all 100 slots are used; they fight.
        RandSeed(7);
        EventTeam = 5;
        Team_Leader[5] = TeamManeger::Hito_PeekSlot();
        static const int kKinds[] = {1, 5, 7, 3, 9, 2};
        for (int k = 0; HitoNum < HITO_MAX && k < 40; ++k) {
            const int dx = 4 + (k % 5) * 3, dy = (k / 5) % 8 * 2 - 8;
            TeamManeger::MakeTeamFromKind(kKinds[k % 6], std::min(4, HITO_MAX - HitoNum), 0, x + dx, y + dy,
                                          0, 0, 0, 5, 0);
        }
        Team_NINZU[5] = TeamManeger::Team_Count(5);
        Team_Order[5] = 1;
        TeamManeger::Team_SetOrder(5, 1);
        // Let the lines meet; then arrows and spells are in the air.
        // In a window the clock is the system's: a short fight, so that the group is still standing.
        for (int i = 0; i < (windowed ? 6 : 40); ++i) {
            shell->RunFrames(10);
            if (TalkTimer != 0 || UiState != UI_NONE) Acknowledge(*shell);
        }
        for (int i = 0; i < HITO_MAX; ++i)
            if (Hito* h = TeamManeger::GetHito(i); h && i % 7 == 0)
                h->LaunchAction(i % 2 ? 8 : 24, h->f_X, h->f_Y, true);
        shell->RunFrames(3);
        if (scene == Scene::Talk) {
            // A talk window over it all: the field stands still while it is up.
            for (int list = 0; list < 2 && TalkTimer == 0; ++list) {
                const char* const* buf = list == 0 ? TalkBuf_Map : TalkBuf_Common;
                for (int i = 1; i + 1 < TALK_BUF_LINES; ++i)
                    if (buf[i] && buf[i][0] && buf[i][1] && buf[i + 1] && buf[i + 1][0] && buf[i + 1][1]) {
                        UseTalkBufMap = list == 0 ? 1 : 0;
                        TalkIndex = i;
                        TalkTimer = 3;
                        break;
                    }
            }
            shell->RunFrames(30);
            if (TalkTimer == 0) {
                why = "no talk window";
                return;
            }
        }
        if (GameStep != STEP_MAPPLAY) {
            why = "map play ended";
            return;
        }
        if (scene == Scene::Fight && (TalkTimer != 0 || UiState != UI_NONE)) {
            why = "a window is up: the field would stand still";
            return;
        }
        CountUnits();
        // The frame as a picture to look at; not in a window, whose run measures the game's memory
        // (reading back and encoding the frame is not the game's).
        if (!windowed) {
            char png[64];
            std::snprintf(png, sizeof png, "/frame_whole_bench_%s_%03d.png",
                          scene == Scene::Talk ? "talk" : "fight", map);
            shell->WritePng(BuildDir() + png);
        }
        peakMiB = PeakMiB();
        ok = true;
    }

    void CountUnits() {
        units = effects = 0;
        for (int i = 0; i < HITO_MAX; ++i)
            units += TeamManeger::GetHitoSlot(i) && !(TeamManeger::GetHitoSlot(i)->iState & HITO_FREE);
        for (const Magic& m : MagicPool)
            effects += m.life > 0;
    }

    // Runs one frame of the game through the recorder: its quads for the bare loop, new textures copied.
    void Record() {
        Recorder rec;
        GfxSetRecorder(&rec);
        shell->RunFrames(1);
        GfxSetRecorder(nullptr);
        draws.swap(rec.draws);
        SDL_Renderer* r = PlatformRenderer();
        for (const Draw& d : draws)
            if (d.tex && !bare.count(d.tex)) bare[d.tex] = CopyTexture(r, d.tex);
    }

    // An axis-aligned quad cut to a rectangle (x0, y0)-(x1, y1) of its texture coordinates' space given
    // in pixels of the screen or, with `texW`, `texH`, in texels; false when nothing is left.
    static bool Cut(const GfxVertex in[4], float x0, float y0, float x1, float y1, bool inTexels, int texW,
                    int texH, GfxVertex out[4]) {
        std::copy(in, in + 4, out);
        const bool aligned =
            in[0].y == in[1].y && in[2].y == in[3].y && in[0].x == in[2].x && in[1].x == in[3].x;
        if (!aligned || in[0].x >= in[1].x || in[0].y >= in[2].y) return true;
        auto lerp = [](float a, float b, float k) { return a + (b - a) * k; };
        float s0, s1, t0, t1; // the kept part as fractions of the quad
        if (inTexels) {
            const float u0 = in[0].u * float(texW), u1 = in[1].u * float(texW);
            const float v0 = in[0].v * float(texH), v1 = in[2].v * float(texH);
            if (u1 == u0 || v1 == v0) return true;
            s0 = std::clamp((x0 - u0) / (u1 - u0), 0.0f, 1.0f),
            s1 = std::clamp((x1 - u0) / (u1 - u0), 0.0f, 1.0f);
            t0 = std::clamp((y0 - v0) / (v1 - v0), 0.0f, 1.0f),
            t1 = std::clamp((y1 - v0) / (v1 - v0), 0.0f, 1.0f);
            if (s0 > s1) std::swap(s0, s1);
            if (t0 > t1) std::swap(t0, t1);
        } else {
            const float w = in[1].x - in[0].x, h = in[2].y - in[0].y;
            s0 = std::clamp((x0 - in[0].x) / w, 0.0f, 1.0f), s1 = std::clamp((x1 - in[0].x) / w, 0.0f, 1.0f);
            t0 = std::clamp((y0 - in[0].y) / h, 0.0f, 1.0f), t1 = std::clamp((y1 - in[0].y) / h, 0.0f, 1.0f);
        }
        if (s0 >= s1 || t0 >= t1) return false;
        const float xs[4] = {lerp(in[0].x, in[1].x, s0), lerp(in[0].x, in[1].x, s1), 0, 0};
        const float ys[2] = {lerp(in[0].y, in[2].y, t0), lerp(in[0].y, in[2].y, t1)};
        const float us[2] = {lerp(in[0].u, in[1].u, s0), lerp(in[0].u, in[1].u, s1)};
        const float vs[2] = {lerp(in[0].v, in[2].v, t0), lerp(in[0].v, in[2].v, t1)};
        for (int i = 0; i < 4; ++i) {
            out[i].x = xs[i % 2];
            out[i].y = ys[i / 2];
            out[i].u = us[i % 2];
            out[i].v = vs[i / 2];
        }
        return true;
    }

    static void Submit(SDL_Renderer* r, SDL_Texture* t, const GfxVertex q[4]) {
        static const int kIdx[6] = {0, 1, 3, 0, 3, 2};
        SDL_Vertex six[6];
        for (int i = 0; i < 6; ++i) {
            const GfxVertex& g = q[kIdx[i]];
            six[i].position = SDL_FPoint{g.x, g.y};
            six[i].color = ColorOf(g.diffuse);
            six[i].tex_coord = SDL_FPoint{std::clamp(g.u, 0.0f, 1.0f), std::clamp(g.v, 0.0f, 1.0f)};
        }
        SDL_RenderGeometry(r, t, six, 6, nullptr, 0);
    }

    // The recorded quads straight to the renderer: clear, draw (each cut to the screen, a sparse
    // texture's quads to its parts that hold something), present.
    void BareFrame() {
        SDL_Renderer* r = PlatformRenderer();
        int sw = 0, sh = 0;
        SDL_GetRendererOutputSize(r, &sw, &sh);
        DisplayClear(0xFF000000u);
        DisplayBeginScene();
        for (const Draw& d : draws) {
            if (d.line) {
                SDL_SetRenderDrawColor(r, uint8_t(d.v[0].diffuse >> 16), uint8_t(d.v[0].diffuse >> 8),
                                       uint8_t(d.v[0].diffuse), uint8_t(d.v[0].diffuse >> 24));
                SDL_RenderDrawLineF(r, d.v[0].x, d.v[0].y, d.v[1].x, d.v[1].y);
                continue;
            }
            const BareTexture* b = d.tex ? &bare[d.tex] : nullptr;
            if (b) SDL_SetTextureScaleMode(b->tex, d.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            GfxVertex q[4];
            if (!Cut(d.v, 0, 0, float(sw), float(sh), false, 0, 0, q)) continue;
            if (!b || !b->sparse) {
                Submit(r, b ? b->tex : nullptr, q);
                continue;
            }
            for (const SDL_Rect& c : b->content) {
                GfxVertex part[4];
                if (Cut(q, float(c.x), float(c.y), float(c.x + c.w), float(c.y + c.h), true, b->w, b->h,
                        part))
                    Submit(r, b->tex, part);
            }
        }
        DisplayEndScene();
        DisplayPresent();
    }
};

// Each iteration: one recorded frame of the game (not timed), one frame of the game drawn (timed),
// the recorded frame drawn by the bare loop (timed).
void RunMapScreen(benchmark::State& state, Scene scene, int toMap) {
    MapScreen s(scene, toMap);
    if (!s.ok) return state.SkipWithError(s.why.c_str());
    std::vector<double> game, bare;
    double quads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Record();
        quads += double(s.draws.size());
        state.ResumeTiming();
        const double t0 = CpuMs();
        s.shell->RunFrames(1);
        const double t1 = CpuMs();
        s.BareFrame();
        const double t2 = CpuMs();
        game.push_back(t1 - t0);
        bare.push_back(t2 - t1);
    }
    const double gmin = Quantile(game, 0), bmin = Quantile(bare, 0);
    const double gm = Quantile(game, 0.5), bm = Quantile(bare, 0.5);
    state.counters["game_min_ms"] = gmin;
    state.counters["game_median_ms"] = gm;
    state.counters["game_p99_ms"] = Quantile(game, 0.99);
    state.counters["floor_min_ms"] = bmin;
    state.counters["floor_median_ms"] = bm;
    state.counters["ratio_min"] = bmin > 0 ? gmin / bmin : 0;
    state.counters["ratio_median"] = bm > 0 ? gm / bm : 0;
    state.counters["quads"] = state.iterations() ? quads / double(state.iterations()) : 0;
    state.counters["map"] = s.map;
    state.counters["units_at_start"] = s.units;
    state.counters["effects_at_start"] = s.effects;
    s.CountUnits();
    state.counters["units_at_end"] = s.units;
    state.counters["peak_mib_map_play"] = s.peakMiB;
}

// One of the largest maps (2048 x 2880), with many pictures on its field.
constexpr int kLargeMap = 53;

void BM_MapScreenFight(benchmark::State& state) {
    RunMapScreen(state, Scene::Fight, -1);
}
BENCHMARK(BM_MapScreenFight)->Iterations(400)->Unit(benchmark::kMillisecond);

void BM_MapScreenFightLargestMap(benchmark::State& state) {
    RunMapScreen(state, Scene::Fight, kLargeMap);
}
BENCHMARK(BM_MapScreenFightLargestMap)->Iterations(400)->Unit(benchmark::kMillisecond);

// The peak memory of a process that played map 53 with 100 units in a real window, as a player's does
// (needs a display, e.g. Xvfb). Each run is a process of its own: this program again, which plays the
// map, then writes its peak, what it holds at the end, its window size and the texel rectangles it holds (in
// the renderer and in CPU copies); the floor, memory_bare, then holds those same rectangles once each as
// plain SDL textures in a window of that size with the audio device open. Game and floor runs alternate; the
// texels held at the end are printed too (in the renderer, and in CPU copies).
constexpr const char* kPeakChildFd = "VELMORA_PEAK_CHILD_FD";

// Runs `argv` with stdout and stderr to /dev/null and returns what it wrote to the descriptor whose
// number it is given in `fdAt` (an argument index, or -1: through the environment); empty on failure.
std::string RunAndRead(std::vector<std::string> argv, int fdAt) {
    int p[2];
    if (pipe(p) != 0) return {};
    if (fdAt >= 0) argv[size_t(fdAt)] = std::to_string(p[1]);
    const pid_t pid = fork();
    if (pid == 0) {
        close(p[0]);
        if (fdAt < 0) setenv(kPeakChildFd, std::to_string(p[1]).c_str(), 1);
        FILE* null = std::fopen("/dev/null", "w");
        if (null) dup2(fileno(null), 1), dup2(fileno(null), 2);
        std::vector<char*> args;
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(p[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(p[0], buf, sizeof buf)) > 0;)
        out.append(buf, size_t(n));
    close(p[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return pid > 0 && WIFEXITED(status) ? out : std::string();
}

void BM_PeakMemoryInAWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        for (auto _ : state) {}
        return state.SkipWithError("no display");
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0); // no sound card needed; the device is opened all the same
    if (const char* fd = std::getenv(kPeakChildFd)) {
        // The run itself: play, then report.
        MapScreen s(Scene::Fight, kLargeMap, true);
        if (!s.ok) _exit(4);
        for (int i = 0; i < 200; ++i)
            s.shell->RunFrames(1);
        int w = 0, h = 0;
        SDL_GetWindowSize(PlatformWindow(), &w, &h);
        std::vector<GfxHeldRect> rects;
        GfxHeldRects(&rects);
        std::string out = std::to_string(PeakMiB()) + " " + std::to_string(ResidentMiB()) + " " +
                          std::to_string(s.map) + " " + std::to_string(s.units) + " " + std::to_string(w) +
                          " " + std::to_string(h);
        for (const GfxHeldRect& r : rects)
            out += " " + std::to_string(r.width) + "x" + std::to_string(r.height) + (r.renderer ? "r" : "c");
        const int to = std::atoi(fd);
        if (write(to, out.data(), out.size()) != ssize_t(out.size())) _exit(3);
        _exit(0);
    }
    const std::string dir = BuildDir();
    std::vector<double> game, atEnd, floor;
    double renderer = 0, cpu = 0, map = 0, units = 0;
    for (auto _ : state) {
        const std::string got =
            RunAndRead({dir + "/frame_whole_bench", "--benchmark_filter=^BM_PeakMemoryInAWindow/"}, -1);
        std::vector<std::string> words;
        for (size_t at = 0; at < got.size();) {
            const size_t next = std::min(got.find(' ', at), got.size());
            words.push_back(got.substr(at, next - at));
            at = next + 1;
        }
        if (words.size() < 6) return state.SkipWithError("the game's run failed");
        game.push_back(std::atof(words[0].c_str()));
        atEnd.push_back(std::atof(words[1].c_str()));
        map = std::atof(words[2].c_str());
        units = std::atof(words[3].c_str());
        std::vector<std::string> args = {dir + "/memory_bare", "", words[4], words[5]};
        renderer = cpu = 0;
        for (size_t i = 6; i < words.size(); ++i) {
            int w = 0, h = 0;
            char where = 0;
            if (std::sscanf(words[i].c_str(), "%dx%d%c", &w, &h, &where) != 3) continue;
            (where == 'r' ? renderer : cpu) += double(w) * double(h) * 4.0 / 1048576.0;
            args.push_back(std::to_string(w) + "x" + std::to_string(h));
        }
        const std::string bare = RunAndRead(args, 1);
        if (bare.empty()) return state.SkipWithError("the floor's run failed");
        floor.push_back(std::atof(bare.c_str()));
    }
    const double gmin = Quantile(game, 0), fmin = Quantile(floor, 0);
    const double gm = Quantile(game, 0.5), fm = Quantile(floor, 0.5);
    state.counters["map"] = map;
    state.counters["units"] = units;
    state.counters["peak_min_mib"] = gmin;
    state.counters["peak_median_mib"] = gm;
    state.counters["resident_at_end_median_mib"] = Quantile(atEnd, 0.5);
    state.counters["floor_min_mib"] = fmin;
    state.counters["floor_median_mib"] = fm;
    state.counters["ratio_min"] = fmin > 0 ? gmin / fmin : 0;
    state.counters["ratio_median"] = fm > 0 ? gm / fm : 0;
    // What the game held at the end, in MiB of texels: the floor holds the same.
    state.counters["renderer_texels_mib"] = renderer;
    state.counters["cpu_texels_mib"] = cpu;
}
BENCHMARK(BM_PeakMemoryInAWindow)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MapScreenTalk(benchmark::State& state) {
    RunMapScreen(state, Scene::Talk, -1);
}
BENCHMARK(BM_MapScreenTalk)->Iterations(400)->Unit(benchmark::kMillisecond);

// The map with the largest picture files.
int LargestMap() {
    // Paths are relative, so the data folder must be the current one. A missing file counts as 0
    // bytes, and on a tie the lower number wins. If no map has any picture, map 0 is left as best
    // with size 0, and the last line turns that into -1.
    int best = -1;
    long long bestSize = -1;
    for (int m = 0; m < 1000; ++m) {
        long long size = 0;
        char path[64];
        for (const char* f : {"mapbmp_vlm/map%03d/map%03d.dat", "mapbmp_vlm/map%03d/map%03ds.dat"}) {
            std::snprintf(path, sizeof path, f, m, m);
            struct stat st;
            if (stat(path, &st) == 0) size += st.st_size;
        }
        if (size > bestSize) best = m, bestSize = size;
    }
    return bestSize > 0 ? best : -1;
}

std::vector<uint8_t> ReadAll(const char* path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path, "rb");
    if (!f) return bytes;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    if (size > 0) {
        bytes.resize(size_t(size));
        if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
    }
    std::fclose(f);
    return bytes;
}

// The run-coded picture: a 0 byte and a count n stand for n zero bytes (n <= 1: one), any other byte
// for itself; the decoded stream is a bitmap of 8 bits a pixel, rows bottom-up after a palette of 256
// entries at byte 54. Decoded into texels (index 0 transparent), top row first; false when malformed.
bool PlainRunPicture(const std::vector<uint8_t>& raw, std::vector<uint32_t>* argb) {
    std::vector<uint8_t> bmp;
    bmp.reserve(raw.size() * 2);
    for (size_t i = 0; i < raw.size();) {
        const uint8_t b = raw[i++];
        if (b == 0 && i < raw.size()) {
            const uint8_t n = raw[i++];
            bmp.insert(bmp.end(), n <= 1 ? 1 : n, 0);
        } else {
            bmp.push_back(b);
        }
    }
    const size_t at = 54 + 1024;
    if (bmp.size() < at) return false;
    auto le32 = [&](size_t o) {
        return uint32_t(bmp[o]) | bmp[o + 1] << 8 | bmp[o + 2] << 16 | uint32_t(bmp[o + 3]) << 24;
    };
    const int w = int(le32(18)), h = int(le32(22));
    if (w <= 0 || h <= 0 || bmp.size() < at + size_t(w) * size_t(h)) return false;
    uint32_t pal[256];
    for (int i = 0; i < 256; ++i)
        pal[i] =
            0xFF000000u | uint32_t(bmp[54 + i * 4 + 2]) << 16 | bmp[54 + i * 4 + 1] << 8 | bmp[54 + i * 4];
    pal[0] = 0;
    argb->resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = bmp.data() + at + size_t(h - 1 - y) * size_t(w);
        uint32_t* dst = argb->data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            dst[x] = pal[src[x]];
    }
    return true;
}

// Reading the map's two pictures and its grid and decoding the pictures with plain libraries, nothing
// more: the base picture (PNG) by SDL_image, the upper one by PlainRunPicture.
bool DecodeFloor(int m) {
    char path[64];
    std::snprintf(path, sizeof path, "mapbmp_vlm/map%03d/map%03d.dat", m, m);
    const std::vector<uint8_t> png = ReadAll(path);
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1);
    if (!s) return false;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!c) return false;
        s = c;
    }
    benchmark::DoNotOptimize(s->pixels);
    SDL_FreeSurface(s);
    std::snprintf(path, sizeof path, "mapbmp_vlm/map%03d/map%03ds.dat", m, m);
    std::vector<uint32_t> upper;
    if (!PlainRunPicture(ReadAll(path), &upper)) return false;
    benchmark::DoNotOptimize(upper.data());
    std::snprintf(path, sizeof path, "mapbmp_vlm/map%03d/map%03d.atr", m, m);
    return !ReadAll(path).empty();
}

void BM_LargestMapLoad(benchmark::State& state) {
    if (chdir((BuildDir() + "/data").c_str()) != 0) return state.SkipWithError("no data folder");
    const int m = LargestMap();
    if (m < 0) return state.SkipWithError("no map pictures");
    std::vector<double> game, floor;
    for (auto _ : state) {
        const double t0 = NowMs();
        MapTex_Load(m, 0);
        MapAtr_Load(m);
        const double t1 = NowMs();
        if (!DecodeFloor(m)) return state.SkipWithError("map files unreadable");
        const double t2 = NowMs();
        game.push_back(t1 - t0);
        floor.push_back(t2 - t1);
    }
    const double gmin = Quantile(game, 0), fmin = Quantile(floor, 0);
    const double gm = Quantile(game, 0.5), fm = Quantile(floor, 0.5);
    state.counters["map"] = m;
    state.counters["load_min_ms"] = gmin;
    state.counters["load_median_ms"] = gm;
    state.counters["floor_min_ms"] = fmin;
    state.counters["floor_median_ms"] = fm;
    state.counters["ratio_min"] = fmin > 0 ? gmin / fmin : 0;
    state.counters["ratio_median"] = fm > 0 ? gm / fm : 0;
}
BENCHMARK(BM_LargestMapLoad)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
