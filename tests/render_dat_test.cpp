// The ".dat" picture format: zero-run coding, the bitmap inside, and loading into a texture.
#include "dat_encode.h"
#include "render/texture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Checks the picture decoder from the inside out: zero-run decoding, then the bitmap header and
// pixels, then the single pass that joins both, and last the load from a file into a texture. The
// early tests work on byte vectors in memory; the DatFile tests write coded bytes to a temporary
// file and load it into the fixture's texture slot. Limits are tested on both sides of their edge,
// since a decoded stream has to stay strictly shorter than its buffer. A refused picture must
// leave no pixels and no texture behind.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& raw, size_t limit, bool* ok) {
    std::vector<uint8_t> out;
    *ok = DatDecodeRuns(raw.data(), raw.size(), limit, &out);
    return out;
}

TEST(DatRuns, DecodesCodedBytes) {
    // A zero is followed by a count, so 41 00 05 42 gives 41, five zeros and 42. The pairs 00 00
    // and 00 01 both give a single zero, and an empty stream is valid and decodes to nothing.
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
        // The longest case decodes to 255 bytes, so the limit of 1000 plays no part here.
        EXPECT_EQ(Decode(c.raw, 1000, &ok), c.decoded);
        EXPECT_TRUE(ok);
    }
}

TEST(DatRuns, DecodedStreamMustStayShorterThanTheBuffer) {
    const std::vector<uint8_t> raw = {0x01, 0x00, 0x09}; // ten bytes decoded
    // The flag starts as the opposite of the first expected result, so a decoder that never wrote
    // it would fail the check.
    bool ok = true;
    Decode(raw, 10, &ok);
    EXPECT_FALSE(ok);
    Decode(raw, 11, &ok);
    EXPECT_TRUE(ok);
}

TEST(DatRuns, EncoderRoundTrips) {
    std::vector<uint8_t> bytes;
    // Non-zero values stand seven apart with zeros between them. The byte is also 0 at i = 1792, a
    // multiple of 256, which makes a longer run of 13 zeros there.
    for (int i = 0; i < 3000; ++i)
        bytes.push_back(uint8_t(i % 7 == 0 ? i : 0));
    // The loop ends on three zeros, so with these 700 and the one after them the final run is 704
    // long. A count byte holds at most 255, so the run needs at least three pairs.
    bytes.insert(bytes.end(), 700, 0); // runs longer than one count byte
    bytes.push_back(0);
    bool ok = false;
    // One more than the decoded length is the smallest limit that passes.
    EXPECT_EQ(Decode(DatEncodeRuns(bytes), bytes.size() + 1, &ok), bytes);
    EXPECT_TRUE(ok);
}

// Entries are 0x00RRGGBB with an empty top byte, so the alpha seen in parsed pictures comes from
// the parser. Red rises while green falls: entry 100 is red 100, green 155, blue 50, and a wrong
// index shows as a wrong colour.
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
    // The indices start at byte 1078: 14 bytes of file header, 40 of info header and 256 palette
    // entries of 4 bytes.
    const std::vector<uint8_t> bmp = DatBitmapBytes(indices, 4, 2, pal.data());
    // Stored bottom row first.
    EXPECT_EQ(bmp[1078], 1);
    // The bottom row fills 1078 to 1081 and the top row 1082 to 1085, so the top row's last pixel
    // is seven bytes in.
    EXPECT_EQ(bmp[1078 + 7], 1);
    DatPicture pic;
    ASSERT_TRUE(DatParseBitmap(bmp.data(), bmp.size(), &pic));
    const uint32_t c = 0xFF1E140Au;
    // Index 0 must give a plain 0 although palette entry 0 holds a green, 0x00FF00. Other indices
    // get alpha 0xFF over their palette colour.
    const std::vector<uint32_t> expect = {0, 0, 0, c, c, 0, 0, 0};
    EXPECT_EQ(pic.width, 4);
    EXPECT_EQ(pic.height, 2);
    EXPECT_EQ(pic.argb, expect);
}

TEST(DatBitmap, RejectsMalformedHeaders) {
    const std::vector<uint32_t> pal = Palette();
    const uint8_t indices[6] = {1, 2, 3, 4, 5, 6};
    const std::vector<uint8_t> good = DatBitmapBytes(indices, 3, 2, pal.data());
    // Overwrites the two low bytes of a little-endian header field: width is at 18 and height at
    // 22. With the width set to 4 the header asks for 8 indices while the 3 x 2 picture holds 6,
    // as rows carry no padding.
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
        // The helper edits one field, so the width is patched here. 65535 x 65535 is
        // 4,294,836,225, more than a signed 32-bit integer holds.
        if (std::string(c.what) == "largest size, past 32 bits") c.bytes[18] = c.bytes[19] = 0xFF;
        DatPicture pic;
        EXPECT_FALSE(DatParseBitmap(c.bytes.data(), c.bytes.size(), &pic)) << c.what;
    }
    // The untouched bytes must parse, which ties the refusals above to the edits.
    DatPicture pic;
    EXPECT_TRUE(DatParseBitmap(good.data(), good.size(), &pic));
}

TEST(DatBitmap, HeaderTakenWholeOrRefused) {
    const std::vector<uint32_t> pal = Palette();
    const uint8_t indices[6] = {1, 2, 3, 4, 5, 6};
    const std::vector<uint8_t> good = DatBitmapBytes(indices, 3, 2, pal.data());
    // Writes a whole four-byte field, low byte first. Besides width and height the cases touch the
    // pixel offset at 10, the bit depth at 28 and the compression at 30.
    auto with32 = [&](size_t at, uint32_t v) {
        std::vector<uint8_t> b = good;
        for (int i = 0; i < 4; ++i)
            b[at + i] = uint8_t(v >> (8 * i));
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
        long long w, h;
    } cases[] = {
        {"as written", good, true, 3, 2},
        // The low half alone would read 3 x 2 and decode the wrong rows.
        {"width above 16 bits", with32(18, 0x10003), true, 0x10003, 2},
        {"height above 16 bits", with32(22, 0x20002), true, 3, 0x20002},
        {"rows top first (negative height)", with32(22, uint32_t(-2)), false, 0, 0},
        {"4 bits per pixel", with32(28, 4), false, 0, 0},
        {"compressed", with32(30, 1), false, 0, 0},
        {"pixels elsewhere", with32(10, 1100), false, 0, 0},
    };
    for (const Case& c : cases) {
        // Both start at 0 and are expected to be 0 after a refusal, so a refused header must not
        // hand out a size.
        long long w = 0, h = 0;
        EXPECT_EQ(DatHeaderSize(c.bytes.data(), c.bytes.size(), &w, &h), c.ok) << c.what;
        EXPECT_EQ(w, c.w) << c.what;
        EXPECT_EQ(h, c.h) << c.what;
        DatPicture pic;
        // Reading the size and parsing differ on purpose: a width of 0x10003 is a valid header
        // value, but the six stored indices cannot fill such a picture, so only the 3 x 2 cases
        // parse.
        EXPECT_EQ(DatParseBitmap(c.bytes.data(), c.bytes.size(), &pic), c.w == 3 && c.h == 2) << c.what;
    }
}

TEST(DatBitmap, DecodedSizeRuleSharedWithTheGenerator) {
    // 1078 + w x h must stay below the buffer; the coded length does not count.
    EXPECT_TRUE(DatFitsBuffer(1, CHARA_DAT_BUFFER - 1079, CHARA_DAT_BUFFER));
    // Here 1078 + w x h equals the buffer exactly, one byte too many.
    EXPECT_FALSE(DatFitsBuffer(1, CHARA_DAT_BUFFER - 1078, CHARA_DAT_BUFFER));
    EXPECT_FALSE(DatFitsBuffer(0, 10, CHARA_DAT_BUFFER));
    // The product is 2 to the power 62. Cut to 32 bits it would be 0 and seem to fit, so the rule
    // has to multiply in 64 bits.
    EXPECT_FALSE(DatFitsBuffer(0x80000000LL, 0x80000000LL, MAP_UPPER_DAT_BUFFER));
    EXPECT_TRUE(PictureFits(1792, 4224, MAP_PICTURE_MAX_PIXELS));
    EXPECT_FALSE(PictureFits(65536, 8192, MAP_PICTURE_MAX_PIXELS));
    // One past the side limit is refused even at a height of 1.
    EXPECT_FALSE(PictureFits(PICTURE_MAX_SIDE + 1, 1, MAP_PICTURE_MAX_PIXELS));
}

// The one-pass decode gives what decoding the runs and then parsing the bitmap gives.
TEST(DatPictureDecode, OnePassAgreesWithRunsThenBitmap) {
    const std::vector<uint32_t> pal = Palette();
    auto picture = [&](int w, int h, int every) {
        std::vector<uint8_t> indices(size_t(w) * size_t(h), 0);
        for (size_t i = 0; i < indices.size(); ++i)
            if (every && i % size_t(every) == 3) indices[i] = uint8_t(1 + i % 250);
        return DatBitmapBytes(indices.data(), w, h, pal.data());
    };
    // Of 851 pixels only numbers 3, 304 and 605 are set. The 300 zeros between them need more than
    // one count byte and span several rows of 37.
    const std::vector<uint8_t> sparse = picture(37, 23, 301); // zero runs past a count byte, across rows
    const std::vector<uint8_t> dense = picture(5, 3, 1);
    const std::vector<uint8_t> empty = picture(4, 600, 0); // one zero run from the palette on
    // The sparse stream is 1078 + 851 = 1929 bytes, so a limit of 1930 passes and 1929 is TooLong.
    // Refused comes from the header, either incomplete at 40 bytes or asking for more than
    // maxPixels; Short means the pixels ended early.
    struct Case {
        const char* what;
        std::vector<uint8_t> raw;
        size_t limit;
        long long maxPixels;
        DatStatus status;
    } cases[] = {
        {"sparse", DatEncodeRuns(sparse), 100000, 1 << 20, DatStatus::Ok},
        {"dense", DatEncodeRuns(dense), 100000, 1 << 20, DatStatus::Ok},
        {"all transparent", DatEncodeRuns(empty), 100000, 1 << 20, DatStatus::Ok},
        {"buffer just large enough", DatEncodeRuns(sparse), sparse.size() + 1, 1 << 20, DatStatus::Ok},
        {"buffer reached", DatEncodeRuns(sparse), sparse.size(), 1 << 20, DatStatus::TooLong},
        {"buffer reached in the palette", DatEncodeRuns(sparse), 600, 1 << 20, DatStatus::TooLong},
        {"more pixels than the slot takes", DatEncodeRuns(sparse), 100000, 37 * 23 - 1, DatStatus::Refused},
        {"header only", DatEncodeRuns(std::vector<uint8_t>(sparse.begin(), sparse.begin() + 40)), 100000,
         1 << 20, DatStatus::Refused},
        {"last row cut short", DatEncodeRuns(std::vector<uint8_t>(dense.begin(), dense.end() - 2)), 100000,
         1 << 20, DatStatus::Short},
    };
    for (const Case& c : cases) {
        DatPicture one;
        EXPECT_EQ(DatDecodePicture(c.raw.data(), c.raw.size(), c.limit, c.maxPixels, &one), c.status)
            << c.what;
        std::vector<uint8_t> bmp;
        DatPicture two;
        const bool runs = DatDecodeRuns(c.raw.data(), c.raw.size(), c.limit, &bmp);
        // The run decoder knows only the length limit, so it succeeds on streams whose header or
        // pixels the one-pass decoder turns down.
        EXPECT_EQ(runs, c.status != DatStatus::TooLong) << c.what;
        // A failure must not leave a half-filled picture, and there is then nothing to compare.
        if (c.status != DatStatus::Ok) {
            EXPECT_TRUE(one.argb.empty()) << c.what;
            continue;
        }
        ASSERT_TRUE(DatParseBitmap(bmp.data(), bmp.size(), &two)) << c.what;
        EXPECT_EQ(one.width, two.width) << c.what;
        EXPECT_EQ(one.height, two.height) << c.what;
        EXPECT_EQ(one.argb, two.argb) << c.what;
    }
}

class DatFile : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side from sharing a file. Tests within
    // one process reuse the name, which is why TearDown removes it.
    std::string path = std::string(::testing::TempDir()) + "dat_test_" + std::to_string(getpid()) + ".dat";
    // Mode "wb" replaces earlier content, so a test may call this repeatedly. A failed ASSERT
    // leaves only this helper, not the calling test.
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
    // Zero also comes up at 251, 502 and 753, where i % 251 is 0; the expected value below
    // therefore looks at the index, not at i.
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
    // Nothing was written, so the unlock passes an empty rectangle.
    GfxUnlockTexture(tex, 0, 0, 0, 0);
}

TEST_F(DatFile, DecodedSizeEqualToBufferIsRejected) {
    const uint8_t indices[4] = {1, 2, 3, 4};
    std::vector<uint32_t> pal(256, 0); // codes shorter than it decodes, so the file is read whole
    pal[1] = pal[2] = pal[3] = pal[4] = 0x102030;
    const std::vector<uint8_t> coded = EncodeDat(indices, 2, 2, pal.data());
    Write(coded);
    const int decoded = 1078 + 4;
    // 1078 + 4 = 1082 bytes do not fit a limit of 1082. A width of 0 reports the failure, and the
    // slot must stay null; 1083 then loads.
    EXPECT_EQ(LoadTextureFromData(&tex, path.c_str(), decoded).x, 0);
    EXPECT_EQ(tex, nullptr);
    EXPECT_EQ(LoadTextureFromData(&tex, path.c_str(), decoded + 1).x, 2);
    EXPECT_NE(tex, nullptr);
}

TEST_F(DatFile, MissingOrTruncatedFileLeavesNoTexture) {
    // Nothing has been written to the path yet, so this is the missing-file case.
    EXPECT_EQ(LoadTextureFromData(&tex, path.c_str(), 200000).x, 0);
    EXPECT_EQ(tex, nullptr);
    const uint8_t indices[4] = {1, 2, 3, 4};
    const std::vector<uint32_t> pal(256, 0x102030);
    std::vector<uint8_t> coded = EncodeDat(indices, 2, 2, pal.data());
    // The four non-zero indices are coded as single bytes at the end, so this leaves one of them.
    coded.resize(coded.size() - 3);
    Write(coded);
    EXPECT_EQ(LoadTextureFromData(&tex, path.c_str(), 200000).x, 0);
    EXPECT_EQ(tex, nullptr);
}

} // namespace

namespace {

// A character sheet whose coded file is longer than its decoded stream (every other pixel is 0, and
// a lone zero codes as two bytes); filler after the pixels brings the stream to any length.
std::vector<uint8_t> StripedSheet(int w, int h, size_t decodedLength) {
    // Each pair of pixels, 0 and 7, codes as three bytes: 198,880 pixels become 298,320 bytes.
    std::vector<uint8_t> indices(size_t(w) * size_t(h));
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = uint8_t(i % 2 ? 7 : 0);
    std::vector<uint32_t> pal(256, 0x405060);
    std::vector<uint8_t> bmp = DatBitmapBytes(indices.data(), w, h, pal.data());
    // The filler is non-zero, so it codes one byte for one. A length equal to the bitmap's own
    // adds nothing.
    bmp.resize(decodedLength, 0x11);
    return DatEncodeRuns(bmp);
}

TEST_F(DatFile, CharacterSheetLimitIsTheDecodedSize) {
    const int w = 440, h = 452; // 1078 + 198,880 decoded bytes
    ASSERT_TRUE(DatFitsBuffer(w, h, CHARA_DAT_BUFFER));
    struct Case {
        size_t decoded;
        bool loads;
    } cases[] = {
        {size_t(1078 + w * h), true},
        {size_t(CHARA_DAT_BUFFER - 1), true}, // the edge: one byte below the buffer
        {size_t(CHARA_DAT_BUFFER), false},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> coded = StripedSheet(w, h, c.decoded);
        // Makes sure the coded file is longer than the buffer, so a load that succeeds proves the
        // limit is not applied to the file's length.
        ASSERT_GT(coded.size(), size_t(CHARA_DAT_BUFFER)) << c.decoded;
        Write(coded);
        const TexSize s = LoadTextureFromData(&tex, path.c_str(), CHARA_DAT_BUFFER);
        EXPECT_EQ(s.x, c.loads ? w : 0) << c.decoded;
        EXPECT_EQ(tex != nullptr, c.loads) << c.decoded;
        // The slot must be empty before the next case, or the check for a refused load would find
        // the previous sheet's texture.
        ReleaseTextureSlot(&tex);
    }
}

TEST_F(DatFile, HeaderBeyondTheSlotRefusedBeforeThePixels) {
    // A few hundred coded bytes whose header claims 65536 x 65536 (or 8192 x 8192) pixels.
    const std::vector<uint32_t> pal(256, 0x102030);
    const uint8_t indices[1] = {1};
    for (uint32_t side : {65536u, 8192u}) {
        std::vector<uint8_t> bmp = DatBitmapBytes(indices, 1, 1, pal.data());
        // Patches width and height alike, low byte first. At 65536 a side the pixel count is 2 to
        // the power 32, which becomes 0 in 32 bits.
        for (size_t at : {size_t(18), size_t(22)})
            for (int i = 0; i < 4; ++i)
                bmp[at + i] = uint8_t(side >> (8 * i));
        Write(DatEncodeRuns(bmp));
        EXPECT_EQ(LoadTextureFromData(&tex, path.c_str(), MAP_UPPER_DAT_BUFFER, MAP_PICTURE_MAX_PIXELS).x, 0);
        EXPECT_EQ(tex, nullptr);
    }
}

} // namespace
