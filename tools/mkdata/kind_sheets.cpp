// The kind sheets: "Allchara" and "AllcharaUra" (16 columns of four bands, each band four walking
// frames of 64 x 64 from the top; cell c is column c / 4, band c mod 4), the same kinds facing left
// and right; "AllcharaEnd", the portraits of defeating enemies, cell c at column c / 8, row c mod 8.
#include "chara_sheets.h"
#include "mkdata.h"
#include "ui_pictures.h"

#include <vector>

namespace {

constexpr int kCells = 64;

void Stamp(Picture& p, int x, int y, const std::vector<uint32_t>& frame) {
    for (int j = 0; j < 64; ++j)
        for (int i = 0; i < 64; ++i)
            if (const uint32_t c = frame[size_t(j) * 64 + size_t(i)]) p.At(x + i, y + j) = c;
}

Picture WalkSheet(int facing) {
    Picture p(1024, 1024);
    std::vector<uint32_t> frame(64 * 64);
    for (int c = 0; c < kCells; ++c)
        for (int f = 0; f < 4; ++f) {
            frame.assign(frame.size(), 0);
            CharaFrameArgb(c, facing, f, frame.data());
            Stamp(p, (c / 4) * 64, (c % 4) * 256 + f * 64, frame);
        }
    return p;
}

// Each portrait stands on a dark red disc so that it reads beside the roll's text.
Picture EndSheet() {
    Picture p(512, 512);
    std::vector<uint32_t> frame(64 * 64);
    for (int c = 0; c < kCells; ++c) {
        const int x = (c / 8) * 64, y = (c % 8) * 64;
        PicDisc(p, float(x) + 32, float(y) + 34, 28, Argb(170, 70, 16, 20));
        PicRing(p, float(x) + 32, float(y) + 34, 28, 1.5f, Argb(220, 200, 120, 110));
        frame.assign(frame.size(), 0);
        CharaFrameArgb(c, 0, 0, frame.data());
        Stamp(p, x, y, frame);
    }
    return p;
}

} // namespace

MKDATA_STEP(kind_sheets, "kind_sheets") {
    return WriteUiPicture(dataDir, "Allchara", WalkSheet(2), false) &&
           WriteUiPicture(dataDir, "AllcharaUra", WalkSheet(3), false) &&
           WriteUiPicture(dataDir, "AllcharaEnd", EndSheet(), false);
}
