// The game's music and effects over the engine in pull mode, on the generated banks.
#include "audio/audio.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "field/magic_manager.h"
#include "game/save.h"
#include "game/world_tables.h"
#include "platform/audio.h"
#include "platform/test_hooks.h"
#include "render/file_notice.h"
#include "shell/shell.h"
#include "support/audio_data.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// AudioRunFrames counts in sample frames, so kSecond / 60 is one tick of a 60 Hz game loop.
constexpr int kSecond = AUDIO_MIX_RATE;

// In pull mode the mix advances when a test calls AudioRunFrames, so instance counts and peaks do
// not depend on real time.
class AudioGame : public ::testing::Test {
  protected:
    // The output mode is chosen before PrepareXACT. g_BgmNo and g_BgmStatus are globals that
    // outlive a test, so both are reset here; a status left at 0 would make PlayBgmTrack start
    // nothing.
    void SetUp() override {
        AudioSetOutputMode(AudioOutputMode::Pull);
        g_BgmNo = -1;
        g_BgmStatus = 1;
        ASSERT_EQ(PrepareXACT(), 0);
    }
    void TearDown() override { ReleaseXACT(); }
    // Being a member, it is built before SetUp and destroyed after TearDown, so it spans the whole
    // life of the engine.
    AudioWorkDir dir{AudioDataDir()};
};

TEST_F(AudioGame, SetUpFindsEveryCue) {
    EXPECT_TRUE(g_AudioState.initialised);
    for (uint16_t c : g_AudioState.seCue)
        EXPECT_NE(c, AUDIO_INDEX_INVALID);
    for (uint16_t c : g_AudioState.bgmCue)
        EXPECT_NE(c, AUDIO_INDEX_INVALID);
    // PlayBgm(-1) plays the current music, so right after set-up it starts track 5.
    EXPECT_EQ(g_AudioState.currentMusic, 5);
    EXPECT_FLOAT_EQ(GetBgmVolume(), 1.0f);
}

TEST_F(AudioGame, OutOfRangeNumbersPlayNothing) {
    // Tracks run from 0 to 15 and effects from 0 to 12, so 16 and 13 are the first numbers past
    // the end. A -1 selects the current music in PlayBgm but has no such meaning in PlaySe.
    EXPECT_EQ(PlayBgm(16), 1);
    EXPECT_EQ(PlaySe(13), 1);
    EXPECT_EQ(PlaySe(-1), 1);
    EXPECT_EQ(PlaySe(-100), 1);
    // The return value alone would not reveal a cue that started anyway, so the instances of every
    // cue are counted too.
    for (int n = 0; n < BGM_CUE_COUNT; ++n)
        EXPECT_EQ(AudioMusicInstances(n), 0);
    for (int n = 0; n < SE_CUE_COUNT; ++n)
        EXPECT_EQ(AudioEffectInstances(n), 0);
    EXPECT_FALSE(g_AudioState.musicPlaying);
}

TEST_F(AudioGame, CuesStartAndStop) {
    EXPECT_EQ(PlayBgm(-1), 0); // the current music after set-up
    EXPECT_EQ(AudioMusicInstances(5), 1);
    // Asking for the track that already plays succeeds and leaves its instance alone, so the count
    // stays 1 after two more calls.
    EXPECT_EQ(PlayBgm(5), 0);
    EXPECT_EQ(PlayBgm(-1), 0);
    EXPECT_EQ(AudioMusicInstances(5), 1);

    for (int n = 0; n < SE_CUE_COUNT; ++n)
        EXPECT_EQ(PlaySe(n), 0) << n;
    // The loop above has already started cue 2 once and no frames have run since, so this call
    // makes two.
    EXPECT_EQ(PlaySe(2), 0);
    EXPECT_EQ(AudioEffectInstances(2), 2); // each call a new instance
    std::vector<int16_t> out = AudioRunFrames(kSecond / 2);
    EXPECT_GT(AudioRms(out), 200.0);
    // With the half second before, every effect has had 3.5 seconds to end. The music still
    // sounds, so instances are counted instead of testing for silence.
    out = AudioRunFrames(3 * kSecond);
    for (int n = 0; n < SE_CUE_COUNT; ++n)
        EXPECT_EQ(AudioEffectInstances(n), 0) << n;

    EXPECT_EQ(StopBgm(), 0);
    // The flag drops at once, while the instance lives on through its release and goes away only
    // as frames are mixed.
    EXPECT_FALSE(g_AudioState.musicPlaying);
    out = AudioRunFrames(kSecond);
    EXPECT_EQ(AudioMusicInstances(5), 0);
    // The release takes 400 ms, so it lies wholly in the first half of this second; only the
    // second half must be exactly zero.
    EXPECT_EQ(AudioPeak(out, out.size() / 2), 0); // the release has faded out
}

TEST_F(AudioGame, MusicLoopsByRestart) {
    ASSERT_EQ(PlayBgm(9), 0);
    uint32_t first = g_AudioState.musicInstance;
    // Every track is shorter than a minute; run until the first instance has ended and a new one started.
    int restarts = 0;
    // A loop shows as a change of instance id: when the track ends, a new instance of the same cue
    // takes its place.
    uint32_t seen = first;
    // 3600 steps of a sixtieth of a second are one minute of sound, the upper limit; the first
    // restart ends the loop early.
    for (int f = 0; f < 60 * 60 && restarts == 0; ++f) {
        std::vector<int16_t> out = AudioRunFrames(kSecond / 60);
        // At most one, not exactly one: a step between the end of one instance and the start of
        // the next may show none.
        ASSERT_LE(AudioMusicInstances(9), 1);
        if (g_AudioState.musicInstance != seen) {
            ++restarts;
            seen = g_AudioState.musicInstance;
        }
    }
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(AudioMusicInstances(9), 1);
    std::vector<int16_t> out = AudioRunFrames(kSecond);
    EXPECT_GT(AudioRms(out), 200.0);
}

TEST_F(AudioGame, TrackChangeStartsTheNewTrackOnce) {
    ASSERT_EQ(PlayBgm(2), 0);
    AudioRunFrames(kSecond / 2);
    // No StopBgm comes first: PlayBgm itself releases the track that is playing when the number
    // differs.
    ASSERT_EQ(PlayBgm(6), 0);
    uint32_t instance = g_AudioState.musicInstance;
    // The old track's stop arrives once its release has faded; it must not start track 6 again.
    for (int f = 0; f < 90; ++f) {
        // 90 steps are 1.5 seconds, well past the 400 ms release. The count is checked at every
        // step because a second instance might exist only briefly.
        AudioRunFrames(kSecond / 60);
        ASSERT_EQ(AudioMusicInstances(6), 1);
    }
    EXPECT_EQ(AudioMusicInstances(2), 0);
    // A count of 1 would also hold if track 6 had been stopped and started over; the unchanged id
    // rules that out.
    EXPECT_EQ(g_AudioState.musicInstance, instance);
}

TEST_F(AudioGame, LateStopAfterStopBgmRestartsNothing) {
    ASSERT_EQ(PlayBgm(3), 0);
    // The track sounds for a quarter of a second first, so the stop meets an instance that is
    // really being mixed.
    AudioRunFrames(kSecond / 4);
    ASSERT_EQ(StopBgm(), 0);
    AudioRunFrames(kSecond); // the stop of track 3 arrives while music is off
    EXPECT_EQ(AudioMusicInstances(3), 0);
    ASSERT_EQ(PlayBgm(4), 0);
    uint32_t instance = g_AudioState.musicInstance;
    AudioRunFrames(kSecond / 2);
    EXPECT_EQ(AudioMusicInstances(4), 1);
    EXPECT_EQ(AudioMusicInstances(3), 0);
    EXPECT_EQ(g_AudioState.musicInstance, instance);
    // And the same track again straight after a stop: one instance, the released one fades alone.
    ASSERT_EQ(StopBgm(), 0);
    ASSERT_EQ(PlayBgm(4), 0);
    // The second start made a new instance, so the id is read again. The released one is still
    // fading at this point, and after a full second only the new one may be left.
    instance = g_AudioState.musicInstance;
    AudioRunFrames(kSecond);
    EXPECT_EQ(AudioMusicInstances(4), 1);
    EXPECT_EQ(g_AudioState.musicInstance, instance);
}

TEST_F(AudioGame, CategoryVolumesAboveOneReachTheMix) {
    // The divisor 30 is unity gain, so 90 gives 90 / 30 = 3.0.
    EXPECT_EQ(SetSeVolume(90 / 30.0f), 0);
    EXPECT_FLOAT_EQ(GetSeVolume(), 3.0f); // not clamped at the volume
    PlaySe(12);
    // Three seconds let the effect end, so that it does not run into the next measurement.
    std::vector<int16_t> loud = AudioRunFrames(3 * kSecond);
    SetSeVolume(1.0f);
    PlaySe(12);
    std::vector<int16_t> unity = AudioRunFrames(3 * kSecond);
    // The gain is 3, but clipping at the mix takes energy from the loud run, so the ratio of the
    // levels is only required to exceed 1.8.
    EXPECT_GT(AudioRms(loud), 1.8 * AudioRms(unity));
    EXPECT_GE(AudioPeak(loud), 32767); // clamped at the mix

    SetSeVolume(0.0f);
    PlaySe(12);
    // No music has been started in this test yet, so with the effects at 0 the mix must be exactly
    // zero.
    EXPECT_EQ(AudioPeak(AudioRunFrames(3 * kSecond)), 0);

    SetSeVolume(1.0f);
    ASSERT_EQ(PlayBgm(1), 0);
    // The volume is set after the start, so it has to reach an instance that is already playing.
    EXPECT_EQ(SetBgmVolume(0.0f), 0);
    EXPECT_EQ(AudioPeak(AudioRunFrames(kSecond / 2)), 0);
    SetBgmVolume(100 / 30.0f);
    EXPECT_GT(AudioRms(AudioRunFrames(kSecond / 2)), 500.0);
}

TEST_F(AudioGame, PauseHoldsTheMusicOnly) {
    ASSERT_EQ(PlayBgm(1), 0);
    AudioRunFrames(kSecond / 4);
    EXPECT_EQ(PauseBgm(true), 0);
    EXPECT_EQ(PauseBgm(true), 1); // same as the remembered state
    EXPECT_EQ(AudioPeak(AudioRunFrames(kSecond / 2)), 0);
    // A paused track still counts as playing and keeps its instance; it is only left out of the
    // mix.
    EXPECT_TRUE(g_AudioState.musicPlaying);
    EXPECT_EQ(AudioMusicInstances(1), 1);
    PlaySe(11);
    EXPECT_GT(AudioPeak(AudioRunFrames(kSecond / 4)), 0); // effects still sound
    EXPECT_EQ(PauseBgm(false), 0);
    EXPECT_GT(AudioRms(AudioRunFrames(kSecond / 2)), 200.0);

    // A new track after a pause is heard: its start clears the pause.
    PauseBgm(true);
    ASSERT_EQ(PlayBgm(2), 0);
    EXPECT_GT(AudioRms(AudioRunFrames(kSecond / 2)), 200.0);
    // The start of track 2 already cleared the remembered pause, so lifting it again changes
    // nothing and returns 1.
    EXPECT_EQ(PauseBgm(false), 1);
}

TEST_F(AudioGame, RecordedTitleMusicIsNotSilent) {
    // Capture is switched on before the first frame is run, otherwise the recording would be
    // shorter than the mix it is compared with.
    AudioEngine_SetCapture(g_AudioState.engine, true);
    // PlayBgmTrack returns 2 when the track has started, 3 for a number out of range and 0 while
    // g_BgmStatus is 0.
    ASSERT_EQ(PlayBgmTrack(10), 2);
    EXPECT_EQ(g_BgmNo, 10);
    std::vector<int16_t> mixed = AudioRunFrames(2 * kSecond);
    std::vector<int16_t> recorded;
    AudioEngine_TakeCapture(g_AudioState.engine, recorded);
    // The recording must match the pulled output sample for sample, so both hold the same final
    // mix.
    EXPECT_EQ(recorded, mixed);
    EXPECT_GT(AudioRms(recorded), 500.0);
}

TEST_F(AudioGame, EffectWrappersFollowVolumeAndGuards) {
    // In the normal case the first PlaySe6_Throttled plays and sets SeGuardHit to 100, and the
    // second finds the guard running and stays silent: one instance, guard 100. With the guard at
    // 3 neither call plays and it stays 3. Fast-forward silences the throttled effects but not
    // decide and cancel; a volume of 0 or below silences them all.
    struct Case {
        const char* what;
        int volume;
        int fastForward;
        int guard;      // SeGuardHit and SeGuardSel before the calls
        int decide;     // instances of cue 11 (decide) after one call
        int throttled;  // instances of cue 6 after two calls
        int guardAfter; // SeGuardHit after the calls
    } cases[] = {
        {"normal", 50, 0, 0, 1, 1, 100},        {"volume 0", 0, 0, 0, 0, 0, 0},
        {"negative volume", -5, 0, 0, 0, 0, 0}, {"fast-forward", 50, 1, 0, 1, 0, 0},
        {"guard running", 50, 0, 3, 1, 0, 3},
    };
    int savedVolume = g_SOUNDVOL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected counts are totals per cue, so instances left by the case before have to be
        // gone first; the short run of 100 frames lets the stops take effect.
        AudioSoundBank_Stop(g_AudioState.soundBank, g_AudioState.seCue[11], true);
        AudioSoundBank_Stop(g_AudioState.soundBank, g_AudioState.seCue[6], true);
        AudioSoundBank_Stop(g_AudioState.soundBank, g_AudioState.seCue[10], true);
        AudioSoundBank_Stop(g_AudioState.soundBank, g_AudioState.seCue[9], true);
        AudioRunFrames(100);
        g_SOUNDVOL = c.volume;
        FastForward = static_cast<uint8_t>(c.fastForward);
        SeGuardHit = SeGuardSel = c.guard;
        PlaySe_Decide();
        PlaySe6_Throttled();
        PlaySe6_Throttled();
        EXPECT_EQ(AudioEffectInstances(11), c.decide);
        EXPECT_EQ(AudioEffectInstances(6), c.throttled);
        EXPECT_EQ(SeGuardHit, c.guardAfter);
        PlaySe_Cancel();
        EXPECT_EQ(AudioEffectInstances(10), c.decide);
        PlaySe9_Throttled();
        PlaySe9_Throttled();
        EXPECT_EQ(AudioEffectInstances(9), c.throttled);
        // Cue 9 sets its guard to 10 where cue 6 sets 100. A guardAfter of 100 marks the case in
        // which the throttled effects played; elsewhere the guard keeps its starting value.
        EXPECT_EQ(SeGuardSel, c.guardAfter == 100 ? 10 : c.guardAfter);
    }
    // These globals outlive the fixture, so they are put back for the tests that follow.
    g_SOUNDVOL = savedVolume;
    FastForward = 0;
    SeGuardHit = SeGuardSel = 0;
}

TEST_F(AudioGame, GameWrappers) {
    EXPECT_EQ(PlayBgmTrack(16), 3);
    // The number is remembered even though it was refused.
    EXPECT_EQ(g_BgmNo, 16);
    int track = GetMapBgm(g_NowMap);
    // The current map may have no track in the valid range, and then there is nothing to compare.
    if (track >= 0 && track <= 15) {
        PlayMapBgm(false);
        EXPECT_EQ(g_BgmStatus, 2);
        EXPECT_EQ(g_BgmNo, track);
        uint32_t instance = g_AudioState.musicInstance;
        PlayMapBgm(true); // already playing: left running
        EXPECT_EQ(g_AudioState.musicInstance, instance);
        // With false the track is started afresh even though it already plays, which gives a new
        // instance id.
        PlayMapBgm(false);
        EXPECT_NE(g_AudioState.musicInstance, instance);
    }
    // Status 0 means no sound: the wrappers start nothing, leave the status alone and do not
    // record track 3.
    g_BgmStatus = 0;
    EXPECT_EQ(PlayBgmTrack(3), 0);
    PlayMapBgm(false);
    EXPECT_EQ(g_BgmStatus, 0);
    EXPECT_NE(g_BgmNo, 3);
}

// On SDL's dummy driver the stop of the music arrives from the device thread; the frame's work reads it.
TEST(AudioGameDevice, StopNotificationFromTheDeviceThread) {
    // SDL reads this variable when audio is opened, so it must be set before PrepareXACT.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSetOutputMode(AudioOutputMode::Device);
    AudioWorkDir in(AudioDataDir());
    ASSERT_EQ(PrepareXACT(), 0);
    ASSERT_EQ(PlayBgm(3), 0);
    ASSERT_EQ(StopBgm(), 0);
    bool stopped = false;
    // 500 waits of 10 ms allow up to 5 seconds for a slow machine; the loop ends as soon as the
    // flag is seen.
    for (int i = 0; i < 500 && !stopped; ++i) { // the 400 ms release in real time
        usleep(10000);
        UpdateXACT();
        // The device thread shares this state, so the flag is read under the lock. The guard ends
        // with each pass, leaving the lock free during the sleep.
        std::lock_guard<std::mutex> g(g_AudioState.lock);
        stopped = g_AudioState.musicCueStopped;
    }
    EXPECT_TRUE(stopped); // kept while music is off
    EXPECT_EQ(AudioMusicInstances(3), 0);
    // The stop of track 3 is still on record here. The next UpdateXACT must not take it for the
    // end of track 4, which would start a second instance.
    ASSERT_EQ(PlayBgm(4), 0);
    UpdateXACT();
    EXPECT_EQ(AudioMusicInstances(4), 1);
    ReleaseXACT();
    AudioSetOutputMode(AudioOutputMode::Pull);
}

// Track changes as fast as frames go on the test clock, whose sleeps take no time, with effects on every
// frame: the device thread mixes in real time and has not let go of the tracks stopped before, yet every
// start succeeds and no music file is reported unreadable.
TEST(AudioGameDevice, TrackChangesInARowWhileTheDeviceThreadLags) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSetOutputMode(AudioOutputMode::Device);
    AudioWorkDir in(AudioDataDir());
    // A destructor does the clean-up because a failed ASSERT leaves the test early. Declared after
    // the work directory, it runs first and releases the engine while that directory is still in
    // place.
    struct Restore {
        ~Restore() {
            ReleaseXACT();
            ClockUseFake(false, 0);
            FileNotice_Reset();
            MsgBoxClearLog();
            AudioSetOutputMode(AudioOutputMode::Pull);
        }
    } restore;
    ClockUseFake(true, 0);
    FileNotice_Reset();
    MsgBoxClearLog();
    g_BgmStatus = 1;
    g_BgmNo = -1;
    ASSERT_EQ(PrepareXACT(), 0);
    // Failures are summed and checked once at the end, so a bad run does not print up to a
    // thousand messages.
    int failed = 0;
    for (int i = 0; i < 1000; ++i) {
        // Three neighbouring cues per frame, wrapping at 13: frame 12 plays 12, 0 and 1.
        for (int n = 0; n < 3; ++n)
            PlaySe((i + n) % 13);
        // Frames 0, 1 and 2 ask for tracks 4, 3 and 4; frame 3 stops the music and starts track 3.
        // On these fourth frames i % 16 runs through 3, 7, 11 and 15, so each frame asks for
        // another track than the one before.
        if (i % 4 == 3) {
            ASSERT_EQ(StopBgm(), 0);
            failed += PlayBgmTrack(i % 16) != 2;
        } else {
            PlayMapTrack(i % 2 ? 3 : 4, false);
            // PlayMapTrack is judged by g_BgmStatus, which is 2 once the track has started.
            failed += g_BgmStatus != 2;
        }
        UpdateXACT();
    }
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(FileNoticeCount, 0);
    EXPECT_TRUE(MsgBoxLog().empty());
}

// Broken or missing banks: set-up fails, the player is told which file, nothing plays, nothing
// crashes.
TEST(AudioGameFailure, MissingOrCorruptBankDisablesSound) {
    AudioSetOutputMode(AudioOutputMode::Pull);
    struct Case {
        const char* name;
        const char* file;
        int action; // 0 remove, 1 overwrite the start, 2 cut to 10 bytes
    } cases[] = {
        {"no_sound_bank", "Sound Bank.xsb", 0},       {"no_in_memory", "InMemoryWaveBank.xwb", 0},
        {"no_streaming", "StreamingWaveBank.xwb", 0}, {"bad_sound_bank", "Sound Bank.xsb", 1},
        {"bad_in_memory", "InMemoryWaveBank.xwb", 1}, {"cut_streaming", "StreamingWaveBank.xwb", 2},
        {"bad_settings", "VELMORA.xgs", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages a copy of its own, so the generated banks stay whole for the other
        // tests.
        std::string dir = AudioCopyData(c.name);
        std::string path = dir + "/VLM_XAP/" + c.file;
        if (c.action == 0) std::filesystem::remove(path);
        if (c.action == 1) {
            // Opening for both reading and writing keeps the contents, so only the first 8 bytes
            // change and the length stays.
            std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
            f.write("garbage!", 8);
        }
        if (c.action == 2) std::filesystem::resize_file(path, 10);
        AudioWorkDir in(dir);
        g_BgmStatus = 1;
        g_BgmNo = -1;
        FileNotice_Reset();
        MsgBoxClearLog();
        StartAudio(); // as the shell does at start-up
        // This has to be an ASSERT: the next check reads entry 0 and would run past an empty log.
        ASSERT_EQ(MsgBoxLog().size(), 1u);
        EXPECT_EQ(MsgBoxLog()[0].text,
                  std::string("BGM失敗！ 音源なしで開始します。\nサウンド装置の接続と設定をご確認ください！\n"
                              "音源（VLM_XAP/") +
                      c.file + "）が読めません。");
        MsgBoxClearLog();
        FileNotice_Reset();
        EXPECT_EQ(g_BgmStatus, 0);
        EXPECT_EQ(g_AudioState.engine, nullptr);
        // Without an engine these calls return 1. SetBgmVolume still returns 0, yet the volume
        // read back is 0.0 and not the 2.0 just set.
        EXPECT_EQ(PlayBgm(3), 1);
        EXPECT_EQ(PlaySe(0), 1);
        EXPECT_EQ(StopBgm(), 1);
        EXPECT_EQ(PauseBgm(true), 1);
        EXPECT_EQ(SetBgmVolume(2.0f), 0);
        EXPECT_EQ(GetBgmVolume(), 0.0f);
        PlayMapBgm(false);
        EXPECT_EQ(PlayBgmTrack(3), 0);
        EXPECT_EQ(g_BgmStatus, 0);
        // With the status at 0 neither wrapper records a track, so the number stays as it was set
        // above.
        EXPECT_EQ(g_BgmNo, -1);
        UpdateXACT();
        ReleaseXACT();
    }
}

TEST(AudioGameFailure, SettingsFileIsOptional) {
    AudioSetOutputMode(AudioOutputMode::Pull);
    std::string dir = AudioCopyData("no_settings");
    // A missing settings file lets set-up succeed, while one that is present but damaged makes it
    // fail, as the bad_settings case shows.
    std::filesystem::remove(dir + "/VLM_XAP/VELMORA.xgs");
    AudioWorkDir in(dir);
    ASSERT_EQ(PrepareXACT(), 0);
    EXPECT_EQ(PlayBgm(0), 0);
    EXPECT_GT(AudioRms(AudioRunFrames(kSecond / 2)), 200.0);
    ReleaseXACT();
}

TEST(AudioGameSwitches, AuditionSwitch) {
    // The switch is matched as a whole word in either case. Entry 0 is the program's name and is
    // skipped, so a lone "-audition" does not count.
    struct Case {
        std::vector<const char*> args;
        bool want;
    } cases[] = {
        {{"velmora", "-audition"}, true},
        {{"velmora", "-AUDITION"}, true},
        {{"velmora", "x", "-Audition"}, true},
        {{"velmora", "-auditionx"}, false},
        {{"velmora", "audition"}, false},
        {{"-audition"}, false},
        {{"velmora"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasAuditionSwitch(static_cast<int>(c.args.size()), c.args.data()), c.want) << c.args.back();
    AudioEngine* e = nullptr;
    ASSERT_EQ(AudioEngine_Create(true, &e), 0);
    EXPECT_TRUE(AudioEngine_IsAuditioning(e));
    AudioEngine_Release(e);
}

// Run as a child with the switch on its command line (see below).
TEST(AudioGameSwitches, ChildSeesItsSwitch) {
    // The parent sets this variable to '1' or '0'. In an ordinary run it is absent and the test is
    // skipped.
    const char* want = std::getenv("VELMORA_AUDIO_EXPECT_AUDITION");
    if (!want) GTEST_SKIP() << "only in the child run";
    AudioSetOutputMode(AudioOutputMode::Pull);
    AudioWorkDir in(AudioDataDir());
    // Called without arguments, the function looks at the command line of the running process, so
    // this can only be tested in a process started with the switch.
    EXPECT_EQ(HasAuditionSwitch(), *want == '1');
    ASSERT_EQ(PrepareXACT(), 0);
    EXPECT_EQ(AudioEngine_IsAuditioning(g_AudioState.engine), *want == '1');
    ReleaseXACT();
}

TEST(AudioGameSwitches, AuditionFromTheProgramsCommandLine) {
    // The child has the variable set, so it cannot start children of its own.
    if (std::getenv("VELMORA_AUDIO_EXPECT_AUDITION")) GTEST_SKIP();
    struct Case {
        const char* arg;
        char want;
    } cases[] = {{"-AUDITION", '1'}, {"-audition", '1'}, {"-auditionx", '0'}, {"--audition", '0'}};
    // The link gives the full path of the running test program, so the child is found whatever the
    // current directory; the quotes in the command keep a path with spaces in one piece.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const Case& c : cases) {
        std::string cmd = std::string("VELMORA_AUDIO_EXPECT_AUDITION=") + c.want + " '" + self +
                          "' --gtest_filter=AudioGameSwitches.ChildSeesItsSwitch " + c.arg +
                          " > /dev/null 2>&1";
        // The result is 0 only if the child exits with 0, which gtest does when no test has
        // failed.
        EXPECT_EQ(std::system(cmd.c_str()), 0) << c.arg;
    }
}

TEST(AudioGameSwitches, CheckMediaFile) {
    AudioWorkDir in(AudioDataDir());
    char out[64] = "unchanged";
    EXPECT_LT(CheckMediaFile(out, sizeof out, nullptr), 0);
    EXPECT_LT(CheckMediaFile(out, sizeof out, ""), 0);
    EXPECT_LT(CheckMediaFile(nullptr, sizeof out, "VLM_XAP\\VELMORA.xgs"), 0);
    // The path has 19 characters and needs 20 bytes with its terminator, so neither 9 nor 12 is
    // enough.
    EXPECT_LT(CheckMediaFile(out, 9, "VLM_XAP\\VELMORA.xgs"), 0);
    EXPECT_STREQ(out, "unchanged");
    EXPECT_LT(CheckMediaFile(out, 12, "VLM_XAP\\VELMORA.xgs"), 0); // does not fit
    EXPECT_EQ(CheckMediaFile(out, sizeof out, "VLM_XAP\\VELMORA.xgs"), 0);
    // The result is the name as given, with its backslash, although the file lies in a directory
    // on disk.
    EXPECT_STREQ(out, "VLM_XAP\\VELMORA.xgs");
    EXPECT_LT(CheckMediaFile(out, sizeof out, "VLM_XAP\\missing.xgs"), 0);
}

} // namespace

// The in-memory bank is a copy: cutting the file while an effect sounds changes nothing.
TEST(AudioGameFailure, InMemoryBankCutWhileEffectPlays) {
    AudioSetOutputMode(AudioOutputMode::Pull);
    const std::string dir = AudioCopyData("cut_in_memory");
    // The absolute path is taken before the work directory object exists, so it still names the
    // file if relative paths change their meaning.
    const std::filesystem::path bank = std::filesystem::absolute(dir + "/VLM_XAP/InMemoryWaveBank.xwb");
    AudioWorkDir in(dir);
    g_BgmStatus = 1;
    g_BgmNo = -1;
    ASSERT_EQ(PrepareXACT(), 0);
    EXPECT_EQ(PlaySe(0), 0);
    std::filesystem::resize_file(bank, 0);
    EXPECT_GT(AudioRms(AudioRunFrames(kSecond / 4)), 0.0);
    // An effect started after the cut must sound as well, not just the one that was already
    // playing.
    EXPECT_EQ(PlaySe(1), 0);
    EXPECT_GT(AudioRms(AudioRunFrames(kSecond / 4)), 0.0);
    ReleaseXACT();
}
