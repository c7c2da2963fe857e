#pragma once
// The save-file coding: check sum, scramble table and XOR chain (shared by the game and the generator).
#include <cstdint>

constexpr int SAVE_CODEC_SIZE = 0x6000;

// The one-byte seed of the XOR chain.
extern const std::uint8_t SaveScrambleK;

// Byte j of the scramble table (j 0..0x5FFF; entries 0 and 1 are unused).
std::uint8_t SaveScrambleTable(int j);

// Low 16 bits of the sum of plain[2..0x5FFF].
std::uint16_t SaveCheckSum(const std::uint8_t* plain);

// plain (0x6000 bytes, check sum already in bytes 0 and 1) -> file bytes.
void SaveEncode(const std::uint8_t* plain, std::uint8_t* out);

// file bytes -> plain; true when the check sum in the decoded bytes is right.
bool SaveDecode(const std::uint8_t* in, std::uint8_t* plain);
