// Whole-file reads and writes, picture loading by name and the texture slot tables.
#include "dat_encode.h"
#include "map_png.h"
#include "story/event_script_entry.h"
#include "game/map.h"
#include "platform/image.h"
#include "render/texture.h"
#include "ui/map_pictures.h"
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs each test in a fresh folder of its own, the working directory as the game expects.
class InTempDir : public ::testing::Test {
  protected:
    fs::path old, dir;
    // The process number in the folder name keeps test programs running at the same time apart. A
    // folder left behind by an earlier run with the same number is deleted first, and the new one
    // must exist before it can become the working directory.
    void SetUp() override {
        old = fs::current_path();
        dir = fs::path(::testing::TempDir()) / ("render_files_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    // The old working directory is restored before the folder is deleted, so that the process is
    // never left inside a removed directory.
    void TearDown() override {
        ReleaseAllTextures();
        fs::current_path(old);
        fs::remove_all(dir);
    }
    // Creates or replaces a file, making its folders as needed. A bare name has an empty parent
    // path, which create_directories cannot use, so "." stands in for it. The ASSERT only returns
    // from this helper; the calling test goes on.
    static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        fs::create_directories(fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path());
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // Returns at most the first 65536 bytes, so files compared through it must be smaller than
    // that. A missing file gives an empty vector, the same as an empty file.
    static std::vector<uint8_t> Read(const std::string& path) {
        std::vector<uint8_t> b(1 << 16);
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return {};
        b.resize(std::fread(b.data(), 1, b.size(), f));
        std::fclose(f);
        return b;
    }
};

// The two readers report differently: loadfile gives 1 or 0, while loadfile2 gives the number of
// bytes read. Asking for more than the file holds is not an error for either.
TEST_F(InTempDir, LoadfileReadsShortFilesAndOffsets) {
    Write("ten.bin", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The buffer is far larger than the file and filled with a marker, so buf[10] shows that
    // nothing is written past the ten bytes read.
    std::vector<uint8_t> buf(24576, 0xEE);
    EXPECT_EQ(loadfile("ten.bin", buf.data(), 0, 24576), 1);
    EXPECT_EQ(buf[9], 9);
    EXPECT_EQ(buf[10], 0xEE);
    // From offset 4 only 6 of the 10 bytes remain, and they are placed at the start of the buffer,
    // not at index 4.
    EXPECT_EQ(loadfile2("ten.bin", buf.data(), 4, 100), 6);
    EXPECT_EQ(buf[0], 4);
    EXPECT_EQ(loadfile2("ten.bin", buf.data(), 0, 3), 3);
    EXPECT_EQ(loadfile2("missing.bin", buf.data(), 0, 10), 0);
    EXPECT_EQ(loadfile("missing.bin", buf.data(), 0, 10), 0);
    // A negative offset or length reads nothing and returns 0, the same answer as for a missing
    // file.
    EXPECT_EQ(loadfile2("ten.bin", buf.data(), -1, 10), 0);
    EXPECT_EQ(loadfile2("ten.bin", buf.data(), 0, -5), 0);
}

// Saving goes through a file with ".tmp" added to the name, and the old file is replaced only once
// that one is complete. Callers can rely on finding either the old contents or the new ones.
TEST_F(InTempDir, SaveReplacesWholeOrKeepsTheOldFile) {
    Write("slot.sav", {1, 2, 3});
    const std::vector<uint8_t> data(5000, 0x5A);
    EXPECT_EQ(save("slot.sav", data.data(), int(data.size())), 1);
    EXPECT_EQ(Read("slot.sav"), data);
    // The temporary name must be gone after a successful save.
    EXPECT_FALSE(fs::exists("slot.sav.tmp"));
    // A write that cannot complete reports failure and leaves the old file as it was.
    fs::create_directory("slot2.sav.tmp"); // the temporary file cannot be made
    // A folder already holds the temporary name, so opening it for writing fails. The old two
    // bytes must survive that.
    Write("slot2.sav", {9, 9});
    EXPECT_EQ(save("slot2.sav", data.data(), int(data.size())), 0);
    EXPECT_EQ(Read("slot2.sav"), (std::vector<uint8_t>{9, 9}));
    // Missing folders are not created by save, and a negative size is refused as well.
    EXPECT_EQ(save("no/such/folder/x.sav", data.data(), 10), 0);
    EXPECT_EQ(save("neg.sav", data.data(), -1), 0);
}

// Only the exact value 0xFF000000 is keyed out. The neighbours in the picture show the edges of
// the rule: nearly black 0xFF010101 and half-transparent black both stay as they are.
TEST_F(InTempDir, LoadTextureAppliesTheColourKey) {
    const uint32_t px[4] = {0xFF000000u, 0xFF010101u, 0x80000000u, 0xFFFF0000u};
    ASSERT_TRUE(ImageSavePng("key.png", px, 2, 2));
    GfxTexture* tex = nullptr;
    const TexSize s = LoadTexture(&tex, "key.png");
    EXPECT_EQ(s.x, 2);
    EXPECT_EQ(s.y, 2);
    ASSERT_NE(tex, nullptr);
    const uint32_t* t = GfxLockTexture(tex);
    EXPECT_EQ(t[0], 0u); // opaque black is transparent
    EXPECT_EQ(t[1], 0xFF010101u);
    EXPECT_EQ(t[2], 0x80000000u);
    EXPECT_EQ(t[3], 0xFFFF0000u);
    GfxUnlockTexture(tex, 0, 0, 0, 0);
    // Releasing here leaves the pointer null, so the failing loads below start from an empty slot.
    ReleaseTextureSlot(&tex);
    // Missing and unreadable files give no texture and no size.
    Write("junk.png", {1, 2, 3, 4, 5});
    for (const char* path : {"none.png", "junk.png"}) {
        const TexSize z = LoadTexture(&tex, path);
        EXPECT_EQ(z.x, 0) << path;
        EXPECT_EQ(z.y, 0) << path;
        EXPECT_EQ(tex, nullptr) << path;
    }
}

// A header only: PNG signature and IHDR chunk, or the BMP headers, claiming a size.
std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the high byte first: 65536 becomes 0, 1, 0, 0. Width and height end
    // at byte 24, and all that follows is zero, checksum included.
    for (uint32_t v : {w, h})
        for (int sh = 24; sh >= 0; sh -= 8)
            b.push_back(uint8_t(v >> sh));
    b.resize(87, 0);
    return b;
}
// The BMP counterpart: the 40-byte information header starts at byte 14, with width at 18, height
// at 22 and 32 bits per pixel at 28, low byte first. The cast to unsigned keeps a negative height,
// which means rows stored top first, as its two's complement bytes.
std::vector<uint8_t> BmpHeader(int32_t w, int32_t h) {
    std::vector<uint8_t> b(200, 0);
    b[0] = 'B';
    b[1] = 'M';
    b[14] = 40;
    for (int i = 0; i < 4; ++i) {
        b[18 + i] = uint8_t(uint32_t(w) >> (8 * i));
        b[22 + i] = uint8_t(uint32_t(h) >> (8 * i));
    }
    b[28] = 32;
    return b;
}

// The size in the header has to be checked before memory is taken for the picture. 65536 x 65536
// is 2 to the power of 32, which would wrap to 0 in a 32-bit product and pass a careless limit. A
// picture can also fail by one side alone: 20000 x 10 is only 200,000 pixels.
TEST_F(InTempDir, PictureHeadersBeyondTheSlotAreRefusedUndecoded) {
    const uint32_t px[4] = {0xFF102030u, 0xFF102030u, 0xFF102030u, 0xFF102030u};
    ASSERT_TRUE(ImageSavePng("small.png", px, 2, 2));
    struct Case {
        const char* what;
        // An empty list picks the real 2 x 2 picture, the one case that must load.
        std::vector<uint8_t> bytes; // empty: small.png
        long long maxPixels;
        // TooLarge means that the header was understood and exceeds a limit. Bad covers the rest:
        // a zero side, an unknown format, or an acceptable size with no data behind it.
        ImageStatus status;
    } cases[] = {
        {"png 65536 x 65536", PngHeader(65536, 65536), UI_PICTURE_MAX_PIXELS, ImageStatus::TooLarge},
        {"png 65536 x 8192 map", PngHeader(65536, 8192), MAP_PICTURE_MAX_PIXELS, ImageStatus::TooLarge},
        {"png 3000 x 3000 map", PngHeader(3000, 3000), MAP_PICTURE_MAX_PIXELS, ImageStatus::TooLarge},
        {"png 2049 x 2048 ui", PngHeader(2049, 2048), UI_PICTURE_MAX_PIXELS, ImageStatus::TooLarge},
        {"bmp wider than any slot", BmpHeader(20000, 10), MAP_PICTURE_MAX_PIXELS, ImageStatus::TooLarge},
        {"bmp top-down, tall", BmpHeader(100, -100000), UI_PICTURE_MAX_PIXELS, ImageStatus::TooLarge},
        {"bmp zero width", BmpHeader(0, 10), UI_PICTURE_MAX_PIXELS, ImageStatus::Bad},
        {"png header claiming 2 x 2, no data", PngHeader(2, 2), UI_PICTURE_MAX_PIXELS, ImageStatus::Bad},
        {"neither png nor bmp",
         {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0},
         UI_PICTURE_MAX_PIXELS,
         ImageStatus::Bad},
        {"small png", {}, UI_PICTURE_MAX_PIXELS, ImageStatus::Ok},
    };
    for (const Case& c : cases) {
        const std::string path = c.bytes.empty() ? "small.png" : "case.png";
        if (!c.bytes.empty()) Write(path, c.bytes);
        std::vector<uint32_t> argb;
        int w = 0, h = 0;
        EXPECT_EQ(ImageLoadArgbLimited(path.c_str(), {PICTURE_MAX_SIDE, c.maxPixels}, &argb, &w, &h),
                  c.status)
            << c.what;
        if (c.status != ImageStatus::Ok) {
            EXPECT_TRUE(argb.empty()) << c.what; // nothing was decoded
        }
        // The same file goes through LoadTexture with the same pixel limit, which must agree: a
        // 2-wide texture for Ok, otherwise no texture and size 0.
        GfxTexture* tex = nullptr;
        const TexSize s = LoadTexture(&tex, path.c_str(), c.maxPixels);
        EXPECT_EQ(tex != nullptr, c.status == ImageStatus::Ok) << c.what;
        EXPECT_EQ(s.x, c.status == ImageStatus::Ok ? 2 : 0) << c.what;
        ReleaseTextureSlot(&tex);
    }
    // A missing file has its own status, distinct from Bad. It is reported even when the caller
    // passes null for all the results.
    EXPECT_EQ(ImageLoadArgbLimited("none.png", {PICTURE_MAX_SIDE, UI_PICTURE_MAX_PIXELS}, nullptr, nullptr,
                                   nullptr),
              ImageStatus::Missing);
}

// Each picture is saved, altered in its raw bytes according to the case, and then loaded both
// ways. ImageLoadArgb gives the reference result.
TEST_F(InTempDir, BmpTexelsAreWhatSdlDecodes) {
    // 32-bit BMPs as SDL writes them are read without SDL's decoder: whatever their rows, order and
    // alpha, the texels are the ones SDL's own loader gives; variants SDL reads otherwise still match.
    auto pixels = [](int w, int h, uint32_t alphaMask) {
        // Every fifth texel is opaque black, so the colour key is exercised in each picture. The
        // others are spread by a multiplication, so neighbours differ and a moved row or swapped
        // channel shows. With an alpha mask of 0 even the black ones lose their alpha.
        std::vector<uint32_t> px(size_t(w) * size_t(h));
        for (size_t i = 0; i < px.size(); ++i)
            px[i] = (i % 5 == 0 ? 0xFF000000u : uint32_t(i * 2654435761u)) & (alphaMask | 0x00FFFFFFu);
        return px;
    };
    auto le32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    struct Case {
        const char* what;
        int w, h;
        uint32_t alphaMask; // of the texels written
        int change;         // 0 none, 1 rows top first, 2 pixels cut short, 3 red and blue masks swapped,
                            // 4 no alpha mask, 5 pixels past the end
    } cases[] = {
        {"one texel", 1, 1, 0xFF000000u, 0},           {"odd rows", 3, 5, 0xFF000000u, 0},
        {"even rows", 4, 6, 0xFF000000u, 0},           {"every alpha 0", 5, 3, 0, 0},
        {"top first", 3, 5, 0xFF000000u, 1},           {"cut short", 4, 4, 0xFF000000u, 2},
        {"masks swapped", 4, 3, 0xFF000000u, 3},       {"no alpha mask", 4, 3, 0, 4},
        {"pixels past the end", 2, 2, 0xFF000000u, 5},
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> px = pixels(c.w, c.h, c.alphaMask);
        ASSERT_TRUE(ImageSaveBmp("pic.bmp", px.data(), c.w, c.h)) << c.what;
        std::vector<uint8_t> b = Read("pic.bmp");
        // 14 bytes of file header and 108 of information header must be there, since the cases
        // below patch fields at fixed offsets within them.
        ASSERT_GE(b.size(), 122u) << c.what;
        ASSERT_EQ(b[14], 108) << c.what; // the header with the masks
        // Only the low byte of the pixel offset is read, which is enough while the offset stays
        // below 256. Rows of 32-bit texels need no padding, so a row is just width x 4 bytes.
        const size_t at = b[10], row = size_t(c.w) * 4;
        if (c.change == 1) {
            // A negative height declares the rows as top first. The rows are then swapped in pairs
            // to match, so the picture itself is unchanged: with 5 rows, 0 trades with 4, 1 with
            // 3, and row 2 stays.
            le32(b, 22, uint32_t(-c.h));
            for (int y = 0; y < c.h / 2; ++y)
                std::swap_ranges(b.begin() + long(at + size_t(y) * row),
                                 b.begin() + long(at + size_t(y + 1) * row),
                                 b.begin() + long(at + size_t(c.h - 1 - y) * row));
        }
        // Three bytes fewer leave the last texel incomplete, and both loaders must refuse the
        // file.
        if (c.change == 2) b.resize(b.size() - 3);
        if (c.change == 3) {
            // The red mask is at byte 54 and the blue one at 62. Exchanging them changes how the
            // same pixel bytes are to be read.
            le32(b, 54, 0x000000FFu);
            le32(b, 62, 0x00FF0000u);
        }
        if (c.change == 4) le32(b, 66, 0);
        // Moves the pixel offset to 8 bytes before the end, while a 2 x 2 picture needs 16.
        if (c.change == 5) le32(b, 10, uint32_t(b.size() - 8));
        Write("pic.bmp", b);
        std::vector<uint32_t> sdl, ours;
        int sw = 0, sh = 0, ow = 0, oh = 0;
        const bool sdlOk = ImageLoadArgb("pic.bmp", &sdl, &sw, &sh);
        const ImageStatus st =
            ImageLoadArgbLimited("pic.bmp", {PICTURE_MAX_SIDE, UI_PICTURE_MAX_PIXELS}, &ours, &ow, &oh);
        EXPECT_EQ(st == ImageStatus::Ok, sdlOk) << c.what;
        // Names the two cases that must fail. Without this line, two loaders failing alike on a
        // good file would pass.
        EXPECT_EQ(st == ImageStatus::Ok, c.change != 2 && c.change != 5) << c.what;
        if (!sdlOk) continue;
        EXPECT_EQ(ow, sw) << c.what;
        EXPECT_EQ(oh, sh) << c.what;
        EXPECT_EQ(ours, sdl) << c.what;
    }
}

TEST_F(InTempDir, PalettePngTexelsAreWhatTheFullConversionGives) {
    // A palette PNG (as the map pictures are) is mapped straight into texels through its palette: the
    // texels are the ones the full conversion gives, opaque black keyed out, in rows of any pitch.
    for (int width : {37, 64}) {
        uint32_t palette[256];
        // Red, green and blue each follow their own rule, so entries stay distinguishable: entry 5
        // is 35, 250, 65. The entries carry no alpha; the loaded texels must come out opaque.
        for (int i = 0; i < 256; ++i)
            palette[i] = uint32_t(i * 7 & 0xFF) << 16 | uint32_t(255 - i) << 8 | uint32_t(i * 13 & 0xFF);
        palette[3] = 0; // opaque black
        std::vector<uint8_t> indices(size_t(width) * 23);
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < width; ++x)
                indices[size_t(y) * size_t(width) + size_t(x)] = uint8_t((x * 11 + y * 3) % 9);
        Write("pic.png", EncodeIndexedPng(indices.data(), width, 23, palette));
        const std::vector<uint8_t> b = Read("pic.png");
        ASSERT_GE(b.size(), 26u);
        // Byte 25 of a PNG is the colour type, and 3 means palette. If the encoder wrote another
        // type, the test would no longer reach the palette path.
        ASSERT_EQ(b[25], 3) << "a palette PNG";
        std::vector<uint32_t> full, ours;
        int sw = 0, sh = 0, ow = 0, oh = 0;
        ASSERT_TRUE(ImageLoadArgb("pic.png", &full, &sw, &sh));
        ASSERT_EQ(ImageLoadArgbLimited("pic.png", {PICTURE_MAX_SIDE, UI_PICTURE_MAX_PIXELS}, &ours, &ow, &oh),
                  ImageStatus::Ok);
        EXPECT_EQ(ow, width);
        EXPECT_EQ(oh, 23);
        EXPECT_EQ(ours, full) << width;
        // The start of row 1. Its index is (0 x 11 + 1 x 3) % 9 = 3, the entry set to black above.
        // The next texel has (11 + 3) % 9 = 5.
        EXPECT_EQ(ours[size_t(width)], 0u) << "opaque black (index 3 at 0, 1) keyed out";
        EXPECT_EQ(ours[size_t(width) + 1], 0xFF000000u | 35u << 16 | 250u << 8 | 65u) << "index 5 at 1, 1";
    }
}

// Good, missing, broken and oversized files are mixed in one batch, and big.bmp appears twice in
// each round. A failed job must not disturb its neighbours.
TEST_F(InTempDir, PicturesDecodedTogetherMatchOneByOne) {
    // Opaque black is the colour key; the pictures differ in size so a mix-up shows.
    std::vector<uint32_t> big(300 * 200);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = i % 7 == 0 ? 0xFF000000u : 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    const uint32_t small[6] = {0xFF000000u, 0x80FF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0x00000000u};
    ASSERT_TRUE(ImageSaveBmp("big.bmp", big.data(), 300, 200));
    ASSERT_TRUE(ImageSavePng("small.png", small, 3, 2));
    ASSERT_TRUE(ImageSaveBmp("small.bmp", small, 2, 3));
    Write("bad.bmp", BmpHeader(4, 4));
    Write("huge.png", PngHeader(65536, 65536));
    const char* const paths[] = {"big.bmp",   "small.png", "none.bmp", "bad.bmp",
                                 "small.bmp", "huge.png",  "big.bmp"};
    std::vector<ImageJob> jobs;
    // Three rounds make 21 jobs, enough for an exchange of results between jobs to show.
    for (int round = 0; round < 3; ++round)
        for (const char* p : paths) {
            ImageJob j;
            j.path = p;
            j.limit = {PICTURE_MAX_SIDE, UI_PICTURE_MAX_PIXELS};
            jobs.push_back(j);
        }
    ImageLoadArgbLimitedMany(&jobs);
    // The batch fills in each job where it stands, so the order of the list is kept. Every job is
    // compared with a fresh single load, including the size and texels left by the failed ones.
    for (const ImageJob& j : jobs) {
        std::vector<uint32_t> argb;
        int w = 0, h = 0;
        EXPECT_EQ(j.status, ImageLoadArgbLimited(j.path.c_str(), j.limit, &argb, &w, &h)) << j.path;
        EXPECT_EQ(j.width, w) << j.path;
        EXPECT_EQ(j.height, h) << j.path;
        EXPECT_EQ(j.argb, argb) << j.path;
    }
    EXPECT_EQ(jobs[0].status, ImageStatus::Ok);
    EXPECT_EQ(jobs[0].argb[0], 0u); // the key
    EXPECT_EQ(jobs[2].status, ImageStatus::Missing);
    EXPECT_EQ(jobs[5].status, ImageStatus::TooLarge);
    // An empty batch must simply return.
    std::vector<ImageJob> none;
    ImageLoadArgbLimitedMany(&none);
}

// The slot decides the file type: 19 is loaded from a .bmp and 8 from a .png. Entries that cannot
// be loaded, one with a null name among them, do not stop the rest of the list.
TEST_F(InTempDir, SysPicturesFillTheirSlotsAsOneByOne) {
    const uint32_t px[4] = {0xFF000000u, 0xFF102030u, 0xFF405060u, 0xFF708090u};
    fs::create_directories("VLM_UI");
    ASSERT_TRUE(ImageSaveBmp("VLM_UI/WHITE.bmp", px, 2, 2));
    ASSERT_TRUE(ImageSavePng("VLM_UI/steam.png", px, 4, 1));
    // Slot 8 is a PNG slot; a missing picture and slots out of range leave their slots empty.
    const SysPicture list[] = {{19, "WHITE"}, {8, "steam"},  {7, "menu"},
                               {25, "WHITE"}, {-1, "WHITE"}, {3, nullptr}};
    LoadSysPictures(list, int(std::size(list)));
    ASSERT_NE(g_lpUiTex[19], nullptr);
    ASSERT_NE(g_lpUiTex[8], nullptr);
    EXPECT_EQ(g_lpUiTex[7], nullptr);
    EXPECT_EQ(g_lpUiTex[3], nullptr);
    int w = 0, h = 0;
    GfxGetTextureSize(g_lpUiTex[8], &w, &h);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 1);
    // The same file loaded singly is the reference for slot 19.
    GfxTexture* one = nullptr;
    ASSERT_GT(LoadTexture(&one, "VLM_UI/WHITE.bmp").x, 0);
    const uint32_t* a = GfxLockTexture(g_lpUiTex[19]);
    // The texels are copied out while the texture is locked, since the pointer is only good until
    // the unlock.
    std::vector<uint32_t> ta(a, a + 4);
    GfxUnlockTexture(g_lpUiTex[19], 0, 0, 0, 0);
    const uint32_t* b = GfxLockTexture(one);
    std::vector<uint32_t> tb(b, b + 4);
    GfxUnlockTexture(one, 0, 0, 0, 0);
    EXPECT_EQ(ta, tb);
    EXPECT_EQ(ta[0], 0u);
    ReleaseTextureSlot(&one);
}

TEST_F(InTempDir, PrefetchedSysPicturesAreTakenOnlyForTheSameFiles) {
    // The black texel is second here and third in the other folder's picture, so the position of
    // the keyed texel tells which file was loaded.
    const uint32_t here[4] = {0xFF102030u, 0xFF000000u, 0xFF405060u, 0xFF708090u};
    const uint32_t there[4] = {0xFF0A0B0Cu, 0xFF0D0E0Fu, 0xFF000000u, 0xFF111213u};
    fs::create_directories("VLM_UI");
    fs::create_directories("other/VLM_UI");
    ASSERT_TRUE(ImageSaveBmp("VLM_UI/WHITE.bmp", here, 2, 2));
    ASSERT_TRUE(ImageSaveBmp("other/VLM_UI/WHITE.bmp", there, 2, 2));
    ASSERT_TRUE(ImageSaveBmp("other/VLM_UI/Skip.bmp", there, 4, 1));
    // Skip exists only in the other folder. If slot 2 were filled, the pictures would have come
    // from there.
    const SysPicture list[] = {{19, "WHITE"}, {2, "Skip"}};
    auto texels = [](int slot) {
        std::vector<uint32_t> t;
        if (const uint32_t* p = GfxLockTexture(g_lpUiTex[slot])) t.assign(p, p + 4);
        GfxUnlockTexture(g_lpUiTex[slot], 0, 0, 0, 0);
        return t;
    };
    // The plain load without any prefetch is the reference for all that follows.
    LoadSysPictures(list, int(std::size(list)));
    const std::vector<uint32_t> alone = texels(19);
    ASSERT_EQ(alone.size(), 4u);
    EXPECT_EQ(alone[1], 0u); // the key
    // A prefetch from another data folder is not taken for this one; one from this folder gives what
    // loading alone gives, a missing picture included.
    for (const char* dataDir : {"other", ""}) {
        // Empties the slots, so that the texels compared below come from this round's load and not
        // from an earlier one.
        ReleaseAllTextures();
        PrefetchSysPictures(list, int(std::size(list)), dataDir);
        LoadSysPictures(list, int(std::size(list)));
        EXPECT_EQ(texels(19), alone) << dataDir;
        EXPECT_EQ(g_lpUiTex[2], nullptr) << dataDir;
    }
    // A prefetch dropped, or followed by another list, leaves the slots to the load itself.
    ReleaseAllTextures();
    PrefetchSysPictures(list, int(std::size(list)), "");
    // After a drop, LoadSysPictures must do its own reading. The second prefetch differs in both
    // length and folder, and its picture must not reach the slot either.
    DropSysPicturePrefetch();
    PrefetchSysPictures(list, 1, "other");
    LoadSysPictures(list, 1);
    EXPECT_EQ(texels(19), alone);
}

// The return value of LaodSysBMP_TEXTURE tells only whether the slot number was valid: a missing
// picture in a good slot still gives 1. To learn whether a picture was loaded, look at the slot.
TEST_F(InTempDir, SlotNumbersOutOfRangeChangeNothing) {
    EXPECT_EQ(LaodSysBMP_TEXTURE(25, "WHITE"), 0);
    EXPECT_EQ(LaodSysBMP_TEXTURE(-1, "WHITE"), 0);
    EXPECT_EQ(LaodSysBMP_TEXTURE(19, "WHITE"), 1); // missing picture: the slot stays empty
    EXPECT_EQ(g_lpUiTex[19], nullptr);
    // Slot 40 is the first past the end, as 39 is still usable. For the base textures that number
    // is 8.
    LaodcharTex(5, 40);
    LaodcharTex(5, -1);
    MakebaseTexture(8, 16, 16);
    MakebaseTexture(-1, 16, 16);
    for (GfxTexture* t : g_lpCharaTex)
        EXPECT_EQ(t, nullptr);
    for (GfxTexture* t : g_lpddsBaseTex)
        EXPECT_EQ(t, nullptr);
}

// A second call for a filled slot does nothing, even with another size. Pointers to the first
// texture therefore stay valid, but the slot is not resized.
TEST_F(InTempDir, MakebaseTextureKeepsTheFirstTexture) {
    MakebaseTexture(0, 64, 32);
    GfxTexture* first = g_lpddsBaseTex[0];
    ASSERT_NE(first, nullptr);
    MakebaseTexture(0, 128, 128);
    EXPECT_EQ(g_lpddsBaseTex[0], first);
    int w = 0, h = 0;
    GfxGetTextureSize(first, &w, &h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
}

// The first argument becomes the two-digit number in the file name, 7 giving C07.dat, and the
// second is the slot. The 3 x 2 sheet is not square, so exchanged sides would show.
TEST_F(InTempDir, CharacterSheetLoadsIntoItsSlot) {
    const uint8_t idx[6] = {0, 1, 2, 2, 1, 0};
    std::vector<uint32_t> pal(256, 0);
    pal[1] = 0x00FF00;
    pal[2] = 0x0000FF;
    Write("VLM_Chara/C07.dat", EncodeDat(idx, 3, 2, pal.data()));
    LaodcharTex(7, 39);
    ASSERT_NE(g_lpCharaTex[39], nullptr);
    int w = 0, h = 0;
    GfxGetTextureSize(g_lpCharaTex[39], &w, &h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
}

TEST_F(InTempDir, MapWithoutPictureKeepsTheOldSize) {
    // Sizes that no picture here has, so any write to them is noticed.
    g_MapWidth = 777;
    g_MapHeight = 555;
    LoadMapPictures(12, 0);
    EXPECT_EQ(g_MapWidth, 777);
    EXPECT_EQ(g_MapHeight, 555);
    EXPECT_EQ(MapLtexBuf[0], nullptr);
    // With both pictures the size is the base picture's.
    std::vector<uint32_t> base(48 * 32, 0xFF204060u);
    fs::create_directories("mapbmp_vlm/map012");
    ASSERT_TRUE(ImageSavePng("mapbmp_vlm/map012/map012.dat", base.data(), 48, 32));
    std::vector<uint8_t> idx(48 * 40, 3);
    std::vector<uint32_t> pal(256, 0x808080);
    Write("mapbmp_vlm/map012/map012s.dat", EncodeDat(idx.data(), 48, 40, pal.data()));
    WeatherMode = 2;
    LoadMapPictures(12, 1);
    EXPECT_EQ(WeatherMode, 0); // a new map starts without its sky layer
    EXPECT_EQ(g_MapWidth, 48);
    EXPECT_EQ(g_MapHeight, 32);
    EXPECT_NE(MapLtexBuf[1], nullptr);
    EXPECT_NE(MapUPtexBuf[1], nullptr);
    // These slot numbers lie outside the buffers; the calls have to return without harm.
    LoadMapPictures(12, 2);
    LoadMapPictures(12, -1);
}

} // namespace
