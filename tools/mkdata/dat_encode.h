#pragma once
// The ".dat" picture format, written: an 8-bit palettised bitmap (rows bottom first, no row padding)
// coded with zero runs. The inverse of the game's decoder.
#include <cstdint>
#include <vector>

// `indices` holds width x height palette indices, top row first; `palette` 256 colours 0x00RRGGBB.
// Index 0 shows as transparent.
std::vector<uint8_t> EncodeDat(const uint8_t* indices, int width, int height, const uint32_t* palette);
// The bitmap stream before coding (for tests and fixtures).
std::vector<uint8_t> DatBitmapBytes(const uint8_t* indices, int width, int height, const uint32_t* palette);
// Zero-run coding of any byte stream.
std::vector<uint8_t> DatEncodeRuns(const std::vector<uint8_t>& bytes);
