// Start-up in a real window: the game's start to its first presented frame against the floor,
// startup_bare, a program of its own linked to SDL alone that opens a window of the same size with
// the same renderer and the audio device and presents one frame. Each start is a fresh process (this
// program again in a child role, or startup_bare) with a home of its own, the two interleaved; the
// figures are the min and the median of several starts. Needs a display (e.g. Xvfb); without one it says so
// and exits 0. Not a test: run it by hand, `startup_window [starts]`.
#include "platform/display.h"
#include "platform/window.h"
#include "app/app.h"

#include "platform/display_internal.h" // SDL, for the bare start

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Min(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Tells the parent the moment of the first present and the window's client size.
void Report(int fd, double at, int w, int h) {
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%.3f %d %d\n", at, w, h);
    if (write(fd, line, size_t(n)) != n) _exit(3);
}

// Child role: the game as the program's entry runs it, up to its first presented frame; with
// `quit` it then closes the window and shuts down as a player's quit does (settings written).
int ChildGame(int fd, bool quit) {
    char name[] = "velmora";
    char* argv[] = {name, nullptr};
    int code = 0;
    if (!WinMain_Startup(1, argv, &code)) return 10 + code;
    while (DisplayPresentCount() == 0)
        if (!WinMain_LoopOnce()) return 4;
    const double at = NowMs();
    int w = 0, h = 0;
    PlatformGetClientSize(&w, &h);
    Report(fd, at, w, h);
    if (!quit) _exit(0);
    WinEvent close;
    close.msg = WinMsg::Close;
    PlatformPostEvent(close);
    while (WinMain_LoopOnce()) {}
    return WinMain_Exit();
}

// startup_bare, next to this program.
std::string BareProgram() {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "startup_bare";
    exe[n] = 0;
    std::string dir(exe);
    return dir.substr(0, dir.rfind('/')) + "/startup_bare";
}

struct Start {
    double ms = -1; // from before the fork to the first present
    int w = 0, h = 0;
    std::string renderer;
};

// Runs this program in a child role with `home` as its home; the time from the fork to its report.
Start RunChild(const std::string& home, const std::vector<std::string>& args) {
    Start s;
    int fds[2];
    if (pipe(fds) != 0) return s;
    const double t0 = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The game's own lines would bury the figures.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (home + "/Documents").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const bool bare = !args.empty() && args[0] == "bare";
        std::vector<std::string> all;
        if (bare)
            all = {"startup_bare", std::to_string(fds[1])};
        else
            all = {"startup_window", "--child", std::to_string(fds[1])};
        all.insert(all.end(), args.begin() + (bare ? 1 : 0), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bare ? BareProgram().c_str() : "/proc/self/exe", argv.data());
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return s;
    }
    std::string got;
    pollfd p{fds[0], POLLIN, 0};
    const double deadline = t0 + 30000;
    while (got.find('\n') == std::string::npos && NowMs() < deadline) {
        if (poll(&p, 1, 200) <= 0) continue;
        char buf[128];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, size_t(n));
    }
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == 0) {
        // A quitting child gets its time to shut down; one that never reported is stopped.
        for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i)
            usleep(100000);
        if (kill(pid, 0) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    double at = 0;
    if (std::sscanf(got.c_str(), "%lf %d %d", &at, &s.w, &s.h) == 3) s.ms = at - t0;
    return s;
}

std::string MakeHome() {
    char tmpl[] = "/tmp/velmora-startup-XXXXXX";
    if (!mkdtemp(tmpl)) return {};
    const std::string home = tmpl;
    for (const char* sub : {"/config", "/Documents", "/run"}) {
        const std::string d = home + sub;
        mkdir(d.c_str(), 0700);
    }
    return home;
}

void RemoveHome(const std::string& home) {
    if (home.empty() || home.rfind("/tmp/velmora-startup-", 0) != 0) return;
    const std::string cmd = "rm -rf '" + home + "'";
    if (std::system(cmd.c_str()) != 0)
        std::fprintf(stderr, "startup_window: could not remove %s\n", home.c_str());
}

// The renderer SDL picks for a window here, as both programs ask for it.
std::string RendererName() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return {};
    std::string name;
    SDL_Window* win = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    if (win) {
        SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        SDL_RendererInfo info{};
        if (r && SDL_GetRendererInfo(r, &info) == 0) name = info.name;
        if (r) SDL_DestroyRenderer(r);
        SDL_DestroyWindow(win);
    }
    SDL_Quit();
    return name;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
        const int fd = std::atoi(argv[2]);
        if (std::strcmp(argv[3], "game") == 0) return ChildGame(fd, false);
        if (std::strcmp(argv[3], "game-quit") == 0) return ChildGame(fd, true);
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::printf("startup_window: skipped, no display (set DISPLAY, e.g. under Xvfb)\n");
        return 0;
    }
    const std::string renderer = RendererName();
    if (renderer.empty()) {
        std::printf("startup_window: skipped, no window could be opened: %s\n", SDL_GetError());
        return 0;
    }
    const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    // Warm-up: the first start after the build reads every file from disk.
    {
        const std::string home = MakeHome();
        RunChild(home, {"game"});
        RemoveHome(home);
    }
    std::vector<double> fresh, again, bare;
    int w = 0, h = 0;
    for (int i = 0; i < starts; ++i) {
        const std::string home = MakeHome();
        // A first start in a fresh home, which then quits as a player does; then a start with the
        // settings it left; then the bare program at the window size the game used.
        const Start f = RunChild(home, {"game-quit"});
        const Start a = RunChild(home, {"game"});
        RemoveHome(home);
        if (f.ms < 0 || a.ms < 0) {
            std::printf("startup_window: the game did not present a frame (start %d)\n", i + 1);
            return 1;
        }
        w = f.w;
        h = f.h;
        const std::string bareHome = MakeHome();
        const Start b = RunChild(bareHome, {"bare", std::to_string(w), std::to_string(h)});
        RemoveHome(bareHome);
        if (b.ms < 0) {
            std::printf("startup_window: the bare program did not present a frame (start %d)\n", i + 1);
            return 1;
        }
        fresh.push_back(f.ms);
        again.push_back(a.ms);
        bare.push_back(b.ms);
        std::printf("start %2d: game fresh home %7.1f ms, game again %7.1f ms, bare SDL %7.1f ms\n", i + 1,
                    f.ms, a.ms, b.ms);
    }
    const double fm = Median(fresh), am = Median(again), bm = Median(bare);
    const double fmin = Min(fresh), amin = Min(again), bmin = Min(bare);
    std::printf("window %dx%d, renderer %s, %d starts (min / median)\n", w, h, renderer.c_str(), starts);
    std::printf("game, fresh home:    %7.1f / %7.1f ms  ratio %.2f / %.2f\n", fmin, fm,
                bmin > 0 ? fmin / bmin : 0, bm > 0 ? fm / bm : 0);
    std::printf("game, settings kept: %7.1f / %7.1f ms  ratio %.2f / %.2f\n", amin, am,
                bmin > 0 ? amin / bmin : 0, bm > 0 ? am / bm : 0);
    std::printf("bare SDL start:      %7.1f / %7.1f ms\n", bmin, bm);
    return 0;
}
