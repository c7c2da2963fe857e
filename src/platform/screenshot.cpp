/*
 * Reads the display's pixels as RGBA bytes, repacks them and saves them as a PNG.
 */
#include "platform/screenshot.h"

#include "platform/display.h"
#include "platform/image.h"

#include <cstddef>
#include <vector>

bool SaveScreenshotPng(const char* path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!path || !DisplayReadPixels(&rgba, &w, &h) || w <= 0 || h <= 0) return false;
    std::vector<uint32_t> argb(size_t(w) * size_t(h));
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = rgba.data() + i * 4;
        // Alpha is forced opaque: bytes 10, 20, 30 become 0xFF0A141E.
        argb[i] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
    }
    return ImageSavePng(path, argb.data(), w, h);
}
