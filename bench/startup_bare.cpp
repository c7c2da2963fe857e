// The floor of startup_window: the least an SDL program with sound does before its first frame in a
// window. It opens a window of the size given, the renderer the game asks for and the audio device,
// takes the waiting events, clears and presents one frame, and writes the moment of that present
// (CLOCK_MONOTONIC, ms) and the size to the file descriptor given. Linked to SDL alone.
// Usage: startup_bare FD WIDTH HEIGHT
#include "bare_sdl.h"

#include <SDL2/SDL.h>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const int fd = std::atoi(argv[1]), w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    SDL_Renderer* r = nullptr;
    if (const int failed = BareSdlStart(w, h, &r)) return failed;
    SDL_RenderPresent(r);
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%.3f %d %d\n",
                                double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6, w, h);
    if (write(fd, line, size_t(n)) != n) return 3;
    _exit(0);
}
