#pragma once
// The content generator: each topic registers a step that writes its files under the data folder.
#include <string>

struct MkdataStep {
    const char* name;
    // Writes the step's files under `dataDir`; returns false (after printing why) on failure.
    bool (*run)(const std::string& dataDir);
    MkdataStep* next;
};

// Registers a step at static-initialisation time; steps run in name order.
struct MkdataRegister {
    MkdataRegister(MkdataStep* step);
};

#define MKDATA_STEP(ident, label)                                                                            \
    static bool ident(const std::string& dataDir);                                                           \
    static MkdataStep ident##_step{label, ident, nullptr};                                                   \
    static MkdataRegister ident##_reg{&ident##_step};                                                        \
    static bool ident(const std::string& dataDir)

// Helpers shared by the steps.
bool MkdataWriteFile(const std::string& path, const void* data, size_t size);
bool MkdataMakeDirs(const std::string& dir);
