#pragma once
// The text canvas: Japanese text and flat rectangles drawn into g_lpddsBaseTex[0] (4096 x 4096, twice
// the logical resolution), laid over every frame.
#include "platform/gfx.h"

#include <cstdint>

constexpr int CANVAS_SIZE = 4096;

// The font object; its state is global.
class JpFont {
  public:
    JpFont();  // FontInit; logs "FontInit Error !!!" on failure
    ~JpFont(); // FontRelease
};
extern JpFont* g_pJpFont;

extern uint32_t g_FillColor; // colour of fillRect and drawRect, 0xAARRGGBB
extern int g_FillAlpha;      // alpha of g_FillColor, kept by SetDrawColorRGB
extern int g_TextColorR, g_TextColorG, g_TextColorB;
extern int g_JpTextW, g_JpTextH; // logical extents measured last by GetJpTextWidth

bool FontInit();
void FontRelease();

// One line of CP932 text at logical (x, y) on a canvas texture; false when it was not drawn.
bool DrawJpText2Bmp(GfxTexture* tex, const char* text, int x, int y, int size, bool centred);
bool DrawCanvasText(const char* text, int x, int y, int ignored, int size);
bool DrawCanvasTextCentred(const char* text, int x, int y, int ignored, int size);
// Logical width of the text; also sets g_JpTextW and g_JpTextH.
int GetJpTextWidth(const char* text, int x, int y, int size);

void fillRect(int x, int y, int w, int h, int tx_num);
void FillCanvasRect(int x, int y, int w, int h);
void drawRect(int x, int y, int w, int h, int tx_num);
void DrawCanvasRect(int x, int y, int w, int h);

void SetDrawColor(int r, int g, int b, int a);
void SetDrawColorRGB(uint32_t rgb);
void BaseTextCls(int tx_num, bool force);

// One frame of the game: between the two, a frame that writes the same texts and rectangles as the
// last one leaves the canvas as it is (no clear, no writes, nothing to upload).
void TextCanvas_FrameBegin();
void TextCanvas_FrameEnd();
// Forgets what the canvas was known to hold.
void TextCanvas_ResetState();

// Canvas pixel height of the font of a size code (12, 13, 14, 16, 20, 24, 32 and their aliases).
int CanvasFontHeight(int size);
