// The ".dat" picture format: zero-run coding, the bitmap inside, and loading into a texture.
#include "dat_encode.h"
#include "render/texture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Decode(const std::vector<uint8_t>& raw, size_t limit, bool* ok) {
    std::vector<uint8_t> out;
    *ok = DatDecodeRuns(raw.data(), raw.size(), limit, &out);
    return out;
}

TEST(DatRuns, DecodesCodedBytes) {
    struct Case {
        std::vector<uint8_t> raw, decoded;
    } cases[] = {
        {{0x41, 0x00, 0x05, 0x42}, {0x41, 0, 0, 0, 0, 0, 0x42}},
        {{0x00, 0x00}, {0x00}},
        {{0x00, 0x01}, {0x00}},
        {{0x07, 0x00}, {0x07, 0x00}}, // a zero as the last byte stands for one zero
        {{0x00, 0xFF}, std::vector<uint8_t>(255, 0)},
        {{}, {}},
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(Decode(c.raw, 1000, &ok), c.decoded);
        EXPECT_TRUE(ok);
    }
}

TEST(DatRuns, DecodedStreamMustStayShorterThanTheBuffer) {
    const std::vector<uint8_t> raw = {0x01, 0x00, 0x09}; // ten bytes decoded
    bool ok = true;
    Decode(raw, 10, &ok);
    EXPECT_FALSE(ok);
    Decode(raw, 11, &ok);
    EXPECT_TRUE(ok);
}

TEST(DatRuns, EncoderRoundTrips) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 3000; ++i)
        bytes.push_back(uint8_t(i % 7 == 0 ? i : 0));
    bytes.insert(bytes.end(), 700, 0); // runs longer than one count byte
    bytes.push_back(0);
    bool ok = false;
    EXPECT_EQ(Decode(DatEncodeRuns(bytes), bytes.size() + 1, &ok), bytes);
    EXPECT_TRUE(ok);
}

std::vector<uint32_t> Palette() {
    std::vector<uint32_t> pal(256);
    for (int i = 0; i < 256; ++i)
        pal[i] = uint32_t(i) << 16 | uint32_t(255 - i) << 8 | uint32_t(i / 2);
    pal[1] = 30u << 16 | 20u << 8 | 10u; // red 30, green 20, blue 10
    return pal;
}

TEST(DatBitmap, SmallPictureTopRowFirstWithTransparentIndexZero) {
    // Top row 0 0 0 1, bottom row 1 0 0 0.
    const uint8_t indices[8] = {0, 0, 0, 1, 1, 0, 0, 0};
    const std::vector<uint32_t> pal = Palette();
    const std::vector<uint8_t> bmp = DatBitmapBytes(indices, 4, 2, pal.data());
    // Stored bottom row first.
    EXPECT_EQ(bmp[1078], 1);
    EXPECT_EQ(bmp[1078 + 7], 1);
    DatPicture pic;
    ASSERT_TRUE(DatParseBitmap(bmp.data(), bmp.size(), &pic));
    const uint32_t c = 0xFF1E140Au;
    const std::vector<uint32_t> expect = {0, 0, 0, c, c, 0, 0, 0};
    EXPECT_EQ(pic.width, 4);
    EXPECT_EQ(pic.height, 2);
    EXPECT_EQ(pic.argb, expect);
}

TEST(DatBitmap, RejectsMalformedHeaders) {
    const std::vector<uint32_t> pal = Palette();
    const uint8_t indices[6] = {1, 2, 3, 4, 5, 6};
    const std::vector<uint8_t> good = DatBitmapBytes(indices, 3, 2, pal.data());
    auto with = [&](size_t at, uint8_t lo, uint8_t hi) {
        std::vector<uint8_t> b = good;
        b[at] = lo;
        b[at + 1] = hi;
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"pixels cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"palette cut short", std::vector<uint8_t>(good.begin(), good.begin() + 600)},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"zero width", with(18, 0, 0)},
        {"zero height", with(22, 0, 0)},
        {"largest size, past 32 bits", with(22, 0xFF, 0xFF)},
        {"wider than the rows", with(18, 4, 0)},
    };
    for (Case& c : cases) {
        if (std::string(c.what) == "largest size, past 32 bits") c.bytes[18] = c.bytes[19] = 0xFF;
        DatPicture pic;
        EXPECT_FALSE(DatParseBitmap(c.bytes.data(), c.bytes.size(), &pic)) << c.what;
    }
    DatPicture pic;
    EXPECT_TRUE(DatParseBitmap(good.data(), good.size(), &pic));
}

class DatFile : public ::testing::Test {
  protected:
    std::string path = std::string(::testing::TempDir()) + "dat_test_" + std::to_string(getpid()) + ".dat";
    void Write(const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    void TearDown() override {
        ReleaseTextureSlot(&tex);
        std::remove(path.c_str());
    }
    GfxTexture* tex = nullptr;
};

TEST_F(DatFile, LoadsEncodedPictureIntoTexture) {
    std::vector<uint8_t> indices(40 * 24);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = uint8_t(i % 5 == 0 ? 0 : i % 251);
    const std::vector<uint32_t> pal = Palette();
    Write(EncodeDat(indices.data(), 40, 24, pal.data()));
    const TexSize s = LoadTextureFromData(&tex, path.c_str(), 200000);
    EXPECT_EQ(s.x, 40);
    EXPECT_EQ(s.y, 24);
    ASSERT_NE(tex, nullptr);
    const uint32_t* texels = GfxLockTexture(tex);
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint32_t want = indices[i] ? 0xFF000000u | pal[indices[i]] : 0u;
        ASSERT_EQ(texels[i], want) << i;
    }
    GfxUnlockTexture(tex, 0, 0, 0, 0);
}

TEST_F(DatFile, DecodedSizeEqualToBufferIsRejected) {
    const uint8_t indices[4] = {1, 2, 3, 4};
    std::vector<uint32_t> pal(256, 0); // codes shorter than it decodes, so the file is read whole
    pal[1] = pal[2] = pal[3] = pal[4] = 0x102030;
    const std::vector<uint8_t> coded = EncodeDat(indices, 2, 2, pal.data());
    Write(coded);
    const int decoded = 1078 + 4;
    EXPECT_EQ(LoadTextureFromData(&tex, path.c_str(), decoded).x, 0);
    EXPECT_EQ(tex, nullptr);
    EXPECT_EQ(LoadTextureFromData(&tex, path.c_str(), decoded + 1).x, 2);
    EXPECT_NE(tex, nullptr);
}

TEST_F(DatFile, MissingOrTruncatedFileLeavesNoTexture) {
    EXPECT_EQ(LoadTextureFromData(&tex, path.c_str(), 200000).x, 0);
    EXPECT_EQ(tex, nullptr);
    const uint8_t indices[4] = {1, 2, 3, 4};
    const std::vector<uint32_t> pal(256, 0x102030);
    std::vector<uint8_t> coded = EncodeDat(indices, 2, 2, pal.data());
    coded.resize(coded.size() - 3);
    Write(coded);
    EXPECT_EQ(LoadTextureFromData(&tex, path.c_str(), 200000).x, 0);
    EXPECT_EQ(tex, nullptr);
}

} // namespace
