/*
 * Reads a slice of a file into the caller's buffer, or replaces a whole file by way of a temporary
 * one beside it. Paths pass through DiskPath before they reach the disk, while the log shows them
 * as the caller gave them.
 */
#include "platform/whole_file.h"

#include "platform/folders.h"
#include "platform/log.h"
#include "platform/path.h"

#include <cstdio>
#include <string>
#include <unistd.h>

static int ReadFileInto(const char* path, void* buffer, int offset, int size) {
    if (!path || !buffer || size <= 0 || offset < 0) return 0;
    FILE* f = std::fopen(DiskPath(path).c_str(), "rb");
    if (!f) return 0;
    if (offset != 0 && std::fseek(f, offset, SEEK_SET) != 0) {
        std::fclose(f);
        return 0;
    }
    // A read past the end is cut short: 100 bytes asked at offset 80 of a 120-byte file return 40.
    const size_t n = std::fread(buffer, 1, size_t(size), f);
    std::fclose(f);
    return int(n);
}

int loadfile2(const char* path, void* buffer, int offset, int size) {
    const int n = ReadFileInto(path, buffer, offset, size);
    DebugPrintf("loadfile2--- load %s, %d bytes\n", path ? path : "", n);
    return n;
}

int loadfile(const char* path, void* buffer, int offset, int size) {
    if (!path || !buffer || size <= 0 || offset < 0) return 0;
    FILE* f = std::fopen(DiskPath(path).c_str(), "rb");
    if (!f) return 0;
    bool ok = offset == 0 || std::fseek(f, offset, SEEK_SET) == 0;
    size_t n = 0;
    if (ok) {
        n = std::fread(buffer, 1, size_t(size), f);
        // Reaching the end early is no error, so an empty file still gives 1.
        ok = !std::ferror(f);
    }
    std::fclose(f);
    DebugPrintf("loadfile--- load %s, %d bytes\n", path, int(n));
    return ok ? 1 : 0;
}

int save(const char* path, const void* buffer, int size) {
    if (!path || (!buffer && size > 0) || size < 0) return 0;
    const std::string target = DiskPath(path);
    const std::string tmp = target + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        DebugPrintf("save %s, %d bytes\n", path, 0);
        return 0;
    }
    const size_t written = size > 0 ? std::fwrite(buffer, 1, size_t(size), f) : 0;
    // fflush must come before fsync, which cannot see bytes still held in the stdio buffer.
    bool ok = written == size_t(size) && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    // fclose stands first so that the file is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    // The rename lives in the folder: without this a power cut can bring the old file back.
    if (ok && !PlatformSyncFolderOf(target.c_str())) DebugPrintf("save %s: folder not synced\n", path);
    DebugPrintf("save %s, %d bytes\n", path, ok ? int(written) : 0);
    return ok ? 1 : 0;
}
