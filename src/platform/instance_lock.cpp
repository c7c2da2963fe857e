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

std::string LockPath() {
    return std::string(InstanceLockDir()) + "/velmora.lock";
}
std::string RequestPath() {
    return std::string(InstanceLockDir()) + "/velmora.raise";
}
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
    }
    return g_dir.c_str();
}

bool InstanceLockAcquire() {
    if (g_lockFd >= 0) return true;
    std::string path = LockPath();
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Without a lock file there is no way to find another instance: run.
        std::fprintf(stderr, "instance lock: cannot open %s\n", path.c_str());
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        g_lockFd = fd;
        // A request left from before this instance is stale.
        unlink(RequestPath().c_str());
        return true;
    }
    close(fd);
    std::string req = RequestPath();
    int rfd = open(req.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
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
    return unlink(RequestPath().c_str()) == 0;
}
