/*
 * Builds the picture in two passes: EncodeDat checks its arguments, DatBitmapBytes lays out
 * headers, palette and pixels in one buffer, and DatEncodeRuns then shortens the zeros in that
 * whole stream, headers included.
 */
#include "dat_encode.h"

#include <cstddef>

// Low byte first; `out` must already reach past `at + 1`, since nothing here grows it.
static void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
}
static void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    Put16(out, at, v & 0xFFFF);
    Put16(out, at + 2, v >> 16);
}

std::vector<uint8_t> DatBitmapBytes(const uint8_t* indices, int width, int height, const uint32_t* palette) {
    const size_t pixels = size_t(width) * size_t(height);
    // Pixels start at 14 + 40 + 256 * 4 = 1078; the zero fill supplies the header fields and
    // fourth palette bytes not set below.
    std::vector<uint8_t> out(1078 + pixels, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, uint32_t(out.size()));
    Put32(out, 10, 1078);
    Put32(out, 14, 40);
    Put32(out, 18, uint32_t(width));
    Put32(out, 22, uint32_t(height));
    Put16(out, 26, 1);
    Put16(out, 28, 8);
    Put32(out, 34, uint32_t(pixels));
    Put32(out, 46, 256);
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = palette[i];
        out[54 + i * 4 + 0] = uint8_t(c);       // blue
        out[54 + i * 4 + 1] = uint8_t(c >> 8);  // green
        out[54 + i * 4 + 2] = uint8_t(c >> 16); // red
    }
    for (int row = 0; row < height; ++row) {
        const uint8_t* src = indices + size_t(height - 1 - row) * size_t(width);
        uint8_t* dst = out.data() + 1078 + size_t(row) * size_t(width);
        for (int x = 0; x < width; ++x)
            dst[x] = src[x];
    }
    return out;
}

std::vector<uint8_t> DatEncodeRuns(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> out;
    out.reserve(bytes.size() / 2 + 16);
    size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] != 0) {
            out.push_back(bytes[i++]);
            continue;
        }
        // The count must fit one byte, so 300 zeros become 0, 255, 0, 45; a lone zero grows to 0,
        // 1.
        size_t run = 0;
        while (i + run < bytes.size() && bytes[i + run] == 0 && run < 255)
            ++run;
        out.push_back(0);
        out.push_back(uint8_t(run));
        i += run;
    }
    return out;
}

std::vector<uint8_t> EncodeDat(const uint8_t* indices, int width, int height, const uint32_t* palette) {
    // At 65535 x 65535 the total, 4294837303, still fits the 32-bit size field.
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF || !indices || !palette) return {};
    return DatEncodeRuns(DatBitmapBytes(indices, width, height, palette));
}
