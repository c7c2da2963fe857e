/*
 * Converts text between CP932 and UTF-8 with iconv. Each thread keeps its own converter per
 * direction, because a descriptor carries state and cannot serve two threads at once. Null input
 * gives an empty string.
 */
#include "platform/text.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

// One converter per direction and thread, opened on first use and kept.
struct Converter {
    iconv_t cd;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Converter() {
        if (cd != (iconv_t)-1) iconv_close(cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
};

std::string Convert(Converter& conv, const char* in) {
    std::string out;
    if (!in) return out;
    // Without a converter the text passes through unchanged.
    if (conv.cd == (iconv_t)-1) return in;
    // Clears any shift state left by the previous string.
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    size_t inLeft = std::strlen(in);
    char* src = const_cast<char*>(in);
    char buf[256];
    while (inLeft > 0) {
        char* dst = buf;
        size_t outLeft = sizeof(buf);
        size_t r = iconv(conv.cd, &src, &inLeft, &dst, &outLeft);
        out.append(buf, dst - buf);
        // E2BIG only means that buf is full; the next round continues from where src stopped.
        if (r == (size_t)-1 && errno != E2BIG) {
            // Skip a byte that does not convert and go on.
            out.push_back('?');
            ++src;
            --inLeft;
        }
    }
    return out;
}

} // namespace

std::string Cp932ToUtf8(const char* cp932) {
    thread_local Converter conv("UTF-8", "CP932");
    return Convert(conv, cp932);
}

std::string Utf8ToCp932(const char* utf8) {
    thread_local Converter conv("CP932", "UTF-8");
    return Convert(conv, utf8);
}
