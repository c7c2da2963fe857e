#include "platform/settings.h"

#include "platform/folders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

struct SettingsKey {
    std::string path;
    std::vector<std::pair<std::string, uint32_t>> values; // in file order
};

namespace {
std::string ConfigBase() {
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    if (cfg && *cfg == '/') return cfg;
    return PlatformHomeDir() + "/.config";
}

// A 32-bit value written as decimal: -2147483648..4294967295; anything else is bad.
bool ParseDword(const std::string& text, uint32_t* out) {
    size_t i = 0;
    bool neg = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
    if (i == text.size()) return false;
    uint64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + static_cast<uint64_t>(text[i] - '0');
        if (v > 0xFFFFFFFFull) return false;
    }
    if (neg) {
        if (v > 0x80000000ull) return false;
        *out = static_cast<uint32_t>(0u - static_cast<uint32_t>(v));
    } else {
        *out = static_cast<uint32_t>(v);
    }
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

void ReadFile(SettingsKey* key) {
    FILE* f = std::fopen(key->path.c_str(), "rb");
    if (!f) return;
    std::string line;
    int c;
    auto takeLine = [&]() {
        std::string t = Trim(line);
        line.clear();
        if (t.empty() || t[0] == ';' || t[0] == '#' || t[0] == '[') return;
        size_t eq = t.find('=');
        if (eq == std::string::npos) return;
        std::string name = Trim(t.substr(0, eq));
        uint32_t v;
        if (name.empty() || !ParseDword(Trim(t.substr(eq + 1)), &v)) return;
        for (auto& kv : key->values) {
            if (kv.first == name) {
                kv.second = v;
                return;
            }
        }
        key->values.emplace_back(name, v);
    };
    // Lines longer than this are junk; they are dropped, never grown without bound.
    const size_t kMaxLine = 1024;
    bool overlong = false;
    while ((c = std::fgetc(f)) != EOF) {
        if (c == '\n') {
            if (!overlong) takeLine();
            line.clear();
            overlong = false;
        } else if (line.size() < kMaxLine) {
            line.push_back(static_cast<char>(c));
        } else {
            overlong = true;
        }
    }
    if (!overlong) takeLine();
    std::fclose(f);
}

bool WriteFile(const SettingsKey* key) {
    std::string text = "[Velmora_key]\n";
    for (const auto& kv : key->values)
        text += kv.first + "=" + std::to_string(kv.second) + "\n";
    std::string tmp = key->path + ".tmp" + std::to_string(getpid());
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    if (ok && fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), key->path.c_str()) != 0) ok = false;
    if (!ok) unlink(tmp.c_str());
    return ok;
}
} // namespace

std::string SettingsFilePath() {
    return ConfigBase() + "/Zavaduva/Velmora_key.ini";
}

SettingsKey* SettingsOpenKey() {
    std::string base = ConfigBase();
    std::string dir = base + "/Zavaduva";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!PlatformIsDirectory(dir.c_str())) return nullptr;
    auto* key = new SettingsKey;
    key->path = dir + "/Velmora_key.ini";
    ReadFile(key);
    return key;
}

bool SettingsQueryDword(SettingsKey* key, const char* name, uint32_t* value) {
    if (!key || !name) return false;
    for (const auto& kv : key->values) {
        if (kv.first == name) {
            *value = kv.second;
            return true;
        }
    }
    return false;
}

bool SettingsSetDword(SettingsKey* key, const char* name, uint32_t value) {
    if (!key || !name || !*name) return false;
    for (const char* p = name; *p; ++p)
        if (*p == '=' || *p == '\n' || *p == '\r') return false;
    bool found = false;
    for (auto& kv : key->values) {
        if (kv.first == name) {
            kv.second = value;
            found = true;
        }
    }
    if (!found) key->values.emplace_back(name, value);
    return WriteFile(key);
}

void SettingsCloseKey(SettingsKey* key) {
    delete key;
}
