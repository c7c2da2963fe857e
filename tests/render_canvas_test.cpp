// The text canvas: rectangles, colours, clearing and Japanese text placement.
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "platform/msgbox.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "platform/test_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class Canvas : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { fonts = FontInit(); }
    static void TearDownTestSuite() { FontRelease(); }
    static inline bool fonts = false;
    uint32_t* texels = nullptr;
    void SetUp() override {
        MakebaseTexture(0, CANVAS_SIZE, CANVAS_SIZE);
        ASSERT_NE(g_lpddsBaseTex[0], nullptr);
        FastForward = 0;
        TextSkipCount = 0;
        SetDrawColor(255, 255, 255, 255);
    }
    void TearDown() override { ReleaseTextureSlot(&g_lpddsBaseTex[0]); }
    uint32_t At(int x, int y) {
        uint32_t* t = GfxLockTexture(g_lpddsBaseTex[0]);
        const uint32_t v = t[size_t(y) * CANVAS_SIZE + size_t(x)];
        GfxUnlockTexture(g_lpddsBaseTex[0], 0, 0, 0, 0);
        return v;
    }
    // Bounding box of the non-zero texels; false when there are none.
    bool Ink(int* x0, int* y0, int* x1, int* y1) {
        const uint32_t* t = GfxLockTexture(g_lpddsBaseTex[0]);
        *x0 = *y0 = CANVAS_SIZE;
        *x1 = *y1 = -1;
        for (int y = 0; y < CANVAS_SIZE; ++y)
            for (int x = 0; x < CANVAS_SIZE; ++x)
                if (t[size_t(y) * CANVAS_SIZE + size_t(x)]) {
                    *x0 = std::min(*x0, x), *y0 = std::min(*y0, y);
                    *x1 = std::max(*x1, x), *y1 = std::max(*y1, y);
                }
        GfxUnlockTexture(g_lpddsBaseTex[0], 0, 0, 0, 0);
        return *x1 >= 0;
    }
};

TEST_F(Canvas, FillRectBounds) {
    SetDrawColor(10, 20, 30, 128);
    fillRect(0, 0, 2048, 2048, 0);
    EXPECT_EQ(At(0, 0), 0x800A141Eu);
    EXPECT_EQ(At(4095, 4095), 0x800A141Eu);
    BaseTextCls(0, true);
    struct Case {
        int x, y, w, h, tx;
    } refused[] = {{0, 0, 2049, 10, 0}, {-1, 0, 10, 10, 0}, {0, -1, 10, 10, 0}, {0, 2040, 10, 9, 0},
                   {0, 0, 10, 10, 8},   {0, 0, 10, 10, -1}, {0, 0, 10, 10, 3}};
    MsgBoxClearLog();
    for (const Case& c : refused) {
        fillRect(c.x, c.y, c.w, c.h, c.tx);
        drawRect(c.x, c.y, c.w, c.h, c.tx);
    }
    int x0, y0, x1, y1;
    EXPECT_FALSE(Ink(&x0, &y0, &x1, &y1));
    EXPECT_TRUE(MsgBoxLog().empty()); // per-frame drawing never stops on a message box
}

TEST_F(Canvas, DrawRectOutline) {
    SetDrawColor(0, 0, 255, 0); // the outline is made opaque
    drawRect(0, 0, 2047, 100, 0);
    EXPECT_EQ(At(0, 0), 0xFF0000FFu);
    EXPECT_EQ(At(4093, 0), 0xFF0000FFu);
    EXPECT_EQ(At(4094, 0), 0xFF0000FFu); // the right column starts on the top row
    EXPECT_EQ(At(4094, 199), 0xFF0000FFu);
    EXPECT_EQ(At(0, 200), 0xFF0000FFu);
    EXPECT_EQ(At(4094, 200), 0u); // the far corner stays unset
    EXPECT_EQ(At(10, 10), 0u);
    BaseTextCls(0, true);
    drawRect(0, 0, 2048, 100, 0);
    int x0, y0, x1, y1;
    EXPECT_FALSE(Ink(&x0, &y0, &x1, &y1));
}

TEST_F(Canvas, DrawColours) {
    SetDrawColor(0, 0, 0, 128);
    SetDrawColorRGB(0x00FF00);
    EXPECT_EQ(g_FillColor, 0x8000FF00u);
    EXPECT_EQ(g_TextColorG, 255);
    SetDrawColor(300, 1, 2, 255); // out-of-range parts keep their low byte
    EXPECT_EQ(g_FillColor >> 24, 255u);
}

TEST_F(Canvas, ClearingFollowsTheSkipFlags) {
    fillRect(1, 1, 2, 2, 0);
    TextSkipCount = 1;
    BaseTextCls(0, false);
    EXPECT_NE(At(2, 2), 0u);
    BaseTextCls(0, true);
    EXPECT_EQ(At(2, 2), 0u);
    fillRect(1, 1, 2, 2, 0); // skipped frames draw nothing either
    EXPECT_EQ(At(2, 2), 0u);
    TextSkipCount = 0;
    BaseTextCls(9, true);
    BaseTextCls(-1, true);
}

TEST_F(Canvas, TextLandsAtTwiceTheLogicalPosition) {
    ASSERT_TRUE(fonts) << "no Japanese font";
    const char* text = "テスト文字";
    ASSERT_TRUE(DrawCanvasText(text, 100, 50, 0, 16));
    const int w = GetJpTextWidth(text, 0, 0, 16);
    EXPECT_GT(w, 40);
    int x0, y0, x1, y1;
    ASSERT_TRUE(Ink(&x0, &y0, &x1, &y1));
    EXPECT_GE(x0, 200);
    EXPECT_LT(x0, 210);
    EXPECT_GE(y0, 100);
    EXPECT_LT(y1, 100 + 2 * g_JpTextH);
    EXPECT_LE(x1, 200 + 2 * w); // the box is 2w or 2w + 1 texels wide
    EXPECT_EQ(At(x0, y0) >> 24 == 0xFF || At(x0, y0) == 0, true);
    // Size codes 16, 0 and 99 share the 32-pixel font.
    EXPECT_EQ(GetJpTextWidth(text, 0, 0, 0), w);
    EXPECT_EQ(GetJpTextWidth(text, 0, 0, 99), w);
}

TEST_F(Canvas, SevenFontSizes) {
    ASSERT_TRUE(fonts) << "no Japanese font";
    const int codes[7] = {12, 13, 14, 16, 20, 24, 32};
    const int aliases[7] = {1, 6, 5, 16, 4, 2, 3};
    int last = 0;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(CanvasFontHeight(codes[i]), codes[i] * 2);
        const int w = GetJpTextWidth("あいう", 0, 0, codes[i]);
        EXPECT_GT(w, last) << codes[i];
        EXPECT_EQ(GetJpTextWidth("あいう", 0, 0, aliases[i]), w) << aliases[i];
        last = w;
    }
}

TEST_F(Canvas, CentredTextClampsAtTheLeftEdge) {
    ASSERT_TRUE(fonts) << "no Japanese font";
    const char* text = "中央寄せの長い文字列です";
    const int w = GetJpTextWidth(text, 0, 0, 16) * 2;
    ASSERT_GT(w / 2, 80);
    ASSERT_TRUE(DrawCanvasTextCentred(text, 40, 0, 0, 16));
    int x0, y0, x1, y1;
    ASSERT_TRUE(Ink(&x0, &y0, &x1, &y1));
    EXPECT_LT(x0, 10);
    EXPECT_LE(x1, w);
}

TEST_F(Canvas, TextPastTheEdgeIsDroppedWhole) {
    ASSERT_TRUE(fonts) << "no Japanese font";
    EXPECT_FALSE(DrawCanvasText("はみ出す文字列", 2040, 10, 0, 32));
    EXPECT_FALSE(DrawCanvasText("はみ出す文字列", 10, 2040, 0, 32));
    int x0, y0, x1, y1;
    EXPECT_FALSE(Ink(&x0, &y0, &x1, &y1));
    FastForward = 1;
    EXPECT_TRUE(DrawCanvasText("早送り", 10, 10, 0, 16));
    EXPECT_FALSE(Ink(&x0, &y0, &x1, &y1));
    FastForward = 0;
    EXPECT_FALSE(DrawJpText2Bmp(nullptr, "x", 0, 0, 16, false));
}

// Frames of the game keep the canvas when they write what the frame before wrote; whatever a frame
// writes, the canvas ends up as if it had been cleared and written at once.
TEST_F(Canvas, EveryFrameShowsExactlyItsOwnWrites) {
    ASSERT_TRUE(fonts);
    struct Op {
        char kind; // 't' text, 'f' fill, 'o' outline
        int x, y, w, h;
        uint8_t r, g, b;
        const char* text;
    };
    const Op a{'t', 10, 10, 0, 0, 255, 255, 255, "部隊の状態"}, b{'t', 10, 60, 0, 0, 255, 255, 255, "体力"};
    const Op fill{'f', 150, 20, 40, 12, 200, 40, 40, ""}, box{'o', 140, 80, 50, 20, 40, 200, 40, ""};
    const Op redA{'t', 10, 10, 0, 0, 255, 0, 0, "部隊の状態"};
    const std::vector<std::vector<Op>> frames = {
        {a, fill, box}, {a, fill, box}, {a},      {a, b}, {redA, b}, {}, {a, fill, box},
        {fill, a, box}, {a, fill, box}, {a, box},
    };
    constexpr int kW = 512, kH = 256; // every write lands in this corner of the canvas
    auto write = [](const std::vector<Op>& ops) {
        for (const Op& op : ops) {
            SetDrawColor(op.r, op.g, op.b, 255);
            if (op.kind == 't') DrawCanvasText(op.text, op.x, op.y, 0, 16);
            if (op.kind == 'f') FillCanvasRect(op.x, op.y, op.w, op.h);
            if (op.kind == 'o') DrawCanvasRect(op.x, op.y, op.w, op.h);
        }
    };
    auto corner = [&] {
        std::vector<uint32_t> v(size_t(kW) * kH);
        const uint32_t* t = GfxLockTexture(g_lpddsBaseTex[0]);
        for (int y = 0; y < kH; ++y)
            std::copy_n(t + size_t(y) * CANVAS_SIZE, kW, v.begin() + size_t(y) * kW);
        GfxUnlockTexture(g_lpddsBaseTex[0], 0, 0, 0, 0);
        return v;
    };
    // What each frame must show: its writes on a cleared canvas, outside any frame.
    std::vector<std::vector<uint32_t>> expected;
    for (const auto& ops : frames) {
        BaseTextCls(0, true);
        write(ops);
        expected.push_back(corner());
    }
    auto frame = [&](size_t f) {
        TextCanvas_FrameBegin();
        BaseTextCls(0, false);
        write(frames[f]);
        TextCanvas_FrameEnd();
        EXPECT_TRUE(corner() == expected[f]);
        int x0, y0, x1, y1;
        if (Ink(&x0, &y0, &x1, &y1)) {
            EXPECT_LT(x1, kW);
            EXPECT_LT(y1, kH);
        }
    };
    TextCanvas_ResetState();
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        frame(f);
    }
    // A new canvas, perhaps at the same address, holds nothing of the old one's record: the frame
    // that the old canvas showed last is written on it in full.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "new canvas " << i);
        ReleaseTextureSlot(&g_lpddsBaseTex[0]);
        MakebaseTexture(0, CANVAS_SIZE, CANVAS_SIZE);
        frame(frames.size() - 1);
    }
    TextCanvas_ResetState();
}

} // namespace
