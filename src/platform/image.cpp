#include "platform/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The decoded surface as ARGB8888: itself when it already is (and has no colour key), else a
// converted copy (the decoded one is freed); null on failure.
SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_HasColorKey(s)) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// Decodes into an ARGB8888 surface; null on failure.
SDL_Surface* LoadArgbSurface(const char* path) {
    return path ? ToArgb(IMG_Load(path)) : nullptr;
}

// Texels of an ARGB8888 surface with the colour key applied, top row first; frees the surface.
// The surface is the loader's own: the key is applied in place, then the rows are copied once.
bool TakeTexels(SDL_Surface* s, std::vector<uint32_t>* argb, int* width, int* height) {
    if (!s) return false;
    bool ok = SDL_LockSurface(s) == 0;
    if (ok) {
        argb->clear();
        argb->reserve(size_t(s->w) * size_t(s->h));
        for (int y = 0; y < s->h; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
            // The colour key: opaque black becomes transparent.
            for (int x = 0; x < s->w; ++x)
                if (row[x] == 0xFF000000u) row[x] = 0u;
            argb->insert(argb->end(), row, row + s->w);
        }
        SDL_UnlockSurface(s);
        if (width) *width = s->w;
        if (height) *height = s->h;
    }
    SDL_FreeSurface(s);
    return ok;
}

// The texels of an 8-bit palette surface (a palette PNG), mapped straight into `argb` through the
// table SDL's own conversion makes of the 256 entries (colour key and all), with the colour key of
// TakeTexels; frees the surface. This saves the full-size converted surface a picture would pass
// through on its way.
bool TakeIndexedTexels(SDL_Surface* s, std::vector<uint32_t>* argb, int* width, int* height) {
    SDL_Surface* entries = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 8, SDL_PIXELFORMAT_INDEX8);
    bool ok = entries && SDL_SetSurfacePalette(entries, s->format->palette) == 0;
    uint32_t key = 0;
    if (ok && SDL_GetColorKey(s, &key) == 0) ok = SDL_SetColorKey(entries, SDL_TRUE, key) == 0;
    uint32_t table[256];
    if (ok) {
        for (int i = 0; i < 256; ++i)
            static_cast<uint8_t*>(entries->pixels)[i] = uint8_t(i);
        SDL_Surface* mapped = ToArgb(entries);
        entries = nullptr;
        ok = mapped && SDL_LockSurface(mapped) == 0;
        if (ok) {
            const auto* row = static_cast<const uint32_t*>(mapped->pixels);
            for (int i = 0; i < 256; ++i)
                table[i] = row[i] == 0xFF000000u ? 0u : row[i];
            SDL_UnlockSurface(mapped);
        }
        SDL_FreeSurface(mapped);
    }
    SDL_FreeSurface(entries);
    if (ok) ok = SDL_LockSurface(s) == 0;
    if (ok) {
        argb->resize(size_t(s->w) * size_t(s->h));
        for (int y = 0; y < s->h; ++y) {
            const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
            uint32_t* dst = argb->data() + size_t(y) * size_t(s->w);
            for (int x = 0; x < s->w; ++x)
                dst[x] = table[src[x]];
        }
        SDL_UnlockSurface(s);
        if (width) *width = s->w;
        if (height) *height = s->h;
    }
    SDL_FreeSurface(s);
    return ok;
}

uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint32_t Le16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

} // namespace

bool ImageHeaderSize(const void* data, size_t size, long long* width, long long* height) {
    const auto* b = static_cast<const uint8_t*>(data);
    long long w = 0, h = 0;
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b && size >= 24 && std::equal(kPng, kPng + 8, b) && std::equal(b + 12, b + 16, "IHDR")) {
        w = Be32(b + 16);
        h = Be32(b + 20);
    } else if (b && size >= 26 && b[0] == 'B' && b[1] == 'M') {
        if (Le32(b + 14) == 12) { // the old core header: 16-bit sizes
            w = Le16(b + 18);
            h = Le16(b + 20);
        } else {
            w = int32_t(Le32(b + 18));
            h = int32_t(Le32(b + 22));
            if (h < 0) h = -h; // rows stored top first
        }
    } else {
        return false;
    }
    if (w <= 0 || h <= 0) return false;
    *width = w;
    *height = h;
    return true;
}

namespace {

// Reads up to `size` bytes at `offset`; the number read.
size_t ReadAt(int fd, void* to, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(fd, static_cast<uint8_t*>(to) + done, size - done, offset + off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

// A 32-bit BMP whose bit fields are exactly A, R, G, B (as SDL writes them): SDL's loader takes its
// texels as the file's own words, so they are read here straight into place.
struct ArgbBmp {
    size_t pixelsAt = 0;
    int w = 0, h = 0;
    bool topDown = false;
};

bool ArgbBmpHeader(const uint8_t* b, size_t n, ArgbBmp* out) {
    if (n < 70 || b[0] != 'B' || b[1] != 'M') return false;
    // The masks are in a header of at least 56 bytes (64 bytes is another format).
    const uint32_t headerSize = Le32(b + 14);
    if (headerSize < 56 || headerSize == 64) return false;
    if (Le16(b + 28) != 32 || Le32(b + 30) != 3) return false;
    if (Le32(b + 54) != 0x00FF0000u || Le32(b + 58) != 0x0000FF00u || Le32(b + 62) != 0x000000FFu ||
        Le32(b + 66) != 0xFF000000u)
        return false;
    const int32_t w = int32_t(Le32(b + 18)), h = int32_t(Le32(b + 22));
    if (w <= 0 || h == 0 || h == INT32_MIN) return false;
    out->pixelsAt = Le32(b + 10);
    out->w = w;
    out->h = h < 0 ? -h : h;
    out->topDown = h < 0;
    return true;
}

uint32_t Keyed(uint32_t c) {
    return c == 0xFF000000u ? 0u : c;
}

// The texels of such a BMP, top row first, with the colour key; false when the file is too short.
bool ReadArgbBmp(int fd, size_t fileSize, const ArgbBmp& bmp, std::vector<uint32_t>* argb) {
    const size_t w = size_t(bmp.w), h = size_t(bmp.h);
    if (bmp.pixelsAt > fileSize || fileSize - bmp.pixelsAt < w * h * 4) return false;
    argb->resize(w * h);
    if (ReadAt(fd, argb->data(), w * h * 4, off_t(bmp.pixelsAt)) != w * h * 4) return false;
    uint32_t* p = argb->data();
    if (bmp.topDown) {
        for (size_t i = 0; i < w * h; ++i)
            p[i] = Keyed(p[i]);
        return true;
    }
    // Rows stored bottom first: swapped end for end.
    for (size_t y = 0; y < h / 2; ++y) {
        uint32_t* a = p + y * w;
        uint32_t* b = p + (h - 1 - y) * w;
        for (size_t x = 0; x < w; ++x) {
            const uint32_t t = a[x];
            a[x] = Keyed(b[x]);
            b[x] = Keyed(t);
        }
    }
    if (h % 2)
        for (size_t x = 0; x < w; ++x)
            p[(h / 2) * w + x] = Keyed(p[(h / 2) * w + x]);
    return true;
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

} // namespace

ImageStatus ImageLoadArgbLimited(const char* path, ImageLimit limit, std::vector<uint32_t>* argb, int* width,
                                 int* height) {
    const Fd f{path ? open(path, O_RDONLY | O_CLOEXEC) : -1};
    if (f.fd < 0) return ImageStatus::Missing;
    struct stat st;
    if (fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return ImageStatus::Bad;
    // No picture within the limit takes more than its texels and a little room for headers.
    if (st.st_size > limit.maxPixels * 4 + (1 << 20)) return ImageStatus::TooLarge;
    const size_t size = size_t(st.st_size);
    uint8_t head[128];
    const size_t headSize = ReadAt(f.fd, head, std::min(size, sizeof head), 0);
    long long w = 0, h = 0;
    if (!ImageHeaderSize(head, headSize, &w, &h)) return ImageStatus::Bad;
    if (w > limit.maxSide || h > limit.maxSide || w * h > limit.maxPixels) return ImageStatus::TooLarge;
    ArgbBmp bmp;
    if (ArgbBmpHeader(head, headSize, &bmp)) {
        if (!ReadArgbBmp(f.fd, size, bmp, argb)) {
            argb->clear();
            return ImageStatus::Bad;
        }
        if (width) *width = bmp.w;
        if (height) *height = bmp.h;
        return ImageStatus::Ok;
    }
    // Any other picture goes to SDL whole, read into a buffer that is not zeroed first.
    const std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    const size_t n = ReadAt(f.fd, bytes.get(), size, 0);
    // BMP decoding keeps no shared state; the PNG loader counts its users unguarded, so PNGs go one at a
    // time.
    static std::mutex pngDecode;
    std::unique_lock<std::mutex> one(pngDecode, std::defer_lock);
    if (bytes[0] != 'B') one.lock();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.get(), int(n));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (one.owns_lock()) one.unlock();
    // The decoder must agree with the header that was checked.
    if (s && (s->w != w || s->h != h)) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    if (s && s->format->format == SDL_PIXELFORMAT_INDEX8 && s->format->palette)
        return TakeIndexedTexels(s, argb, width, height) ? ImageStatus::Ok : ImageStatus::Bad;
    return TakeTexels(ToArgb(s), argb, width, height) ? ImageStatus::Ok : ImageStatus::Bad;
}

void ImageLoadArgbLimitedMany(std::vector<ImageJob>* jobs) {
    std::atomic<size_t> next{0};
    auto work = [jobs, &next] {
        for (size_t i = next++; i < jobs->size(); i = next++) {
            ImageJob& j = (*jobs)[i];
            j.status = ImageLoadArgbLimited(j.path.c_str(), j.limit, &j.argb, &j.width, &j.height);
        }
    };
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t helpers = std::min({jobs->size(), cores, size_t(8)}) - (jobs->empty() ? 0 : 1);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    // Without a helper thread the caller decodes the rest itself.
    try {
        for (size_t i = 0; i < helpers; ++i)
            threads.emplace_back(work);
    } catch (const std::exception&) {}
    work();
    for (std::thread& t : threads)
        t.join();
}

bool ImageGetInfo(const char* path, int* width, int* height) {
    SDL_Surface* s = path ? IMG_Load(path) : nullptr;
    if (!s) return false;
    if (width) *width = s->w;
    if (height) *height = s->h;
    SDL_FreeSurface(s);
    return true;
}

bool ImageLoadArgb(const char* path, std::vector<uint32_t>* argb, int* width, int* height) {
    return TakeTexels(LoadArgbSurface(path), argb, width, height);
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
