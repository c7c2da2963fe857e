/*
 * Encodes a save block by adding a table byte to each plain byte and chaining the results with
 * XOR, and decodes it by undoing both. Encoder and decoder share one generated table, so changing
 * the seed, the shifts or SaveScrambleK makes existing files unreadable.
 */
#include "game/save_codec.h"

#include <array>

const std::uint8_t SaveScrambleK = 0xA7;

namespace {

// The table is fixed data of the file format: a 32-bit xorshift from a constant seed.
std::array<std::uint8_t, SAVE_CODEC_SIZE> MakeScrambleTable() {
    std::array<std::uint8_t, SAVE_CODEC_SIZE> t{};
    std::uint32_t x = 0x5EB1A3C7u;
    for (int j = 0; j < SAVE_CODEC_SIZE; ++j) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        t[j] = static_cast<std::uint8_t>(x >> 11);
    }
    // The generator has already stepped for these two entries, so entry 2 comes from its third
    // step.
    t[0] = t[1] = 0;
    return t;
}

const std::array<std::uint8_t, SAVE_CODEC_SIZE>& Table() {
    static const std::array<std::uint8_t, SAVE_CODEC_SIZE> table = MakeScrambleTable();
    return table;
}

} // namespace

std::uint8_t SaveScrambleTable(int j) {
    if (j < 0 || j >= SAVE_CODEC_SIZE) return 0;
    return Table()[j];
}

std::uint16_t SaveCheckSum(const std::uint8_t* plain) {
    std::uint32_t sum = 0;
    // Bytes 0 and 1 hold the sum itself and are left out.
    for (int j = 2; j < SAVE_CODEC_SIZE; ++j)
        sum += plain[j];
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

void SaveEncode(const std::uint8_t* plain, std::uint8_t* out) {
    const auto& table = Table();
    // Byte 0 starts the chain: plain 0x34, 0x12 gives 0x34 + 0xA7 = 0xDB, then 0xDB ^ 0x12 = 0xC9
    // as out[1].
    std::uint8_t c = static_cast<std::uint8_t>(plain[0] + SaveScrambleK);
    out[0] = plain[0];
    c ^= plain[1];
    out[1] = c;
    for (int j = 2; j < SAVE_CODEC_SIZE; ++j) {
        c ^= static_cast<std::uint8_t>(plain[j] + table[j]);
        out[j] = c;
    }
}

bool SaveDecode(const std::uint8_t* in, std::uint8_t* plain) {
    const auto& table = Table();
    // From the end down, so that in and plain may be the same buffer.
    for (int j = SAVE_CODEC_SIZE - 1; j >= 2; --j) {
        const std::uint8_t d = in[j] ^ in[j - 1];
        plain[j] = static_cast<std::uint8_t>(d - table[j]);
    }
    plain[1] = static_cast<std::uint8_t>(in[1] ^ static_cast<std::uint8_t>(in[0] + SaveScrambleK));
    plain[0] = in[0];
    return SaveCheckSum(plain) == (plain[0] | (plain[1] << 8));
}
