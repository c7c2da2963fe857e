/*
 * Opens a disk file read-only for streaming and closes it again.
 */
#include "platform/audio.h"
#include "platform/path.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int AudioOpenStreamFile(const char* path, int* fd) {
    if (!path || !*path || !fd) return AUDIO_E_INVALIDARG;
    *fd = open(DiskPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (*fd < 0) return AUDIO_E_NOTFOUND;
    struct stat st;
    // Only regular files pass; on failure the caller is left with -1 and nothing to close.
    if (fstat(*fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(*fd);
        *fd = -1;
        return AUDIO_E_FORMAT;
    }
    return AUDIO_OK;
}

void AudioCloseStreamFile(int fd) {
    if (fd >= 0) close(fd);
}
