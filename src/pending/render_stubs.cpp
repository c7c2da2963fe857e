// Least definitions of the rendering area until the real code lands.
#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/image.h"
#include "platform/screenshot.h"
#include "render/display_device.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"

// platform/gfx.h
GfxTexture* GfxCreateTexture(int, int) {
    return nullptr;
}
// The pixels are not read, so the caller's buffer needs no particular size or lifetime for this
// call.
GfxTexture* GfxCreateTextureFromPixels(int, int, const uint32_t*) {
    return nullptr;
}
void GfxReleaseTexture(GfxTexture*) {}
// Either output may be null. Those given are zeroed even though the result is false, so a caller
// that skips the result sees a 0 by 0 texture.
bool GfxGetTextureSize(const GfxTexture*, int* w, int* h) {
    if (w) *w = 0;
    if (h) *h = 0;
    return false;
}
// Null means there are no pixels to write to, so callers must test the pointer before they store
// through it.
uint32_t* GfxLockTexture(GfxTexture*) {
    return nullptr;
}
void GfxUnlockTexture(GfxTexture*, int, int, int, int) {}
void GfxClearTexture(GfxTexture*) {}
// The quad and line calls report failure with -1, so testing the result for non-zero is enough to
// notice that nothing was drawn.
int GfxDrawQuad(GfxTexture*, bool, const GfxVertex*) {
    return -1;
}
int GfxDrawLine(const GfxVertex*) {
    return -1;
}
void GfxFlush() {}
void GfxDeviceReset() {}
// With a limit of 0, a caller that divides by it or cuts an image into tiles of this size must
// handle zero first.
int GfxMaxTextureSize() {
    return 0;
}
void GfxSetRecorder(GfxRecorder*) {}
void GfxSetMaxTextureSizeForTest(int) {}

// platform/image.h, font.h, screenshot.h
bool ImageGetInfo(const char*, int*, int*) {
    return false;
}
// The vector is not cleared on failure, so pixels from an earlier load would still be in it.
bool ImageLoadArgb(const char*, std::vector<uint32_t>*, int*, int*) {
    return false;
}
bool ImageSavePng(const char*, const uint32_t*, int, int) {
    return false;
}
bool FontOpen(int, int, bool) {
    return false;
}
void FontCloseAll() {}
// Agrees with FontOpen, which opens nothing: no font number counts as open.
bool FontIsOpen(int) {
    return false;
}
// Leaves both sizes unwritten, unlike GfxGetTextureSize, which zeroes its outputs before it
// returns false.
bool FontMeasure(int, const char*, int*, int*) {
    return false;
}
bool FontRender(int, const char*, uint8_t, uint8_t, uint8_t, FontBitmap*) {
    return false;
}
const char* FontFilePath() {
    return "";
}
bool SaveScreenshotPng(const char*) {
    return false;
}

// render/texture.h
GfxTexture* g_lpUiTex[UI_TEX_MAX];
// Arrays at namespace scope are zeroed before any code runs, so each slot starts as null and a
// null test finds the empty ones.
GfxTexture* g_lpCharaTex[CHARA_TEX_MAX];
GfxTexture* g_lpddsBaseTex[BASE_TEX_MAX];
GfxTexture* MapLtexBuf[MAP_TEX_SLOTS];
GfxTexture* MapUPtexBuf[MAP_TEX_SLOTS];
// The three file calls return 0 and do no file access; the two loaders also leave the destination
// buffer as it was.
int loadfile2(const char*, void*, int, int) {
    return 0;
}
int loadfile(const char*, void*, int, int) {
    return 0;
}
int save(const char*, const void*, int) {
    return 0;
}
TexSize LoadTexture(GfxTexture** out, const char*) {
    // The slot is overwritten without a look at what it held, so a texture still stored there must
    // be released beforehand or its pointer is lost.
    if (out) *out = nullptr;
    return {0, 0};
}
TexSize LoadTextureFromData(GfxTexture** out, const char*, int) {
    if (out) *out = nullptr;
    return {0, 0};
}
int LaodSysBMP_TEXTURE(int, const char*) {
    return 0;
}
void LoadSysBmp_AllcharaEnd() {}
void LoadSysBmp_EFFECT1() {}
void LoadSysBmp_gamelevel() {}
void LoadSysBmp_koutai() {}
void LoadSysBmp_save_load() {}
void LoadSysBmp_gamelevel_2() {}
void LaodcharTex(int, int) {}
void LoadMapTextures(int, int) {}
void MakebaseTexture(int, int, int) {}
// Takes the address of the slot, not the texture, so that the caller's own pointer becomes null
// and no stale copy stays in the table. A null address is accepted.
void ReleaseTextureSlot(GfxTexture** slot) {
    if (slot) *slot = nullptr;
}
void ClearTextureSlots() {}
void ReleaseAllTextures() {}
// Returns false without clearing or filling the vector, so its old contents say nothing about this
// call.
bool DatDecodeRuns(const uint8_t*, size_t, size_t, std::vector<uint8_t>*) {
    return false;
}
bool DatParseBitmap(const uint8_t*, size_t, DatPicture*) {
    return false;
}

// render/display_device.h
D3DObject* g_pD3D;
D3DDevice* g_pd3dDevice;
PresentParams g_d3dpp;
PresentParams g_d3dppWindowed;
PresentParams g_d3dppFull;
int g_bDeviceLost;
FullScreenMode g_FullScreenModes[FULL_SCREEN_MODE_MAX];
// Zero at start, so a loop bounded by this count visits none of the entries in g_FullScreenModes
// or g_FullScreenModeNames.
int g_nFullScreenModes;
// Each name has room for 32 characters and the closing NUL.
char g_FullScreenModeNames[FULL_SCREEN_MODE_MAX][33];
// The top bit is set, so the value does not fit a signed 32-bit int; keep it unsigned when
// combining or comparing it.
unsigned g_dwWindowedStyle = 0x90CF0000u;
void BuildFullScreenModes(const AdapterMode*, int) {}
// Device creation and BuildPresentParams answer -1, while SetRenderStates and ResizeDevice answer
// 0, so the results in this group must be judged call by call.
int InitD3D() {
    return -1;
}
int BuildPresentParams() {
    return -1;
}
int SetRenderStates() {
    return 0;
}
// False matches InitD3D, which creates no device: g_pd3dDevice stays null, so drawing that asks
// first is skipped.
bool IsDeviceReady() {
    return false;
}
int ResizeDevice(int, int) {
    return 0;
}
void ResetDevice() {}
void ChangeDisplayMode(int, int) {}
// Answers 1 where its neighbours answer 0 or -1.
int SetWindowClientSize(int, int) {
    return 1;
}
void ToggleFullScreen() {}
void ReleaseD3D() {}

// render/draw.h
int FlashInLevel, FlashOutLevel;
// The steps start at 8 although both levels start at 0, so a flash that sets only a level already
// has a non-zero step to change it by.
int FlashInStep = 8, FlashOutStep = 8;
// Only the low 24 bits are set. The top byte is 0, unlike g_FillColor below, so an alpha has to be
// supplied separately where one is needed.
uint32_t FlashColor = 0xFFFFFF;
int WhiteOutLevel, WhiteInLevel;
int FadeToBlackLevel, FadeFromBlackLevel, FadeSpeed;
// The five arrays share one size so that a single index can address the same entry in each; change
// their length only through FALL_SPRITE_MAX.
int FallSpriteX[FALL_SPRITE_MAX];
int FallSpriteY[FALL_SPRITE_MAX];
int FallSpriteLife[FALL_SPRITE_MAX];
int FallSpriteKind[FALL_SPRITE_MAX];
float FallSpriteScale[FALL_SPRITE_MAX];
int FallSpriteFrames, FallSpriteLevel, FallSpriteStep;
int DrawTexturedQuad(float, float, float, float, GfxTexture*, bool, float, float, float, float, uint32_t) {
    return 0;
}
int DrawTexturedQuadLinear(float, float, float, float, GfxTexture*, bool, float, float, float, float,
                           uint32_t) {
    return 0;
}
// Only the first four values are int here; the four floats after the flag stay as in
// DrawTexturedQuad.
int DrawTexturedQuadI(int, int, int, int, GfxTexture*, bool, float, float, float, float, uint32_t) {
    return 0;
}
// This family returns -1, while the DrawTexturedQuad family and DrawLine return 0.
int DrawTextureWithTexCoords_(float, float, float, float, float, float, float, float, GfxTexture*, uint32_t,
                              bool) {
    return -1;
}
int DrawTextureWithTexCoordsLinear(float, float, float, float, float, float, float, float, GfxTexture*,
                                   uint32_t, bool) {
    return -1;
}
// All eight leading values are int in this form, unlike DrawTexturedQuadI, where only four are.
int DrawTextureWithTexCoordsI(int, int, int, int, int, int, int, int, GfxTexture*, uint32_t, bool) {
    return -1;
}
int DrawLine(float, float, float, float, uint32_t, uint32_t) {
    return 0;
}
void DrawUiAtlas(int, int, int, int, int, int, int, int, uint32_t, bool) {}
void DrawUiAtlasF(float, float, float, float, float, float, float, float, uint32_t, bool) {}
void DrawUiAtlasCorners(int, int, int, int, int, int, int, int, uint32_t, bool) {}
void DrawUiAtlasCornersF(float, float, float, float, float, float, float, float, uint32_t, bool) {}
void DrawUiTexture(int, int, int, int, int, uint32_t, bool) {}
void DrawUiTextureF(int, float, float, float, float, uint32_t, bool) {}
void DrawUiTextureAt(int, int, int, uint32_t, bool) {}
void DrawUiTextureAtF(int, float, float, uint32_t, bool) {}
void DrawUiTextureCorners(int, int, int, int, int, int, int, int, int, uint32_t, bool) {}
void DrawUiTextureCornersF(int, float, float, float, float, float, float, float, float, uint32_t, bool) {}
void DrawUiTextureRectCorners(int, float, float, float, float, float, float, float, float, uint32_t, bool) {}
void DrawUiTextureRect(int, int, int, int, int, int, int, int, int, uint32_t, bool) {}
void DrawUiTextureRectF(int, float, float, float, float, float, float, float, float, uint32_t, bool) {}
// This form already takes floats and has the same parameters as DrawTextureF, so a name without F
// does not mean integer coordinates here.
void DrawTexture(GfxTexture*, float, float, float, float, uint32_t, bool) {}
void DrawTextureF(GfxTexture*, float, float, float, float, uint32_t, bool) {}
void DrawTextureAtF(GfxTexture*, float, float, uint32_t, bool) {}
void DrawTextureAt(GfxTexture*, int, int, uint32_t, bool) {}
void DrawTextureCornersF(GfxTexture*, float, float, float, float, float, float, float, float, uint32_t,
                         bool) {}
void DrawTextureRectF(GfxTexture*, float, float, float, float, float, float, float, float, uint32_t, bool) {}
void DrawTextureRect(GfxTexture*, int, int, int, int, int, int, int, int, uint32_t, bool) {}
void DrawSolidRect(float, float, float, float, uint32_t, bool) {}
void DrawSolidRectI(int, int, int, int, uint32_t, bool) {}
void DrawSuujiCorners(int, float, float, float, float, float, float, float, float, uint32_t, bool) {}
void DrawMapSprite(int, float, float, float, float, float, float, float, float, uint32_t, bool) {}
void DrawMapSpriteI(int, int, int, int, int, int, int, int, int, uint32_t, bool) {}
void DrawMapTextureCorners(GfxTexture*, float, float, float, float, float, float, float, float, uint32_t,
                           bool) {}
void DrawMapSpriteRect(int, float, float, float, float, float, float, float, float, uint32_t, bool) {}
void DrawMapSpriteRectI(int, int, int, int, int, int, int, int, int, uint32_t, bool) {}
void DrawMapTextureRect(GfxTexture*, float, float, float, float, float, float, float, float, uint32_t, bool) {
}
void DrawMapSolidRect(float, float, float, float, uint32_t, bool) {}
void DrawScreenBlack() {}
void DrawScreenFade(int, uint32_t) {}
void DrawFrameRect(float, float, float, float, uint32_t) {}
void DrawFrameRectCorners(float, float, float, float, uint32_t) {}
void DrawMapSelectBox() {}
void DrawMapMarker(float, float) {}
void DrawScrollBar(int, int, int, int, bool) {}
void DrawScrollBarH(int, int, int, int, bool) {}
void DrawScrollKnob(int, int, bool) {}
void SetDrawColorARGB(uint32_t) {}
void SetDrawColorARGB2(uint32_t) {}
void DrawColourFlash() {}
void DrawWhiteFlash() {}
void DrawEventFade() {}
void DrawFontGlyph(int, int, float, float, float, int) {}
void DrawMapFontGlyph(int, int, float, float, float, int) {}
void DrawNumber(int, int, float, float, float, int) {}
void DrawHexByte(int, int, float, float, float) {}
void DrawAtlasGlyph16(int, float, float, float) {}
void FallingSprites_Clear() {}
void FallingSprites_Run() {}
void FallingSprites_Spawn(int) {}
void FallingSprites_Move(int) {}
void FallingSprites_DrawLayer(int, float) {}

// render/text_canvas.h
JpFont* g_pJpFont;
// The top byte 0xFF is 255, the same value g_FillAlpha starts with; the lower three bytes are 0.
uint32_t g_FillColor = 0xFF000000;
int g_FillAlpha = 255;
int g_TextColorR, g_TextColorG, g_TextColorB;
int g_JpTextW, g_JpTextH;
JpFont::JpFont() {}
JpFont::~JpFont() {}
// Fails and leaves g_pJpFont null, so code that uses the font must test the pointer.
bool FontInit() {
    return false;
}
void FontRelease() {}
bool DrawJpText2Bmp(GfxTexture*, const char*, int, int, int, bool) {
    return false;
}
bool DrawCanvasText(const char*, int, int, int, int) {
    return false;
}
bool DrawCanvasTextCentred(const char*, int, int, int, int) {
    return false;
}
// With a width of 0, a caller that centres text in a box of 640 computes (640 - 0) / 2 = 320 and
// starts it at the middle.
int GetJpTextWidth(const char*, int, int, int) {
    return 0;
}
void fillRect(int, int, int, int, int) {}
void FillCanvasRect(int, int, int, int) {}
void drawRect(int, int, int, int, int) {}
void DrawCanvasRect(int, int, int, int) {}
void SetDrawColor(int, int, int, int) {}
void SetDrawColorRGB(uint32_t) {}
void BaseTextCls(int, bool) {}
// A fixed positive height for any argument, so line spacing still advances: three lines take 3 *
// 32 = 96.
int CanvasFontHeight(int) {
    return 32;
}
