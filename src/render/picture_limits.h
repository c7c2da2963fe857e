#pragma once
// Largest pictures each kind of texture slot takes. The loaders refuse a header beyond them before
// decoding anything, and the content generator checks what it writes against the same rules.

constexpr long long PICTURE_MAX_SIDE = 8192;                // width and height
constexpr long long MAP_PICTURE_MAX_PIXELS = 4096LL * 2048; // either layer of a map (32 MB of texels)
constexpr long long UI_PICTURE_MAX_PIXELS = 2048LL * 2048;  // UI pictures, the overview, manual pages

// Buffer sizes of the ".dat" loads, and where the pixels start in the decoded stream.
constexpr int MAP_UPPER_DAT_BUFFER = 11000000;
constexpr int CHARA_DAT_BUFFER = 200000;
constexpr int DAT_PIXELS_AT = 1078;

constexpr bool PictureFits(long long width, long long height, long long maxPixels) {
    return width > 0 && height > 0 && width <= PICTURE_MAX_SIDE && height <= PICTURE_MAX_SIDE &&
           width * height <= maxPixels;
}

// A ".dat" picture's decoded stream (headers, palette, one byte per pixel) stays shorter than the
// buffer of its load. This limits the decoded size, never the coded file's.
constexpr bool DatFitsBuffer(long long width, long long height, long long bufferSize) {
    return width > 0 && height > 0 && width <= 0x7FFFFFFF && height <= 0x7FFFFFFF &&
           DAT_PIXELS_AT + width * height < bufferSize;
}
