// Bank files: round trips, malformed files, the generated banks, and a short fuzz of the readers and the
// engine behind them.
#include "platform/audio.h"
#include "platform/audio_bank.h"
#include "platform/audio_ogg.h"
#include "support/audio_banks.h"
#include "support/audio_data.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// Runs the bank readers on small synthetic banks, on damaged copies of them and on the generated
// banks. Bytes come from a fixture function or from a whole file read into a vector, may be
// patched in place, and then go to the settings, wave bank or sound bank reader. The fuzz part
// also hands damaged bytes to a complete engine and mixes a little sound from them. A file that
// cannot be opened reads as an empty vector, so a missing bank shows up as a failed parse or an
// emptiness check, not as an error of its own.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Stores x with its low byte first, as the bank fields are laid out: 0x01020304 becomes 04 03 02
// 01. It overwrites four existing bytes and does not grow the vector, so at + 4 must not exceed
// v.size().
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// Reads a wave bank in the two stages the reader offers. The header has to pass first, because its
// tableOffset and count form the pointer and length of the second call; the case with offset
// 0xFFFFFFF0 relies on stopping there. The count is widened to size_t before it is multiplied by
// the record size.
bool ParseWaveBank(const std::vector<uint8_t>& v, std::vector<AudioBankWave>& waves) {
    AudioWaveBankHeader h;
    if (!AudioParseWaveBankHeader(v.data(), v.size(), v.size(), h)) return false;
    return AudioParseWaveBankTable(h, v.data() + h.tableOffset, size_t{h.count} * AUDIO_WAVEBANK_RECORD,
                                   v.size(), waves);
}

TEST(AudioBank, WritersAndReadersAgree) {
    std::vector<AudioBankCategory> cats;
    ASSERT_TRUE(AudioParseGlobalSettings(TestSettings().data(), TestSettings().size(), cats));
    ASSERT_EQ(cats.size(), 3u);
    EXPECT_EQ(cats[2].name, "Extra");
    EXPECT_FLOAT_EQ(cats[2].volume, 0.5f);

    std::vector<AudioBankWave> waves;
    ASSERT_TRUE(ParseWaveBank(TestInMemoryBank(), waves));
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[1].channels, 2);
    EXPECT_EQ(waves[1].frames, 100u);
    // 100 frames of 2 channels at 2 bytes a sample make 400 bytes.
    EXPECT_EQ(waves[1].size, 400u);

    AudioSoundBankInfo info;
    std::vector<uint8_t> sb = TestSoundBank();
    ASSERT_TRUE(AudioParseSoundBank(sb.data(), sb.size(), info));
    ASSERT_EQ(info.cues.size(), size_t{CUE_COUNT});
    EXPECT_EQ(info.waveBanks[2], "Nowhere");
    EXPECT_EQ(info.cues[CUE_FLAT_MUSIC].category, "Music");
    EXPECT_EQ(info.cues[CUE_FLAT_MUSIC].releaseMs, 100u);
}

TEST(AudioBank, MalformedFilesAreRejected) {
    using Edit = void (*)(std::vector<uint8_t>&);
    // Each edit starts from a bank that parses, so a refusal can be put down to that edit. In the
    // settings, categories start at byte 12 and take 24 bytes: a 16-byte name, then the gain at
    // 28, with the second category at 36. In the sound bank, three 32-byte names follow a 16-byte
    // header, so the first cue starts at 16 + 3 * 32 = 112.
    struct Case {
        const char* what;
        int kind; // 0 settings, 1 wave bank, 2 sound bank
        // Changes the bytes in place. In a wave bank the first record spans bytes 52 to 75, so a
        // data offset of 60 points into the table itself. A size of 0xFFFFFFFF makes offset + size
        // wrap in 32 bits, which a plain end check would let through. 0x7FC00000 is a float NaN
        // and 0xFF800000 is minus infinity.
        Edit edit;
    } cases[] = {
        {"settings magic", 0, [](std::vector<uint8_t>& v) { v[0] = 'X'; }},
        {"settings version", 0, [](std::vector<uint8_t>& v) { Put32(v, 4, 2); }},
        {"settings count", 0, [](std::vector<uint8_t>& v) { Put32(v, 8, 4); }},
        {"settings no categories", 0,
         [](std::vector<uint8_t>& v) { Put32(v, 8, 0), v.erase(v.begin() + 12, v.end()); }},
        {"settings cut", 0, [](std::vector<uint8_t>& v) { v.pop_back(); }},
        {"settings name without NUL", 0, [](std::vector<uint8_t>& v) { std::memset(&v[12], 'a', 16); }},
        {"settings empty name", 0, [](std::vector<uint8_t>& v) { v[12] = 0; }},
        {"settings duplicate", 0, [](std::vector<uint8_t>& v) { std::memcpy(&v[36], &v[12], 16); }},
        {"settings NaN gain", 0, [](std::vector<uint8_t>& v) { Put32(v, 28, 0x7FC00000); }},
        {"wave kind", 1, [](std::vector<uint8_t>& v) { Put32(v, 8, 7); }},
        {"wave count", 1, [](std::vector<uint8_t>& v) { Put32(v, 44, 0xFFFFFFFF); }},
        {"wave table offset", 1, [](std::vector<uint8_t>& v) { Put32(v, 48, 0xFFFFFFF0); }},
        {"wave table in header", 1, [](std::vector<uint8_t>& v) { Put32(v, 48, 8); }},
        {"wave format", 1, [](std::vector<uint8_t>& v) { Put32(v, 52, AUDIO_WAVE_VORBIS); }},
        {"wave channels", 1, [](std::vector<uint8_t>& v) { Put32(v, 56, 3); }},
        {"wave rate", 1, [](std::vector<uint8_t>& v) { Put32(v, 60, 0); }},
        {"wave frames", 1, [](std::vector<uint8_t>& v) { Put32(v, 64, 4411); }},
        {"wave offset past end", 1, [](std::vector<uint8_t>& v) { Put32(v, 68, 0xFFFFFF00); }},
        {"wave offset in table", 1, [](std::vector<uint8_t>& v) { Put32(v, 68, 60); }},
        {"wave size wraps", 1, [](std::vector<uint8_t>& v) { Put32(v, 72, 0xFFFFFFFF); }},
        {"wave cut", 1, [](std::vector<uint8_t>& v) { v.erase(v.end() - 2, v.end()); }},
        {"sound magic", 2, [](std::vector<uint8_t>& v) { v[3] = 0; }},
        {"sound bank count", 2, [](std::vector<uint8_t>& v) { Put32(v, 8, 9); }},
        {"sound cue count", 2, [](std::vector<uint8_t>& v) { Put32(v, 12, 0x10000000); }},
        {"sound extra byte", 2, [](std::vector<uint8_t>& v) { v.push_back(0); }},
        {"sound cue bank index", 2, [](std::vector<uint8_t>& v) { v[16 + 3 * 32 + 48] = 3; }},
        {"sound gain", 2, [](std::vector<uint8_t>& v) { Put32(v, 16 + 3 * 32 + 52, 0xFF800000); }},
        {"sound release", 2, [](std::vector<uint8_t>& v) { Put32(v, 16 + 3 * 32 + 56, 60001); }},
        {"sound cue name", 2, [](std::vector<uint8_t>& v) { std::memset(&v[16 + 3 * 32], 'c', 32); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh bank for each case keeps one edit from hiding behind the damage of the case
        // before it.
        std::vector<uint8_t> v = c.kind == 0   ? TestSettings()
                                 : c.kind == 1 ? TestInMemoryBank()
                                               : TestSoundBank();
        c.edit(v);
        std::vector<AudioBankCategory> cats;
        std::vector<AudioBankWave> waves;
        AudioSoundBankInfo info;
        bool parsed = c.kind == 0   ? AudioParseGlobalSettings(v.data(), v.size(), cats)
                      : c.kind == 1 ? ParseWaveBank(v, waves)
                                    : AudioParseSoundBank(v.data(), v.size(), info);
        EXPECT_FALSE(parsed);
    }
    // Empty input with a null pointer has to be refused as well, without a read of the magic.
    std::vector<AudioBankCategory> cats;
    EXPECT_FALSE(AudioParseGlobalSettings(nullptr, 0, cats));
}

// What the game looks up and plays is in the generated banks.
// A stream's own rate sets the mixer's step per output frame: one far outside the range is refused.
TEST(AudioBank, VorbisStreamsOutsideTheRatesAreRefused) {
    // Both ends of the accepted range are tried: 4000 and 192000 open, while 192001, one above,
    // does not. The encoder has to succeed at all five rates, so a refusal comes from the reader
    // and not from a stream that was never made.
    struct Case {
        int rate;
        bool opens;
    } cases[] = {{3000, false}, {4000, true}, {22050, true}, {192000, true}, {192001, false}};
    // 4000 stereo frames, interleaved, are 8000 floats.
    std::vector<float> pcm(2 * 4000, 0.1f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        std::vector<uint8_t> ogg;
        ASSERT_TRUE(AudioEncodeVorbis(pcm.data(), 4000, 2, c.rate, 0.1f, 1, ogg));
        AudioVorbisReader* r = AudioVorbisOpenMemory(ogg.data(), ogg.size());
        EXPECT_EQ(r != nullptr, c.opens);
        // For the refused rates r is null here, so closing has to accept a null reader.
        AudioVorbisClose(r);
    }
}

// Ties the three kinds of generated file together: a cue found by name must point to the right
// wave bank and category, and the waves must have lengths that suit their use. The counts are
// asserted before the loops, so a short table ends the test early.
TEST(AudioBank, GeneratedBanksHoldEveryCue) {
    const std::string dir = AudioDataDir() + "/VLM_XAP/";
    std::vector<uint8_t> settings = ReadAll(dir + "VELMORA.xgs");
    std::vector<AudioBankCategory> cats;
    ASSERT_TRUE(AudioParseGlobalSettings(settings.data(), settings.size(), cats));
    ASSERT_EQ(cats.size(), 2u);
    EXPECT_EQ(cats[1].name, "Music");

    std::vector<uint8_t> mem = ReadAll(dir + "InMemoryWaveBank.xwb");
    std::vector<uint8_t> stream = ReadAll(dir + "StreamingWaveBank.xwb");
    std::vector<AudioBankWave> effects, music;
    ASSERT_TRUE(ParseWaveBank(mem, effects));
    ASSERT_TRUE(ParseWaveBank(stream, music));
    ASSERT_EQ(effects.size(), 13u);
    ASSERT_EQ(music.size(), 16u);
    // Effects may last 3 seconds at most: at a rate of 44100 that is 132300 frames.
    for (const AudioBankWave& w : effects)
        EXPECT_LE(w.frames, w.rate * 3u);
    for (size_t i = 0; i < music.size(); ++i) {
        SCOPED_TRACE(i);
        // Divided as double so that the fraction of a second counts: 45.5 seconds must fail the
        // upper limit, while an integer division would give 45 and pass.
        double seconds = double(music[i].frames) / music[i].rate;
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 45.0);
        // A wave's offset counts from the start of the file, so the stream can be opened straight
        // out of the bytes read. The rate in the table and the one in the Vorbis stream are stored
        // separately and have to agree.
        AudioVorbisReader* r = AudioVorbisOpenMemory(stream.data() + music[i].offset, music[i].size);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(AudioVorbisRate(r), int(music[i].rate));
        AudioVorbisClose(r);
    }

    std::vector<uint8_t> sound = ReadAll(dir + "Sound Bank.xsb");
    AudioSoundBankInfo info;
    ASSERT_TRUE(AudioParseSoundBank(sound.data(), sound.size(), info));
    // 13 effects and 16 music tracks.
    ASSERT_EQ(info.cues.size(), 29u);
    // Looks a cue up by its exact name and gives null if there is none. The pointer leads into
    // info.cues, so that vector must not change while it is in use.
    auto find = [&](const std::string& n) -> const AudioBankCue* {
        for (const AudioBankCue& c : info.cues)
            if (c.name == n) return &c;
        return nullptr;
    };
    char name[16];
    for (int i = 1; i <= 13; ++i) {
        // Numbers have two digits, so the zero is written into the format below 10: SE09, then
        // SE10. Effects count from 1, music from 0.
        std::snprintf(name, sizeof name, i <= 9 ? "SE0%d" : "SE%d", i);
        const AudioBankCue* c = find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(info.waveBanks[c->waveBank], "InMemoryWaveBank");
        EXPECT_EQ(c->category, "Default");
    }
    for (int i = 0; i <= 15; ++i) {
        std::snprintf(name, sizeof name, i <= 9 ? "bgm0%d" : "bgm%d", i);
        const AudioBankCue* c = find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(info.waveBanks[c->waveBank], "StreamingWaveBank");
        EXPECT_EQ(c->category, "Music");
        // Music cues and waves run in parallel: bgm07 has to play wave 7 of the streaming bank.
        EXPECT_EQ(c->wave, i);
    }
}

// A sound that stops on a loud sample clicks: every effect ends near silence, and every music track
// starts and ends near silence, since a loop restarts after a short gap.
TEST(AudioBank, GeneratedSoundsStartAndEndQuietly) {
    const std::string dir = AudioDataDir() + "/VLM_XAP/";
    std::vector<uint8_t> mem = ReadAll(dir + "InMemoryWaveBank.xwb");
    std::vector<uint8_t> stream = ReadAll(dir + "StreamingWaveBank.xwb");
    std::vector<AudioBankWave> effects, music;
    ASSERT_TRUE(ParseWaveBank(mem, effects));
    ASSERT_TRUE(ParseWaveBank(stream, music));
    for (size_t i = 0; i < effects.size(); ++i) {
        SCOPED_TRACE("effect " + std::to_string(i + 1));
        ASSERT_GT(effects[i].frames, 0u);
        // The last 16-bit sample starts two bytes before the end of the wave's data. It is put
        // together low byte first, and the cast to int16_t brings the sign back: FF FF is -1, not
        // 65535, so a quiet negative sample passes.
        const uint8_t* last = mem.data() + effects[i].offset + effects[i].size - 2;
        EXPECT_LE(std::abs(int16_t(last[0] | last[1] << 8)), 328); // 1% of full scale
    }
    for (size_t i = 0; i < music.size(); ++i) {
        SCOPED_TRACE("track " + std::to_string(i));
        AudioVorbisReader* r = AudioVorbisOpenMemory(stream.data() + music[i].offset, music[i].size);
        ASSERT_NE(r, nullptr);
        std::vector<float> all;
        float block[2 * 1024];
        // The reader returns frames, not floats: a full block is 1024 frames and 2048 floats. Zero
        // ends the loop, and so does a negative result, so a decoding error shortens the track
        // rather than looping on.
        for (int n; (n = AudioVorbisRead(r, block, 1024)) > 0;)
            all.insert(all.end(), block, block + 2 * n);
        AudioVorbisClose(r);
        // With fewer than four values, the first and last stereo frames would overlap, and on an
        // empty vector size() - 2 would wrap round.
        ASSERT_GE(all.size(), 4u);
        for (size_t at : {size_t{0}, size_t{1}, all.size() - 2, all.size() - 1})
            EXPECT_LE(std::fabs(all[at]), 0.03f) << at; // the codec adds a little noise
    }
}

// A second run of the generator writes the same bytes as the build's.
TEST(AudioBank, GeneratorIsDeterministic) {
    const char* build = std::getenv("VELMORA_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    // The process id keeps test runs that go on at the same time out of each other's output.
    const std::string out = std::string(build) + "/audio_test_tmp/mkdata_" + std::to_string(getpid());
    const std::string cmd = std::string("'") + build + "/velmora-mkdata' '" + out + "' audio > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* name :
         {"VELMORA.xgs", "InMemoryWaveBank.xwb", "StreamingWaveBank.xwb", "Sound Bank.xsb"}) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> again = ReadAll(out + "/VLM_XAP/" + name);
        // Two missing files would both read as empty and compare equal, so the new file must have
        // content before the comparison means anything.
        EXPECT_FALSE(again.empty());
        // The comparison sits inside EXPECT_TRUE so that a mismatch does not print whole banks.
        EXPECT_TRUE(again == ReadAll(AudioDataDir() + "/VLM_XAP/" + name));
    }
    std::filesystem::remove_all(out);
}

// A xorshift generator: the same seed gives the same edits in each run, so a failure can be
// repeated. The seed must not be 0, since shifts and xors of 0 stay 0 for good.
struct FuzzRand {
    uint32_t s;
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
};

// A few deterministic edits within the first `limit` bytes: random bytes, bit flips, 32-bit fields set to
// edge values, or a cut.
void Mutate(std::vector<uint8_t>& v, FuzzRand& r, size_t limit) {
    limit = std::min(limit, v.size());
    // Below 4 bytes there is no whole 32-bit field, and limit / 4 would be a division by zero in
    // the field edit.
    if (limit < 4) return;
    // Values around the file's size catch checks that are off by one; the large ones catch sums
    // and products that wrap or turn negative.
    const uint32_t edges[] = {0,
                              1,
                              0xFFFFFFFF,
                              0x80000000,
                              0x7FFFFFFF,
                              52,
                              0x10000,
                              static_cast<uint32_t>(v.size()),
                              static_cast<uint32_t>(v.size() - 1),
                              static_cast<uint32_t>(v.size() + 1)};
    int edits = 1 + r.Next() % 3;
    for (int i = 0; i < edits; ++i) {
        // The eight outcomes are weighted: two for a random byte, two for a flipped bit, three for
        // a field and one for a cut.
        switch (r.Next() % 8) {
        case 0:
        case 1:
            v[r.Next() % limit] = static_cast<uint8_t>(r.Next());
            break;
        case 2:
        case 3:
            v[r.Next() % limit] ^= static_cast<uint8_t>(1u << (r.Next() % 8));
            break;
        case 4:
        case 5:
        case 6:
            // Fields are hit at multiples of 4 inside the limit: with a limit of 100 the last one
            // starts at byte 96.
            Put32(v, 4 * (r.Next() % (limit / 4)), edges[r.Next() % std::size(edges)]);
            break;
        case 7:
            // The cut may fall anywhere in the file, even at 0, regardless of the limit. It has to
            // be the last edit, because limit may now lie past the end of the vector.
            v.erase(v.begin() + r.Next() % v.size(), v.end());
            return;
        }
    }
}

// Builds an engine on the given banks (any may be broken) and plays every cue a little.
void PlayAll(const std::vector<uint8_t>& settings, const std::vector<uint8_t>& mem,
             const std::string& streamPath, const std::vector<uint8_t>& sound) {
    AudioSetOutputMode(AudioOutputMode::Pull);
    AudioEngine* e = nullptr;
    ASSERT_EQ(AudioEngine_Create(false, &e), AUDIO_OK);
    AudioEngineParams p;
    // The extra byte keeps the request above zero when the settings have been cut to nothing.
    p.settings = std::malloc(settings.size() + 1);
    std::memcpy(p.settings, settings.data(), settings.size());
    p.settingsSize = settings.size();
    p.callback = [](const AudioNotification*) {};
    if (AudioEngine_Initialize(e, p) == AUDIO_OK) {
        AudioWaveBank* wb = nullptr;
        // The results of creating banks and playing cues are ignored on purpose: a damaged bank
        // may be refused, and the engine then has to cope with cues whose waves are not there.
        AudioEngine_CreateInMemoryWaveBank(e, mem.data(), mem.size(), &wb);
        int fd = -1;
        AudioOpenStreamFile(streamPath.c_str(), &fd);
        AudioEngine_CreateStreamingWaveBank(e, fd, 0, 64, &wb);
        AudioSoundBank* sb = nullptr;
        if (AudioEngine_CreateSoundBank(e, sound.data(), sound.size(), &sb) == AUDIO_OK) {
            AudioEngine_RegisterNotification(e, AUDIO_NOTIFY_CUESTOP, nullptr, AUDIO_INDEX_INVALID);
            for (uint16_t c = 0; c < 40; ++c)
                AudioSoundBank_Play(sb, c, nullptr);
            std::vector<int16_t> out(2 * 3000);
            AudioEngine_Mix(e, out.data(), 3000);
        }
        AudioEngine_Release(e);
        // Closed after the engine is released, because the streaming bank was created on this
        // descriptor.
        AudioCloseStreamFile(fd);
    } else {
        AudioEngine_Release(e);
    }
}

// Any damage to any bank is refused or played without a fault (the sanitizer build checks memory).
TEST(AudioBankFuzz, DamagedBanksNeverFault) {
    const std::vector<uint8_t> settings = TestSettings(), mem = TestInMemoryBank(),
                               stream = TestStreamingBank(), sound = TestSoundBank();
    const std::string intact = TestWriteFile("fuzz_intact.xwb", stream);
    FuzzRand r{12345};
    for (int i = 0; i < 300; ++i) {
        std::vector<uint8_t> a = settings, b = mem, c = stream, d = sound;
        // One bank is damaged per round and the other three stay whole, so the engine gets past
        // the intact ones and meets the damage in different places.
        switch (i % 4) {
        case 0:
            Mutate(a, r, a.size());
            break;
        case 1:
            // Half of these rounds edit anywhere in the file, the other half the first 100 bytes:
            // a 52-byte header and two records of 24, where an edit changes the structure and not
            // just a sample.
            Mutate(b, r, i % 8 == 1 ? b.size() : 100);
            break;
        case 2:
            Mutate(c, r, i % 8 == 2 ? c.size() : 100);
            break;
        case 3:
            Mutate(d, r, d.size());
            break;
        }
        // The undamaged stream bank is written once before the loop; a new file is needed only
        // when this round changed it.
        PlayAll(a, b, c == stream ? intact : TestWriteFile("fuzz_stream.xwb", c), d);
    }
    std::filesystem::remove(intact);
    // Writing an empty file is a way to get the path back; it also makes sure there is something
    // to remove.
    std::filesystem::remove(TestWriteFile("fuzz_stream.xwb", {}));
    // The readers alone, on the generated banks.
    const std::string dir = AudioDataDir() + "/VLM_XAP/";
    const std::vector<uint8_t> gen[3] = {ReadAll(dir + "VELMORA.xgs"), ReadAll(dir + "InMemoryWaveBank.xwb"),
                                         ReadAll(dir + "Sound Bank.xsb")};
    for (int i = 0; i < 600; ++i) {
        std::vector<uint8_t> v = gen[i % 3];
        // For the wave bank, edits stay within the header and its 13 records, 52 + 13 * 24 = 364
        // bytes, since nearly all of the rest is sample data that the table reader has no use for.
        Mutate(v, r, i % 3 == 1 ? 52 + 13 * 24 : v.size());
        std::vector<AudioBankCategory> cats;
        std::vector<AudioBankWave> waves;
        AudioSoundBankInfo info;
        if (i % 3 == 0) AudioParseGlobalSettings(v.data(), v.size(), cats);
        if (i % 3 == 1 && ParseWaveBank(v, waves)) {
            // A bank may still parse after an edit, but then its waves have to lie inside the
            // file, because players take offset and size from the table.
            for (const AudioBankWave& w : waves)
                EXPECT_LE(w.offset + w.size, v.size());
        }
        if (i % 3 == 2 && AudioParseSoundBank(v.data(), v.size(), info)) {
            // Users of the bank index waveBanks with this number directly, so an accepted cue must
            // stay below the list's length.
            for (const AudioBankCue& c : info.cues)
                EXPECT_LT(c.waveBank, info.waveBanks.size());
        }
    }
}

} // namespace
