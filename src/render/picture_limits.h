#pragma once
// Largest pictures each kind of texture slot takes. The loaders refuse a header beyond them before
// decoding anything, and the content generator checks what it writes against the same rules.

constexpr long long PICTURE_MAX_SIDE = 8192;                // width and height
constexpr long long MAP_PICTURE_MAX_PIXELS = 4096LL * 2048; // either layer of a map (32 MB of texels)
constexpr long long UI_PICTURE_MAX_PIXELS = 2048LL * 2048;  // UI pictures, the overview, manual pages

// A map's base picture holds at least one 16 x 16 cell and no more cells than the map's grid has
// bytes.
constexpr int MAP_CELL_PIXELS = 16;
constexpr long long MAP_GRID_MAX_CELLS = 0x10380;

constexpr bool MapPictureHoldsCells(long long width, long long height) {
    return width / MAP_CELL_PIXELS >= 1 && height / MAP_CELL_PIXELS >= 1 &&
           (width / MAP_CELL_PIXELS) * (height / MAP_CELL_PIXELS) <= MAP_GRID_MAX_CELLS;
}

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
