#pragma once
// A drawing device that records every quad and line instead of drawing it.
#include "platform/gfx.h"
#include "platform/test_hooks.h"

#include <vector>

struct RecordedQuad {
    GfxTexture* tex;
    bool linear;
    float x0, y0, x1, y1;     // pixel corners
    float tx0, ty0, tx1, ty1; // texel corners (texture coordinates times the texture size)
    uint32_t argb;
};
struct RecordedLine {
    float x0, y0, x1, y1;
    uint32_t argb0, argb1;
};

class RecordingDevice : public GfxRecorder {
  public:
    RecordingDevice() { GfxSetRecorder(this); }
    ~RecordingDevice() override { GfxSetRecorder(nullptr); }
    void Quad(GfxTexture* tex, bool linear, const GfxVertex v[4]) override;
    void Line(const GfxVertex v[2]) override;
    void Clear() {
        quads.clear();
        lines.clear();
    }
    std::vector<RecordedQuad> quads;
    std::vector<RecordedLine> lines;
};
