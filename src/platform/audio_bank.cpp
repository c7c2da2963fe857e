/*
 * Reads and writes three little-endian formats: global settings, wave banks and sound banks. The
 * parsers check magic, version and counts before they walk the records, and report bad data only
 * by returning false, when the output may be partly filled. A wave bank takes two steps: the
 * header gives the table's place and count, then the caller passes the table bytes, so the wave
 * data itself need not be in memory. The writers build the same layouts but do not enforce the
 * parsers' limits.
 */
#include "platform/audio_bank.h"

#include <cmath>
#include <cstring>

namespace {

uint32_t Get32(const uint8_t* p) {
    // Reading byte by byte works at any alignment and on any host byte order: 34 12 00 00 gives
    // 0x1234. The top byte is made unsigned first because shifting a value of 0x80 or more by 24
    // would reach the sign bit of an int.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
float GetFloat(const uint8_t* p) {
    uint32_t bits = Get32(p);
    float f;
    // Copies the bit pattern without a pointer cast, which would break the aliasing rules:
    // 0x3F800000 becomes 1.0.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void Put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void PutFloat(std::vector<uint8_t>& v, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Put32(v, bits);
}
// A fixed-size, NUL-padded name field; the writer cuts names that do not fit.
void PutName(std::vector<uint8_t>& v, const std::string& s, size_t field) {
    // The test i + 1 < field keeps the last byte 0, so a 16-byte field holds at most 15
    // characters.
    for (size_t i = 0; i < field; ++i)
        v.push_back(i + 1 < field && i < s.size() ? s[i] : 0);
}
// Overwrites bytes that already exist and does not grow the vector, so at + 4 must not exceed its
// size.
void Set32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// A name field must hold a NUL and at least one character before it.
bool GetName(const uint8_t* p, size_t field, std::string& out) {
    // The search stops at the end of the field, so a name without a NUL is refused instead of read
    // past. Bytes after the first NUL are ignored.
    const void* nul = std::memchr(p, 0, field);
    if (!nul) return false;
    size_t n = static_cast<const uint8_t*>(nul) - p;
    if (n == 0) return false;
    out.assign(reinterpret_cast<const char*>(p), n);
    return true;
}

bool GoodGain(float g) {
    // The finite test keeps NaN and infinity out of the mix. 0 and 16 are both allowed; -0.5 is
    // not.
    return std::isfinite(g) && g >= 0.0f && g <= 16.0f;
}

const char kSettingsMagic[4] = {'V', 'X', 'G', 'S'};
const char kWaveBankMagic[4] = {'V', 'W', 'B', 'K'};
const char kSoundBankMagic[4] = {'V', 'X', 'S', 'B'};

} // namespace

bool AudioParseGlobalSettings(const void* data, size_t size, std::vector<AudioBankCategory>& out) {
    const auto* p = static_cast<const uint8_t*>(data);
    out.clear();
    if (!p || size < AUDIO_SETTINGS_HEADER) return false;
    if (std::memcmp(p, kSettingsMagic, 4) != 0 || Get32(p + 4) != AUDIO_BANK_VERSION) return false;
    uint32_t count = Get32(p + 8);
    // Bounding the count first keeps the size product below small.
    if (count == 0 || count > AUDIO_MAX_CATEGORIES) return false;
    // The size must match exactly, so trailing bytes fail too. Two categories take 12 + 2 * 24 =
    // 60 bytes.
    if (size != AUDIO_SETTINGS_HEADER + count * AUDIO_SETTINGS_RECORD) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* r = p + AUDIO_SETTINGS_HEADER + i * AUDIO_SETTINGS_RECORD;
        AudioBankCategory c;
        if (!GetName(r, AUDIO_CATEGORY_NAME, c.name)) return false;
        c.volume = GetFloat(r + 16);
        if (!GoodGain(c.volume)) return false;
        // A repeated name would make lookup by name ambiguous, so the new one is compared with all
        // those accepted so far.
        for (const AudioBankCategory& other : out)
            if (other.name == c.name) return false;
        out.push_back(c);
    }
    return true;
}

// size counts the bytes at data, while bankSize is the length of the whole bank, so a caller can
// pass just the header of a large file.
bool AudioParseWaveBankHeader(const void* data, size_t size, uint64_t bankSize, AudioWaveBankHeader& out) {
    const auto* p = static_cast<const uint8_t*>(data);
    if (!p || size < AUDIO_WAVEBANK_HEADER || bankSize < AUDIO_WAVEBANK_HEADER) return false;
    if (std::memcmp(p, kWaveBankMagic, 4) != 0 || Get32(p + 4) != AUDIO_BANK_VERSION) return false;
    out.kind = Get32(p + 8);
    if (out.kind != AUDIO_WAVEBANK_INMEMORY && out.kind != AUDIO_WAVEBANK_STREAMING) return false;
    if (!GetName(p + 12, AUDIO_BANK_NAME, out.name)) return false;
    out.count = Get32(p + 44);
    out.tableOffset = Get32(p + 48);
    if (out.count > AUDIO_MAX_WAVES) return false;
    if (out.tableOffset < AUDIO_WAVEBANK_HEADER) return false;
    // Computed in 64 bits: an offset near 0xFFFFFFFF plus the table would wrap to a small 32-bit
    // number and pass the test.
    uint64_t tableEnd = uint64_t{out.tableOffset} + uint64_t{out.count} * AUDIO_WAVEBANK_RECORD;
    return tableEnd <= bankSize;
}

bool AudioParseWaveBankTable(const AudioWaveBankHeader& header, const void* table, size_t size,
                             uint64_t bankSize, std::vector<AudioBankWave>& out) {
    const auto* p = static_cast<const uint8_t*>(table);
    out.clear();
    // Expects exactly the table bytes that the header announced. Null is accepted only for a bank
    // without waves.
    if (size != size_t{header.count} * AUDIO_WAVEBANK_RECORD || (header.count && !p)) return false;
    // The kind of bank fixes the one format its waves may have: PCM16 in memory, Vorbis when
    // streamed.
    uint32_t wantFormat = header.kind == AUDIO_WAVEBANK_INMEMORY ? AUDIO_WAVE_PCM16 : AUDIO_WAVE_VORBIS;
    for (uint32_t i = 0; i < header.count; ++i) {
        const uint8_t* r = p + i * AUDIO_WAVEBANK_RECORD;
        AudioBankWave w;
        w.format = Get32(r);
        w.channels = Get16(r + 4);
        w.rate = Get32(r + 8);
        w.frames = Get32(r + 12);
        w.offset = Get32(r + 16);
        w.size = Get32(r + 20);
        if (w.format != wantFormat) return false;
        if (w.channels < 1 || w.channels > 2) return false;
        if (w.rate < 4000 || w.rate > 192000) return false;
        if (w.offset + w.size > bankSize) return false;
        // Data lies after the table.
        uint64_t tableEnd = uint64_t{header.tableOffset} + uint64_t{header.count} * AUDIO_WAVEBANK_RECORD;
        // A wave without data is exempt, since its offset points at nothing.
        if (w.size && w.offset < tableEnd) return false;
        if (w.format == AUDIO_WAVE_PCM16) {
            // The frame count must account for every byte: 100 stereo frames need 100 * 2 * 2 =
            // 400.
            if (uint64_t{w.frames} * w.channels * 2 != w.size) return false;
            // An even offset keeps the 16-bit samples aligned relative to the start of the bank.
            if (w.offset % 2 != 0) return false;
        } else if (w.size == 0) {
            return false;
        }
        out.push_back(std::move(w));
    }
    return true;
}

bool AudioParseSoundBank(const void* data, size_t size, AudioSoundBankInfo& out) {
    const auto* p = static_cast<const uint8_t*>(data);
    out.waveBanks.clear();
    out.cues.clear();
    if (!p || size < AUDIO_SOUNDBANK_HEADER) return false;
    if (std::memcmp(p, kSoundBankMagic, 4) != 0 || Get32(p + 4) != AUDIO_BANK_VERSION) return false;
    uint32_t banks = Get32(p + 8);
    uint32_t cues = Get32(p + 12);
    if (banks == 0 || banks > AUDIO_MAX_SOUNDBANK_WAVEBANKS || cues > AUDIO_MAX_CUES) return false;
    uint64_t want =
        AUDIO_SOUNDBANK_HEADER + uint64_t{banks} * AUDIO_BANK_NAME + uint64_t{cues} * AUDIO_SOUNDBANK_RECORD;
    // Once the size matches exactly, q can step through both lists below without passing the end.
    if (size != want) return false;
    // The wave bank names come first and the cues follow directly, so q carries on from one loop
    // into the next.
    const uint8_t* q = p + AUDIO_SOUNDBANK_HEADER;
    for (uint32_t i = 0; i < banks; ++i, q += AUDIO_BANK_NAME) {
        std::string name;
        if (!GetName(q, AUDIO_BANK_NAME, name)) return false;
        out.waveBanks.push_back(std::move(name));
    }
    for (uint32_t i = 0; i < cues; ++i, q += AUDIO_SOUNDBANK_RECORD) {
        AudioBankCue c;
        if (!GetName(q, AUDIO_CUE_NAME, c.name)) return false;
        if (!GetName(q + 32, AUDIO_CATEGORY_NAME, c.category)) return false;
        c.waveBank = Get16(q + 48);
        // Not range-checked here, because the number of waves is known only to the wave bank;
        // whoever joins the two must check it.
        c.wave = Get16(q + 50);
        c.volume = GetFloat(q + 52);
        c.releaseMs = Get32(q + 56);
        // waveBank is an index into the names read above, so with 2 banks only 0 and 1 pass. The
        // release may last at most 60 seconds.
        if (c.waveBank >= banks || !GoodGain(c.volume) || c.releaseMs > 60000) return false;
        out.cues.push_back(std::move(c));
    }
    return true;
}

std::vector<uint8_t> AudioWriteGlobalSettings(const std::vector<AudioBankCategory>& categories) {
    std::vector<uint8_t> v(kSettingsMagic, kSettingsMagic + 4);
    Put32(v, AUDIO_BANK_VERSION);
    Put32(v, static_cast<uint32_t>(categories.size()));
    for (const AudioBankCategory& c : categories) {
        PutName(v, c.name, AUDIO_CATEGORY_NAME);
        PutFloat(v, c.volume);
        // Fills the record up to 16 + 4 + 4 = 24 bytes; the parser does not read this word.
        Put32(v, 0);
    }
    return v;
}

std::vector<uint8_t> AudioWriteWaveBank(const std::string& name, uint32_t kind,
                                        const std::vector<AudioBankWave>& waves) {
    std::vector<uint8_t> v(kWaveBankMagic, kWaveBankMagic + 4);
    Put32(v, AUDIO_BANK_VERSION);
    Put32(v, kind);
    PutName(v, name, AUDIO_BANK_NAME);
    Put32(v, static_cast<uint32_t>(waves.size()));
    // The table starts right behind the header, whose fields add up to 4 + 4 + 4 + 32 + 4 + 4 = 52
    // bytes.
    Put32(v, static_cast<uint32_t>(AUDIO_WAVEBANK_HEADER));
    size_t table = v.size();
    // Space for the table is set aside first, because each wave's offset is known only when its
    // data is appended.
    v.resize(table + waves.size() * AUDIO_WAVEBANK_RECORD);
    for (size_t i = 0; i < waves.size(); ++i) {
        const AudioBankWave& w = waves[i];
        // Pads to an even offset, which the parser demands for PCM: data ending at 201 puts the
        // next wave at 202.
        if (v.size() % 2) v.push_back(0);
        uint32_t offset = static_cast<uint32_t>(v.size());
        v.insert(v.end(), w.data.begin(), w.data.end());
        // An index, not a pointer, because the insert above may move the vector's storage.
        size_t r = table + i * AUDIO_WAVEBANK_RECORD;
        Set32(v, r, w.format);
        // Written as 32 bits where the parser reads 16; little-endian order puts the low half
        // first and leaves two zero bytes.
        Set32(v, r + 4, w.channels);
        Set32(v, r + 8, w.rate);
        Set32(v, r + 12, w.frames);
        Set32(v, r + 16, offset);
        // Size and offset come from the data as laid out here; the wave's own size and offset
        // fields are ignored.
        Set32(v, r + 20, static_cast<uint32_t>(w.data.size()));
    }
    return v;
}

std::vector<uint8_t> AudioWriteSoundBank(const std::vector<std::string>& waveBanks,
                                         const std::vector<AudioBankCue>& cues) {
    std::vector<uint8_t> v(kSoundBankMagic, kSoundBankMagic + 4);
    Put32(v, AUDIO_BANK_VERSION);
    Put32(v, static_cast<uint32_t>(waveBanks.size()));
    Put32(v, static_cast<uint32_t>(cues.size()));
    for (const std::string& b : waveBanks)
        PutName(v, b, AUDIO_BANK_NAME);
    for (const AudioBankCue& c : cues) {
        PutName(v, c.name, AUDIO_CUE_NAME);
        PutName(v, c.category, AUDIO_CATEGORY_NAME);
        Put16(v, c.waveBank);
        Put16(v, c.wave);
        PutFloat(v, c.volume);
        Put32(v, c.releaseMs);
        // Completes the cue record: 32 + 16 + 2 + 2 + 4 + 4 + 4 = 64 bytes.
        Put32(v, 0);
    }
    return v;
}
