// The floor of startup_window: the least an SDL program with sound does before its first frame in a
// window. It opens a window of the size given, the renderer the game asks for and the audio device,
// takes the waiting events, clears and presents one frame, and writes the moment of that present
// (CLOCK_MONOTONIC, ms) and the size to the file descriptor given. Linked to SDL alone.
// Usage: startup_bare FD WIDTH HEIGHT
#include <SDL2/SDL.h>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const int fd = std::atoi(argv[1]), w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO) != 0) return 5;
    SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!win) return 6;
    SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 7;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    SDL_PauseAudioDevice(dev, 0);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {}
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    char line[96];
    const int n = std::snprintf(line, sizeof line, "%.3f %d %d\n",
                                double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6, w, h);
    if (write(fd, line, size_t(n)) != n) return 3;
    _exit(0);
}
