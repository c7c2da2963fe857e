#include "render/texture.h"

#include "platform/whole_file.h"

#include "platform/image.h"
#include "platform/path.h"
#include "platform/log.h"
#include "render/file_notice.h"
#include "platform/folders.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>
#include <unistd.h>

// The slots own their textures, and null marks an empty slot. A map's two layers share one slot
// number, the lower in MapLtexBuf and the upper in MapUPtexBuf.
GfxTexture* g_lpUiTex[UI_TEX_MAX];
GfxTexture* g_lpCharaTex[CHARA_TEX_MAX];
GfxTexture* g_lpddsBaseTex[BASE_TEX_MAX];
GfxTexture* MapLtexBuf[MAP_TEX_SLOTS];
GfxTexture* MapUPtexBuf[MAP_TEX_SLOTS];

// Nulling the slot after the release makes a second call on it do nothing, so loaders can call
// this without testing the slot first.
void ReleaseTextureSlot(GfxTexture** slot) {
    if (!slot) return;
    if (*slot) GfxReleaseTexture(*slot);
    *slot = nullptr;
}

// Only forgets the pointers and releases nothing. Called while slots still hold live textures it
// would leak them; ReleaseAllTextures is the one that gives them back.
void ClearTextureSlots() {
    for (auto& t : g_lpCharaTex)
        t = nullptr;
    for (auto& t : MapLtexBuf)
        t = nullptr;
    for (auto& t : MapUPtexBuf)
        t = nullptr;
    for (auto& t : g_lpddsBaseTex)
        t = nullptr;
    for (auto& t : g_lpUiTex)
        t = nullptr;
}

void ReleaseAllTextures() {
    for (auto& t : g_lpCharaTex)
        ReleaseTextureSlot(&t);
    for (auto& t : MapLtexBuf)
        ReleaseTextureSlot(&t);
    for (auto& t : MapUPtexBuf)
        ReleaseTextureSlot(&t);
    for (auto& t : g_lpddsBaseTex)
        ReleaseTextureSlot(&t);
    for (auto& t : g_lpUiTex)
        ReleaseTextureSlot(&t);
}

namespace {
// Texel sources of the loaded pictures: "<kind>:<limit>:<maxPixels>:<path>", kind I for a picture
// file decoded by the image loader, D for a ".dat" picture of a buffer of <limit> bytes.
std::string SourceOf(char kind, long long limit, long long maxPixels, const char* path) {
    return std::string(1, kind) + ":" + std::to_string(limit) + ":" + std::to_string(maxPixels) + ":" + path;
}

bool ReadDatFile(const char* path, int bufferSize, std::vector<uint8_t>* raw, int* n);

bool PictureAgain(const std::string& from, int width, int height, std::vector<uint32_t>* argb) {
    char* end = nullptr;
    if (from.size() < 2 || from[1] != ':') return false;
    const long long limit = std::strtoll(from.c_str() + 2, &end, 10);
    if (*end != ':') return false;
    const long long maxPixels = std::strtoll(end + 1, &end, 10);
    if (*end != ':') return false;
    const char* path = end + 1;
    int w = 0, h = 0;
    if (from[0] == 'I') {
        const std::string p = DiskPath(path);
        if (ImageLoadArgbLimited(p.c_str(), {PICTURE_MAX_SIDE, maxPixels}, argb, &w, &h) != ImageStatus::Ok)
            return false;
    } else {
        std::vector<uint8_t> raw;
        int n = 0;
        DatPicture pic;
        if (!ReadDatFile(path, int(limit), &raw, &n) ||
            DatDecodePicture(raw.data(), size_t(n), size_t(limit), maxPixels, &pic) != DatStatus::Ok)
            return false;
        w = pic.width;
        h = pic.height;
        *argb = std::move(pic.argb);
    }
    return w == width && h == height;
}

// The texture of a decoded picture file, with the lines LoadTexture writes after its path.
// Unless `keep`, the texels are let go at once: the first draw decodes them again from the file.
TexSize TakeDecoded(GfxTexture** out, const char* path, long long maxPixels, ImageStatus st, int w, int h,
                    std::vector<uint32_t>&& argb, bool keep = false) {
    if (st == ImageStatus::TooLarge) DebugPrintf("--- LoadTexture %s: larger than its slot takes\n", path);
    if (st != ImageStatus::Ok) {
        OutputDebugString("--- LoadTexture D3DXGetImageInfoFromFile error!!! \n");
        return {0, 0};
    }
    *out = GfxTakeTexels(w, h, std::move(argb));
    if (!*out) {
        // An empty slot reports no size, so callers keep what they had.
        OutputDebugString("--- LoadTexture file error!!! \n");
        return {0, 0};
    }
    GfxSetTexelSource(*out, PictureAgain, SourceOf('I', 0, maxPixels, path));
    if (!keep) GfxLetTexelsGo(*out);
    OutputDebugString("--- Loaded \n");
    return {float(w), float(h)};
}
} // namespace

namespace {
TexSize LoadTextureKept(GfxTexture** out, const char* path, long long maxPixels, bool keep) {
    if (!out) return {0, 0};
    ReleaseTextureSlot(out);
    DebugPrintf("%s", path ? path : "");
    const std::string p = DiskPath(path);
    // One decode gives both the size and the texels (large map pictures take long to decode).
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
    const ImageStatus st = ImageLoadArgbLimited(p.c_str(), {PICTURE_MAX_SIDE, maxPixels}, &argb, &w, &h);
    return TakeDecoded(out, path, maxPixels, st, w, h, std::move(argb), keep);
}
} // namespace

TexSize LoadTexture(GfxTexture** out, const char* path, long long maxPixels) {
    return LoadTextureKept(out, path, maxPixels, false);
}

namespace {
// Reads one code of a run-coded stream at `*i`: its byte and how many times it stands.
inline uint8_t NextRun(const uint8_t* raw, size_t rawSize, size_t* i, size_t* count) {
    const uint8_t b = raw[(*i)++];
    *count = 1;
    if (b == 0 && *i < rawSize) {
        const uint8_t n = raw[(*i)++];
        *count = n <= 1 ? 1 : n;
    }
    return b;
}

// The 256 palette entries of a decoded header as opaque texels.
void DatPalette(const uint8_t* bmp, uint32_t pal[256]) {
    for (int k = 0; k < 256; ++k) {
        const uint8_t* e = bmp + 54 + k * 4;
        pal[k] = 0xFF000000u | uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | uint32_t(e[0]);
    }
}
} // namespace

bool DatDecodeRuns(const uint8_t* raw, size_t rawSize, size_t limit, std::vector<uint8_t>* out, size_t keep) {
    out->clear();
    if (!raw && rawSize) return false;
    size_t total = 0;
    size_t i = 0;
    while (i < rawSize) {
        size_t count = 0;
        const uint8_t b = NextRun(raw, rawSize, &i, &count);
        // The decoded stream must stay shorter than the buffer.
        if (total + count >= limit) return false;
        total += count;
        if (out->size() < keep) out->insert(out->end(), std::min(count, keep - out->size()), b);
    }
    return true;
}

static uint32_t Le16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

static uint32_t Le32(const uint8_t* p) {
    return Le16(p) | Le16(p + 2) << 16;
}

// Reads the little-endian fields of a BMP header. DAT_PIXELS_AT is 54 header bytes plus 256
// palette entries of 4 bytes, 1078 in all, so the size test covers every offset read here and the
// palette too. The outputs are written only on success.
bool DatHeaderSize(const uint8_t* bmp, size_t size, long long* width, long long* height) {
    if (!bmp || size < size_t(DAT_PIXELS_AT)) return false;
    // 8 bits per pixel, uncompressed, the pixels right after the palette of 256 entries.
    if (Le16(bmp + 28) != 8 || Le32(bmp + 30) != 0 || Le32(bmp + 10) != uint32_t(DAT_PIXELS_AT)) return false;
    // The fields are signed: going through int32_t turns a top-down picture's height negative, and
    // the test below then refuses it.
    const long long w = int32_t(Le32(bmp + 18));
    const long long h = int32_t(Le32(bmp + 22));
    if (w <= 0 || h <= 0) return false;
    *width = w;
    *height = h;
    return true;
}

bool DatParseBitmap(const uint8_t* bmp, size_t size, DatPicture* out) {
    long long lw = 0, lh = 0;
    if (!DatHeaderSize(bmp, size, &lw, &lh)) return false;
    if (uint64_t(DAT_PIXELS_AT) + uint64_t(lw) * uint64_t(lh) > size) return false;
    const int w = int(lw);
    const int h = int(lh);
    uint32_t pal[256];
    DatPalette(bmp, pal);
    pal[0] = 0;
    out->width = w;
    out->height = h;
    out->argb.resize(size_t(w) * size_t(h));
    for (int row = 0; row < h; ++row) {
        const uint8_t* src = bmp + DAT_PIXELS_AT + size_t(h - 1 - row) * size_t(w);
        uint32_t* dst = out->argb.data() + size_t(row) * size_t(w);
        for (int x = 0; x < w; ++x)
            dst[x] = src[x] ? pal[src[x]] : 0;
    }
    return true;
}

namespace {
// Whether the rest of the stream from `i` keeps the decoded length `total` below `limit`.
bool RestFits(const uint8_t* raw, size_t rawSize, size_t i, size_t total, size_t limit) {
    while (i < rawSize) {
        size_t count = 0;
        NextRun(raw, rawSize, &i, &count);
        if (total + count >= limit) return false;
        total += count;
    }
    return true;
}
} // namespace

namespace {
// Decodes a run-coded picture into the texels `texelsFor(width, height)` gives once the header is read
// (all 0, as many as the picture has; nullptr: refused). Only non-zero texels are written, so texels
// that come as fresh pages cost no memory where the picture is empty.
template <class TexelsFor>
DatStatus DatDecodeInto(const uint8_t* raw, size_t rawSize, size_t limit, long long maxPixels,
                        TexelsFor texelsFor) {
    if (!raw && rawSize) return DatStatus::Refused;
    // The headers and the palette first.
    uint8_t head[DAT_PIXELS_AT];
    size_t total = 0, i = 0;
    while (total < size_t(DAT_PIXELS_AT) && i < rawSize) {
        size_t count = 0;
        const uint8_t b = NextRun(raw, rawSize, &i, &count);
        if (total + count >= limit) return DatStatus::TooLong;
        std::fill(head + total, head + std::min(total + count, size_t(DAT_PIXELS_AT)), b);
        total += count;
    }
    long long lw = 0, lh = 0;
    if (total < size_t(DAT_PIXELS_AT) || !DatHeaderSize(head, sizeof head, &lw, &lh) ||
        !PictureFits(lw, lh, maxPixels) ||
        !DatFitsBuffer(lw, lh, (long long)std::min<size_t>(limit, size_t(LLONG_MAX))))
        return RestFits(raw, rawSize, i, total, limit) ? DatStatus::Refused : DatStatus::TooLong;
    uint32_t pal[256];
    DatPalette(head, pal);
    // The pixels, bottom row first, into rows top first; index 0 is transparent and the texels start so.
    const size_t w = size_t(lw), h = size_t(lh);
    uint32_t* const texels = texelsFor(int(w), int(h));
    if (!texels) return DatStatus::Refused;
    size_t x = total - size_t(DAT_PIXELS_AT); // a zero run may reach past the palette
    size_t row = x / w;
    x %= w;
    uint32_t* line = row < h ? texels + (h - 1 - row) * w : nullptr;
    while (i < rawSize) {
        size_t count = 0;
        const uint8_t b = NextRun(raw, rawSize, &i, &count);
        if (total + count >= limit) return DatStatus::TooLong;
        total += count;
        if (b && line) line[x] = pal[b];
        x += count;
        if (x >= w) {
            row += x / w;
            x %= w;
            line = row < h ? texels + (h - 1 - row) * w : nullptr;
        }
    }
    return total - size_t(DAT_PIXELS_AT) < w * h ? DatStatus::Short : DatStatus::Ok;
}
} // namespace

DatStatus DatDecodePicture(const uint8_t* raw, size_t rawSize, size_t limit, long long maxPixels,
                           DatPicture* out) {
    *out = DatPicture{};
    DatPicture pic;
    const DatStatus st = DatDecodeInto(raw, rawSize, limit, maxPixels, [&](int w, int h) {
        pic.width = w;
        pic.height = h;
        pic.argb.assign(size_t(w) * size_t(h), 0);
        return pic.argb.data();
    });
    if (st == DatStatus::Ok) *out = std::move(pic);
    return st;
}

namespace {
// The coded bytes of a ".dat" file into `raw` (`*n` of them); false when it cannot be read.
bool ReadDatFile(const char* path, int bufferSize, std::vector<uint8_t>* raw, int* n) {
    // Each decoded byte takes at most two coded bytes: a longer file cannot decode within the buffer.
    struct stat st;
    const bool there = path && stat(DiskPath(path).c_str(), &st) == 0 && st.st_size > 0;
    const long long want = there ? std::min<long long>(st.st_size, 2LL * bufferSize) : 1;
    raw->assign(static_cast<size_t>(want), 0);
    *n = loadfile2(path, raw->data(), 0, int(raw->size()));
    return *n > 0;
}
} // namespace

namespace {
TexSize LoadTextureFromDataKept(GfxTexture** out, const char* path, int bufferSize, long long maxPixels,
                                bool keep) {
    if (!out) return {0, 0};
    DebugPrintf("%s\n", path ? path : "");
    if (bufferSize <= 0) return {0, 0};
    std::vector<uint8_t> raw;
    int n = 0;
    if (!ReadDatFile(path, bufferSize, &raw, &n)) {
        OutputDebugString("---LoadTextureFromData loadfile2 エラー!!! \n");
        return {0, 0};
    }
    // One pass: a picture larger than the slot takes is refused at its header, before any texel is made.
    // The texture's own texels are decoded into, as they come from the system: where the picture is
    // empty (most of a map's upper picture) they take no memory before the renderer has them.
    GfxTexture* made = nullptr;
    int width = 0, height = 0;
    const DatStatus decoded =
        DatDecodeInto(raw.data(), size_t(n), size_t(bufferSize), maxPixels, [&](int w, int h) -> uint32_t* {
            uint32_t* texels = nullptr;
            made = GfxCreateTextureToFill(w, h, &texels);
            width = w;
            height = h;
            return texels;
        });
    raw = {};
    if (decoded != DatStatus::Ok) ReleaseTextureSlot(&made);
    if (decoded == DatStatus::TooLong) {
        OutputDebugString("---LoadTextureFromData lsize エラー!!! \n");
        return {0, 0};
    }
    if (decoded == DatStatus::Refused) {
        DebugPrintf("---LoadTextureFromData %s: bad picture or larger than its slot takes\n", path);
        return {0, 0};
    }
    if (decoded != DatStatus::Ok) {
        DebugPrintf("---LoadTextureFromData %s: bad picture\n", path);
        return {0, 0};
    }
    ReleaseTextureSlot(out);
    *out = made;
    if (!*out) {
        OutputDebugString("---LoadTextureFromData D3DXCreateTexture FAILED!!! \n");
        return {0, 0};
    }
    GfxSetTexelSource(*out, PictureAgain, SourceOf('D', bufferSize, maxPixels, path));
    if (!keep) GfxLetTexelsGo(*out);
    return {float(width), float(height)};
}
} // namespace

TexSize LoadTextureFromData(GfxTexture** out, const char* path, int bufferSize, long long maxPixels) {
    return LoadTextureFromDataKept(out, path, bufferSize, maxPixels, false);
}

namespace {

// Indexed by slot number. The null entries, 14 and 20, have no picture, and LaodSysBMP_TEXTURE
// returns 0 for a null name.
const char* const kUiNames[UI_TEX_MAX] = {"VL_hyousi", "VLtitel",  "Skip",        "VL_icon2",    "suuji1024",
                                          "smember2",  "mini_st",  "menu",        "steam",       "team",
                                          "save_load", "YN_panel", "gamelevel",   "gamelevel_2", nullptr,
                                          "koutai",    "magic2",   "endgrph",     "EFFECT1",     "WHITE",
                                          nullptr,     "Allchara", "AllcharaUra", "AllcharaEnd", "Allmap1"};

// The slot, not the name, decides the extension: slot 1 gives "VLM_UI/VLtitel.png" and slot 2
// "VLM_UI/Skip.bmp".
bool UiSlotIsPng(int slot) {
    return slot == 1 || slot == 5 || slot == 8 || slot == 9;
}

} // namespace

std::string UiPictureName(int slot, const char* name) {
    return std::string("VLM_UI/") + (name ? name : "") + (UiSlotIsPng(slot) ? ".png" : ".bmp");
}

namespace {
std::string UiPicturePathIn(const char* dataDir, int slot, const char* name) {
    // A null or empty data folder leaves the path relative, without a leading slash.
    return (dataDir && dataDir[0] ? std::string(dataDir) + "/" : std::string()) + UiPictureName(slot, name);
}
} // namespace

std::string UiPicturePath(int slot, const char* name) {
    return UiPicturePathIn(g_szDataDir, slot, name);
}

// Returns 0 only for a bad slot or a null name. A file that fails to load still returns 1, with
// the slot left empty and the notice raised.
int LaodSysBMP_TEXTURE(int slot, const char* name) {
    if (slot < 0 || slot >= UI_TEX_MAX || !name) return 0;
    const std::string path = UiPicturePath(slot, name);
    ReleaseTextureSlot(&g_lpUiTex[slot]);
    LoadTexture(&g_lpUiTex[slot], path.c_str());
    if (!g_lpUiTex[slot]) FileNotice_Unreadable("画面の絵", UiPictureName(slot, name).c_str());
    return 1;
}

namespace {

// SysPictureJobs and LoadSysPictures must skip the same entries, or decoded pictures would land in
// the wrong slots; both use this test.
bool Listed(const SysPicture& p) {
    return p.slot >= 0 && p.slot < UI_TEX_MAX && p.name;
}

// Decode jobs of the listed pictures, with their paths (the data folder before them).
void SysPictureJobs(const SysPicture* list, int count, const char* dataDir, std::vector<ImageJob>* jobs,
                    std::vector<std::string>* paths) {
    for (int i = 0; i < count; ++i) {
        if (!Listed(list[i])) continue;
        paths->push_back(UiPicturePathIn(dataDir, list[i].slot, list[i].name));
        ImageJob job;
        job.path = DiskPath(paths->back().c_str());
        job.limit = {PICTURE_MAX_SIDE, UI_PICTURE_MAX_PIXELS};
        jobs->push_back(std::move(job));
    }
}

// Pictures being decoded ahead of LoadSysPictures, on a thread of their own (waited for at exit
// at the latest).
struct SysPrefetch {
    std::thread worker;
    std::vector<ImageJob> jobs;
    std::vector<std::string> paths;
    ~SysPrefetch() {
        // Destroying a std::thread that is still joinable ends the program. Joining in the
        // destructor body also keeps jobs alive until the worker has stopped using it.
        if (worker.joinable()) worker.join();
    }
};
SysPrefetch g_sysPrefetch;

} // namespace

void PrefetchSysPictures(const SysPicture* list, int count, const char* dataDir) {
    // Waits for an earlier prefetch and empties the lists. They must not change while a worker
    // runs, as it holds references into jobs.
    DropSysPicturePrefetch();
    SysPictureJobs(list, count, dataDir, &g_sysPrefetch.jobs, &g_sysPrefetch.paths);
    // One file after another: a single thread hardly slows what start-up does meanwhile (decoding
    // on many threads at once slows making the renderer by more than it saves).
    auto decode = [] {
        for (ImageJob& j : g_sysPrefetch.jobs)
            j.status = ImageLoadArgbLimited(j.path.c_str(), j.limit, &j.argb, &j.width, &j.height);
    };
    try {
        g_sysPrefetch.worker = std::thread(decode);
    } catch (const std::exception&) {
        // No thread: LoadSysPictures decodes them itself.
        DropSysPicturePrefetch();
    }
}

void DropSysPicturePrefetch() {
    // The join comes before the clears, because the worker writes its results into jobs.
    if (g_sysPrefetch.worker.joinable()) g_sysPrefetch.worker.join();
    g_sysPrefetch.jobs.clear();
    g_sysPrefetch.paths.clear();
}

void LoadSysPictures(const SysPicture* list, int count) {
    // The files are decoded together; the slots are then filled, and failures told, in list order.
    std::vector<ImageJob> jobs;
    std::vector<std::string> paths;
    SysPictureJobs(list, count, g_szDataDir, &jobs, &paths);
    // A prefetch of the same files has them decoded already (or soon).
    if (g_sysPrefetch.worker.joinable() && g_sysPrefetch.paths == paths) {
        g_sysPrefetch.worker.join();
        jobs = std::move(g_sysPrefetch.jobs);
    } else {
        ImageLoadArgbLimitedMany(&jobs);
    }
    DropSysPicturePrefetch();
    size_t j = 0;
    for (int i = 0; i < count; ++i) {
        const SysPicture& p = list[i];
        if (!Listed(p)) continue;
        GfxTexture** slot = &g_lpUiTex[p.slot];
        ReleaseTextureSlot(slot);
        DebugPrintf("%s", paths[j].c_str());
        // The texture takes the decoded texels as they are.
        TakeDecoded(slot, paths[j].c_str(), jobs[j].limit.maxPixels, jobs[j].status, jobs[j].width,
                    jobs[j].height, std::move(jobs[j].argb), p.drawnAtOnce);
        ++j;
        if (!*slot) FileNotice_Unreadable("画面の絵", UiPictureName(p.slot, p.name).c_str());
    }
}

void LoadSysBmp_AllcharaEnd() {
    LaodSysBMP_TEXTURE(23, kUiNames[23]);
}
void LoadSysBmp_EFFECT1() {
    LaodSysBMP_TEXTURE(18, kUiNames[18]);
}
void LoadSysBmp_gamelevel() {
    LaodSysBMP_TEXTURE(12, kUiNames[12]);
}
void LoadSysBmp_koutai() {
    LaodSysBMP_TEXTURE(15, kUiNames[15]);
}
void LoadSysBmp_save_load() {
    LaodSysBMP_TEXTURE(10, kUiNames[10]);
}
void LoadSysBmp_gamelevel_2() {
    LaodSysBMP_TEXTURE(13, kUiNames[13]);
}

void LaodcharTex(int CHN, int slot) {
    if (slot < 0 || slot >= CHARA_TEX_MAX) {
        OutputDebugString("---LaodcharTex textur over!!! \n");
        return;
    }
    char path[64];
    std::snprintf(path, sizeof path, "VLM_Chara/C%02d.dat", CHN);
    ReleaseTextureSlot(&g_lpCharaTex[slot]);
    const TexSize s = LoadTextureFromData(&g_lpCharaTex[slot], path, CHARA_DAT_BUFFER);
    if (!g_lpCharaTex[slot] || s.x == 0 || s.y == 0) {
        OutputDebugString("---LaodcharTex LoadTexture error!!! \n");
        FileNotice_Unreadable(CHARA_SHEET_WHAT, path);
    }
}

bool LoadMapTextures(int map, int slot, int* baseW, int* baseH, int* upperH) {
    *baseW = *baseH = *upperH = 0;
    if (slot < 0 || slot >= MAP_TEX_SLOTS) return false;
    char base[64], upper[64];
    std::snprintf(base, sizeof base, "mapbmp_vlm/map%03d/map%03d.dat", map, map);
    std::snprintf(upper, sizeof upper, "mapbmp_vlm/map%03d/map%03ds.dat", map, map);
    DebugPrintf("%s\n", base);
    DebugPrintf("%s\n", upper);
    ReleaseTextureSlot(&MapLtexBuf[slot]);
    // The map's pictures are kept for their upload below, not decoded twice.
    const TexSize b = LoadTextureKept(&MapLtexBuf[slot], base, MAP_PICTURE_MAX_PIXELS, true);
    if (MapLtexBuf[slot] && !MapPictureHoldsCells(static_cast<long long>(b.x), static_cast<long long>(b.y))) {
        DebugPrintf("--- %s: %d x %d pixels cannot hold the map's cells\n", base, int(b.x), int(b.y));
        ReleaseTextureSlot(&MapLtexBuf[slot]);
    }
    if (!MapLtexBuf[slot] || b.x == 0 || b.y == 0) {
        // The old size stays: a map without a picture keeps the last good one.
        OutputDebugString("LoadTexture( &g_pVL_WEB->MapLtexBuf[flag] GetLevelDesc error \n");
        FileNotice_Unreadable("マップの絵", base);
    } else {
        *baseW = int(b.x);
        *baseH = int(b.y);
    }
    // Each picture goes to the renderer as soon as it is decoded, so its decoded copy is gone before
    // the next is made.
    GfxUploadNow(MapLtexBuf[slot]);
    ReleaseTextureSlot(&MapUPtexBuf[slot]);
    const TexSize u = LoadTextureFromDataKept(&MapUPtexBuf[slot], upper, MAP_UPPER_DAT_BUFFER,
                                              MAP_PICTURE_MAX_PIXELS, true);
    if (!MapUPtexBuf[slot] || u.x == 0 || u.y == 0) {
        OutputDebugString("LoadTexture( &g_pVL_WEB->MapUPtexBuf[flag] GetLevelDesc error \n");
        FileNotice_Unreadable("マップの絵", upper);
    } else {
        *upperH = int(u.y);
    }
    GfxUploadNow(MapUPtexBuf[slot]);
    return true;
}

void MakebaseTexture(int index, int width, int height) {
    if (index < 0 || index >= BASE_TEX_MAX) return;
    // An existing texture is kept even if another size is asked for, so a slot must be released
    // before it can be made anew. A failed creation leaves it null, and a later call tries again.
    if (g_lpddsBaseTex[index]) {
        OutputDebugString("---g_lpddsBaseTex Maked yet!!! \n");
        return;
    }
    g_lpddsBaseTex[index] = GfxCreateTexture(width, height);
    OutputDebugString(g_lpddsBaseTex[index] ? "--- g_lpddsBaseTex Maked susccess--- \n"
                                            : "---MakebaseTexture FAILED!!! g_lpddsBaseTex \n");
}
