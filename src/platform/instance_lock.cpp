#include "platform/instance_lock.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int g_lockFd = -1;
std::string g_dir;
std::string g_request; // the raise request beside the lock this process holds
} // namespace

const char* InstanceLockDir() {
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    struct stat st;
    if (run && *run == '/' && stat(run, &st) == 0 && S_ISDIR(st.st_mode)) {
        g_dir = run;
    } else {
        // A per-user folder under /tmp, so that users do not share (or block) one lock.
        g_dir = "/tmp/velmora-" + std::to_string(getuid());
        mkdir(g_dir.c_str(), 0700);
        // Anyone can make that name first: use it only when it is our own private folder.
        if (lstat(g_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
            (st.st_mode & 077) != 0) {
            std::fprintf(stderr, "instance lock: %s is not a private folder of this user\n", g_dir.c_str());
            g_dir.clear();
        }
    }
    return g_dir.c_str();
}

bool InstanceLockAcquire() {
    if (g_lockFd >= 0) return true;
    std::string dir = InstanceLockDir();
    if (dir.empty()) return true; // no safe place for a lock: run
    std::string path = dir + "/velmora.lock";
    std::string req = dir + "/velmora.raise";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // Without a lock file there is no way to find another instance: run.
        std::fprintf(stderr, "instance lock: cannot open %s\n", path.c_str());
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        g_lockFd = fd;
        g_request = req;
        // A request left from before this instance is stale.
        unlink(g_request.c_str());
        return true;
    }
    close(fd);
    int rfd = open(req.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (rfd >= 0) close(rfd);
    return false;
}

void InstanceLockRelease() {
    if (g_lockFd < 0) return;
    flock(g_lockFd, LOCK_UN);
    close(g_lockFd);
    g_lockFd = -1;
}

bool InstanceTakeRaiseRequest() {
    if (g_lockFd < 0) return false;
    return unlink(g_request.c_str()) == 0;
}
