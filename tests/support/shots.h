#pragma once
// Where whole-game tests write their frames for a look: build/shots (VELMORA_BUILD_DIR), made on demand.
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string ShotPath(const char* name) {
    const char* build = std::getenv("VELMORA_BUILD_DIR");
    const std::string dir = std::string(build ? build : ".") + "/shots";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}
