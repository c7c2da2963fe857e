#include "platform/app.h"

#include "platform/clock.h"
#include "platform/test_hooks.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
AppOptions g_options;
bool g_headless = false;
bool g_up = false;
const char* const kNoDisplayHint =
    "Start it from a graphical desktop session (X11 or Wayland, with DISPLAY or WAYLAND_DISPLAY set).\n";
} // namespace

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
    g_headless = g_options.headless;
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
    g_up = true;
    return true;
}

void PlatformShutdown() {
    if (!g_up) return;
    SDL_Quit();
    g_up = false;
}
