// The audio engine on small synthetic banks: the mix, gains, release, pause, notifications, streaming.
#include "platform/audio.h"
#include "support/audio_banks.h"
#include "support/audio_data.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

// Plays cues from small test banks and checks the mixed samples, the stop notifications and the
// instance counts. Most tests build a TestEngine, start cues through its sound bank and pull the
// sound with Mix, so time passes only as frames are asked for and results can be checked at exact
// positions. Samples are interleaved stereo, which makes out[2 * n] the left side of frame n.
// Notifications gather in the static TestEngine::notes. The last test leaves the mixing to an SDL
// device thread and has to wait in real time.
TEST(AudioEngine, GainsMultiplyAndOnlyTheSumIsClamped) {
    struct Case {
        float gain;
        int instances;
        int want; // left sample
    } cases[] = {
        {1.0f, 1, 8191}, {0.0f, 1, 0}, {3.0f, 1, 24575}, {3.0f, 2, 32767}, {16.0f, 1, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gain << " x" << c.instances);
        TestEngine t;
        uint16_t def = AudioEngine_GetCategory(t.engine, "Default");
        ASSERT_EQ(AudioEngine_SetVolume(t.engine, def, c.gain), AUDIO_OK);
        for (int i = 0; i < c.instances; ++i)
            ASSERT_EQ(AudioSoundBank_Play(t.soundBank, CUE_FLAT, nullptr), AUDIO_OK);
        std::vector<int16_t> out = t.Mix(100);
        // Samples 20 and 21 are the two sides of frame 10.
        EXPECT_EQ(out[20], c.want);
        EXPECT_EQ(out[21], c.want);
    }
    TestEngine t;
    // A negative gain and an index without a category must both be refused with a negative code.
    EXPECT_LT(AudioEngine_SetVolume(t.engine, 0, -1.0f), 0);
    EXPECT_LT(AudioEngine_SetVolume(t.engine, 99, 1.0f), 0);
    // The settings' gain of a category applies from the start.
    EXPECT_NE(AudioEngine_GetCategory(t.engine, "Extra"), AUDIO_INDEX_INVALID);
    EXPECT_EQ(AudioEngine_GetCategory(t.engine, "None"), AUDIO_INDEX_INVALID);
}

TEST(AudioEngine, CueEndsAtItsLengthWithOneNotificationForItsInstance) {
    TestEngine t;
    uint32_t serial = 0;
    ASSERT_EQ(AudioSoundBank_Play(t.soundBank, CUE_FLAT, &serial), AUDIO_OK);
    EXPECT_NE(serial, 0u);
    std::vector<int16_t> out = t.Mix(5000);
    // The cue is 4410 frames long, so the checks lie ten frames on either side of its end.
    EXPECT_EQ(out[2 * 4400], 8191);
    EXPECT_EQ(out[2 * 4420], 0);
    ASSERT_EQ(TestEngine::notes.size(), 1u);
    EXPECT_EQ(TestEngine::notes[0].type, AUDIO_NOTIFY_CUESTOP);
    EXPECT_EQ(TestEngine::notes[0].cueIndex, CUE_FLAT);
    EXPECT_EQ(TestEngine::notes[0].cueInstance, serial);
    EXPECT_EQ(TestEngine::notes[0].soundBank, t.soundBank);
    EXPECT_EQ(AudioSoundBank_CountInstances(t.soundBank, CUE_FLAT), 0);
}

TEST(AudioEngine, ResampledStereoKeepsItsSides) {
    TestEngine t;
    ASSERT_EQ(AudioSoundBank_Play(t.soundBank, CUE_STEREO, nullptr), AUDIO_OK);
    std::vector<int16_t> out = t.Mix(400);
    // Opposite signs on the two sides would show up swapped or mixed channels, which equal values
    // could not.
    EXPECT_EQ(out[2 * 50], 16383);
    EXPECT_EQ(out[2 * 50 + 1], -16383);
    // 100 frames at half the rate last about 200 frames.
    EXPECT_NE(out[2 * 190], 0);
    EXPECT_EQ(out[2 * 210], 0);
    EXPECT_EQ(TestEngine::notes.size(), 1u);
}

TEST(AudioEngine, StopAtOnceOrThroughTheRelease) {
    TestEngine t;
    AudioCue* cue = nullptr;
    ASSERT_EQ(AudioSoundBank_Prepare(t.soundBank, CUE_FLAT_MUSIC, &cue), AUDIO_OK);
    // The serial is fixed by Prepare, before the cue starts, and the stop notification further
    // down has to carry the same one.
    uint32_t serial = AudioCue_GetInstance(cue);
    EXPECT_EQ(AudioSoundBank_CountInstances(t.soundBank, CUE_FLAT_MUSIC), 1);
    EXPECT_EQ(t.Mix(10)[0], 0); // prepared, not started
    ASSERT_EQ(AudioCue_Play(cue), AUDIO_OK);
    EXPECT_LT(AudioCue_Play(cue), 0); // only once
    t.Mix(100);
    ASSERT_EQ(AudioCue_Stop(cue, false), AUDIO_OK);
    std::vector<int16_t> out = t.Mix(4410); // the 100 ms release
    EXPECT_GT(out[0], out[2 * 2000]);
    EXPECT_GT(out[2 * 2000], out[2 * 4000]);
    // 100 of the cue's 4410 frames were played before the stop, so its data ends at frame 4310 of
    // this mix and frame 4400 is silent whatever the shape of the release.
    EXPECT_EQ(out[2 * 4400], 0);
    ASSERT_EQ(TestEngine::notes.size(), 1u);
    EXPECT_EQ(TestEngine::notes[0].cueInstance, serial);
    AudioCue_Destroy(cue);

    // The same engine goes on into the second half, so the first stop has to be removed before
    // notifications are counted again.
    TestEngine::notes.clear();
    ASSERT_EQ(AudioSoundBank_Play(t.soundBank, CUE_FLAT_MUSIC, nullptr), AUDIO_OK);
    t.Mix(10);
    ASSERT_EQ(AudioSoundBank_Stop(t.soundBank, CUE_FLAT_MUSIC, true), AUDIO_OK);
    // An immediate stop must silence the very first frame of the next mix, yet still report itself
    // once.
    EXPECT_EQ(t.Mix(10)[0], 0);
    EXPECT_EQ(TestEngine::notes.size(), 1u);
    EXPECT_EQ(AudioSoundBank_CountInstances(t.soundBank, CUE_FLAT_MUSIC), 0);
}

// Stop and start in a row with no mix in between (the mixer has not run yet): every start succeeds even
// with the table full of effects, and every stopped instance still reports its stop, once.
TEST(AudioEngine, StartAfterStopNeverWaitsForTheMixer) {
    TestEngine t;
    int effects = 0;
    for (int i = 0; i < 300; ++i)
        effects += AudioSoundBank_Play(t.soundBank, CUE_FLAT, nullptr) == AUDIO_OK;
    EXPECT_GT(effects, 100);
    EXPECT_LT(effects, 128); // forgotten instances leave room for prepared ones
    std::vector<uint32_t> stopped;
    // 500 starts are far more than the 128 instances the table is taken to hold, and no mix runs
    // in between. They can only succeed if a stopped instance gives up its place at once.
    for (int i = 0; i < 500; ++i) {
        SCOPED_TRACE(i);
        AudioCue* cue = nullptr;
        ASSERT_EQ(AudioSoundBank_Prepare(t.soundBank, i % 2 ? CUE_FLAT_MUSIC : CUE_TONE, &cue), AUDIO_OK);
        ASSERT_EQ(AudioCue_Play(cue), AUDIO_OK);
        stopped.push_back(AudioCue_GetInstance(cue));
        ASSERT_EQ(AudioCue_Destroy(cue), AUDIO_OK);
        ASSERT_EQ(AudioSoundBank_Stop(t.soundBank, i % 2 ? CUE_FLAT_MUSIC : CUE_TONE, false), AUDIO_OK);
    }
    // The two stopped cues may hold no more places than the effects have left free.
    EXPECT_LE(AudioSoundBank_CountInstances(t.soundBank, CUE_FLAT_MUSIC) +
                  AudioSoundBank_CountInstances(t.soundBank, CUE_TONE),
              128 - effects);
    // Half a second is long enough for the releases and the effects to run out, so every stop has
    // been reported by the time the notes are read.
    t.Mix(AUDIO_MIX_RATE / 2);
    std::vector<uint32_t> told;
    for (const AudioNotification& n : TestEngine::notes)
        if (n.cueIndex != CUE_FLAT) told.push_back(n.cueInstance);
    std::sort(told.begin(), told.end());
    // Only the reported serials are sorted, so this also requires serials to grow in the order of
    // the starts. A missing or doubled report makes the lists differ.
    EXPECT_EQ(told, stopped); // once each
    EXPECT_EQ(AudioSoundBank_CountInstances(t.soundBank, CUE_FLAT_MUSIC), 0);
}

TEST(AudioEngine, PausedCategoryHoldsItsPlace) {
    TestEngine t;
    uint16_t music = AudioEngine_GetCategory(t.engine, "Music");
    ASSERT_EQ(AudioSoundBank_Play(t.soundBank, CUE_FLAT_MUSIC, nullptr), AUDIO_OK);
    ASSERT_EQ(AudioSoundBank_Play(t.soundBank, CUE_FLAT, nullptr), AUDIO_OK);
    t.Mix(2000);
    ASSERT_EQ(AudioEngine_Pause(t.engine, music, true), AUDIO_OK);
    // After 2000 frames each cue has 2410 left. The effect ends at frame 2410 of this mix, so
    // silence at 3000 shows that the paused music adds nothing, while its instance still counts.
    std::vector<int16_t> out = t.Mix(10000);
    EXPECT_EQ(out[2 * 100], 8191); // only the "Default" cue
    EXPECT_EQ(out[2 * 3000], 0);
    EXPECT_EQ(AudioSoundBank_CountInstances(t.soundBank, CUE_FLAT_MUSIC), 1);
    ASSERT_EQ(AudioEngine_Pause(t.engine, music, false), AUDIO_OK);
    out = t.Mix(3000);
    // The music goes on with its remaining 2410 frames: frame 2000 still sounds and frame 2500 is
    // past the end.
    EXPECT_EQ(out[2 * 2000], 8191); // the rest of its 4410 frames
    EXPECT_EQ(out[2 * 2500], 0);
}

TEST(AudioEngine, StreamedVorbisPlaysToItsEnd) {
    TestEngine t;
    ASSERT_NE(t.streamBank, nullptr);
    ASSERT_EQ(AudioSoundBank_Play(t.soundBank, CUE_TONE, nullptr), AUDIO_OK);
    std::vector<int16_t> out = t.Mix(AUDIO_MIX_RATE);
    // The tone lasts half a second. The bounds count samples, two per frame, and leave out 1000
    // frames on either side of the end, where the decoded length may differ a little.
    EXPECT_GT(AudioRms(out, 0, AUDIO_MIX_RATE / 2 * 2 - 2000), 5000.0);
    EXPECT_EQ(AudioPeak(out, AUDIO_MIX_RATE / 2 * 2 + 2000), 0);
    EXPECT_EQ(TestEngine::notes.size(), 1u);
}

TEST(AudioEngine, BadCuesFailToPlay) {
    TestEngine t;
    // A cue that exists but whose wave cannot be found gives a different error from an index that
    // is no cue at all.
    EXPECT_EQ(AudioSoundBank_Play(t.soundBank, CUE_BAD_WAVE, nullptr), AUDIO_E_NOTFOUND);
    EXPECT_EQ(AudioSoundBank_Play(t.soundBank, CUE_NO_BANK, nullptr), AUDIO_E_NOTFOUND);
    EXPECT_EQ(AudioSoundBank_Play(t.soundBank, CUE_COUNT, nullptr), AUDIO_E_INVALIDARG);
    EXPECT_EQ(AudioSoundBank_Play(t.soundBank, AUDIO_INDEX_INVALID, nullptr), AUDIO_E_INVALIDARG);
    EXPECT_EQ(AudioSoundBank_GetCueIndex(t.soundBank, "tone"), CUE_TONE);
    // Cue names are case sensitive.
    EXPECT_EQ(AudioSoundBank_GetCueIndex(t.soundBank, "Tone"), AUDIO_INDEX_INVALID);
    // Destroying a wave bank silences what plays from it.
    ASSERT_EQ(AudioSoundBank_Play(t.soundBank, CUE_FLAT, nullptr), AUDIO_OK);
    // The sound bank stays usable after this, but its cue no longer finds a wave, so a new start
    // fails as not found.
    ASSERT_EQ(AudioWaveBank_Destroy(t.memBank), AUDIO_OK);
    EXPECT_EQ(AudioPeak(t.Mix(100)), 0);
    EXPECT_EQ(AudioSoundBank_Play(t.soundBank, CUE_FLAT, nullptr), AUDIO_E_NOTFOUND);
}

TEST(AudioEngine, CaptureRecordsExactlyTheMix) {
    TestEngine t;
    AudioEngine_SetCapture(t.engine, true);
    AudioSoundBank_Play(t.soundBank, CUE_STEREO, nullptr);
    std::vector<int16_t> a = t.Mix(300);
    AudioEngine_SetCapture(t.engine, false);
    // Mixed with capture off, so these frames must not turn up in the recording.
    t.Mix(300);
    std::vector<int16_t> rec;
    AudioEngine_TakeCapture(t.engine, rec);
    EXPECT_EQ(rec, a);
    // Taking the capture empties it, and the second call also replaces what rec still held from
    // the first.
    AudioEngine_TakeCapture(t.engine, rec);
    EXPECT_TRUE(rec.empty());
}

// On SDL's dummy driver the device thread mixes and sends the stop notification from its own thread.
TEST(AudioEngine, DeviceOnTheDummyDriver) {
    // The driver has to be chosen before the engine is created, because SDL reads the variable
    // when it opens its audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSetOutputMode(AudioOutputMode::Device);
    // The callback captures nothing, so what it shares with the test is static. The two results
    // are atomic because the device thread writes them while the test reads; testThread is set
    // before that thread exists.
    static std::atomic<int> stops{0};
    static std::atomic<bool> otherThread{false};
    static std::thread::id testThread;
    testThread = std::this_thread::get_id();
    stops = 0;
    AudioEngine* e = nullptr;
    ASSERT_EQ(AudioEngine_Create(false, &e), AUDIO_OK);
    AudioEngineParams p;
    p.callback = [](const AudioNotification* n) {
        if (n->type == AUDIO_NOTIFY_CUESTOP) ++stops;
        if (std::this_thread::get_id() != testThread) otherThread = true;
    };
    ASSERT_EQ(AudioEngine_Initialize(e, p), AUDIO_OK);
    // These buffers live until after AudioEngine_Release, so the test does not depend on the banks
    // copying them.
    std::vector<uint8_t> mem = TestInMemoryBank(), sound = TestSoundBank();
    AudioWaveBank* wb = nullptr;
    AudioSoundBank* sb = nullptr;
    ASSERT_EQ(AudioEngine_CreateInMemoryWaveBank(e, mem.data(), mem.size(), &wb), AUDIO_OK);
    ASSERT_EQ(AudioEngine_CreateSoundBank(e, sound.data(), sound.size(), &sb), AUDIO_OK);
    ASSERT_EQ(AudioEngine_RegisterNotification(e, AUDIO_NOTIFY_CUESTOP, sb, AUDIO_INDEX_INVALID), AUDIO_OK);
    int16_t buf[2];
    EXPECT_EQ(AudioEngine_Mix(e, buf, 1), AUDIO_E_STATE); // the device pulls, not the caller
    // Switched on before the cue starts, so that its first frames are in the recording too.
    AudioEngine_SetCapture(e, true);
    ASSERT_EQ(AudioSoundBank_Play(sb, CUE_FLAT, nullptr), AUDIO_OK);
    // Waits for up to 1000 * 10 ms = 10 seconds, but leaves as soon as the stop is reported, so a
    // slow machine does not fail the test.
    for (int i = 0; i < 1000 && stops == 0; ++i)
        usleep(10000); // the 0.1 s cue in real time
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(otherThread);
    std::vector<int16_t> rec;
    AudioEngine_TakeCapture(e, rec);
    EXPECT_EQ(AudioPeak(rec), 8191);
    AudioEngine_Release(e);
    // The output mode is set outside any engine, so it is put back to Pull, where the caller does
    // the mixing, for tests that follow in the same process.
    AudioSetOutputMode(AudioOutputMode::Pull);
}

} // namespace
