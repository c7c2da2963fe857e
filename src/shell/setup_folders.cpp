/*
 * Builds the data and save folder paths at start-up, stores them in the global path buffers,
 * enters the data folder and makes the save folders. Failing to enter the data folder is only
 * logged, while a path that is too long or a save folder that cannot be made returns false.
 */
#include "shell/shell.h"

#include "platform/folders.h"
#include "platform/log.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
bool CopyPath(char (&dst)[260], const std::string& src) {
    // The NUL needs the last byte: 259 characters fit, 260 are refused and leave dst unchanged.
    if (src.size() >= sizeof(dst)) return false;
    std::memcpy(dst, src.c_str(), src.size() + 1);
    return true;
}

// One folder level: fine when it is a folder already or could be made.
bool EnsureFolder(const std::string& path) {
    return PlatformIsDirectory(path.c_str()) || PlatformMakeDirectory(path.c_str());
}
} // namespace

bool SetupFolders() {
    std::string data = PlatformProgramDir() + "/data";
    if (!CopyPath(g_szDataDir, data)) {
        DebugPrintf("SetupFolders: data folder path too long");
        return false;
    }
    if (!PlatformSetCurrentDirectory(g_szDataDir)) DebugPrintf("SetupFolders: cannot enter %s", g_szDataDir);

    std::string docs = PlatformDocumentsDir();
    // A fresh account may have no documents folder yet.
    EnsureFolder(docs);
    std::string top = docs + "/ZavaDuva";
    std::string save = top + "/VELMORA";
    if (!CopyPath(g_szSaveDir, save)) {
        DebugPrintf("SetupFolders: save folder path too long");
        return false;
    }
    // The parent comes first, because save lies inside top.
    if (!EnsureFolder(top) || !EnsureFolder(save)) {
        DebugPrintf("SetupFolders: cannot create %s", save.c_str());
        return false;
    }
    return true;
}
