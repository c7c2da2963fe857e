// The floor of the peak-memory figure of frame_whole_bench: the least an SDL program with sound needs
// to hold the same pictures once each. It opens a window of the size given, the renderer the game asks
// for and the audio device, makes one static texture for each rectangle given (filled from one scratch
// row block and drawn once), presents the frame and writes its peak resident memory (MiB) to the file
// descriptor given. Linked to SDL alone.
// Usage: memory_bare FD WIDTH HEIGHT [WxH ...]
#include "bare_sdl.h"

#include <SDL2/SDL.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const int fd = std::atoi(argv[1]), w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    SDL_Renderer* r = nullptr;
    if (const int failed = BareSdlStart(w, h, &r)) return failed;
    // Each rectangle a texture of its own, uploaded 64 rows at a time from one scratch block.
    std::vector<SDL_Texture*> held;
    std::vector<uint32_t> rows;
    for (int i = 4; i < argc; ++i) {
        int tw = 0, th = 0;
        if (std::sscanf(argv[i], "%dx%d", &tw, &th) != 2 || tw <= 0 || th <= 0) return 8;
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
        if (!t) return 9;
        rows.assign(size_t(tw) * 64, 0xFF808080u + uint32_t(i));
        for (int y = 0; y < th; y += 64) {
            const SDL_Rect band{0, y, tw, th - y < 64 ? th - y : 64};
            SDL_UpdateTexture(t, &band, rows.data(), tw * 4);
        }
        const SDL_Rect dst{0, 0, 16, 16};
        SDL_RenderCopy(r, t, nullptr, &dst);
        held.push_back(t);
    }
    std::vector<uint32_t>().swap(rows);
    SDL_RenderPresent(r);
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%.3f\n", double(ru.ru_maxrss) / 1024.0);
    if (write(fd, line, size_t(n)) != n) return 3;
    _exit(0);
}
