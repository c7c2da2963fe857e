/*
 * Checks movie playback from the renderer that copies samples into a texture up to the global
 * player and quad that put a movie on the screen. The renderer tests pass in hand-made media types
 * and samples, while the playback tests open movie files from the data folder. There, time moves
 * when a test advances the fake clock, and the next draw brings the texture up to date. A recorder
 * stands in for the screen, so a test can find the texture that was drawn and compare its texels
 * over time. Player and quad are shared globals, so each playback test closes them when it ends.
 */
#include "platform/clock.h"
#include "platform/gfx.h"
#include "render/display_device.h"
#include "render/movie.h"
#include "platform/test_hooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Copies the texels while the texture is locked, so a picture can still be compared after later
// draws have replaced it in the same texture.
std::vector<uint32_t> Texels(GfxTexture* tex) {
    int w = 0, h = 0;
    GfxGetTextureSize(tex, &w, &h);
    uint32_t* p = GfxLockTexture(tex);
    std::vector<uint32_t> copy(p, p + static_cast<size_t>(w) * h);
    GfxUnlockTexture(tex, 0, 0, 0, 0);
    return copy;
}

TEST(TextureRendererTest, MediaTypes) {
    // Starts as a failure, so MOVIE_OK can only have come from the constructor.
    int hr = MOVIE_FAIL;
    TextureRenderer r(&hr);
    EXPECT_EQ(hr, MOVIE_OK);
    // Each failing row has one flag wrong. A wrong format kind gives an invalid argument, a wrong
    // major type or pixel format a plain failure.
    const struct {
        bool videoInfo, video, rgb24;
        int expected;
    } cases[] = {
        {true, true, true, MOVIE_OK},
        {false, true, true, MOVIE_E_INVALIDARG},
        {true, false, true, MOVIE_FAIL},
        {true, true, false, MOVIE_FAIL},
    };
    for (const auto& c : cases) {
        MovieMediaType t{c.videoInfo, c.video, c.rgb24, 16, 16};
        EXPECT_EQ(r.CheckMediaType(&t), c.expected);
    }
    EXPECT_EQ(r.CheckMediaType(nullptr), MOVIE_E_POINTER);
}

TEST(TextureRendererTest, SizeAndPitchFromTheMediaType) {
    // The pitch is width * 3 rounded up to a multiple of 4: 641 * 3 = 1923 becomes 1924, and 7 * 3
    // = 21 becomes 24. A negative height is reported, and the texture made, with its absolute
    // value.
    const struct {
        int width, height;
        int pitch;
    } cases[] = {{640, 2, 1920}, {641, 2, 1924}, {1, 3, 4}, {7, -5, 24}};
    for (const auto& c : cases) {
        int hr = 0;
        TextureRenderer r(&hr);
        MovieMediaType t{true, true, true, c.width, c.height};
        ASSERT_EQ(r.SetMediaType(&t), MOVIE_OK);
        int w = 0, h = 0, pitch = 0;
        r.GetVideoSize(&w, &h, &pitch);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, std::abs(c.height));
        EXPECT_EQ(pitch, c.pitch) << c.width;
        int tw = 0, th = 0;
        ASSERT_TRUE(GfxGetTextureSize(r.GetTexture(), &tw, &th));
        EXPECT_EQ(tw, c.width);
        EXPECT_EQ(th, std::abs(c.height));
    }
}

// A bottom-up sample 7 pixels wide (four at a time, then three): every texel lands mirrored in rows.
TEST(TextureRendererTest, CopiesBottomUpSampleTopDown) {
    int hr = 0;
    TextureRenderer r(&hr);
    PlatformMovieSample none{nullptr, 7, 3, 24, 0.0};
    // Neither data nor a media type is present here; the missing data is what gets reported.
    EXPECT_EQ(r.DoRenderSample(&none), MOVIE_E_POINTER);
    // Each row has 21 bytes of pixels and 3 of padding. The padding keeps 0xEE, so a copy that
    // ignored the pitch would put wrong colours into the next row.
    std::vector<uint8_t> data(24 * 3, 0xEE);
    PlatformMovieSample s{data.data(), 7, 3, 24, 0.0};
    EXPECT_EQ(r.DoRenderSample(&s), MOVIE_E_UNEXPECTED); // no media type yet
    MovieMediaType t{true, true, true, 7, 3};
    // Gives the renderer its size and texture, so it has to come before a sample can be rendered.
    ASSERT_EQ(r.SetMediaType(&t), MOVIE_OK);
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 7; ++x) {
            uint8_t* p = &data[row * 24 + x * 3];
            p[0] = static_cast<uint8_t>(x);       // blue
            p[1] = static_cast<uint8_t>(row);     // green
            p[2] = static_cast<uint8_t>(100 + x); // red
        }
    }
    ASSERT_EQ(r.DoRenderSample(&s), MOVIE_OK);
    std::vector<uint32_t> tex = Texels(r.GetTexture());
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 7; ++x) {
            // Column and row are coded into the colour, so a misplaced texel shows where it came
            // from. Sample row 0, x 6 gives 0xFF6A0006 and belongs at index 2 * 7 + 6 = 20, the
            // end of the last texture row.
            uint32_t want = 0xFF000000u | (100u + x) << 16 | static_cast<uint32_t>(row) << 8 | x;
            EXPECT_EQ(tex[(2 - row) * 7 + x], want) << "row " << row << " x " << x;
        }
    }
}

// Keeps the texture of each quad in order, but the corners of the latest quad only.
struct QuadLog : GfxRecorder {
    std::vector<GfxTexture*> textures;
    GfxVertex last[4] = {};
    void Quad(GfxTexture* tex, bool, const GfxVertex v[4]) override {
        textures.push_back(tex);
        for (int i = 0; i < 4; ++i)
            last[i] = v[i];
    }
    void Line(const GfxVertex*) override {}
};

// Plays the generated movies from the data folder on the fake clock.
class MoviePlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oldDir_ = fs::current_path();
        const char* build = std::getenv("VELMORA_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        // The movie names are relative paths, so the current directory decides which files are
        // opened.
        fs::current_path(fs::path(build) / "data");
        ClockUseFake(true, 5000);
        GfxSetRecorder(&log_);
        saved_ = g_d3dpp;
        // The movie quad takes its size from these globals, so they are fixed here and put back in
        // TearDown.
        g_d3dpp.BackBufferWidth = 1280;
        g_d3dpp.BackBufferHeight = 800;
    }
    void TearDown() override {
        g_MoviePlayer.Close();
        g_MovieQuad.Release();
        GfxSetRecorder(nullptr);
        ClockUseFake(false);
        g_d3dpp = saved_;
        fs::current_path(oldDir_);
    }
    // The address of a plain int, used as a non-null handle. It must not be read as a real device.
    D3DDevice* Device() { return reinterpret_cast<D3DDevice*>(&deviceStandIn_); }

    QuadLog log_;
    PresentParams saved_{};
    fs::path oldDir_;
    int deviceStandIn_ = 0;
};

TEST_F(MoviePlayTest, FileOfEachMovieNumber) {
    EXPECT_STREQ(MovieFileName(0), "movie/VUDOR.avi");
    EXPECT_STREQ(MovieFileName(1), "movie/VLMOPEN_S.avi");
    // Numbers other than 0 and 1 get the full opening, including 5 and -1, which have no movie of
    // their own.
    EXPECT_STREQ(MovieFileName(2), "movie/VLMOPEN.avi");
    EXPECT_STREQ(MovieFileName(5), "movie/VLMOPEN.avi");
    EXPECT_STREQ(MovieFileName(-1), "movie/VLMOPEN.avi");
    // The generated files open, with pictures of the movie size and a few seconds long.
    for (int n = 0; n < 3; ++n) {
        PlatformMovie* m = PlatformMovieOpen(MovieFileName(n));
        ASSERT_NE(m, nullptr) << n;
        EXPECT_EQ(PlatformMovieWidth(m), 640);
        EXPECT_EQ(PlatformMovieHeight(m), 360);
        EXPECT_GE(PlatformMovieStopTime(m), 2.0);
        EXPECT_LE(PlatformMovieStopTime(m), 10.0);
        PlatformMovieClose(m);
    }
}

TEST_F(MoviePlayTest, FramesChangeUntilTheEnd) {
    ASSERT_EQ(g_MovieQuad.StartMovie(Device(), 5), MOVIE_OK);
    EXPECT_FALSE(g_MoviePlayer.IsEnd());
    EXPECT_NEAR(g_MoviePlayer.GetStopTime(), 5.0, 0.01);

    ASSERT_EQ(g_MovieQuad.DrawMovie(Device()), MOVIE_OK);
    ASSERT_EQ(log_.textures.size(), 1u);
    // The same texture serves the whole play, so the later comparisons read it again instead of
    // taking a new one from the log.
    GfxTexture* tex = log_.textures[0];
    ASSERT_NE(tex, nullptr);
    // One quad over the whole back buffer, the whole texture, colour unchanged.
    EXPECT_FLOAT_EQ(log_.last[0].x, 0.0f);
    EXPECT_FLOAT_EQ(log_.last[0].y, 0.0f);
    // Corner 0 is the top left and corner 3 the bottom right, so these two fix the whole
    // rectangle.
    EXPECT_FLOAT_EQ(log_.last[3].x, 1280.0f);
    EXPECT_FLOAT_EQ(log_.last[3].y, 800.0f);
    EXPECT_FLOAT_EQ(log_.last[3].u, 1.0f);
    EXPECT_FLOAT_EQ(log_.last[3].v, 1.0f);
    EXPECT_EQ(log_.last[0].diffuse, 0xFFFFFFFFu);

    std::vector<uint32_t> first = Texels(tex);
    EXPECT_NE(first[0], 0u); // a picture is there, opaque
    EXPECT_EQ(first[0] >> 24, 0xFFu);
    std::vector<uint32_t> previous = first;
    // Covers 1 to 4 s of a 5 s movie: the picture differs at each second and the end is not
    // reported early.
    for (int second = 1; second <= 4; ++second) {
        ClockAdvance(1000);
        ASSERT_EQ(g_MovieQuad.DrawMovie(Device()), MOVIE_OK);
        std::vector<uint32_t> now = Texels(tex);
        EXPECT_NE(now, previous) << second;
        previous = now;
        EXPECT_FALSE(g_MoviePlayer.IsEnd()) << second;
    }
    // Brings the clock to exactly 5 s, which already counts as the end.
    ClockAdvance(1000);
    g_MovieQuad.DrawMovie(Device());
    EXPECT_TRUE(g_MoviePlayer.IsEnd());
    long code = 0, p1 = 0, p2 = 0;
    EXPECT_EQ(g_MoviePlayer.GetEvent(&code, &p1, &p2, 0), MOVIE_OK);
    EXPECT_EQ(code, MOVIE_EC_COMPLETE);
    // The completion event is handed out once; with the queue empty the next request fails.
    EXPECT_EQ(g_MoviePlayer.GetEvent(&code, &p1, &p2, 0), MOVIE_FAIL);
}

// The game's loop around a movie: it ends at the movie's end, or at once when the skip clears g_bMovieGoOn.
TEST_F(MoviePlayTest, SkipEndsThePlayBeforeItsEnd) {
    ASSERT_EQ(g_MovieQuad.StartMovie(Device(), 1), MOVIE_OK);
    g_MoviePlaying = 1;
    g_bMovieGoOn = 1;
    int frames = 0;
    // Draws first and tests afterwards, so the pass that notices the skip still draws a frame.
    auto playing = [&] {
        g_MovieQuad.DrawMovie(Device());
        ++frames;
        return !g_MoviePlayer.IsEnd() && g_bMovieGoOn;
    };
    while (playing()) {
        ClockAdvance(100);
        if (frames == 5) g_bMovieGoOn = 0;
    }
    // The flag is cleared after frame 5 and the next pass draws frame 6 before it stops. The clock
    // has then moved 5 * 100 ms, well short of the end.
    EXPECT_EQ(frames, 6);
    EXPECT_FALSE(g_MoviePlayer.IsEnd());
    g_MoviePlayer.Stop();
    g_MoviePlaying = -1;
}

TEST_F(MoviePlayTest, LoopingMovieRewindsAtItsEnd) {
    ASSERT_EQ(g_MoviePlayer.Open(Device(), MovieFileName(1), false, true, true), MOVIE_OK);
    EXPECT_TRUE(g_MoviePlayer.GetLoop());
    // Past the end of this movie. The end is reported first; once the texture and position have
    // been asked for, the movie is back at 0 and no longer ended.
    ClockAdvance(3500);
    EXPECT_TRUE(g_MoviePlayer.IsEnd());
    EXPECT_NE(g_MoviePlayer.GetTexture(), nullptr);
    EXPECT_NEAR(g_MoviePlayer.GetPosition(), 0.0, 1e-9);
    EXPECT_FALSE(g_MoviePlayer.IsEnd());
}

TEST_F(MoviePlayTest, MissingMovieDoesNotStart) {
    fs::path empty = fs::temp_directory_path() / ("velmora_nomovie_" + std::to_string(getpid()));
    fs::create_directories(empty);
    // The relative movie names find nothing in an empty directory, so the start fails for lack of
    // a file.
    fs::current_path(empty);
    EXPECT_NE(g_MovieQuad.StartMovie(Device(), 2), MOVIE_OK);
    EXPECT_NE(g_MovieQuad.DrawMovie(Device()), MOVIE_OK);
    EXPECT_TRUE(log_.textures.empty());
    // A player with no movie counts as ended, so a loop that waits for the end does not hang.
    EXPECT_TRUE(g_MoviePlayer.IsEnd());
    EXPECT_NE(g_MovieQuad.StartMovie(nullptr, 2), MOVIE_OK);
    // Leaves the directory before it is deleted, so the process is not left with a current
    // directory that no longer exists.
    fs::current_path(oldDir_);
    fs::remove_all(empty);
}

} // namespace
