#pragma once
// Whole-file read and write, the texture slot tables and picture loading (image files and ".dat").
#include "platform/gfx.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int UI_TEX_MAX = 25;
constexpr int CHARA_TEX_MAX = 40;
constexpr int BASE_TEX_MAX = 8;
constexpr int MAP_TEX_SLOTS = 2;

extern GfxTexture* g_lpUiTex[UI_TEX_MAX];
extern GfxTexture* g_lpCharaTex[CHARA_TEX_MAX];
extern GfxTexture* g_lpddsBaseTex[BASE_TEX_MAX];
extern GfxTexture* MapLtexBuf[MAP_TEX_SLOTS];
extern GfxTexture* MapUPtexBuf[MAP_TEX_SLOTS];

// Buffer sizes of the ".dat" loads.
constexpr int MAP_UPPER_DAT_BUFFER = 11000000;
constexpr int CHARA_DAT_BUFFER = 200000;

// Width and height of a loaded picture, (0, 0) on failure.
struct TexSize {
    float x;
    float y;
};

// Image file (PNG, BMP, or an image under another name) into a texture, with the colour key.
// An empty texture on failure; the size is the file's, or (0, 0) when it is no image.
TexSize LoadTexture(GfxTexture** out, const char* path);
// ".dat" picture into a texture; (0, 0) on any failure.
TexSize LoadTextureFromData(GfxTexture** out, const char* path, int bufferSize);

// UI picture by name into slot 0..24; 0 for a slot out of range.
int LaodSysBMP_TEXTURE(int slot, const char* name);
void LoadSysBmp_AllcharaEnd();
void LoadSysBmp_EFFECT1();
void LoadSysBmp_gamelevel();
void LoadSysBmp_koutai();
void LoadSysBmp_save_load();
void LoadSysBmp_gamelevel_2();
// Path of a UI picture: the data folder, "VLM_UI/", the name and ".png" or ".bmp" by slot.
std::string UiPicturePath(int slot, const char* name);
// Character sheet CHN into character slot 0..39.
void LaodcharTex(int CHN, int slot);
// Both map pictures of a map into cache slot 0 or 1.
void LoadMapTextures(int map, int slot);
// Empty canvas texture into g_lpddsBaseTex[index] (0..7); kept when the slot already holds one.
void MakebaseTexture(int index, int width, int height);

// Slot helpers: release one slot (and empty it); empty every table; release every table.
void ReleaseTextureSlot(GfxTexture** slot);
void ClearTextureSlots();
void ReleaseAllTextures();

// The ".dat" picture format.
struct DatPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb; // top row first; index 0 is 0x00000000
};
// Zero-run decoding of `raw` into `out`; false ("lsize") when the output would reach `limit` bytes.
bool DatDecodeRuns(const uint8_t* raw, size_t rawSize, size_t limit, std::vector<uint8_t>* out);
// Parses a decoded stream (bitmap header, palette, bottom-up rows) into texels; false when the
// header, the palette or the rows lie outside it, or the width or height is 0.
bool DatParseBitmap(const uint8_t* bmp, size_t size, DatPicture* out);
