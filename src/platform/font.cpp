#include "platform/font.h"

#include "platform/text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <list>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kFonts = 8;
constexpr size_t kCacheBytes = 48u << 20; // rendered lines kept
constexpr size_t kExtentEntries = 4096;

TTF_Font* g_fonts[kFonts];
// What FontOpen asked of each slot; the face is opened on the slot's first use.
struct Wanted {
    int pixelHeight = 0; // 0: nothing asked
    bool bold = false;
    bool failed = false; // tried and could not be opened
};
Wanted g_wanted[kFonts];
std::string g_fontPath;
bool g_searched = false;

struct Rendered {
    std::string key;
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
};
std::list<Rendered> g_lru; // most recent first
// List iterators stay valid when splice moves a node, so a cache hit can reorder the list without
// touching this map.
std::unordered_map<std::string, std::list<Rendered>::iterator> g_rendered;
size_t g_cacheBytes = 0;
std::unordered_map<std::string, std::pair<int, int>> g_extents;

// FcFontList returns only fonts that match the family and does not substitute another, so a family
// that is not installed gives an empty string and Search tries the next.
std::string FindFile(const char* family) {
    std::string file;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* os = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fs = FcFontList(nullptr, pat, os);
    if (fs) {
        for (int i = 0; i < fs->nfont && file.empty(); ++i) {
            FcChar8* f = nullptr;
            // The string belongs to the font set, so it is copied before the set is destroyed.
            if (FcPatternGetString(fs->fonts[i], FC_FILE, 0, &f) == FcResultMatch && f)
                file = reinterpret_cast<const char*>(f);
        }
        FcFontSetDestroy(fs);
    }
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    return file;
}

void Search() {
    if (g_searched) return;
    // Set before the work, so a search that finds nothing is not repeated either.
    g_searched = true;
    if (FcInit()) {
        for (const char* family : {"IPAPGothic", "IPA Pゴシック", "IPAGothic", "Noto Sans CJK JP"}) {
            g_fontPath = FindFile(family);
            if (!g_fontPath.empty()) break;
        }
    }
}

// A search started ahead; waited for before the result is read, and at exit.
struct SearchAhead {
    std::thread worker;
    void Wait() {
        // After the join the thread is no longer joinable, so later waits return at once.
        // Destroying a thread that is still joinable would end the process.
        if (worker.joinable()) worker.join();
    }
    ~SearchAhead() { Wait(); }
};
// Defined after g_fontPath, which the worker writes: globals of one file are destroyed in reverse
// order, so the join at exit comes before the string is gone.
SearchAhead g_ahead;

const std::string& FontFile() {
    g_ahead.Wait();
    Search();
    return g_fontPath;
}

// Cache key of a line in a buffer of the caller's that keeps its capacity, so that looking up a
// cached line (every frame, for every text) allocates nothing.
const std::string& KeyOf(std::string* key, int index, const char* cp932) {
    // The slot comes first so that the same text in two fonts gets two keys; one character is
    // enough for slots 0 to 7.
    key->assign(1, char('0' + index));
    key->append(cp932);
    return *key;
}

} // namespace

void FontSearchAhead() {
    // A search still running owns the result; look at it only once none is.
    if (g_ahead.worker.joinable() || g_searched) return;
    try {
        g_ahead.worker = std::thread(Search);
    } catch (const std::exception&) {
        // The first FontOpen searches instead.
    }
}

bool FontOpen(int index, int pixelHeight, bool bold) {
    if (index < 0 || index >= kFonts || pixelHeight <= 0) return false;
    // The search ahead is over before FreeType starts here.
    const std::string& path = FontFile();
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    if (path.empty()) return false;
    if (g_fonts[index]) TTF_CloseFont(g_fonts[index]);
    g_fonts[index] = nullptr;
    // Cached lines and extents of the font this slot held are stale now.
    g_lru.clear();
    g_rendered.clear();
    g_extents.clear();
    g_cacheBytes = 0;
    // The face is read when the slot is first used: start-up opens every size, a screen needs few.
    g_wanted[index] = {pixelHeight, bold, false};
    return true;
}

void FontCloseAll() {
    for (TTF_Font*& f : g_fonts) {
        if (f) TTF_CloseFont(f);
        f = nullptr;
    }
    for (Wanted& w : g_wanted)
        w = Wanted{};
    g_lru.clear();
    g_rendered.clear();
    g_extents.clear();
    g_cacheBytes = 0;
    if (TTF_WasInit()) TTF_Quit();
}

bool FontIsOpen(int index) {
    if (index < 0 || index >= kFonts) return false;
    Wanted& w = g_wanted[index];
    if (!g_fonts[index] && w.pixelHeight > 0 && !w.failed) {
        g_fonts[index] = TTF_OpenFont(g_fontPath.c_str(), w.pixelHeight);
        if (g_fonts[index]) {
            TTF_SetFontStyle(g_fonts[index], w.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            TTF_SetFontHinting(g_fonts[index], TTF_HINTING_NORMAL);
        } else {
            w.failed = true;
        }
    }
    return g_fonts[index] != nullptr;
}

bool FontMeasure(int index, const char* cp932, int* width, int* height) {
    if (!FontIsOpen(index) || !cp932) return false;
    static std::string buffer;
    const std::string& key = KeyOf(&buffer, index, cp932);
    auto it = g_extents.find(key);
    if (it == g_extents.end()) {
        int w = 0, h = TTF_FontHeight(g_fonts[index]);
        const std::string utf8 = Cp932ToUtf8(cp932);
        // An empty line skips the measuring and keeps width 0 with the font's height.
        if (!utf8.empty() && TTF_SizeUTF8(g_fonts[index], utf8.c_str(), &w, &h) != 0) return false;
        // The whole map is dropped at the limit, before the insertion, so the iterator taken next
        // stays valid.
        if (g_extents.size() >= kExtentEntries) g_extents.clear();
        it = g_extents.emplace(key, std::make_pair(w, h)).first;
    }
    if (width) *width = it->second.first;
    if (height) *height = it->second.second;
    return true;
}

bool FontRender(int index, const char* cp932, uint8_t r, uint8_t g, uint8_t b, FontBitmap* out) {
    if (!FontIsOpen(index) || !cp932 || !out) return false;
    static std::string buffer;
    std::string& key = buffer;
    KeyOf(&key, index, cp932);
    // The colour is baked into the pixels, so it is part of the key. A zero byte does no harm,
    // since std::string keeps its own length.
    key.push_back(char(r));
    key.push_back(char(g));
    key.push_back(char(b));
    auto hit = g_rendered.find(key);
    if (hit != g_rendered.end()) {
        // Both branches leave the wanted line at the front, where the result is read.
        g_lru.splice(g_lru.begin(), g_lru, hit->second);
    } else {
        Rendered item;
        item.key = key;
        const std::string utf8 = Cp932ToUtf8(cp932);
        if (!utf8.empty()) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(g_fonts[index], utf8.c_str(), SDL_Color{r, g, b, 255});
            if (!s) return false;
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            if (!c) return false;
            item.w = c->w;
            item.h = c->h;
            item.pixels.resize(size_t(c->w) * size_t(c->h));
            SDL_LockSurface(c);
            for (int y = 0; y < c->h; ++y) {
                // Surface rows may be padded, so they are stepped by pitch, while the cached copy
                // is packed at w texels a row.
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) +
                                                                    size_t(y) * size_t(c->pitch));
                uint32_t* dst = item.pixels.data() + size_t(y) * size_t(c->w);
                // Over a black background: the colour scaled by the coverage.
                for (int x = 0; x < c->w; ++x) {
                    const uint32_t a = row[x] >> 24;
                    // A red of 200 at coverage 128 gives 200 * 128 / 255 = 100.
                    const uint32_t cr = ((row[x] >> 16) & 0xFF) * a / 255;
                    const uint32_t cg = ((row[x] >> 8) & 0xFF) * a / 255;
                    const uint32_t cb = (row[x] & 0xFF) * a / 255;
                    dst[x] = cr << 16 | cg << 8 | cb;
                }
            }
            SDL_UnlockSurface(c);
            SDL_FreeSurface(c);
        }
        // Eviction subtracts this same sum, so the two formulas have to stay alike or g_cacheBytes
        // drifts from the list. A line larger than the whole limit empties the list and is still
        // kept.
        const size_t bytes = item.pixels.size() * 4 + key.size() + 64;
        while (!g_lru.empty() && g_cacheBytes + bytes > kCacheBytes) {
            g_cacheBytes -= g_lru.back().pixels.size() * 4 + g_lru.back().key.size() + 64;
            // The map entry goes first, while the node that holds its key still exists.
            g_rendered.erase(g_lru.back().key);
            g_lru.pop_back();
        }
        g_lru.push_front(std::move(item));
        g_rendered[key] = g_lru.begin();
        g_cacheBytes += bytes;
    }
    const Rendered& rnd = g_lru.front();
    out->w = rnd.w;
    out->h = rnd.h;
    out->pixels = rnd.pixels.data();
    return true;
}

const char* FontFilePath() {
    return FontFile().c_str();
}
