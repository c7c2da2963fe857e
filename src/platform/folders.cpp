/*
 * Finds the home, program and documents folders and wraps a few directory calls. Lookups go from
 * the most specific source to a fixed fallback, and values from the environment count only when
 * they are absolute paths. Failures come back as false or a fallback.
 */
#include "platform/folders.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: a quoted path, "$HOME/..." or absolute.
std::string DocumentsFromUserDirs() {
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    std::string base = cfg && *cfg == '/' ? cfg : PlatformHomeDir() + "/.config";
    std::ifstream in(base + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const char* key = "XDG_DOCUMENTS_DIR=";
        size_t pos = line.find_first_not_of(" \t");
        // Lines with another key, comments included, are skipped; so is a match whose value ends
        // up relative.
        if (pos == std::string::npos || line.compare(pos, std::strlen(key), key) != 0) continue;
        std::string v = line.substr(pos + std::strlen(key));
        // Quotes come off before $HOME is tested: "$HOME/Docs" with home /home/u becomes
        // /home/u/Docs.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.rfind("$HOME", 0) == 0) v = PlatformHomeDir() + v.substr(5);
        if (!v.empty() && v[0] == '/') return v;
    }
    return {};
}
} // namespace

std::string PlatformHomeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return home;
    // Started without HOME (a service, a bare environment): the account's own folder.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir == '/') return pw->pw_dir;
    return "/tmp";
}

std::string PlatformProgramDir() {
    char buf[PATH_MAX];
    // readlink writes no terminator, so one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    char* slash = std::strrchr(buf, '/');
    if (!slash) return ".";
    if (slash == buf) return "/";
    *slash = 0;
    return buf;
}

std::string PlatformDocumentsDir() {
    const char* env = std::getenv("XDG_DOCUMENTS_DIR");
    if (env && *env == '/') return env;
    std::string fromFile = DocumentsFromUserDirs();
    if (!fromFile.empty()) return fromFile;
    return PlatformHomeDir() + "/Documents";
}

bool PlatformIsDirectory(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool PlatformMakeDirectory(const char* path) {
    if (mkdir(path, 0755) == 0) return true;
    // EEXIST is also reported for a plain file, hence the second check.
    return errno == EEXIST && PlatformIsDirectory(path);
}

bool PlatformSetCurrentDirectory(const char* path) {
    return chdir(path) == 0;
}

bool PlatformSyncFolderOf(const char* path) {
    if (!path || !*path) return false;
    std::string dir = path;
    const size_t slash = dir.find_last_of('/');
    // "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
    dir = slash == std::string::npos ? "." : slash == 0 ? "/" : dir.substr(0, slash);
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // The result is kept before close, which must run either way.
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

char g_szDataDir[260] = {};
char g_szSaveDir[260] = {};
