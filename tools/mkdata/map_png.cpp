/*
 * Encodes pictures as PNG files in memory. Both public functions pass rows of 8-bit samples to
 * EncodePng, which appends the signature and then the chunks in the order the format demands:
 * header, palette if there is one, image data, end. Truecolour pixels are first packed into three
 * bytes each, while palette indices go through as they are.
 */
#include "map_png.h"

#include <zlib.h>

#include <cstring>

namespace {

// PNG stores its numbers with the highest byte first.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    PutU32(out, uint32_t(size));
    // Taken after the length field, because the checksum covers the type and the data but not the
    // length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, uInt(out.size() - start));
    PutU32(out, uint32_t(crc));
}

// Rows of `rowBytes` bytes, each with filter byte 0, deflated fast; a palette when given.
std::vector<uint8_t> EncodePng(const uint8_t* rows, int width, int height, int colourType, size_t rowBytes,
                               const uint32_t* palette) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t ihdr[13];
    uint32_t w = uint32_t(width), h = uint32_t(height);
    for (int i = 0; i < 4; ++i) {
        ihdr[i] = uint8_t(w >> (24 - 8 * i));
        ihdr[4 + i] = uint8_t(h >> (24 - 8 * i));
    }
    ihdr[8] = 8; // bits per sample
    ihdr[9] = uint8_t(colourType);
    ihdr[10] = 0; // deflate
    ihdr[11] = 0; // adaptive filters
    ihdr[12] = 0; // no interlace
    PutChunk(out, "IHDR", ihdr, sizeof ihdr);
    if (palette) {
        uint8_t plte[256 * 3];
        // Reads 256 entries, so a shorter palette would be read past its end.
        for (int i = 0; i < 256; ++i) {
            plte[i * 3] = uint8_t(palette[i] >> 16);
            plte[i * 3 + 1] = uint8_t(palette[i] >> 8);
            plte[i * 3 + 2] = uint8_t(palette[i]);
        }
        PutChunk(out, "PLTE", plte, sizeof plte);
    }
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    deflateInit(&zs, 1);
    // Sized for the worst case, including one filter byte per row, so the deflate calls below need
    // no loop for a full output buffer.
    std::vector<uint8_t> idat(deflateBound(&zs, uLong(height) * (uLong(rowBytes) + 1)));
    zs.next_out = idat.data();
    zs.avail_out = uInt(idat.size());
    uint8_t filter = 0;
    for (int y = 0; y < height; ++y) {
        // The filter byte is fed on its own, which spares copying each row to put it in front.
        zs.next_in = &filter;
        zs.avail_in = 1;
        deflate(&zs, Z_NO_FLUSH);
        zs.next_in = const_cast<uint8_t*>(rows + size_t(y) * rowBytes);
        zs.avail_in = uInt(rowBytes);
        deflate(&zs, Z_NO_FLUSH);
    }
    zs.avail_in = 0;
    deflate(&zs, Z_FINISH);
    // Cuts the worst-case buffer down to the bytes really produced.
    idat.resize(zs.total_out);
    deflateEnd(&zs);
    PutChunk(out, "IDAT", idat.data(), idat.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace

std::vector<uint8_t> EncodeIndexedPng(const uint8_t* indices, int width, int height,
                                      const uint32_t* palette) {
    // Colour type 3 means palette indices, one byte per pixel.
    return EncodePng(indices, width, height, 3, size_t(width), palette);
}

std::vector<uint8_t> EncodeRgbPng(const uint32_t* argb, int width, int height) {
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
        rgb[i * 3] = uint8_t(argb[i] >> 16);
        rgb[i * 3 + 1] = uint8_t(argb[i] >> 8);
        rgb[i * 3 + 2] = uint8_t(argb[i]);
    }
    // Colour type 2 means RGB without alpha, three bytes per pixel.
    return EncodePng(rgb.data(), width, height, 2, size_t(width) * 3, nullptr);
}
