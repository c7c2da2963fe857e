#pragma once
// Palettised PNG writer for the large generated pictures (fast deflate).
#include <cstdint>
#include <vector>

// `indices` holds width x height palette indices, top row first; `palette` 256 colours 0x00RRGGBB.
std::vector<uint8_t> EncodeIndexedPng(const uint8_t* indices, int width, int height, const uint32_t* palette);
// Opaque truecolour PNG from 0xAARRGGBB texels (alpha ignored), top row first.
std::vector<uint8_t> EncodeRgbPng(const uint32_t* argb, int width, int height);
