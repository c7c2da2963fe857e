#include "ui/screen_text.h"

namespace {

const uint32_t kColorOfCode[24] = {
    0xFFFFFFFF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF8000, 0xFF00FF00, 0xFFFF0000, 0xFF0000FF, 0xFFFF8080,
    0xFFB0B0B0, 0xFFB0B000, 0xFF00B0B0, 0xFFB05000, 0xFF00A000, 0xFFB00000, 0xFF0000B0, 0xFFB05050,
    0xFF909090, 0xFF909000, 0xFF00A0F0, 0xFF903000, 0xFF00B000, 0xFFF05000, 0xFF000090, 0xFFB05050,
};

} // namespace

uint32_t ColorOfCode(int code) {
    return code >= 0 && code < 24 ? kColorOfCode[code] : 0xFFFFFFFF;
}
