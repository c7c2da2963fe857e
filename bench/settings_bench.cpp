// The settings read at start-up: an empty file against one with 100,000 names nobody uses.
#include "input/input.h"
#include "platform/settings.h"
#include "shell/shell.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void WriteSettingsFile(int junkNames) {
    std::string text = "[Velmora_key]\nBGMVOL=40\nSOUNDVOL=60\nSCREEN_SIZE_X=1600\nSCREEN_SIZE_Y=900\n";
    for (int i = 0; i < 10; ++i)
        text += "JoybuttonOffset" + std::to_string(i) + "=" + std::to_string(i + 1) + "\n";
    // The unused names follow the wanted ones in the same section; 100,000 of them add 888,890
    // bytes.
    for (int i = 0; i < junkNames; ++i)
        text += "N" + std::to_string(i) + "=1\n";
    std::filesystem::create_directories(std::filesystem::path(SettingsFilePath()).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on file before
    // file_size asks for its length.
    std::ofstream(SettingsFilePath(), std::ios::binary) << text;
}

void BM_StartupSettings(benchmark::State& state) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char dir[] = "/tmp/velmora-settings-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("XDG_CONFIG_HOME", dir, 1);
    WriteSettingsFile(static_cast<int>(state.range(0)));
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(SettingsFilePath()));
    // Opening and closing the key belong to each pass, so their cost is part of the measured time.
    for (auto _ : state) {
        g_hRegKey = SettingsOpenKey();
        ReadShellSettings(g_hRegKey);
        LoadJoybuttonOffsets();
        SettingsCloseKey(g_hRegKey);
        g_hRegKey = nullptr;
    }
    std::filesystem::remove_all(dir);
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace

BENCHMARK(BM_StartupSettings)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);
