#pragma once
// Soldiers' battle shouts: the phrases of the speech bubbles.

// Module object made at game start; the phrases are the constant table below.
class ShoutText {
  public:
    ShoutText() = default;
    ShoutText(const ShoutText&) = delete;
    ShoutText& operator=(const ShoutText&) = delete;
};

constexpr int ShoutTextCount = 160;
// 0..29 battle cries, 30..59 cries when hit, 60..79 last words, 80..119 defiance, 120..139 pleas and
// surrender, 140..149 power-up cries, 150..154 stimulants, 155..159 potions.
extern const char* const ShoutText_Table[ShoutTextCount];

// Shout n, or nullptr outside 0..159.
const char* GetShoutText(int n);
