/*
 * Loads the four FFmpeg libraries at run time, on the first call to AvLibLoad, and collects their
 * functions in one table. Callers get the complete table or null, and a failed load is not tried
 * again. Two queries tell whether loading was asked for and whether a library is in the process,
 * without loading anything themselves.
 */
#include "platform/av_lib.h"

#include "platform/log.h"
#include "platform/movie.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace {

// The sonames of the libraries the headers belong to.
#define VELMORA_SONAME(lib, major) "lib" #lib ".so." AV_STRINGIFY(major)
// The major version comes from the headers compiled against, so struct layouts and signatures
// agree with the library: a major of 58 gives libavutil.so.58.
constexpr const char* kAvutil = VELMORA_SONAME(avutil, LIBAVUTIL_VERSION_MAJOR);
constexpr const char* kSwscale = VELMORA_SONAME(swscale, LIBSWSCALE_VERSION_MAJOR);
constexpr const char* kAvcodec = VELMORA_SONAME(avcodec, LIBAVCODEC_VERSION_MAJOR);
constexpr const char* kAvformat = VELMORA_SONAME(avformat, LIBAVFORMAT_VERSION_MAJOR);
#undef VELMORA_SONAME

struct Handles {
    void* avutil = nullptr;
    void* swscale = nullptr;
    void* avcodec = nullptr;
    void* avformat = nullptr;
};

AvLib g_lib;
const AvLib* g_loaded = nullptr;
std::once_flag g_once;
std::atomic<bool> g_asked{false};

void* Open(const char* soname) {
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call.
    void* h = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!h) DebugPrintf("movie: %s cannot be loaded: %s", soname, dlerror());
    return h;
}

void Load() {
    // Kept open for the rest of the run: the decoders' threads and tables live in them.
    Handles h;
    // avutil goes first because the other three depend on it.
    if (!(h.avutil = Open(kAvutil)) || !(h.swscale = Open(kSwscale)) || !(h.avcodec = Open(kAvcodec)) ||
        !(h.avformat = Open(kAvformat)))
        return;
    // Filled locally and published only when complete. The macro carries on after a miss, so every
    // absent function is logged.
    AvLib lib;
    bool complete = true;
#define VELMORA_AV_RESOLVE(libname, name)                                                                    \
    lib.name = reinterpret_cast<decltype(&::name)>(dlsym(h.libname, #name));                                 \
    if (!lib.name) {                                                                                         \
        DebugPrintf("movie: lib%s has no %s", #libname, #name);                                              \
        complete = false;                                                                                    \
    }
    VELMORA_AV_FUNCTIONS(VELMORA_AV_RESOLVE)
#undef VELMORA_AV_RESOLVE
    if (!complete) return;
    g_lib = lib;
    g_loaded = &g_lib;
}

} // namespace

bool PlatformMovieLibrariesLoaded() {
    for (const char* soname : {kAvutil, kSwscale, kAvcodec, kAvformat}) {
        // RTLD_NOLOAD gives a handle only if the library is already loaded, but still adds a
        // reference, which dlclose returns.
        void* h = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
        if (!h) continue;
        dlclose(h);
        return true;
    }
    return false;
}

bool PlatformMovieLibrariesAsked() {
    return g_asked;
}

const AvLib* AvLibLoad() {
    // Set before loading, so it is true even when loading fails.
    g_asked = true;
    std::call_once(g_once, Load);
    return g_loaded;
}
