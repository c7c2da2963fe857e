#include "platform/app.h"

#include "platform/clock.h"
#include "platform/display_internal.h"
#include "platform/test_hooks.h"

#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
AppOptions g_options;
bool g_headless = false;
bool g_up = false;
const char* const kNoDisplayHint =
    "Start it from a graphical desktop session (X11 or Wayland, with DISPLAY or WAYLAND_DISPLAY set).\n";
bool g_displayFailed = false;
bool g_xHandlers = false; // ours are installed

// Xlib's own handlers end the process from inside a call when the window is destroyed by another
// program or the server goes away, while the game's objects are torn down around it. An error instead
// ends the game through its own shut-down; a lost connection ends the process at once (saves are
// written whole or not at all).
int OnXError(void*, void*) {
    if (!g_displayFailed) std::fprintf(stderr, "VELMORA: the display reported an error; the game ends.\n");
    g_displayFailed = true;
    return 0;
}

int OnXConnectionLost(void*) {
    static const char kLine[] = "VELMORA: the connection to the display was lost.\n";
    if (write(2, kLine, sizeof kLine - 1) < 0) {}
    _exit(1);
}

void CatchX11Errors() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    // The library SDL loaded; looked up by name so that no X11 header is needed.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) return;
    using ErrorHandler = int (*)(void*, void*);
    using IoHandler = int (*)(void*);
    auto setError = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(x11, "XSetErrorHandler"));
    auto setIo = reinterpret_cast<IoHandler (*)(IoHandler)>(dlsym(x11, "XSetIOErrorHandler"));
    if (setError) setError(OnXError);
    if (setIo) setIo(OnXConnectionLost);
    g_xHandlers = setError != nullptr;
    dlclose(x11);
}
} // namespace

bool PlatformDisplayFailed() {
    return g_displayFailed;
}

void PlatformTestDisplayError() {
    OnXError(nullptr, nullptr);
}

void AppSetOptions(const AppOptions& options) {
    g_options = options;
}

const AppOptions& AppGetOptions() {
    return g_options;
}

bool PlatformIsHeadless() {
    return g_headless;
}

bool PlatformIsUp() {
    return g_up;
}

bool PlatformInit() {
    if (g_up) return true;
    // Blocks of 1 MiB and more (pictures, their decoding) are mapped on their own, so that freeing one
    // gives its memory back at once; with the library's moving threshold they settle in the heap,
    // where a freed one stays resident while anything above it lives.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    g_headless = g_options.headless;
    g_displayFailed = false;
    if (g_headless) {
        // No window and no sound card: the software renderer and SDL's dummy audio driver.
        const char* audio = (g_options.faults & FAULT_AUDIO_DEVICE) ? "velmora-no-audio" : "dummy";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, audio);
        setenv("SDL_AUDIODRIVER", audio, 1);
        ClockUseFake(g_options.fakeClock, 0);
        if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "VELMORA: SDL could not start: %s\n", SDL_GetError());
            return false;
        }
        g_up = true;
        return true;
    }
    ClockUseFake(false, 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "VELMORA: no display to open the game window on (%s).\n%s", SDL_GetError(),
                     kNoDisplayHint);
        return false;
    }
    // SDL falls back to drivers without a screen; the game needs one to be seen.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    bool screenless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (screenless && !(asked && std::strcmp(asked, driver) == 0)) {
        SDL_Quit();
        std::fprintf(stderr, "VELMORA: no display to open the game window on (only SDL's \"%s\" driver).\n%s",
                     driver, kNoDisplayHint);
        return false;
    }
    CatchX11Errors();
    g_up = true;
    return true;
}

void PlatformShutdown() {
    if (!g_up) return;
    // After a display error SDL's video would put Xlib's own handler back and then meet the error
    // again while closing; the process is ending, so it is left as it is.
    if (!(g_displayFailed && g_xHandlers)) SDL_Quit();
    g_up = false;
    g_xHandlers = false;
    g_displayFailed = false;
}
