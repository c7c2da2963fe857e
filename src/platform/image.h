#pragma once
// Image files (PNG, BMP) decoded to 0xAARRGGBB texels with the colour key: opaque black becomes
// transparent. Not for the game's own ".dat" pictures.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Width and height from the header of a PNG or BMP held in memory, without decoding; false for any
// other data or a header that gives no positive size.
bool ImageHeaderSize(const void* data, size_t size, long long* width, long long* height);

// Largest picture a caller takes: a header beyond it is refused before anything is decoded.
struct ImageLimit {
    long long maxSide;   // width and height
    long long maxPixels; // width x height
};
enum class ImageStatus { Ok, Missing, TooLarge, Bad };
// Reads a PNG or BMP file whole (refusing a file too large for the limit unread), checks the size in
// its header against the limit, then decodes it as ImageLoadArgb does.
ImageStatus ImageLoadArgbLimited(const char* path, ImageLimit limit, std::vector<uint32_t>* argb, int* width,
                                 int* height);

// One file for ImageLoadArgbLimitedMany: path and limit in, the result as ImageLoadArgbLimited gives it.
struct ImageJob {
    std::string path;
    ImageLimit limit{};
    ImageStatus status = ImageStatus::Missing;
    std::vector<uint32_t> argb;
    int width = 0, height = 0;
};
// ImageLoadArgbLimited for every job, several files decoded at the same time; returns when all are done.
void ImageLoadArgbLimitedMany(std::vector<ImageJob>* jobs);

// Width and height of an image file; false when it cannot be read as an image.
bool ImageGetInfo(const char* path, int* width, int* height);
// Decodes an image file, top row first; false on failure.
bool ImageLoadArgb(const char* path, std::vector<uint32_t>* argb, int* width, int* height);
// Writes 0xAARRGGBB texels (top row first) as a PNG file; false on failure.
bool ImageSavePng(const char* path, const uint32_t* argb, int width, int height);
// Writes 0xAARRGGBB texels (top row first) as a 32-bit BMP file with alpha; false on failure.
bool ImageSaveBmp(const char* path, const uint32_t* argb, int width, int height);
