#pragma once
// Soldiers' battle shouts.

class ShoutText {
  public:
    ShoutText() = default;
    ShoutText(const ShoutText&) = delete;
    ShoutText& operator=(const ShoutText&) = delete;
};
