/*
 * Appends each draw call to the lists in call order, so tests can compare positions, texels and
 * paint order.
 */
#include "support/render_recorder.h"

void RecordingDevice::Quad(GfxTexture* tex, bool linear, const GfxVertex v[4]) {
    // Without a texture, size 1 x 1 keeps the coordinates unscaled.
    int w = 1, h = 1;
    if (tex) GfxGetTextureSize(tex, &w, &h);
    quads.push_back({tex, linear, v[0].x, v[0].y, v[3].x, v[3].y, v[0].u * float(w), v[0].v * float(h),
                     v[3].u * float(w), v[3].v * float(h), v[0].diffuse});
}

void RecordingDevice::Line(const GfxVertex v[2]) {
    lines.push_back({v[0].x, v[0].y, v[1].x, v[1].y, v[0].diffuse, v[1].diffuse});
}
