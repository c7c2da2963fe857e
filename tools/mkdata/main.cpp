/*
 * Runs the registered data generation steps in name order against one output directory. Steps put
 * themselves on a global linked list before main walks it, and main copies the list, sorts it and
 * runs the steps that the command line asks for. The file and directory helpers report errors on
 * stderr and return false, so a step can pass a failure up to the exit code.
 */
#include "mkdata.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <algorithm>

static MkdataStep* g_steps = nullptr;

// Pushes at the head, so the list comes out in reverse order of registration; main's sort makes
// the run order independent of that.
MkdataRegister::MkdataRegister(MkdataStep* step) {
    step->next = g_steps;
    g_steps = step;
}

bool MkdataMakeDirs(const std::string& dir) {
    std::error_code ec;
    // A directory that already exists is not an error, so success is judged by ec and not by the
    // returned bool.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "mkdata: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool MkdataWriteFile(const std::string& path, const void* data, size_t size) {
    std::filesystem::path p(path);
    if (p.has_parent_path() && !MkdataMakeDirs(p.parent_path().string())) return false;
    // Writing beside the target and renaming afterwards keeps an older file intact when the write
    // fails. The inner block closes the stream before the rename.
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.flush();
        if (!out) {
            std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "mkdata: cannot rename %s: %s\n", tmp.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora-mkdata DATA_DIR [STEP...]\n");
        return 2;
    }
    std::string dataDir = argv[1];
    if (!MkdataMakeDirs(dataDir)) return 1;
    std::vector<MkdataStep*> steps;
    for (MkdataStep* s = g_steps; s; s = s->next)
        steps.push_back(s);
    std::sort(steps.begin(), steps.end(),
              [](const MkdataStep* a, const MkdataStep* b) { return std::strcmp(a->name, b->name) < 0; });
    int failed = 0;
    for (MkdataStep* s : steps) {
        // With DATA_DIR alone argc is 2 and every step runs.
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i)
            wanted = wanted || std::strcmp(argv[i], s->name) == 0;
        if (!wanted) continue;
        if (!s->run(dataDir)) {
            std::fprintf(stderr, "mkdata: step %s failed\n", s->name);
            // A failed step does not stop the later ones; it only turns the exit code into 1.
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
