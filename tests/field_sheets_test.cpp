// The character sheets of the data folder: one for every character, in the loader's limits, every frame
// the unit drawing reads showing something.
#include "field/hito.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/map.h"
#include "game/save_codec.h"
#include "game/world_tables.h"
#include "render/picture_limits.h"
#include "render/texture.h"
#include "support/gamedata_fixture.h"
#include "support/shell_headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Field 1 of the character's table entry picks the sheet layout: 'y' or 'f' means three by three
// frames of 112 x 144, anything else five by eight frames of 64 x 64.
bool IsLarge(int c) {
    return GetHMBUF(c, 1) == 'y' || GetHMBUF(c, 1) == 'f';
}

// The tests open their files by relative names, so the fixture moves into the data folder for each
// test and moves back afterwards.
class CharaSheets : public ::testing::Test {
  protected:
    fs::path oldCwd;
    void SetUp() override {
        oldCwd = fs::current_path();
        // The old folder is saved before this check because a failed assertion here skips the test
        // body but still runs TearDown, which needs a path to return to.
        const char* build = std::getenv("VELMORA_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        fs::current_path(fs::path(build) / "data");
        CharStock_Reset();
    }
    void TearDown() override {
        Hito_ReleaseOwnTextures();
        ReleaseAllTextures();
        CharStock_Reset();
        GdClear();
        fs::current_path(oldCwd);
    }

    // Expands the file's runs with CHARA_DAT_BUFFER as the limit, then parses the result as a
    // bitmap. A file that cannot be opened gives no bytes and so returns false. The raw size is
    // set even when decoding fails.
    static bool Decode(int c, DatPicture* pic, size_t* rawSize) {
        char name[32];
        std::snprintf(name, sizeof name, "VLM_Chara/C%02d.dat", c);
        std::ifstream in(name, std::ios::binary);
        const std::vector<uint8_t> raw((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
        *rawSize = raw.size();
        std::vector<uint8_t> bmp;
        return !raw.empty() && DatDecodeRuns(raw.data(), raw.size(), CHARA_DAT_BUFFER, &bmp) &&
               DatParseBitmap(bmp.data(), bmp.size(), pic);
    }

    // Opaque texels of a frame rectangle, and a hash of the frame.
    static int Opaque(const DatPicture& p, int x, int y, int w, int h, uint64_t* hash) {
        int n = 0;
        uint64_t s = 1469598103934665603ull;
        // There is no bounds check here, so callers assert the sheet's size first. The hash
        // multiplies after each xor, so it depends on where texels lie and not only on which
        // occur; transparent texels count in it too.
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                const uint32_t t = p.argb[size_t(j) * size_t(p.width) + size_t(i)];
                if (t >> 24) ++n;
                s = (s ^ t) * 1099511628211ull;
            }
        *hash = s;
        return n;
    }
};

TEST_F(CharaSheets, EveryCharacterHasASheetWithEveryFrameDrawn) {
    for (int c = 0; c < CHARA_COUNT; ++c) {
        SCOPED_TRACE(c);
        DatPicture pic;
        size_t raw = 0;
        ASSERT_TRUE(Decode(c, &pic, &raw));
        EXPECT_LT(raw, size_t(CHARA_DAT_BUFFER));
        EXPECT_TRUE(DatFitsBuffer(pic.width, pic.height, CHARA_DAT_BUFFER)) << "decoded size";
        if (IsLarge(c)) {
            ASSERT_EQ(pic.width, 336);
            ASSERT_EQ(pic.height, 432);
            uint64_t prev = 0;
            // Large sheets number their frames down the columns: frame 5 is column 1, row 2, at
            // (112, 288).
            for (int f = 0; f < 9; ++f) {
                uint64_t hash = 0;
                EXPECT_GT(Opaque(pic, (f / 3) * 112, (f % 3) * 144, 112, 144, &hash), 400) << "frame " << f;
                // Compares the pairs 0-1, 1-2 and 2-3 only; later frames need enough opaque texels
                // but may repeat.
                if (f > 0 && f < 4) {
                    EXPECT_NE(hash, prev) << "idle frames move: " << f;
                }
                prev = hash;
            }
            continue;
        }
        ASSERT_EQ(pic.width, 320);
        ASSERT_EQ(pic.height, 512);
        uint64_t hash[40] = {};
        // Small sheets number their frames along the rows: frame 23 is column 3, row 4, at (192,
        // 256).
        for (int f = 0; f < 40; ++f)
            EXPECT_GT(Opaque(pic, (f % 5) * 64, (f / 5) * 64, 64, 64, &hash[f]), 120) << "frame " << f;
        // Columns 0 to 3 are facings, with phases in rows 0 to 3 and strikes four rows lower. For
        // facing 1, phase 2, frame 11 must differ from frame 16 and from strike frame 31. Phase 3
        // wraps round to phase 0.
        for (int col = 0; col < 4; ++col) {
            for (int p = 0; p < 4; ++p) {
                EXPECT_NE(hash[p * 5 + col], hash[((p + 1) % 4) * 5 + col])
                    << "facing " << col << " phase " << p;
                EXPECT_NE(hash[p * 5 + col], hash[20 + p * 5 + col]) << "strike of facing " << col;
            }
            for (int other = col + 1; other < 4; ++other)
                EXPECT_NE(hash[col], hash[other]) << "facings " << col << " and " << other;
        }
        // The last column holds eight poses, and each must differ from the one above it.
        for (int row = 1; row < 8; ++row)
            EXPECT_NE(hash[row * 5 + 4], hash[(row - 1) * 5 + 4]) << "pose " << row;
    }
}

TEST_F(CharaSheets, EveryCharacterStandsWithAPicture) {
    SetMapSize(40 * 16, 40 * 16);
    std::vector<std::unique_ptr<Hito>> units;
    for (int c = 0; c < CHARA_COUNT; ++c) {
        units.push_back(std::make_unique<Hito>());
        Hito& h = *units.back();
        h.Initialize(c, c, 2, 1000 + c, -1, 0, 0, 10, 10, 0, 0, 1, 4, -1, 2, 0, 0, 0, 0, 0);
        if (h.iHmFlag6 & 0x40) continue; // never drawn
        EXPECT_NE(h.SheetTexture(), nullptr) << c;
        EXPECT_EQ(h.wTexReady, 0x101) << c;
        int w = 0, ht = 0;
        GfxGetTextureSize(h.SheetTexture(), &w, &ht);
        // Ties the sheet to the unit's own cell size: a large sheet 336 wide requires iCellW to be
        // 112.
        EXPECT_EQ(w, IsLarge(c) ? 3 * h.iCellW : 5 * h.iCellW) << c;
        EXPECT_EQ(ht, IsLarge(c) ? 3 * h.iCellH : 8 * h.iCellH) << c;
    }
}

TEST_F(CharaSheets, TheNewGameFileNamesOnlyCharactersWithSheets) {
    std::ifstream in("Vlm_data_hon.sav", std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // SaveDecode gets bare pointers without a length, so the size must be right before the call.
    ASSERT_EQ(file.size(), size_t(SAVE_CODEC_SIZE));
    std::vector<uint8_t> plain(SAVE_CODEC_SIZE);
    ASSERT_TRUE(SaveDecode(file.data(), plain.data()));
    int soldiers = 0;
    for (int h = 0; h < SOLDIER_COUNT; ++h) {
        const uint8_t* rec = plain.data() + GRBUF_OFS_SOLDIERS + h * SOLDIER_RECORD_SIZE;
        // An all-zero record is an empty slot and names no character; without this skip it would
        // count as a soldier of class 0.
        if (std::all_of(rec, rec + SOLDIER_RECORD_SIZE, [](uint8_t b) { return b == 0; })) continue;
        ++soldiers;
        const int cls = rec[SOLDIER_CLASS];
        EXPECT_LT(cls, CHARA_COUNT) << "soldier " << h;
        char name[32];
        std::snprintf(name, sizeof name, "VLM_Chara/C%02d.dat", cls);
        EXPECT_TRUE(fs::exists(name)) << "soldier " << h;
    }
    // Keeps the test from passing on a file whose records are all empty.
    EXPECT_GT(soldiers, 0);
}

TEST_F(CharaSheets, TheBindingMarkCellsAreDrawn) {
    GfxTexture* tex = nullptr;
    const TexSize size = LoadTexture(&tex, "VLM_UI/magic2.bmp");
    ASSERT_NE(tex, nullptr);
    ASSERT_GE(size.x, 336);
    ASSERT_GE(size.y, 416);
    const int w = int(size.x);
    const uint32_t* t = GfxLockTexture(tex);
    // Four cells of 64 x 64 start at 80, 144, 208 and 272. The last ends at x 336 and y 416, which
    // is why the size is asserted above. A texel counts from alpha 8 upward, so nearly invisible
    // ones do not help.
    for (int u = 80; u < 336; u += 64) {
        int n = 0;
        for (int y = 352; y < 416; ++y)
            for (int x = u; x < u + 64; ++x)
                n += (t[size_t(y) * size_t(w) + size_t(x)] >> 24) >= 8;
        EXPECT_GT(n, 500) << "cell at " << u;
    }
    GfxUnlockTexture(tex, 0, 0, 0, 0);
    GfxReleaseTexture(tex);
}

// The unit table lives until exit; its own pictures go at shut-down, before the display device.
TEST(UnitPictures, ShutDownReleasesTheUnitsOwnPictures) {
    ShellHeadless game;
    ASSERT_TRUE(game.Start());
    Hito* h = TeamManeger::GetHitoSlot(HITO_MAX - 1);
    ASSERT_NE(h, nullptr);
    h->Initialize(HITO_MAX - 1, 95, 2, 1095, -1, 0, 0, 4, 4, 0, 0, 1, 4, -1, 2, 0, 0, 0, 0, 0);
    // The unit must own a picture first, or the null check after Stop would prove nothing.
    EXPECT_NE(h->pOwnTex, nullptr);
    EXPECT_EQ(game.Stop(), 0);
    EXPECT_EQ(h->pOwnTex, nullptr);
    // The resets come after the check, so the null pointer is the work of Stop alone. This test
    // has no fixture and must clean up by itself.
    TeamManeger_ResetState();
    CharStock_Reset();
}

} // namespace
