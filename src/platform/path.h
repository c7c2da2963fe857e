#pragma once
// The game names its files with '\' between folders; the file system wants '/'.
#include <string>

std::string DiskPath(const char* gamePath);
