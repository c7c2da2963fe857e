#pragma once
// Pictures of the user interface, drawn by code: a small drawing kit and the writer. Pictures whose
// layout the game reads at twice the logical resolution are drawn at that resolution here.
#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> px; // 0xAARRGGBB, top row first; 0 is transparent

    Picture(int width, int height, uint32_t fill = 0)
        : w(width), h(height), px(size_t(width) * height, fill) {}
    uint32_t& At(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// Colour helpers.
uint32_t Argb(int a, int r, int g, int b);
uint32_t BlendOver(uint32_t dst, uint32_t src); // src over dst, straight alpha

// Drawing; everything is clipped to the picture.
void PicFill(Picture& p, int x, int y, int w, int h, uint32_t argb);
void PicBlendRect(Picture& p, int x, int y, int w, int h, uint32_t argb);
void PicFrame(Picture& p, int x, int y, int w, int h, int thickness, uint32_t argb);
void PicVGradient(Picture& p, int x, int y, int w, int h, uint32_t top, uint32_t bottom);
// A disc with a soft edge, and a ring of the given width.
void PicDisc(Picture& p, float cx, float cy, float r, uint32_t argb);
void PicRing(Picture& p, float cx, float cy, float r, float width, uint32_t argb);
// A filled triangle with soft edges.
void PicTriangle(Picture& p, float x0, float y0, float x1, float y1, float x2, float y2, uint32_t argb);
// CP932 text through the game's Japanese font, top-left at (x, y), the given pixel height; false when no
// font.
bool PicText(Picture& p, int x, int y, const char* cp932, int pixelHeight, uint32_t argb, bool bold);
// Text extents at a pixel height.
bool PicTextSize(const char* cp932, int pixelHeight, bool bold, int* w, int* h);
// Dark outline (1,1,1, so the colour key keeps it) around everything that is not transparent.
void PicOutline(Picture& p, int radius, uint32_t argb);

// Writes "VLM_UI/<name>.bmp" or ".png" under the data folder.
bool WriteUiPicture(const std::string& dataDir, const char* name, const Picture& p, bool png);

// Cells of "VL_icon2" for the dialogs, notices and tool bar (ui_atlas_cells.cpp).
void AtlasDialogCells(Picture& p);
// Cells of "VL_icon2" for the status panels and the roster (ui_status_cells.cpp).
void AtlasStatusCells(Picture& p);
// Cells of "VL_icon2" for the map overlay: exit arrows, markers, route target (ui_overlay_cells.cpp).
void AtlasOverlayCells(Picture& p);
// Effect cells of "magic2" (magic_effects.cpp).
void MagicEffectCells(Picture& p);
// Binding-mark cells of "magic2" (magic_marks.cpp).
void MagicBindingMarks(Picture& p);
