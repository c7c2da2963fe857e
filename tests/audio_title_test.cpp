// The whole game, headless: the title music reaches the mix.
#include "audio/audio.h"
#include "platform/audio.h"
#include "support/audio_data.h"
#include "support/shell_headless.h"

#include <gtest/gtest.h>

namespace {

// Capture is switched on before the first mixed block, so the recording holds the whole two
// seconds: 120 frames of 1/60 second each.
TEST(AudioTitle, TitleMusicPlaysInTheRecordedMix) {
    ShellHeadless env;
    // The mode is set before Start, and the test then draws each block itself with
    // AudioEngine_Mix.
    AudioSetOutputMode(AudioOutputMode::Pull);
    ASSERT_TRUE(env.Start());
    ASSERT_NE(g_AudioState.engine, nullptr);
    ASSERT_TRUE(g_AudioState.initialised);
    AudioEngine_SetCapture(g_AudioState.engine, true);
    const int block = AUDIO_MIX_RATE / 60;
    // Each sample frame takes two values, left and right, so a block fills 2 * block entries.
    std::vector<int16_t> buf(2 * block);
    for (int f = 0; f < 120; ++f) {
        env.RunFrames(1);
        AudioEngine_Mix(g_AudioState.engine, buf.data(), block);
    }
    EXPECT_TRUE(g_AudioState.musicPlaying);
    EXPECT_EQ(g_BgmStatus, 2);
    EXPECT_EQ(g_BgmNo, 10);
    EXPECT_EQ(g_AudioState.currentMusic, 10);
    EXPECT_EQ(AudioMusicInstances(10), 1);
    std::vector<int16_t> rec;
    AudioEngine_TakeCapture(g_AudioState.engine, rec);
    ASSERT_EQ(rec.size(), size_t{120} * 2 * block);
    EXPECT_GT(AudioRms(rec), 1000.0);

    // An inactive window pauses the music; activation resumes it.
    env.Activate(false);
    env.Pump();
    AudioEngine_Mix(g_AudioState.engine, buf.data(), block);
    EXPECT_EQ(AudioPeak(buf), 0);
    // musicPlaying stays true through the pause, so only the silent peak tells a paused track from
    // a playing one.
    EXPECT_TRUE(g_AudioState.musicPlaying);
    env.Activate(true);
    env.Pump();
    env.RunFrames(1);
    AudioEngine_Mix(g_AudioState.engine, buf.data(), block);
    EXPECT_GT(AudioPeak(buf), 0);
    env.Stop();
    EXPECT_EQ(g_AudioState.engine, nullptr);
}

} // namespace
