#pragma once
// The drawing layer: textured quads and lines in logical and map space, fades and flashes, scroll
// bars, the glyph font and the falling sprites.
#include "platform/gfx.h"

#include <cstdint>

// The ARGB colour of a colour code; 0 and unknown codes are white.
uint32_t ColorOfCode(int code);

// UI slots the layer draws from.
constexpr int UI_SLOT_ATLAS = 3;  // "VL_icon2", stored at twice the logical resolution
constexpr int UI_SLOT_SUUJI = 4;  // "suuji1024"
constexpr int UI_SLOT_MAGIC = 16; // "magic2"
constexpr int UI_SLOT_WHITE = 19; // "WHITE"

// Flashes and fades, painted here every frame of the phases that show them.
extern int FlashInLevel, FlashOutLevel;   // colour flash: strength of the flash fading in, then out
extern int FlashInStep, FlashOutStep;     // their steps per frame (8)
extern uint32_t FlashColor;               // the flash colour (0xFFFFFF)
extern int WhiteOutLevel, WhiteInLevel;   // white flash of the title sub-steps
extern int FadeToBlackLevel;              // event fade to black, 1 when fully black
extern int FadeFromBlackLevel, FadeSpeed; // event fade from black and the step of both

// Falling sprites of the final scene.
constexpr int FALL_SPRITE_MAX = 20;
extern int FallSpriteX[FALL_SPRITE_MAX]; // position of sprite i
extern int FallSpriteY[FALL_SPRITE_MAX];
extern int FallSpriteLife[FALL_SPRITE_MAX];    // frames it still falls, 0 free
extern int FallSpriteKind[FALL_SPRITE_MAX];    // its picture 0..2
extern float FallSpriteScale[FALL_SPRITE_MAX]; // its size
extern int FallSpriteFrames;                   // frames of the scene so far
extern int FallSpriteLevel, FallSpriteStep;    // the brightening after 150 frames and its divider

// Puts the flashes, fades, falling sprites, drawing colours (text_canvas.h) and movie flags (movie.h) of
// the render layer back to their start values; the device, the textures, the fonts and the movie player
// stay: start-up makes them and shut-down frees them.
void Render_ResetState();

// The core, in pixels.
int DrawTexturedQuad(float x, float y, float w, float h, GfxTexture* tex, bool linear, float tu0, float tv0,
                     float tu1, float tv1, uint32_t argb);
int DrawTexturedQuadLinear(float x, float y, float w, float h, GfxTexture* tex, bool linear, float tu0,
                           float tv0, float tu1, float tv1, uint32_t argb);
int DrawTexturedQuadI(int x, int y, int w, int h, GfxTexture* tex, bool linear, float tu0, float tv0,
                      float tu1, float tv1, uint32_t argb);
int DrawTextureWithTexCoords_(float x0, float y0, float x1, float y1, float tx0, float ty0, float tx1,
                              float ty1, GfxTexture* tex, uint32_t argb, bool linear);
int DrawTextureWithTexCoordsLinear(float x0, float y0, float x1, float y1, float tx0, float ty0, float tx1,
                                   float ty1, GfxTexture* tex, uint32_t argb, bool linear);
int DrawTextureWithTexCoordsI(int x0, int y0, int x1, int y1, int tx0, int ty0, int tx1, int ty1,
                              GfxTexture* tex, uint32_t argb, bool linear);
int DrawLine(float x0, float y0, float x1, float y1, uint32_t argb0, uint32_t argb1);

// Wrappers in logical units.
void DrawUiAtlas(int x, int y, int w, int h, int tx, int ty, int tw, int th, uint32_t argb, bool linear);
void DrawUiAtlasF(float x, float y, float w, float h, float tx, float ty, float tw, float th, uint32_t argb,
                  bool linear);
void DrawUiAtlasCorners(int x0, int y0, int x1, int y1, int tx0, int ty0, int tx1, int ty1, uint32_t argb,
                        bool linear);
void DrawUiAtlasCornersF(float x0, float y0, float x1, float y1, float tx0, float ty0, float tx1, float ty1,
                         uint32_t argb, bool linear);
void DrawUiTexture(int slot, int x, int y, int w, int h, uint32_t argb, bool linear);
void DrawUiTextureF(int slot, float x, float y, float w, float h, uint32_t argb, bool linear);
void DrawUiTextureAt(int slot, int x, int y, uint32_t argb, bool linear);
void DrawUiTextureAtF(int slot, float x, float y, uint32_t argb, bool linear);
void DrawUiTextureCorners(int slot, int x0, int y0, int x1, int y1, int tx0, int ty0, int tx1, int ty1,
                          uint32_t argb, bool linear);
void DrawUiTextureCornersF(int slot, float x0, float y0, float x1, float y1, float tx0, float ty0, float tx1,
                           float ty1, uint32_t argb, bool linear);
void DrawUiTextureRectCorners(int slot, float x, float y, float w, float h, float tx0, float ty0, float tx1,
                              float ty1, uint32_t argb, bool linear);
void DrawUiTextureRect(int slot, int x, int y, int w, int h, int tx, int ty, int tw, int th, uint32_t argb,
                       bool linear);
void DrawUiTextureRectF(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                        uint32_t argb, bool linear);
void DrawTexture(GfxTexture* tex, float x, float y, float w, float h, uint32_t argb, bool linear);
void DrawTextureF(GfxTexture* tex, float x, float y, float w, float h, uint32_t argb, bool linear);
void DrawTextureAtF(GfxTexture* tex, float x, float y, uint32_t argb, bool linear);
void DrawTextureAt(GfxTexture* tex, int x, int y, uint32_t argb, bool linear);
void DrawTextureCornersF(GfxTexture* tex, float x0, float y0, float x1, float y1, float tx0, float ty0,
                         float tx1, float ty1, uint32_t argb, bool linear);
void DrawTextureRectF(GfxTexture* tex, float x, float y, float w, float h, float tx, float ty, float tw,
                      float th, uint32_t argb, bool linear);
void DrawTextureRect(GfxTexture* tex, int x, int y, int w, int h, int tx, int ty, int tw, int th,
                     uint32_t argb, bool linear);
void DrawSolidRect(float x, float y, float w, float h, uint32_t argb, bool linear);
void DrawSolidRectI(int x, int y, int w, int h, uint32_t argb, bool linear);
void DrawSuujiCorners(int ignored, float x0, float y0, float x1, float y1, float tx0, float ty0, float tx1,
                      float ty1, uint32_t argb, bool linear);

// Wrappers in map space (map-view coordinates: map pixels minus the scroll).
void DrawMapSprite(int slot, float x0, float y0, float x1, float y1, float tx0, float ty0, float tx1,
                   float ty1, uint32_t argb, bool linear);
void DrawMapSpriteI(int slot, int x0, int y0, int x1, int y1, int tx0, int ty0, int tx1, int ty1,
                    uint32_t argb, bool linear);
void DrawMapTextureCorners(GfxTexture* tex, float x0, float y0, float x1, float y1, float tx0, float ty0,
                           float tx1, float ty1, uint32_t argb, bool linear);
void DrawMapSpriteRect(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                       uint32_t argb, bool linear);
void DrawMapSpriteRectI(int slot, int x, int y, int w, int h, int tx, int ty, int tw, int th, uint32_t argb,
                        bool linear);
void DrawMapTextureRect(GfxTexture* tex, float x, float y, float w, float h, float tx, float ty, float tw,
                        float th, uint32_t argb, bool linear);
void DrawMapSolidRect(float x, float y, float w, float h, uint32_t argb, bool linear);

// Screen fills and outlines.
void DrawScreenBlack();
void DrawScreenFade(int level, uint32_t rgb);
void DrawFrameRect(float x, float y, float w, float h, uint32_t argb);
void DrawFrameRectCorners(float x0, float y0, float x1, float y1, uint32_t argb);
void DrawMapSelectBox();
void DrawMapMarker(float x, float y);
void DrawScrollBar(int x, int y, int length, int position, bool active);
void DrawScrollBarH(int x, int y, int length, int position, bool active);
void DrawScrollKnob(int x, int y, bool active);
void SetDrawColorARGB(uint32_t argb);
void SetDrawColorARGB2(uint32_t argb);

void DrawColourFlash();
// The white flash of the final scene: fading out while `waiting`, back in while `fadingIn`.
void DrawWhiteFlash(bool waiting, bool fadingIn);
void DrawEventFade();

// Glyph font "suuji1024".
void DrawFontGlyph(int code, int colour, float x, float y, float size, int style);
void DrawMapFontGlyph(int code, int colour, float x, float y, float size, int style);
void DrawNumber(int n, int colour, float x, float y, float size, int style);
void DrawHexByte(int value, int colour, float x, float y, float size);
void DrawAtlasGlyph16(int code, float x, float y, float size);

void FallingSprites_Clear();
void FallingSprites_Run();
void FallingSprites_Spawn(int i);
void FallingSprites_Move(int i);
void FallingSprites_DrawLayer(int i, float brightness);
