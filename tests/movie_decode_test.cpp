/*
 * Writes a small generated AVI movie with the platform's movie writer and reads it back with the
 * matching reader. The encoded bytes stay in memory until the fixture stores them in a temporary
 * directory, because the reader opens files by path. The reader then hands each picture that has
 * come due to a callback, which notes its time, shape and a few colour bytes for the tests to
 * compare. Besides normal playback, the tests cover seeking, a file cut short, unreadable files
 * and refused writer settings.
 */
#include "platform/movie.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kW = 64;
constexpr int kH = 32;
constexpr int kFps = 10;
// Twenty pictures at 10 per second last 2.0 s. Picture f is due at f / 10, so the last one starts
// at 1.9 s.
constexpr int kFrames = 20;

// Frame f: the top half white, the bottom half a red level that rises with f.
std::vector<uint8_t> EncodeTestMovie(int frames = kFrames) {
    PlatformMovieWriter* w = PlatformMovieWriterOpen(kW, kH, kFps);
    EXPECT_NE(w, nullptr);
    if (!w) return {};
    std::vector<uint32_t> px(kW * kH);
    for (int f = 0; f < frames; ++f) {
        // Picture 10 has red 120 and picture 19 has 228. The level fits its byte up to f = 21
        // (252); a longer movie would wrap round.
        uint32_t red = 0xFF000000u | static_cast<uint32_t>(f * 12) << 16;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x)
                px[y * kW + x] = y < kH / 2 ? 0xFFFFFFFFu : red;
        }
        EXPECT_TRUE(PlatformMovieWriterAddFrame(w, px.data()));
    }
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(PlatformMovieWriterFinish(w, &bytes));
    return bytes;
}

class MovieFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's directory.
        dir_ = std::filesystem::temp_directory_path() / ("velmora_movie_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = (dir_ / name).string();
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    std::filesystem::path dir_;
};

// The count adds up over calls that share one Seen, while the other fields describe the latest
// picture.
struct Seen {
    int count = 0;
    double lastTime = -1.0;
    int width = 0, height = 0, pitch = 0;
    uint8_t topRed = 0, bottomRed = 0, bottomBlue = 0; // first pixel of the top and bottom rows
};

void Record(void* context, const PlatformMovieSample& s) {
    auto* seen = static_cast<Seen*>(context);
    ++seen->count;
    seen->lastTime = s.time;
    seen->width = s.width;
    seen->height = s.height;
    seen->pitch = s.pitch;
    // Rows are bottom first: bytes blue, green, red.
    const uint8_t* bottom = s.data + s.pitch;
    // Both probes lie one row in from the edge. With 32 rows of 192 bytes this one starts at 30 *
    // 192 = 5760.
    const uint8_t* top = s.data + static_cast<size_t>(s.height - 2) * s.pitch;
    seen->bottomBlue = bottom[0];
    seen->bottomRed = bottom[2];
    seen->topRed = top[2];
}

TEST_F(MovieFileTest, WriterIsDeterministic) {
    std::vector<uint8_t> a = EncodeTestMovie();
    std::vector<uint8_t> b = EncodeTestMovie();
    // Fatal on failure, because the checks below read the first 12 bytes.
    ASSERT_GT(a.size(), 1000u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::string(a.begin(), a.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(a.begin() + 8, a.begin() + 12), "AVI ");
}

TEST_F(MovieFileTest, PicturesComeByTimeBottomRowFirst) {
    PlatformMovie* m = PlatformMovieOpen(Write("m.avi", EncodeTestMovie()).c_str());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(PlatformMovieWidth(m), kW);
    EXPECT_EQ(PlatformMovieHeight(m), kH);
    EXPECT_NEAR(PlatformMovieStopTime(m), 2.0, 1e-6);

    Seen seen;
    EXPECT_EQ(PlatformMovieTakeFrames(m, 0.0, Record, &seen), 1);
    // 64 pixels of 3 bytes make 192, already a multiple of 4, so the rows have no padding.
    EXPECT_EQ(seen.pitch, 192);
    EXPECT_GT(seen.topRed, 240);
    EXPECT_LT(seen.bottomRed, 20);
    EXPECT_LT(seen.bottomBlue, 20);
    // Picture 1 is due at 0.1 s, so at 0.05 s nothing new is handed over.
    EXPECT_EQ(PlatformMovieTakeFrames(m, 0.05, Record, &seen), 0);

    // Up to 1.0 s: pictures 1..10, the last one's red level 120.
    EXPECT_EQ(PlatformMovieTakeFrames(m, 1.0, Record, &seen), 10);
    EXPECT_NEAR(seen.lastTime, 1.0, 1e-6);
    EXPECT_NEAR(seen.bottomRed, 120, 12);

    // Eleven pictures are already taken, so the nine left come at once, however far the time lies
    // past the end.
    EXPECT_EQ(PlatformMovieTakeFrames(m, 100.0, Record, &seen), kFrames - 11);
    EXPECT_NEAR(seen.lastTime, 1.9, 1e-6);
    EXPECT_NEAR(PlatformMovieStopTime(m), 2.0, 1e-6);

    // Back to the start: the first picture again.
    PlatformMovieSeek(m, 0.0);
    // A fresh record, so the values can only come from pictures delivered after the seek.
    Seen again;
    EXPECT_EQ(PlatformMovieTakeFrames(m, 0.0, Record, &again), 1);
    EXPECT_NEAR(again.lastTime, 0.0, 1e-6);
    EXPECT_LT(again.bottomRed, 20);
    PlatformMovieClose(m);
}

// A file cut short ends with its last whole picture, not at the length its header claims.
TEST_F(MovieFileTest, TruncatedFileEndsAtItsLastPicture) {
    std::vector<uint8_t> bytes = EncodeTestMovie();
    std::string text(bytes.begin(), bytes.end());
    size_t movi = text.find("movi");
    size_t index = text.find("idx1");
    ASSERT_NE(movi, std::string::npos);
    ASSERT_NE(index, std::string::npos);
    // The cut falls midway between the picture list's mark and the index, most likely inside a
    // picture.
    bytes.resize((movi + index) / 2); // half the pictures, no index
    PlatformMovie* m = PlatformMovieOpen(Write("cut.avi", bytes).c_str());
    ASSERT_NE(m, nullptr);
    Seen seen;
    PlatformMovieTakeFrames(m, 100.0, Record, &seen);
    EXPECT_GT(seen.count, 0);
    EXPECT_LT(seen.count, kFrames);
    // The last whole picture still gets its full 0.1 s, so the end lies one picture length after
    // its start.
    EXPECT_NEAR(PlatformMovieStopTime(m), seen.lastTime + 1.0 / kFps, 1e-6);
    PlatformMovieClose(m);
}

TEST_F(MovieFileTest, UnplayableFilesFailToOpen) {
    std::vector<uint8_t> movie = EncodeTestMovie();
    // Keeps the RIFF and AVI marks, so recognising the file type is not enough to open it.
    std::vector<uint8_t> headerOnly(movie.begin(), movie.begin() + 200);
    std::vector<uint8_t> garbage(4096);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::string paths[] = {
        (dir_ / "missing.avi").string(),
        Write("empty.avi", {}),
        Write("garbage.avi", garbage),
        Write("header.avi", headerOnly),
    };
    for (const std::string& p : paths) {
        PlatformMovie* m = PlatformMovieOpen(p.c_str());
        EXPECT_EQ(m, nullptr) << p;
        // Close also gets the null result here, so it has to accept null.
        PlatformMovieClose(m);
    }
    EXPECT_EQ(PlatformMovieOpen(nullptr), nullptr);
}

TEST(MovieWriterTest, RejectsBadSizes) {
    // Each call has one bad value beside ones that work elsewhere: zero width, a width of 63 where
    // 64 is accepted, and zero pictures per second.
    EXPECT_EQ(PlatformMovieWriterOpen(0, 32, 10), nullptr);
    EXPECT_EQ(PlatformMovieWriterOpen(63, 32, 10), nullptr);
    EXPECT_EQ(PlatformMovieWriterOpen(64, 32, 0), nullptr);
    EXPECT_FALSE(PlatformMovieWriterFinish(nullptr, nullptr));
}

} // namespace
