#include "platform/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace {

// Decodes into an ARGB8888 surface; null on failure.
SDL_Surface* LoadArgbSurface(const char* path) {
    if (!path) return nullptr;
    SDL_Surface* s = IMG_Load(path);
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

} // namespace

bool ImageGetInfo(const char* path, int* width, int* height) {
    SDL_Surface* s = path ? IMG_Load(path) : nullptr;
    if (!s) return false;
    if (width) *width = s->w;
    if (height) *height = s->h;
    SDL_FreeSurface(s);
    return true;
}

bool ImageLoadArgb(const char* path, std::vector<uint32_t>* argb, int* width, int* height) {
    SDL_Surface* s = LoadArgbSurface(path);
    if (!s) return false;
    bool ok = SDL_LockSurface(s) == 0;
    if (ok) {
        argb->resize(size_t(s->w) * size_t(s->h));
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                                size_t(y) * size_t(s->pitch));
            uint32_t* dst = argb->data() + size_t(y) * size_t(s->w);
            // The colour key: opaque black becomes transparent.
            for (int x = 0; x < s->w; ++x)
                dst[x] = row[x] == 0xFF000000u ? 0u : row[x];
        }
        SDL_UnlockSurface(s);
        if (width) *width = s->w;
        if (height) *height = s->h;
    }
    SDL_FreeSurface(s);
    return ok;
}

static SDL_Surface* WrapArgb(const uint32_t* argb, int width, int height) {
    if (!argb || width <= 0 || height <= 0) return nullptr;
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                              SDL_PIXELFORMAT_ARGB8888);
}

bool ImageSavePng(const char* path, const uint32_t* argb, int width, int height) {
    SDL_Surface* s = WrapArgb(argb, width, height);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool ImageSaveBmp(const char* path, const uint32_t* argb, int width, int height) {
    SDL_Surface* s = WrapArgb(argb, width, height);
    if (!s) return false;
    const bool ok = SDL_SaveBMP(s, path) == 0;
    SDL_FreeSurface(s);
    return ok;
}
