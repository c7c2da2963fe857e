/*
 * Turns rectangles in logical or map units into quads in back-buffer pixels and hands them to the
 * renderer. The wrappers scale their coordinates and meet in QuadWith, those that take texels
 * passing through TexCoordsWith first, which divides by the texture's size. The flashes, fades and
 * falling sprites keep their progress in globals and advance one step per draw call, so their
 * speed follows the number of calls and each must be called once per frame. Render_ResetState puts
 * these globals back to their start values.
 */
#include "render/draw.h"
#include "render/screen_state.h"

#include "platform/rand.h"
#include "platform/log.h"
#include "render/movie.h"
#include "render/text_canvas.h"
#include "render/texture.h"

#include <algorithm>
#include <cstdlib>

// A level of 0 means the effect is off. Levels count down towards 0, and DrawScreenFade turns the
// count into an opacity.
int FlashInLevel, FlashOutLevel;
int FlashInStep = 8, FlashOutStep = 8;
uint32_t FlashColor = 0xFFFFFF;
int WhiteOutLevel, WhiteInLevel;
int FadeToBlackLevel, FadeFromBlackLevel, FadeSpeed;

int FallSpriteX[FALL_SPRITE_MAX];
int FallSpriteY[FALL_SPRITE_MAX];
// Calls left for this sprite; 0 marks the slot as free for FallingSprites_Spawn.
int FallSpriteLife[FALL_SPRITE_MAX];
int FallSpriteKind[FALL_SPRITE_MAX];
float FallSpriteScale[FALL_SPRITE_MAX];
int FallSpriteFrames, FallSpriteLevel, FallSpriteStep;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

// Gives null for a bad index, which TexCoordsWith and NaturalSize turn into drawing nothing.
GfxTexture* UiSlot(int slot) {
    return slot >= 0 && slot < UI_TEX_MAX ? g_lpUiTex[slot] : nullptr;
}
bool ValidSlot(int slot) {
    return slot >= 0 && slot < UI_TEX_MAX;
}
// Atlas texels are given in logical units for the atlas slot.
float Dbl(int slot) {
    // The atlas holds two texels per logical unit, so a 16-unit cell covers 32 texels.
    return slot == UI_SLOT_ATLAS ? 2.0f : 1.0f;
}

float Px(float v) {
    return v * g_fDrawScale;
}
// Zoom applies to the map coordinate alone; padding and view offset are added unzoomed, and the
// draw scale covers the sum. With zoom 2, padding 5, view offset 3 and scale 1.5, v = 10 gives (20
// + 5 + 3) * 1.5 = 42.
float MapPxX(float v) {
    return (g_fMapZoom * v + float(g_iMapPadX) + float(g_iMapViewX)) * g_fDrawScale;
}
float MapPxY(float v) {
    return (g_fMapZoom * v + float(g_iMapPadY) + float(g_iMapViewY)) * g_fDrawScale;
}
// A length takes no offsets: with zoom 2 and scale 1.5, 10 map units are 30 pixels.
float MapLen(float v) {
    return v * g_fMapZoom * g_fDrawScale;
}

int QuadWith(bool linear, float x, float y, float w, float h, GfxTexture* tex, float tu0, float tv0,
             float tu1, float tv1, uint32_t argb) {
    GfxVertex v[4];
    // Corners run top left, top right, bottom left, bottom right. The four arrays must keep this
    // same order, or the texture twists on the quad.
    const float xs[4] = {x, x + w, x, x + w};
    const float ys[4] = {y, y, y + h, y + h};
    const float us[4] = {tu0, tu1, tu0, tu1};
    const float vs[4] = {tv0, tv0, tv1, tv1};
    for (int i = 0; i < 4; ++i)
        v[i] = GfxVertex{xs[i], ys[i], 0.9f, 1.0f, argb, 0xFF000000u, us[i], vs[i]};
    GfxDrawQuad(tex, linear, v);
    return 0;
}

int TexCoordsWith(bool linear, float x0, float y0, float x1, float y1, float tx0, float ty0, float tx1,
                  float ty1, GfxTexture* tex, uint32_t argb) {
    // A missing texture is skipped without a log line, so callers may pass an empty slot; a
    // texture whose size cannot be read is logged.
    if (!tex) return -1;
    int w = 0, h = 0;
    if (!GfxGetTextureSize(tex, &w, &h) || w <= 0 || h <= 0) {
        OutputDebugString("DrawTextureWithTexCoords_ GetLevelDesc error \n");
        return -1;
    }
    // Texels become fractions of the texture: texel 64 of a 256-wide texture is 0.25.
    return QuadWith(linear, x0, y0, x1 - x0, y1 - y0, tex, tx0 / float(w), ty0 / float(h), tx1 / float(w),
                    ty1 / float(h), argb);
}

// Natural size of a texture in pixels; false without one.
bool NaturalSize(GfxTexture* tex, float* w, float* h) {
    int tw = 0, th = 0;
    if (!tex || !GfxGetTextureSize(tex, &tw, &th)) return false;
    *w = float(tw) * g_fDrawScale;
    *h = float(th) * g_fDrawScale;
    return true;
}

// Logical height above the bottom panel; the falling sprites take their vertical range from it.
int PlayfieldH() {
    return g_iLogicalH - BottomPanelH;
}

} // namespace

// Takes back-buffer pixels and texture coordinates as fractions from 0 to 1, with no scaling and
// no check for a null texture.
int DrawTexturedQuad(float x, float y, float w, float h, GfxTexture* tex, bool linear, float tu0, float tv0,
                     float tu1, float tv1, uint32_t argb) {
    return QuadWith(linear, x, y, w, h, tex, tu0, tv0, tu1, tv1, argb);
}

// The unnamed flag is ignored and filtering is linear; the parameter list matches
// DrawTexturedQuad.
int DrawTexturedQuadLinear(float x, float y, float w, float h, GfxTexture* tex, bool, float tu0, float tv0,
                           float tu1, float tv1, uint32_t argb) {
    return QuadWith(true, x, y, w, h, tex, tu0, tv0, tu1, tv1, argb);
}

int DrawTexturedQuadI(int x, int y, int w, int h, GfxTexture* tex, bool linear, float tu0, float tv0,
                      float tu1, float tv1, uint32_t argb) {
    return QuadWith(linear, float(x), float(y), float(w), float(h), tex, tu0, tv0, tu1, tv1, argb);
}

int DrawTextureWithTexCoords_(float x0, float y0, float x1, float y1, float tx0, float ty0, float tx1,
                              float ty1, GfxTexture* tex, uint32_t argb, bool linear) {
    return TexCoordsWith(linear, x0, y0, x1, y1, tx0, ty0, tx1, ty1, tex, argb);
}

// Ignores its last argument as well: the filter is linear whatever the caller passes.
int DrawTextureWithTexCoordsLinear(float x0, float y0, float x1, float y1, float tx0, float ty0, float tx1,
                                   float ty1, GfxTexture* tex, uint32_t argb, bool) {
    return TexCoordsWith(true, x0, y0, x1, y1, tx0, ty0, tx1, ty1, tex, argb);
}

int DrawTextureWithTexCoordsI(int x0, int y0, int x1, int y1, int tx0, int ty0, int tx1, int ty1,
                              GfxTexture* tex, uint32_t argb, bool linear) {
    return TexCoordsWith(linear, float(x0), float(y0), float(x1), float(y1), float(tx0), float(ty0),
                         float(tx1), float(ty1), tex, argb);
}

int DrawLine(float x0, float y0, float x1, float y1, uint32_t argb0, uint32_t argb1) {
    const GfxVertex v[2] = {{x0, y0, 0.9f, 1.0f, argb0, 0xFF000000u, 0, 0},
                            {x1, y1, 0.9f, 1.0f, argb1, 0xFF000000u, 0, 0}};
    GfxDrawLine(v);
    return 0;
}

// Logical-unit wrappers.

void DrawUiAtlasF(float x, float y, float w, float h, float tx, float ty, float tw, float th, uint32_t argb,
                  bool linear) {
    // Atlas coordinates come in logical units and are doubled to texels: tx 10 with tw 16 reads
    // texels 20 to 52. The right edge is scaled as x + w, so a neighbour starting there gets the
    // same pixel edge.
    DrawTextureWithTexCoords_(Px(x), Px(y), Px(x + w), Px(y + h), tx * 2, ty * 2, (tx + tw) * 2,
                              (ty + th) * 2, g_lpUiTex[UI_SLOT_ATLAS], argb, linear);
}
void DrawUiAtlas(int x, int y, int w, int h, int tx, int ty, int tw, int th, uint32_t argb, bool linear) {
    DrawUiAtlasF(float(x), float(y), float(w), float(h), float(tx), float(ty), float(tw), float(th), argb,
                 linear);
}

void DrawUiAtlasCornersF(float x0, float y0, float x1, float y1, float tx0, float ty0, float tx1, float ty1,
                         uint32_t argb, bool linear) {
    DrawTextureWithTexCoords_(Px(x0), Px(y0), Px(x1), Px(y1), tx0 * 2, ty0 * 2, tx1 * 2, ty1 * 2,
                              g_lpUiTex[UI_SLOT_ATLAS], argb, linear);
}
void DrawUiAtlasCorners(int x0, int y0, int x1, int y1, int tx0, int ty0, int tx1, int ty1, uint32_t argb,
                        bool linear) {
    DrawUiAtlasCornersF(float(x0), float(y0), float(x1), float(y1), float(tx0), float(ty0), float(tx1),
                        float(ty1), argb, linear);
}

void DrawUiTextureF(int slot, float x, float y, float w, float h, uint32_t argb, bool linear) {
    // The index is checked here because this path goes straight to the quad and skips the null
    // check in TexCoordsWith.
    if (!ValidSlot(slot)) return;
    DrawTexturedQuad(Px(x), Px(y), Px(w), Px(h), g_lpUiTex[slot], linear, 0, 0, 1, 1, argb);
}
void DrawUiTexture(int slot, int x, int y, int w, int h, uint32_t argb, bool linear) {
    DrawUiTextureF(slot, float(x), float(y), float(w), float(h), argb, linear);
}

void DrawUiTextureAtF(int slot, float x, float y, uint32_t argb, bool linear) {
    DrawTextureAtF(UiSlot(slot), x, y, argb, linear);
}
void DrawUiTextureAt(int slot, int x, int y, uint32_t argb, bool linear) {
    DrawTextureAtF(UiSlot(slot), float(x), float(y), argb, linear);
}

void DrawUiTextureCornersF(int slot, float x0, float y0, float x1, float y1, float tx0, float ty0, float tx1,
                           float ty1, uint32_t argb, bool linear) {
    // Coordinates for the atlas slot are doubled here, so callers give them in logical units; for
    // other slots they are plain texels.
    const float d = Dbl(slot);
    DrawTextureWithTexCoords_(Px(x0), Px(y0), Px(x1), Px(y1), tx0 * d, ty0 * d, tx1 * d, ty1 * d,
                              UiSlot(slot), argb, linear);
}
void DrawUiTextureCorners(int slot, int x0, int y0, int x1, int y1, int tx0, int ty0, int tx1, int ty1,
                          uint32_t argb, bool linear) {
    DrawUiTextureCornersF(slot, float(x0), float(y0), float(x1), float(y1), float(tx0), float(ty0),
                          float(tx1), float(ty1), argb, linear);
}

// Mixed form: the target is given as position and size, the source as two corners. The atlas
// doubling of DrawUiTextureCornersF applies.
void DrawUiTextureRectCorners(int slot, float x, float y, float w, float h, float tx0, float ty0, float tx1,
                              float ty1, uint32_t argb, bool linear) {
    DrawUiTextureCornersF(slot, x, y, x + w, y + h, tx0, ty0, tx1, ty1, argb, linear);
}

// The source is in plain texels for every slot. Dbl is not applied, so for the atlas slot the
// numbers are twice those DrawUiAtlasF takes.
void DrawUiTextureRectF(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                        uint32_t argb, bool linear) {
    DrawTextureWithTexCoords_(Px(x), Px(y), Px(x + w), Px(y + h), tx, ty, tx + tw, ty + th, UiSlot(slot),
                              argb, linear);
}
void DrawUiTextureRect(int slot, int x, int y, int w, int h, int tx, int ty, int tw, int th, uint32_t argb,
                       bool linear) {
    DrawUiTextureRectF(slot, float(x), float(y), float(w), float(h), float(tx), float(ty), float(tw),
                       float(th), argb, linear);
}

void DrawTexture(GfxTexture* tex, float x, float y, float w, float h, uint32_t argb, bool linear) {
    // Position and size are each cut to whole pixels. At scale 1.5, x = 3 and w = 5 give 4 and 7,
    // so the right edge is 11, where DrawTextureF ends at 12.
    DrawTexturedQuad(float(int(Px(x))), float(int(Px(y))), float(int(Px(w))), float(int(Px(h))), tex, linear,
                     0, 0, 1, 1, argb);
}
void DrawTextureF(GfxTexture* tex, float x, float y, float w, float h, uint32_t argb, bool linear) {
    DrawTexturedQuad(Px(x), Px(y), Px(w), Px(h), tex, linear, 0, 0, 1, 1, argb);
}

void DrawTextureAtF(GfxTexture* tex, float x, float y, uint32_t argb, bool linear) {
    float w, h;
    if (!NaturalSize(tex, &w, &h)) return;
    // The size from NaturalSize already includes the draw scale; passing it through Px would scale
    // it twice.
    DrawTexturedQuad(Px(x), Px(y), w, h, tex, linear, 0, 0, 1, 1, argb);
}
void DrawTextureAt(GfxTexture* tex, int x, int y, uint32_t argb, bool linear) {
    DrawTextureAtF(tex, float(x), float(y), argb, linear);
}

void DrawTextureCornersF(GfxTexture* tex, float x0, float y0, float x1, float y1, float tx0, float ty0,
                         float tx1, float ty1, uint32_t argb, bool linear) {
    DrawTextureWithTexCoords_(Px(x0), Px(y0), Px(x1), Px(y1), tx0, ty0, tx1, ty1, tex, argb, linear);
}

void DrawTextureRectF(GfxTexture* tex, float x, float y, float w, float h, float tx, float ty, float tw,
                      float th, uint32_t argb, bool linear) {
    DrawTextureWithTexCoords_(Px(x), Px(y), Px(x + w), Px(y + h), tx, ty, tx + tw, ty + th, tex, argb,
                              linear);
}
void DrawTextureRect(GfxTexture* tex, int x, int y, int w, int h, int tx, int ty, int tw, int th,
                     uint32_t argb, bool linear) {
    DrawTextureRectF(tex, float(x), float(y), float(w), float(h), float(tx), float(ty), float(tw), float(th),
                     argb, linear);
}

// Keeps fractions of a pixel, while DrawSolidRectI goes through DrawTexture and is cut to whole
// pixels. Edges of the two can therefore differ by a pixel.
void DrawSolidRect(float x, float y, float w, float h, uint32_t argb, bool linear) {
    DrawTextureF(g_lpUiTex[UI_SLOT_WHITE], x, y, w, h, argb, linear);
}
void DrawSolidRectI(int x, int y, int w, int h, uint32_t argb, bool linear) {
    DrawTexture(g_lpUiTex[UI_SLOT_WHITE], float(x), float(y), float(w), float(h), argb, linear);
}

// The first argument is unused, and the filter is linear whatever the flag says. Source
// coordinates are plain texels.
void DrawSuujiCorners(int, float x0, float y0, float x1, float y1, float tx0, float ty0, float tx1, float ty1,
                      uint32_t argb, bool linear) {
    DrawTextureWithTexCoordsLinear(Px(x0), Px(y0), Px(x1), Px(y1), tx0, ty0, tx1, ty1,
                                   g_lpUiTex[UI_SLOT_SUUJI], argb, linear);
}

// Map-space wrappers.

void DrawMapTextureCorners(GfxTexture* tex, float x0, float y0, float x1, float y1, float tx0, float ty0,
                           float tx1, float ty1, uint32_t argb, bool linear) {
    DrawTextureWithTexCoords_(MapPxX(x0), MapPxY(y0), MapPxX(x1), MapPxY(y1), tx0, ty0, tx1, ty1, tex, argb,
                              linear);
}

void DrawMapSprite(int slot, float x0, float y0, float x1, float y1, float tx0, float ty0, float tx1,
                   float ty1, uint32_t argb, bool linear) {
    const float d = Dbl(slot);
    DrawMapTextureCorners(UiSlot(slot), x0, y0, x1, y1, tx0 * d, ty0 * d, tx1 * d, ty1 * d, argb, linear);
}
void DrawMapSpriteI(int slot, int x0, int y0, int x1, int y1, int tx0, int ty0, int tx1, int ty1,
                    uint32_t argb, bool linear) {
    DrawMapSprite(slot, float(x0), float(y0), float(x1), float(y1), float(tx0), float(ty0), float(tx1),
                  float(ty1), argb, linear);
}

void DrawMapTextureRect(GfxTexture* tex, float x, float y, float w, float h, float tx, float ty, float tw,
                        float th, uint32_t argb, bool linear) {
    // The position goes through the map offsets but the size through MapLen; sending the size
    // through MapPxX would add padding and view offset to it.
    const float px = MapPxX(x), py = MapPxY(y);
    DrawTextureWithTexCoords_(px, py, px + MapLen(w), py + MapLen(h), tx, ty, tx + tw, ty + th, tex, argb,
                              linear);
}

void DrawMapSpriteRect(int slot, float x, float y, float w, float h, float tx, float ty, float tw, float th,
                       uint32_t argb, bool linear) {
    // Source position and size are both doubled for the atlas, so tx + tw still ends at the right
    // texel.
    const float d = Dbl(slot);
    DrawMapTextureRect(UiSlot(slot), x, y, w, h, tx * d, ty * d, tw * d, th * d, argb, linear);
}
void DrawMapSpriteRectI(int slot, int x, int y, int w, int h, int tx, int ty, int tw, int th, uint32_t argb,
                        bool linear) {
    DrawMapSpriteRect(slot, float(x), float(y), float(w), float(h), float(tx), float(ty), float(tw),
                      float(th), argb, linear);
}

void DrawMapSolidRect(float x, float y, float w, float h, uint32_t argb, bool linear) {
    DrawTexturedQuad(MapPxX(x), MapPxY(y), MapLen(w), MapLen(h), g_lpUiTex[UI_SLOT_WHITE], linear, 0, 0, 1, 1,
                     argb);
}

// Fills, outlines, bars.

void DrawScreenBlack() {
    DrawTexturedQuad(0, 0, Px(float(g_iLogicalW)), Px(float(g_iLogicalH)), g_lpUiTex[UI_SLOT_WHITE], true, 0,
                     0, 1, 1, 0xFF000000u);
}

// The sign picks the direction. A positive level is the opacity itself, so counting down clears
// the screen: 64 gives alpha 64. A negative level gives 255 minus its size, so counting towards 0
// covers the screen: -64 gives 191 and -1 gives 254. Exactly 0 draws nothing.
void DrawScreenFade(int level, uint32_t rgb) {
    if (level == 0) return;
    const int alpha = level > 0 ? std::min(level, 255) : 255 - std::min(-level, 255);
    // The top byte of rgb is masked off first, so a colour passed with its own alpha cannot
    // disturb the computed one.
    DrawTexturedQuad(0, 0, Px(float(g_iLogicalW)), Px(float(g_iLogicalH)), g_lpUiTex[UI_SLOT_WHITE], true, 0,
                     0, 1, 1, (rgb & 0xFFFFFFu) | uint32_t(alpha) << 24);
}

void DrawFrameRectCorners(float x0, float y0, float x1, float y1, uint32_t argb) {
    // Whole pixels make the four lines meet at shared corners instead of falling between pixels.
    const float ax = float(int(Px(x0))), ay = float(int(Px(y0)));
    const float bx = float(int(Px(x1))), by = float(int(Px(y1)));
    DrawLine(ax, ay, bx, ay, argb, argb);
    DrawLine(ax, ay, ax, by, argb, argb);
    DrawLine(bx, ay, bx, by, argb, argb);
    DrawLine(ax, by, bx, by, argb, argb);
}
void DrawFrameRect(float x, float y, float w, float h, uint32_t argb) {
    DrawFrameRectCorners(x, y, x + w, y + h, argb);
}

void DrawMapSelectBox() {
    // A negative corner coordinate means there is no selection to show.
    if (EditBoxX0 < 0 || EditBoxY0 < 0 || EditBoxX1 < 0 || EditBoxY1 < 0) return;
    // Size is the distance between the corners, whichever way they were dragged: columns 2 and 5
    // give 3 cells, or 48 units. Equal corners still give one cell.
    const int cw = std::max(1, std::abs(EditBoxX1 - EditBoxX0));
    const int ch = std::max(1, std::abs(EditBoxY1 - EditBoxY0));
    // Cells are 16 units. Column 2 with ScrollX 10 and view offset 4 lands at 32 - 10 + 4 = 26.
    // This is a logical position, without map zoom or padding.
    const int x = std::min(EditBoxX0, EditBoxX1) * 16 - ScrollX + g_iMapViewX;
    const int y = std::min(EditBoxY0, EditBoxY1) * 16 - ScrollY + g_iMapViewY;
    DrawFrameRect(float(x), float(y), float(cw * 16), float(ch * 16), kWhite);
}

void DrawMapMarker(float x, float y) {
    // Source corners are plain texels, already doubled: 64x32 texels for 32x16 map units.
    DrawMapTextureCorners(g_lpUiTex[UI_SLOT_ATLAS], x, y, x + 32, y + 16, 192, 288, 256, 320, kWhite, true);
}

void DrawScrollKnob(int x, int y, bool active) {
    // The active knob is the 32-texel cell directly below the normal one.
    const float ty = active ? 96.0f : 64.0f;
    DrawTextureWithTexCoords_(Px(float(x)), Px(float(y)), Px(float(x + 16)), Px(float(y + 16)), 960, ty, 992,
                              ty + 32, g_lpUiTex[UI_SLOT_ATLAS], kWhite, true);
}

void DrawScrollBar(int x, int y, int length, int position, bool active) {
    DrawTextureWithTexCoords_(Px(float(x)), Px(float(y)), Px(float(x + 4)), Px(float(y + length)), 1012, 64,
                              1024, 128, g_lpUiTex[UI_SLOT_ATLAS], kWhite, true);
    // Position is limited to 0..length: with y 100, length 50 and position 80 the knob is drawn at
    // 144. The 6 is half the difference between the 16-unit knob and the 4-unit bar, which centres
    // the knob across it.
    DrawScrollKnob(x - 6, y + std::min(length, std::max(position, 0)) - 6, active);
}

// The same bar turned on its side: position runs along x, and the knob is centred across the bar
// in y.
void DrawScrollBarH(int x, int y, int length, int position, bool active) {
    DrawTextureWithTexCoords_(Px(float(x)), Px(float(y)), Px(float(x + length)), Px(float(y + 4)), 960, 130,
                              1024, 142, g_lpUiTex[UI_SLOT_ATLAS], kWhite, true);
    DrawScrollKnob(x + std::min(length, std::max(position, 0)) - 6, y - 6, active);
}

void SetDrawColorARGB(uint32_t argb) {
    // Alpha sits in the top byte but goes last: 0x80FF4020 becomes 255, 64, 32, 128.
    SetDrawColor(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF), int(argb >> 24));
}
void SetDrawColorARGB2(uint32_t argb) {
    SetDrawColorARGB(argb);
}

// Flashes and fades.

void DrawColourFlash() {
    // The covering phase runs first and the clearing phase waits until it reaches 0. From level
    // 255 with step 8, covering takes 32 calls, the last one drawn at alpha 248.
    if (FlashInLevel > 0) {
        DrawScreenFade(-FlashInLevel, FlashColor);
        FlashInLevel = std::max(0, FlashInLevel - FlashInStep);
    } else if (FlashOutLevel > 0) {
        DrawScreenFade(FlashOutLevel, FlashColor);
        FlashOutLevel = std::max(0, FlashOutLevel - FlashOutStep);
    }
}

void DrawWhiteFlash(bool waiting, bool fadingIn) {
    if (waiting) {
        DrawScreenFade(-WhiteOutLevel, 0xFFFFFF);
        // Stops at 1, not 0: level -1 draws at alpha 254 and keeps the screen white while waiting,
        // whereas 0 would draw nothing and uncover the picture.
        WhiteOutLevel = std::max(1, WhiteOutLevel - 1);
    } else if (fadingIn) {
        DrawScreenFade(WhiteInLevel, 0xFFFFFF);
        WhiteInLevel = std::max(0, WhiteInLevel - 1);
    }
}

void DrawEventFade() {
    if (FadeToBlackLevel > 0) {
        DrawScreenFade(-FadeToBlackLevel, 0);
        FadeToBlackLevel -= FadeSpeed;
        // Holds the black screen in the same way: level 10 with speed 4 goes 10, 6, 2, then stays
        // at 1. The fade from black cannot start until FadeToBlackLevel is set to 0 elsewhere.
        if (FadeToBlackLevel <= 0) FadeToBlackLevel = 1;
    } else if (FadeFromBlackLevel > 0) {
        DrawScreenFade(FadeFromBlackLevel, 0);
        FadeFromBlackLevel = std::max(0, FadeFromBlackLevel - FadeSpeed);
    }
}

// Glyph font.

namespace {
const uint32_t kColorOfCode[24] = {
    0xFFFFFFFF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF8000, 0xFF00FF00, 0xFFFF0000, 0xFF0000FF, 0xFFFF8080,
    0xFFB0B0B0, 0xFFB0B000, 0xFF00B0B0, 0xFFB05000, 0xFF00A000, 0xFFB00000, 0xFF0000B0, 0xFFB05050,
    0xFF909090, 0xFF909000, 0xFF00A0F0, 0xFF903000, 0xFF00B000, 0xFFF05000, 0xFF000090, 0xFFB05050,
};
} // namespace

uint32_t ColorOfCode(int code) {
    // Codes outside the table give opaque white.
    return code >= 0 && code < 24 ? kColorOfCode[code] : 0xFFFFFFFF;
}

namespace {

// Texel corner of a glyph cell; false for a code without one.
bool GlyphCell(int code, float* tx, float* ty) {
    // Each row holds the first code, the last code and the texel y of its strip; cells are 64
    // texels wide and 128 high. Code 25 lies in 23..35, so its cell starts at x (25 - 23) * 64 =
    // 128, y 384.
    static const struct {
        int first, last, row;
    } kRows[] = {{0, 9, 0}, {10, 22, 256}, {23, 35, 384}, {36, 48, 512}, {49, 61, 640}, {62, 77, 128}};
    for (const auto& r : kRows)
        if (code >= r.first && code <= r.last) {
            *tx = float((code - r.first) * 64);
            *ty = float(r.row);
            return true;
        }
    return false;
}

uint32_t GlyphColour(int colour) {
    // Glyphs use the first eight table colours; any other number falls back to code 0, white.
    const int code = colour >= 0 && colour < 8 ? colour : 0;
    return ColorOfCode(code);
}

template <typename Draw>
void GlyphWithShadow(int code, int colour, float x, float y, float size, int style, Draw draw) {
    float tx, ty;
    if (!GlyphCell(code, &tx, &ty)) return;
    // The black copy is drawn first so that the glyph covers it: style 1 shifts it up and left,
    // style 2 down and right, and other styles have none. The shift is one unit of the caller's
    // space, so on the map it grows with the zoom.
    if (style == 1) draw(x - 1, y - 1, size, tx, ty, 0xFF000000u);
    if (style == 2) draw(x + 1, y + 1, size, tx, ty, 0xFF000000u);
    draw(x, y, size, tx, ty, GlyphColour(colour));
}

} // namespace

// At size 1 a glyph covers 8x16 logical units, an eighth of its 64x128 texels each way.
// DrawMapFontGlyph does the same in map units.
void DrawFontGlyph(int code, int colour, float x, float y, float size, int style) {
    GlyphWithShadow(
        code, colour, x, y, size, style, [](float gx, float gy, float s, float tx, float ty, uint32_t c) {
            DrawSuujiCorners(0, gx, gy, gx + s * 8, gy + s * 16, tx, ty, tx + 64, ty + 128, c, true);
        });
}

void DrawMapFontGlyph(int code, int colour, float x, float y, float size, int style) {
    GlyphWithShadow(code, colour, x, y, size, style,
                    [](float gx, float gy, float s, float tx, float ty, uint32_t c) {
                        DrawMapTextureCorners(g_lpUiTex[UI_SLOT_SUUJI], gx, gy, gx + s * 8, gy + s * 16, tx,
                                              ty, tx + 64, ty + 128, c, true);
                    });
}

// Draws right-aligned, x being the right edge. Values are limited to -999..999, and the lower
// limit is applied before abs, so the smallest int cannot overflow.
void DrawNumber(int n, int colour, float x, float y, float size, int style) {
    const int v = std::min(std::abs(std::max(n, -999)), 999);
    const int units = v % 10, tens = v / 10 % 10, hundreds = v / 100;
    float left = x - 8;
    DrawFontGlyph(units, colour, x - 8, y, size, style);
    // Leading zeros are left out but inner ones are kept: 105 draws its middle 0, 42 draws two
    // digits. Digits step 8 units whatever the size.
    if (tens || hundreds) {
        DrawFontGlyph(tens, colour, x - 16, y, size, style);
        left = x - 16;
    }
    if (hundreds) {
        DrawFontGlyph(hundreds, colour, x - 24, y, size, style);
        left = x - 24;
    }
    // Uses the sign of the original n, since v has lost it. For -42 the digits stand at x - 8 and
    // x - 16 and glyph 74 at x - 24.
    if (n < 0) DrawFontGlyph(74, colour, left - 8, y, size, style);
}

void DrawHexByte(int value, int colour, float x, float y, float size) {
    // Limited to one byte so that both halves are valid digit codes: 42 draws codes 2 and 10, and
    // 300 is shown as 255, codes 15 and 15.
    const int v = std::clamp(value, 0, 255);
    DrawMapFontGlyph(v >> 4, colour, x, y, size, 0);
    DrawMapFontGlyph(v & 15, colour, x + 8, y, size, 0);
}

void DrawAtlasGlyph16(int code, float x, float y, float size) {
    if (code < 0) return;
    // Two strips of 32 glyphs: code 40 is column 8 of the second, at atlas position (128, 32)
    // before doubling. Codes from 64 up draw nothing.
    const int col = code >= 32 ? code - 32 : code;
    const float row = code >= 32 ? 32.0f : 16.0f;
    if (col * 16 >= 512) return;
    DrawUiAtlasF(x, y, size * 16, size * 16, float(col * 16), row, 16, 16, kWhite, true);
}

// Falling sprites.

namespace {

const struct {
    int kind;
    // Fractions of the screen: x and size are taken from the logical width, y from the playfield
    // height.
    float x, y, size;
} kFallLayers[10] = {{0, -0.1f, 0.75f, 0.2f}, {1, 0.2f, 0.8f, 0.7f}, {2, 0.3f, 0.3f, 0.2f},
                     {0, 0.65f, 0.3f, 0.3f},  {1, 0.5f, 0.5f, 0.4f}, {2, 0.4f, -0.1f, 0.4f},
                     {0, 0.4f, 0.4f, 0.6f},   {1, 0.3f, 0.5f, 0.5f}, {2, 0.3f, 0.5f, 0.5f},
                     {0, 0.5f, 0.2f, 0.2f}};

} // namespace

void FallingSprites_Clear() {
    for (int i = 0; i < FALL_SPRITE_MAX; ++i) {
        FallSpriteX[i] = FallSpriteY[i] = FallSpriteLife[i] = FallSpriteKind[i] = 0;
        FallSpriteScale[i] = 0;
    }
}

void FallingSprites_Spawn(int i) {
    if (i < 0 || i >= FALL_SPRITE_MAX) return;
    FallSpriteX[i] = RandN(g_iLogicalW) + 50;
    // Half the random value, negated, spreads the start heights above the top edge so that sprites
    // enter at different times.
    FallSpriteY[i] = -(RandN(PlayfieldH()) / 2);
    FallSpriteLife[i] = 200;
    FallSpriteKind[i] = RandN(3);
    // Tenths added to 2: a random 10 gives scale 3.0, a sprite 96 units wide.
    FallSpriteScale[i] = float(RandN(30)) / 10.0f + 2.0f;
}

// Moves and draws in one go, using the position from before the move. Free slots and unknown kinds
// are skipped.
void FallingSprites_Move(int i) {
    if (i < 0 || i >= FALL_SPRITE_MAX || FallSpriteLife[i] == 0 || FallSpriteKind[i] > 2) return;
    const int oldLife = FallSpriteLife[i];
    const int oldY = FallSpriteY[i];
    FallSpriteLife[i] = oldLife - 1;
    const float size = FallSpriteScale[i] * 32;
    // Falling speeds up with age: 5 units on the first call at life 200, 55 at life 100, 105 on
    // the last.
    FallSpriteY[i] = oldY + (201 - oldLife) / 2 + 5;
    const int x = FallSpriteX[i];
    if (float(x) + size < 0) {
        FallSpriteLife[i] = 0;
        return;
    }
    // Beyond the right edge nothing is drawn, but the life has already gone down, so the slot
    // still becomes free in time.
    if (x > g_iLogicalW) return;
    if (float(oldY) + size < float(TopBarHeight)) return;
    // Below the playfield the sprite is finished, and its slot is released early for a new one.
    if (oldY > PlayfieldH()) {
        FallSpriteLife[i] = 0;
        return;
    }
    DrawTextureRectF(g_lpUiTex[UI_SLOT_MAGIC], float(x), float(oldY), size, size, 576,
                     float(FallSpriteKind[i] * 32 + 112), 32, 32, kWhite, true);
}

void FallingSprites_DrawLayer(int i, float brightness) {
    if (i < 0 || i >= 10) return;
    const auto& l = kFallLayers[i];
    // The side comes from the width alone, so the layer stays square on any screen shape.
    const float x = l.x * float(g_iLogicalW), y = l.y * float(PlayfieldH()),
                side = l.size * float(g_iLogicalW);
    // Brightness becomes an equal tint in red, green and blue, 0.5 giving 127; alpha stays full,
    // so a dim layer darkens instead of turning transparent.
    const uint32_t g = uint32_t(std::clamp(int(brightness * 255), 0, 255));
    const float ty = float(l.kind * 32 + 112);
    DrawTextureCornersF(g_lpUiTex[UI_SLOT_MAGIC], x, y, x + side, y + side, 576, ty, 608, ty + 32,
                        0xFF000000u | g << 16 | g << 8 | g, true);
}

void FallingSprites_Run() {
    // Nothing moves during the first 51 calls, and sprites stop once the level reaches 9, when
    // nine layers are being drawn.
    if (FallSpriteFrames > 50 && FallSpriteLevel < 9) {
        for (int i = 0; i < FALL_SPRITE_MAX; ++i)
            FallingSprites_Move(i);
        for (int i = 0; i < FALL_SPRITE_MAX; ++i)
            if (FallSpriteLife[i] == 0) {
                // At most one free slot is filled per call, so the sprites appear one after
                // another instead of in a single burst.
                FallingSprites_Spawn(i);
                break;
            }
    }
    ++FallSpriteFrames;
    if (FallSpriteFrames <= 150) return;
    // The level rises on every 11th call after the first 150, so the first layer appears on call
    // 161.
    if (++FallSpriteStep > 10) {
        FallSpriteStep = 0;
        ++FallSpriteLevel;
    }
    if (FallSpriteLevel >= 1) {
        // All layers share one brightness: 0.9 at level 1, 0.1 at level 9 and 0 from level 10 on,
        // when the ten layers are drawn black.
        const float b = std::max(0.0f, float(10 - FallSpriteLevel) / 10.0f);
        for (int i = 0; i < FallSpriteLevel && i < 10; ++i)
            FallingSprites_DrawLayer(i, b);
    }
}

void Render_ResetState() {
    FlashInLevel = FlashOutLevel = 0;
    // The steps go back to 8, not 0; with a step of 0 a flash would never count down.
    FlashInStep = FlashOutStep = 8;
    FlashColor = 0xFFFFFF;
    WhiteOutLevel = WhiteInLevel = 0;
    FadeToBlackLevel = FadeFromBlackLevel = FadeSpeed = 0;
    for (int i = 0; i < FALL_SPRITE_MAX; ++i) {
        FallSpriteX[i] = FallSpriteY[i] = FallSpriteLife[i] = FallSpriteKind[i] = 0;
        FallSpriteScale[i] = 0.0f;
    }
    FallSpriteFrames = FallSpriteLevel = FallSpriteStep = 0;
    g_FillColor = 0xFF000000u;
    g_FillAlpha = 255;
    g_TextColorR = g_TextColorG = g_TextColorB = 0;
    g_JpTextW = g_JpTextH = 0;
    g_MovieNo = 0;
    // -1 means no movie; 0 would count as one playing in the test ToggleFullScreen makes.
    g_MoviePlaying = -1;
    g_bMovieGoOn = 0;
}
