#pragma once
// Conversion of the game's CP932 text where it leaves the game.
#include <string>

std::string Cp932ToUtf8(const char* cp932);
std::string Utf8ToCp932(const char* utf8);
