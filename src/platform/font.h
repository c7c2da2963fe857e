#pragma once
// Japanese text rendering (SDL2_ttf with a Japanese font found through fontconfig) into CPU pixels.
// Text is CP932; it is converted to UTF-8 here.
#include <cstdint>

// Starts looking for the Japanese font file on another thread, so the first FontOpen finds it
// sooner; call it from the thread that opens the fonts.
void FontSearchAhead();
// Opens the font at the given pixel heights; false when no Japanese font can be opened. The face
// itself is read on the slot's first use (FontIsOpen, FontMeasure, FontRender).
bool FontOpen(int index, int pixelHeight, bool bold);
void FontCloseAll();
// True when the slot's face is open (opened now if it was asked for and not tried yet).
bool FontIsOpen(int index);
// Pixel extents of one line of text; false when the font is not open.
bool FontMeasure(int index, const char* cp932, int* width, int* height);

// A rendered line: w x h pixels 0x00RRGGBB, the text colour over a black background (antialiased
// edges blend toward black); owned by the font cache, valid until the next FontRender call.
struct FontBitmap {
    int w = 0;
    int h = 0;
    const uint32_t* pixels = nullptr;
};
bool FontRender(int index, const char* cp932, uint8_t r, uint8_t g, uint8_t b, FontBitmap* out);
// File of the Japanese font in use ("" when none was found).
const char* FontFilePath();
