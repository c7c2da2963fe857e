/*
 * Formats a message, converts it from CP932 and writes it to stderr with exactly one line end,
 * whatever the caller put there.
 */
#include "platform/log.h"
#include "platform/text.h"

#include <cstdarg>
#include <cstdio>
#include <string>

void OutputDebugString(const char* cp932) {
    std::string line = Cp932ToUtf8(cp932);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    std::fprintf(stderr, "%s\n", line.c_str());
}

void DebugPrintf(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    // Text beyond 1023 bytes is cut.
    std::vsnprintf(buf, sizeof(buf), fmt, ap);
    va_end(ap);
    OutputDebugString(buf);
}
