#include "platform/audio.h"
#include "platform/path.h"

#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int AudioMapFile(const char* path, AudioMappedFile* out) {
    if (!path || !*path || !out) return AUDIO_E_INVALIDARG;
    *out = {};
    int fd = open(DiskPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return AUDIO_E_NOTFOUND;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        close(fd);
        return AUDIO_E_FORMAT;
    }
    void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd); // the mapping stays
    if (p == MAP_FAILED) return AUDIO_E_FAIL;
    out->data = p;
    out->size = static_cast<size_t>(st.st_size);
    return AUDIO_OK;
}

void AudioUnmapFile(AudioMappedFile* file) {
    if (!file || !file->data) return;
    munmap(const_cast<void*>(file->data), file->size);
    *file = {};
}

int AudioOpenStreamFile(const char* path, int* fd) {
    if (!path || !*path || !fd) return AUDIO_E_INVALIDARG;
    *fd = open(DiskPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (*fd < 0) return AUDIO_E_NOTFOUND;
    struct stat st;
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
