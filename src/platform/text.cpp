#include "platform/text.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

static std::string Convert(const char* to, const char* from, const char* in) {
    std::string out;
    if (!in) return out;
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1) return in;
    size_t inLeft = std::strlen(in);
    char* src = const_cast<char*>(in);
    char buf[256];
    while (inLeft > 0) {
        char* dst = buf;
        size_t outLeft = sizeof(buf);
        size_t r = iconv(cd, &src, &inLeft, &dst, &outLeft);
        out.append(buf, dst - buf);
        if (r == (size_t)-1 && errno != E2BIG) {
            // Skip a byte that does not convert and go on.
            out.push_back('?');
            ++src;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

std::string Cp932ToUtf8(const char* cp932) {
    return Convert("UTF-8", "CP932", cp932);
}
std::string Utf8ToCp932(const char* utf8) {
    return Convert("CP932", "UTF-8", utf8);
}
