#include "platform/app.h"

#include "platform/clock.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {
AppOptions g_options;
bool g_headless = false;
bool g_up = false;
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

bool PlatformInit() {
    if (g_up) return true;
    g_headless = g_options.headless;
    if (g_headless) {
        // No window and no sound card: the software renderer and SDL's dummy audio driver.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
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
        std::fprintf(stderr,
                     "VELMORA: no display to open the game window on (%s).\n"
                     "Start it from a graphical desktop session (X11 or Wayland, DISPLAY or "
                     "WAYLAND_DISPLAY set).\n",
                     SDL_GetError());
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
