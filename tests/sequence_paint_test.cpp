// What the game object draws by itself: the letterboxed title cover and the
// text canvas laid over the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sequence/logic_tick.h"
#include "ui/screen_layout.h"
#include "sequence/vl_web.h"
#include "platform/gfx.h"
#include "platform/image.h"
#include "render/texture.h"
#include "platform/test_hooks.h"

namespace {

// Checks drawing by recording quads instead of looking at pixels: a recorder given to
// GfxSetRecorder collects the corners of the quads that reach it, and the tests compare them with
// expected rectangles. The fixture supplies one small texture that a test puts in the global slot
// it examines, so a quad can be traced back to that slot, and it puts the old slots back
// afterwards. The last two tests need no recorder: they load generated picture files and check
// size and opacity.
struct QuadLog : GfxRecorder {
    struct Quad {
        GfxTexture* tex;
        float x0, y0, x1, y1;
    };
    std::vector<Quad> quads;
    void Quad(GfxTexture* tex, bool, const GfxVertex v[4]) override {
        // Vertices 0 and 3 are kept as opposite corners, which describes the quad fully only while
        // it is an upright rectangle.
        quads.push_back({tex, v[0].x, v[0].y, v[3].x, v[3].y});
    }
    void Line(const GfxVertex*) override {}
};

class SequencePaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GfxSetRecorder(&log_);
        tex_ = GfxCreateTexture(16, 16);
        ASSERT_NE(tex_, nullptr);
        savedCover_ = g_lpUiTex[0];
        savedCanvas_ = g_lpddsBaseTex[0];
        g_fDrawScale = 1.0f;
    }
    void TearDown() override {
        // The slots go back before the texture is released, and the recorder is removed before
        // log_ dies with the fixture.
        g_lpUiTex[0] = savedCover_;
        g_lpddsBaseTex[0] = savedCanvas_;
        GfxSetRecorder(nullptr);
        GfxReleaseTexture(tex_);
    }
    QuadLog log_;
    GfxTexture* tex_ = nullptr;
    GfxTexture* savedCover_ = nullptr;
    GfxTexture* savedCanvas_ = nullptr;
};

TEST_F(SequencePaintTest, TitleCoverKeepsItsShapeOnEveryScreen) {
    struct Case {
        float w, h;
        float x0, y0, x1, y1;
    };
    // The picture is the largest centred 16:9 one: at 1280 x 960 its height is 1280 * 9 / 16 =
    // 720, and the 240 left over make two bars of 120, hence y from 120 to 840.
    const Case cases[] = {
        {1280, 720, 0, 0, 1280, 720},     // 16:9: no bars
        {1280, 960, 0, 120, 1280, 840},   // 4:3: bars above and below
        {2520, 1080, 300, 0, 2220, 1080}, // 21:9: bars left and right
        {1280, 800, 0, 40, 1280, 760},    // 16:10
    };
    g_lpUiTex[0] = tex_;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        g_fLogicalW = c.w;
        g_fLogicalH = c.h;
        log_.quads.clear();
        DrawTitlePicture();
        ASSERT_EQ(log_.quads.size(), 1u);
        const auto& q = log_.quads[0];
        EXPECT_NEAR(q.x0, c.x0, 0.5f);
        EXPECT_NEAR(q.y0, c.y0, 0.5f);
        EXPECT_NEAR(q.x1, c.x1, 0.5f);
        EXPECT_NEAR(q.y1, c.y1, 0.5f);
    }
    g_lpUiTex[0] = nullptr;
    log_.quads.clear();
    DrawTitlePicture();
    EXPECT_TRUE(log_.quads.empty());
}

TEST_F(SequencePaintTest, TextCanvasCoversTheFrameExceptInFastForward) {
    g_lpddsBaseTex[0] = tex_;
    GameSubStep = SUB_NONE;
    GameStep = STEP_RESET;
    struct Case {
        float scale;
        uint8_t fastForward;
        int expectedCanvasQuads;
        float size;
    };
    // The canvas edge is 2048 times the scale, cut to a whole number: 1.33 * 2048 = 2723.84
    // becomes 2723. With fast forward on no canvas quad is expected, so that size of 0 is never
    // compared.
    const Case cases[] = {{1.0f, 0, 1, 2048}, {1.5f, 0, 1, 3072}, {1.33f, 0, 1, 2723}, {1.0f, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " ff " << int(c.fastForward));
        g_fDrawScale = c.scale;
        FastForward = c.fastForward;
        log_.quads.clear();
        GameFrame();
        int canvas = 0;
        for (const auto& q : log_.quads) {
            // A frame may hold other quads as well; only those with the test's own texture count
            // as canvas.
            if (q.tex != tex_) continue;
            ++canvas;
            EXPECT_EQ(q.x0, 0);
            EXPECT_EQ(q.y0, 0);
            EXPECT_EQ(q.x1, c.size);
            EXPECT_EQ(q.y1, c.size);
        }
        EXPECT_EQ(canvas, c.expectedCanvasQuads);
    }
    // TearDown does not touch FastForward, so a 1 left here would reach later tests.
    FastForward = 0;
    g_fDrawScale = 1.0f;
}

TEST(TitleCoverContentTest, GeneratedCoverIsAnOpaqueSixteenByNinePicture) {
    const char* build = std::getenv("VELMORA_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const std::string path = std::string(build) + "/data/VLM_UI/VL_hyousi.bmp";
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    ASSERT_TRUE(ImageLoadArgb(path.c_str(), &argb, &w, &h));
    // Cross-multiplying in whole numbers makes the ratio test exact, with no rounding tolerance.
    EXPECT_EQ(w * 9, h * 16);
    size_t transparent = 0;
    for (uint32_t px : argb)
        if ((px >> 24) != 0xFF) ++transparent;
    EXPECT_EQ(transparent, 0u); // nothing of the cover is lost to the colour key
}

TEST(TitleCoverContentTest, GeneratedGameOverPicturesFitTheCentreAndAreOpaque) {
    const char* build = std::getenv("VELMORA_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    for (const char* name : {"endgrph", "endgrph2"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(build) + "/data/VLM_UI/" + name + ".bmp";
        std::vector<uint32_t> argb;
        int w = 0, h = 0;
        ASSERT_TRUE(ImageLoadArgb(path.c_str(), &argb, &w, &h));
        EXPECT_EQ(w, 320); // drawn at (W/2 - 160, H/2 - 100)
        EXPECT_EQ(h, 200);
        size_t transparent = 0;
        for (uint32_t px : argb)
            if ((px >> 24) != 0xFF) ++transparent;
        EXPECT_EQ(transparent, 0u);
    }
}

} // namespace
