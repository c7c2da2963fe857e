#pragma once
// Image files (PNG, BMP) decoded to 0xAARRGGBB texels with the colour key: opaque black becomes
// transparent. Not for the game's own ".dat" pictures.
#include <cstdint>
#include <vector>

// Width and height of an image file; false when it cannot be read as an image.
bool ImageGetInfo(const char* path, int* width, int* height);
// Decodes an image file, top row first; false on failure.
bool ImageLoadArgb(const char* path, std::vector<uint32_t>* argb, int* width, int* height);
// Writes 0xAARRGGBB texels (top row first) as a PNG file; false on failure.
bool ImageSavePng(const char* path, const uint32_t* argb, int width, int height);
// Writes 0xAARRGGBB texels (top row first) as a 32-bit BMP file with alpha; false on failure.
bool ImageSaveBmp(const char* path, const uint32_t* argb, int width, int height);
