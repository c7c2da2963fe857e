#pragma once
// Whole-file read and write, the texture slot tables and picture loading (image files and ".dat").
#include "platform/gfx.h"
#include "render/picture_limits.h"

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

// Width and height of a loaded picture, (0, 0) on failure.
struct TexSize {
    float x;
    float y;
};

// Image file (PNG or BMP, also under another name) into a texture, with the colour key. A picture
// whose header claims more than PictureFits(.., maxPixels) is refused undecoded. An empty texture
// and (0, 0) on any failure.
TexSize LoadTexture(GfxTexture** out, const char* path, long long maxPixels = UI_PICTURE_MAX_PIXELS);
// ".dat" picture into a texture; (0, 0) on any failure. The decoded stream must stay shorter than
// bufferSize (so the coded file may be up to twice as long), and the picture must fit maxPixels.
TexSize LoadTextureFromData(GfxTexture** out, const char* path, int bufferSize,
                            long long maxPixels = UI_PICTURE_MAX_PIXELS);

// UI picture by name into slot 0..24 (an unreadable one is told to the player); 0 for a slot out
// of range.
int LaodSysBMP_TEXTURE(int slot, const char* name);
// Several UI pictures as LaodSysBMP_TEXTURE loads each, in list order, their files decoded together.
struct SysPicture {
    int slot;
    const char* name;
    // Drawn in the first frame: its decoded texels are kept for that draw rather than decoded again.
    bool drawnAtOnce = false;
};
void LoadSysPictures(const SysPicture* list, int count);
// Starts decoding the files LoadSysPictures(list, count) reads, as if g_szDataDir were `dataDir`, on
// another thread; the next LoadSysPictures of the same files waits for them and takes them.
void PrefetchSysPictures(const SysPicture* list, int count, const char* dataDir);
// Waits for a prefetch still running and drops what it decoded.
void DropSysPicturePrefetch();
void LoadSysBmp_AllcharaEnd();
void LoadSysBmp_EFFECT1();
void LoadSysBmp_gamelevel();
void LoadSysBmp_koutai();
void LoadSysBmp_save_load();
void LoadSysBmp_gamelevel_2();
// Name of a UI picture in the data folder: "VLM_UI/", the name and ".png" or ".bmp" by slot; its
// path with the data folder before it.
std::string UiPictureName(int slot, const char* name);
std::string UiPicturePath(int slot, const char* name);
// What a character sheet is called when it cannot be read (the player is told once per file).
constexpr char CHARA_SHEET_WHAT[] = "人物の絵";
// Character sheet CHN into character slot 0..39.
void LaodcharTex(int CHN, int slot);
// Both map pictures of a map into cache slot 0 or 1; false for another slot. The base picture's size
// goes to *baseW x *baseH and the upper layer's height to *upperH, each 0 when that picture could not
// be read.
bool LoadMapTextures(int map, int slot, int* baseW, int* baseH, int* upperH);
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
// Zero-run decoding of `raw`; false ("lsize") when the output would reach `limit` bytes. Only the
// first `keep` decoded bytes are stored in `out`; the rest are counted.
bool DatDecodeRuns(const uint8_t* raw, size_t rawSize, size_t limit, std::vector<uint8_t>* out,
                   size_t keep = SIZE_MAX);
// Width and height from the start of a decoded stream; false when it is shorter than the headers
// or holds a bitmap this format cannot honour: not 8 bits per pixel, compressed, pixels elsewhere
// than after the palette, or a size that is not positive.
bool DatHeaderSize(const uint8_t* bmp, size_t size, long long* width, long long* height);
// Parses a decoded stream (bitmap header, palette, bottom-up rows) into texels; false when
// DatHeaderSize refuses it or the rows lie outside it.
bool DatParseBitmap(const uint8_t* bmp, size_t size, DatPicture* out);
// How a one-pass decode of a ".dat" file ended.
enum class DatStatus {
    Ok,
    TooLong, // the decoded stream would reach the buffer's size ("lsize")
    Refused, // no header DatHeaderSize takes, or a picture larger than PictureFits(.., maxPixels) or the
             // buffer
    Short,   // the rows lie outside the stream
};
// Decodes `raw` straight into texels in one pass, as DatDecodeRuns with `limit` and then DatParseBitmap
// would; `out` is left empty unless Ok.
DatStatus DatDecodePicture(const uint8_t* raw, size_t rawSize, size_t limit, long long maxPixels,
                           DatPicture* out);
