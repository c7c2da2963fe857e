// Whole-frame figures of the game run headless:
// - the map screen of a new game with 100 units, flying effects, the tool bar, the panels and a talk
//   window, per frame (median and 99th percentile), against a bare SDL loop that draws the same quads
//   (recorded from one game frame) with plain renderer calls in the same process;
// - start-up to the first presented frame against a bare SDL start (events, dummy audio, the software
//   renderer and its back buffer, one cleared frame);
// - the largest map's load against only reading and decoding its files;
// - the peak memory of the process once map play has run.
#include "field/hito.h"
#include "field/magic_manager.h"
#include "field/talk_lists.h"
#include "field/team_maneger.h"
#include "ui/map_pictures.h"
#include "platform/rand.h"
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

#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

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

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double PeakMiB() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024.0;
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

std::string BuildDir() {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return ".";
    exe[n] = 0;
    std::string dir(exe);
    return dir.substr(0, dir.rfind('/'));
}

bool Until(ShellHeadless& shell, bool (*done)(), int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i)
        if (shell.RunFrames(1) != 1) return false;
    return done();
}

void Hold(ShellHeadless& shell, int key, int frames) {
    shell.KeyDown(key);
    shell.RunFrames(frames);
    shell.KeyUp(key);
    shell.RunFrames(150);
}

void Acknowledge(ShellHeadless& shell) {
    for (int i = 0; i < 8 && (UiState != UI_NONE || TalkTimer != 0); ++i)
        Hold(shell, KEY_RETURN, 60);
}

// One recorded draw of the drawing layer.
struct Draw {
    GfxTexture* tex = nullptr;
    bool linear = false;
    bool line = false;
    GfxVertex v[4];
};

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

SDL_Color ColorOf(uint32_t argb) {
    return SDL_Color{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
}

// The map screen of a running game, and the same frame's quads for the bare loop.
struct MapScreen {
    std::unique_ptr<ShellHeadless> shell;
    bool ok = false;
    std::string why;
    std::vector<Draw> draws;
    std::map<GfxTexture*, SDL_Texture*> bare; // a plain copy of every texture the frame draws
    int units = 0, effects = 0;
    double peakMiB = 0; // of the process once map play ran, before the bare copies are made

    ~MapScreen() {
        for (auto& [tex, t] : bare)
            SDL_DestroyTexture(t);
        bare.clear();
        if (shell && shell->Running()) shell->Stop();
        shell.reset();
    }

    MapScreen() {
        ResetAllGameState();
        shell = std::make_unique<ShellHeadless>();
        GameSubStep = SUB_TITLEMUSIC;
        GameStep = STEP_RESET;
        if (!shell->Start()) {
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
        for (int i = 0; i < 40; ++i) {
            shell->RunFrames(10);
            if (TalkTimer != 0 || UiState != UI_NONE) Acknowledge(*shell);
        }
        for (int i = 0; i < HITO_MAX; ++i)
            if (Hito* h = TeamManeger::GetHito(i); h && i % 7 == 0)
                h->LaunchAction(i % 2 ? 8 : 24, h->f_X, h->f_Y, true);
        shell->RunFrames(3);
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
        for (int i = 0; i < HITO_MAX; ++i)
            units += TeamManeger::GetHitoSlot(i) && !(TeamManeger::GetHitoSlot(i)->iState & HITO_FREE);
        for (const Magic& m : MagicPool)
            effects += m.life > 0;
        if (TalkTimer == 0) {
            why = "no talk window";
            return;
        }
        if (GameStep != STEP_MAPPLAY) {
            why = "map play ended";
            return;
        }
        shell->WritePng(BuildDir() + "/frame_whole_bench.png");
        peakMiB = PeakMiB();
        Record();
        ok = true;
    }

    void Record() {
        Recorder rec;
        GfxSetRecorder(&rec);
        shell->RunFrames(1);
        GfxSetRecorder(nullptr);
        draws = rec.draws;
        SDL_Renderer* r = PlatformRenderer();
        for (const Draw& d : draws) {
            if (!d.tex || bare.count(d.tex)) continue;
            int w = 0, h = 0;
            GfxGetTextureSize(d.tex, &w, &h);
            SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
            std::vector<uint32_t> copy(size_t(w) * size_t(h));
            const uint32_t* texels = GfxLockTexture(d.tex);
            for (size_t i = 0; i < copy.size(); ++i)
                copy[i] = (texels[i] >> 24) < 8 ? 0 : texels[i];
            GfxUnlockTexture(d.tex, 0, 0, 0, 0);
            SDL_UpdateTexture(t, nullptr, copy.data(), w * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            bare[d.tex] = t;
        }
    }

    // An axis-aligned quad cut to the screen, its texture coordinates with it, as a plain SDL program
    // would pass the visible part of a picture; false when nothing is left.
    static bool ClipToScreen(const GfxVertex in[4], GfxVertex out[4]) {
        std::copy(in, in + 4, out);
        const bool aligned =
            in[0].y == in[1].y && in[2].y == in[3].y && in[0].x == in[2].x && in[1].x == in[3].x;
        if (!aligned || in[0].x >= in[1].x || in[0].y >= in[2].y) return true;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(PlatformRenderer(), &w, &h);
        const float x0 = std::max(in[0].x, 0.0f), x1 = std::min(in[1].x, float(w));
        const float y0 = std::max(in[0].y, 0.0f), y1 = std::min(in[2].y, float(h));
        if (x0 >= x1 || y0 >= y1) return false;
        auto lerp = [](float a, float b, float k) { return a + (b - a) * k; };
        const float s0 = (x0 - in[0].x) / (in[1].x - in[0].x), s1 = (x1 - in[0].x) / (in[1].x - in[0].x);
        const float t0 = (y0 - in[0].y) / (in[2].y - in[0].y), t1 = (y1 - in[0].y) / (in[2].y - in[0].y);
        const float u0 = lerp(in[0].u, in[1].u, s0), u1 = lerp(in[0].u, in[1].u, s1);
        const float v0 = lerp(in[0].v, in[2].v, t0), v1 = lerp(in[0].v, in[2].v, t1);
        const float xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
        const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
        for (int i = 0; i < 4; ++i) {
            out[i].x = xs[i];
            out[i].y = ys[i];
            out[i].u = us[i];
            out[i].v = vs[i];
        }
        return true;
    }

    // The recorded quads straight to the renderer: clear, draw, present.
    void BareFrame() {
        SDL_Renderer* r = PlatformRenderer();
        DisplayClear(0xFF000000u);
        DisplayBeginScene();
        static const int kIdx[6] = {0, 1, 3, 0, 3, 2};
        for (const Draw& d : draws) {
            if (d.line) {
                SDL_SetRenderDrawColor(r, uint8_t(d.v[0].diffuse >> 16), uint8_t(d.v[0].diffuse >> 8),
                                       uint8_t(d.v[0].diffuse), uint8_t(d.v[0].diffuse >> 24));
                SDL_RenderDrawLineF(r, d.v[0].x, d.v[0].y, d.v[1].x, d.v[1].y);
                continue;
            }
            SDL_Texture* t = d.tex ? bare[d.tex] : nullptr;
            if (t) SDL_SetTextureScaleMode(t, d.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            GfxVertex q[4];
            if (!ClipToScreen(d.v, q)) continue;
            SDL_Vertex six[6];
            for (int i = 0; i < 6; ++i) {
                const GfxVertex& g = q[kIdx[i]];
                six[i].position = SDL_FPoint{g.x, g.y};
                six[i].color = ColorOf(g.diffuse);
                six[i].tex_coord = SDL_FPoint{std::clamp(g.u, 0.0f, 1.0f), std::clamp(g.v, 0.0f, 1.0f)};
            }
            SDL_RenderGeometry(r, t, six, 6, nullptr, 0);
        }
        DisplayEndScene();
        DisplayPresent();
    }
};

void BM_MapScreenFrame(benchmark::State& state) {
    MapScreen s;
    if (!s.ok) return state.SkipWithError(s.why.c_str());
    std::vector<double> game, bare;
    for (auto _ : state) {
        const double t0 = CpuMs();
        s.shell->RunFrames(1);
        const double t1 = CpuMs();
        s.BareFrame();
        const double t2 = CpuMs();
        game.push_back(t1 - t0);
        bare.push_back(t2 - t1);
    }
    const double gm = Quantile(game, 0.5), bm = Quantile(bare, 0.5);
    const double g99 = Quantile(game, 0.99), b99 = Quantile(bare, 0.99);
    state.counters["game_median_ms"] = gm;
    state.counters["game_p99_ms"] = g99;
    state.counters["bare_median_ms"] = bm;
    state.counters["bare_p99_ms"] = b99;
    state.counters["ratio_median"] = bm > 0 ? gm / bm : 0;
    state.counters["ratio_p99"] = b99 > 0 ? g99 / b99 : 0;
    state.counters["quads"] = double(s.draws.size());
    state.counters["units"] = s.units;
    state.counters["effects"] = s.effects;
    state.counters["peak_mib_map_play"] = s.peakMiB;
}
BENCHMARK(BM_MapScreenFrame)->Iterations(400)->Unit(benchmark::kMillisecond);

struct Took {
    double wall = -1, cpu = -1; // milliseconds; cpu of the whole process (the audio thread included)
};

// Start-up of the game to its first presented frame.
Took GameStart() {
    ResetAllGameState();
    ShellHeadless shell;
    GameSubStep = SUB_TITLEMUSIC;
    GameStep = STEP_RESET;
    const double t0 = NowMs(), c0 = ProcessCpuMs();
    if (!shell.Start()) return {};
    const uint32_t presents = DisplayPresentCount();
    while (DisplayPresentCount() == presents && shell.Step()) {}
    const Took took{NowMs() - t0, ProcessCpuMs() - c0};
    shell.Stop();
    return took;
}

// The least an SDL program does before its first frame in the same set-up.
Took BareStart() {
    const double t0 = NowMs(), c0 = ProcessCpuMs();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_AUDIO) != 0) return {};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* back = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1280, 960);
    SDL_SetRenderTarget(r, back);
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    SDL_PauseAudioDevice(dev, 0);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_RenderFlush(r);
    const Took took{NowMs() - t0, ProcessCpuMs() - c0};
    SDL_CloseAudioDevice(dev);
    SDL_DestroyTexture(back);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return took;
}

void BM_StartUp(benchmark::State& state) {
    std::vector<double> game, bare, gameCpu, bareCpu;
    for (auto _ : state) {
        const Took g = GameStart(), b = BareStart();
        game.push_back(g.wall);
        gameCpu.push_back(g.cpu);
        bare.push_back(b.wall);
        bareCpu.push_back(b.cpu);
    }
    const double gm = Quantile(game, 0.5), bm = Quantile(bare, 0.5);
    state.counters["game_ms"] = gm;
    state.counters["bare_ms"] = bm;
    state.counters["game_cpu_ms"] = Quantile(gameCpu, 0.5);
    state.counters["bare_cpu_ms"] = Quantile(bareCpu, 0.5);
    state.counters["ratio"] = bm > 0 ? gm / bm : 0;
}
BENCHMARK(BM_StartUp)->Iterations(5)->Unit(benchmark::kMillisecond);

// The map with the largest picture files.
int LargestMap() {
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

// Reading and decoding the map's two pictures (the base layer is a PNG, the upper layer run-coded)
// and its grid, nothing more.
bool DecodeFloor(int m) {
    char path[64];
    std::snprintf(path, sizeof path, "mapbmp_vlm/map%03d/map%03d.dat", m, m);
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    if (ImageLoadArgbLimited(path, {1 << 14, 1LL << 26}, &argb, &w, &h) != ImageStatus::Ok) return false;
    benchmark::DoNotOptimize(argb.data());
    std::snprintf(path, sizeof path, "mapbmp_vlm/map%03d/map%03ds.dat", m, m);
    struct stat st;
    if (stat(path, &st) != 0) return false;
    std::vector<uint8_t> raw(size_t(st.st_size));
    if (loadfile2(path, raw.data(), 0, int(raw.size())) <= 0) return false;
    std::vector<uint8_t> bmp;
    DatPicture pic;
    if (!DatDecodeRuns(raw.data(), raw.size(), SIZE_MAX, &bmp) ||
        !DatParseBitmap(bmp.data(), bmp.size(), &pic))
        return false;
    benchmark::DoNotOptimize(pic.argb.data());
    std::snprintf(path, sizeof path, "mapbmp_vlm/map%03d/map%03d.atr", m, m);
    std::vector<uint8_t> atr(MAPATR_SIZE);
    return loadfile2(path, atr.data(), 0, int(atr.size())) > 0;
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
    const double gm = Quantile(game, 0.5), fm = Quantile(floor, 0.5);
    state.counters["map"] = m;
    state.counters["load_ms"] = gm;
    state.counters["decode_floor_ms"] = fm;
    state.counters["ratio"] = fm > 0 ? gm / fm : 0;
}
BENCHMARK(BM_LargestMapLoad)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
