#pragma once
// Textures and 2D drawing over the renderer: pre-transformed quads with vertex colour and alpha
// blending, a point or linear filter per draw, lines with a colour at each end.
//
// Every texture keeps a CPU copy of its texels (0xAARRGGBB, rows top first, pitch = width), so it
// survives a renderer reset and can be locked with its texels kept; an unlock uploads only the
// changed rectangle. A picture with a texel source lets its copy go once uploaded (GfxSetTexelSource).
// Textures larger than the renderer's largest texture are split into tiles here, invisibly to callers. Texels
// whose alpha is below 8 never show (the alpha test).
#include <cstdint>
#include <string>
#include <vector>

struct GfxTexture;

// One pre-transformed vertex: pixel position, z, reciprocal w, colours 0xAARRGGBB, texture coordinates.
struct GfxVertex {
    float x, y, z, rhw;
    uint32_t diffuse;
    uint32_t specular;
    float u, v;
};

// A texture of the given size with every texel 0 (transparent black); nullptr on failure.
GfxTexture* GfxCreateTexture(int width, int height);
// A texture holding a copy of `argb` (width x height texels, top row first); nullptr on failure.
GfxTexture* GfxCreateTextureFromPixels(int width, int height, const uint32_t* argb);
// A texture whose CPU copy is `argb` itself (width x height texels, top row first), taken without a
// copy; nullptr (and `argb` left as it was) when the size does not match or is not valid.
GfxTexture* GfxTakeTexels(int width, int height, std::vector<uint32_t>&& argb);
// A texture whose texels (all 0, fresh from the system: untouched pages cost nothing) the caller fills
// at `*texels` before any other use of it; nullptr (and `*texels` null) on failure. Every block is
// taken to hold something until the first upload finds the empty ones.
GfxTexture* GfxCreateTextureToFill(int width, int height, uint32_t** texels);
void GfxReleaseTexture(GfxTexture* tex);
// Where a picture's texels can be had again: fills `argb` with exactly width x height texels from
// `from`; false when it cannot.
using GfxTexelSource = bool (*)(const std::string& from, int width, int height, std::vector<uint32_t>* argb);
// The texture then holds its texels only until the renderer has them all, so a picture is held once;
// when they are needed again (after a renderer reset, for a lock) `source` makes them anew. A lock or a
// clear keeps them for good from then on: what is written there is the texture's own.
void GfxSetTexelSource(GfxTexture* tex, GfxTexelSource source, std::string from);
// A texture with a texel source lets its texels go now, before any draw: the first draw (or a lock,
// or a reset) makes them anew from the source. Nothing for a texture without one.
void GfxLetTexelsGo(GfxTexture* tex);
// The renderer takes the texels now rather than at the first draw (a picture with a texel source
// then lets its copy go at once); nothing while there is no renderer or frames are not painted.
void GfxUploadNow(GfxTexture* tex);
// Whether the texture holds its texels now (false while only the renderer has them).
bool GfxTexelsHeld(const GfxTexture* tex);
// Level-0 size; false (and 0, 0) without a texture.
bool GfxGetTextureSize(const GfxTexture* tex, int* width, int* height);

// A number of the texture's own, never given to another texture (0 for none).
uint64_t GfxTextureSerial(const GfxTexture* tex);

// Lock: the CPU copy (pitch = width texels), held until the unlock; safe from another thread.
uint32_t* GfxLockTexture(GfxTexture* tex);
// Unlock after writing the rectangle (x, y, w, h); it is clipped to the texture and uploaded on next use.
void GfxUnlockTexture(GfxTexture* tex, int x, int y, int w, int h);
// Every texel 0; only the parts that held something are uploaded again.
void GfxClearTexture(GfxTexture* tex);

// Draws a quad of four vertices in strip order (top-left, top-right, bottom-left, bottom-right);
// `tex` may be null (vertex colour alone). Returns 0, or a negative code on failure.
int GfxDrawQuad(GfxTexture* tex, bool linear, const GfxVertex v[4]);
// One line segment, the colour interpolated from v[0] to v[1]. Returns 0 or a negative code.
int GfxDrawLine(const GfxVertex v[2]);
// Sends queued draws to the renderer.
void GfxFlush();
// The renderer lost its textures (or was made anew): recreate them from the CPU copies on next use.
void GfxDeviceReset();
// Largest texture side the renderer takes (tiles above that).
int GfxMaxTextureSize();
