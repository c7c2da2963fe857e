#include "platform/settings.h"

#include "platform/folders.h"
#include "platform/log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

// A name the game asked for or set; only these are written back.
struct SettingsValue {
    std::string name;
    uint32_t value = 0;
    bool present = false; // false: asked for and absent from the file
};

struct SettingsKey {
    std::string path;
    std::string text;                  // the file as read at opening
    std::vector<SettingsValue> values; // in order of first use
};

namespace {
std::string ConfigBase() {
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    if (cfg && *cfg == '/') return cfg;
    return PlatformHomeDir() + "/.config";
}

// A 32-bit value written as decimal: -2147483648..4294967295; anything else is bad.
bool ParseDword(std::string_view text, uint32_t* out) {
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

std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Lines longer than this are junk and are dropped.
constexpr size_t kMaxLine = 1024;

// The value of `name` on one line, false when the line holds another name or a bad value.
bool LineValue(std::string_view line, std::string_view name, uint32_t* value) {
    const std::string_view t = Trim(line);
    if (t.size() <= name.size() || t.compare(0, name.size(), name) != 0) return false;
    if (t[0] == ';' || t[0] == '#' || t[0] == '[') return false;
    const std::string_view rest = Trim(t.substr(name.size()));
    if (rest.empty() || rest[0] != '=') return false;
    return ParseDword(Trim(rest.substr(1)), value);
}

// One pass over the file text; the last good line of the name wins.
bool ScanText(const std::string& text, std::string_view name, uint32_t* value) {
    bool found = false;
    size_t at = 0;
    while ((at = text.find(name, at)) != std::string::npos) {
        // Only blanks may stand before the name on its line.
        size_t start = at;
        while (start > 0 && (text[start - 1] == ' ' || text[start - 1] == '\t' || text[start - 1] == '\r'))
            --start;
        if (start > 0 && text[start - 1] != '\n') {
            ++at;
            continue;
        }
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        uint32_t v;
        if (end - start <= kMaxLine &&
            LineValue(std::string_view(text).substr(start, end - start), name, &v)) {
            *value = v;
            found = true;
        }
        at = end;
    }
    return found;
}

// The entry of a name, read from the file text the first time it is asked for.
SettingsValue& Entry(SettingsKey* key, const char* name) {
    for (SettingsValue& v : key->values)
        if (v.name == name) return v;
    SettingsValue v;
    v.name = name;
    v.present = ScanText(key->text, name, &v.value);
    key->values.push_back(std::move(v));
    return key->values.back();
}

// The whole file, or nothing when it is missing, unreadable or larger than SETTINGS_FILE_MAX.
std::string ReadText(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        return {};
    }
    if (st.st_size > SETTINGS_FILE_MAX) {
        std::fclose(f);
        DebugPrintf("--- settings file %s is %lld bytes: read as empty\n", path.c_str(),
                    static_cast<long long>(st.st_size));
        return {};
    }
    // One byte more than the bound shows a file that grew since fstat.
    std::string text(static_cast<size_t>(SETTINGS_FILE_MAX) + 1, '\0');
    const size_t n = std::fread(text.data(), 1, text.size(), f);
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad || n > static_cast<size_t>(SETTINGS_FILE_MAX)) return {};
    text.resize(n);
    text.shrink_to_fit();
    return text;
}

bool WriteFile(const SettingsKey* key) {
    std::string text = "[Velmora_key]\n";
    for (const SettingsValue& v : key->values)
        if (v.present) text += v.name + "=" + std::to_string(v.value) + "\n";
    // One fixed name: a write cut short leaves at most this file, replaced by the next write.
    const std::string tmp = key->path + ".tmp";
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
    if (!ok) {
        unlink(tmp.c_str());
        return false;
    }
    if (!PlatformSyncFolderOf(key->path.c_str()))
        DebugPrintf("--- settings folder of %s not synced\n", key->path.c_str());
    return true;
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
    // Earlier builds named the temporary file after the process; a write cut short left it behind.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        const std::string stem = "Velmora_key.ini.tmp";
        if (name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0 &&
            name.find_first_not_of("0123456789", stem.size()) == std::string::npos)
            std::filesystem::remove(e.path(), ec);
    }
    auto* key = new SettingsKey;
    key->path = dir + "/Velmora_key.ini";
    key->text = ReadText(key->path);
    return key;
}

bool SettingsQueryDword(SettingsKey* key, const char* name, uint32_t* value) {
    if (!key || !name || !*name) return false;
    const SettingsValue& v = Entry(key, name);
    if (v.present) *value = v.value;
    return v.present;
}

bool SettingsSetDword(SettingsKey* key, const char* name, uint32_t value) {
    if (!key || !name || !*name) return false;
    for (const char* p = name; *p; ++p)
        if (*p == '=' || *p == '\n' || *p == '\r') return false;
    SettingsValue& v = Entry(key, name);
    v.value = value;
    v.present = true;
    return WriteFile(key);
}

void SettingsCloseKey(SettingsKey* key) {
    delete key;
}

SettingsKey* g_hRegKey = nullptr;
