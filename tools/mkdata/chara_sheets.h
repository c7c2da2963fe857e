#pragma once
// One frame of a character's figure, drawn as in its sheet, for pictures that show characters.
#include <cstdint>

// Frame of character c (0..99) in 64 x 64 ARGB texels (0 transparent, else opaque): facing 0 down,
// 1 up, 2 left, 3 right; walk phase 0..3. Nothing is written for a character out of range.
void CharaFrameArgb(int c, int facing, int walk, uint32_t* argb);
