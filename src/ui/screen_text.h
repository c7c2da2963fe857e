#pragma once
// Screen text and number helpers.

class ScreenText {
  public:
    ScreenText() = default;
    ScreenText(const ScreenText&) = delete;
    ScreenText& operator=(const ScreenText&) = delete;
};
