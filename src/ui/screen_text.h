#pragma once
// Screen text and number helpers.

#include <cstdint>

class ScreenText {
  public:
    ScreenText() = default;
    ScreenText(const ScreenText&) = delete;
    ScreenText& operator=(const ScreenText&) = delete;
};

// The ARGB colour of a colour code; 0 and unknown codes are white.
uint32_t ColorOfCode(int code);
