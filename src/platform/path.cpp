/*
 * Turns backslashes into slashes; a null path becomes empty.
 */
#include "platform/path.h"

std::string DiskPath(const char* gamePath) {
    std::string p = gamePath ? gamePath : "";
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}
