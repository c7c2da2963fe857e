#include "platform/gfx.h"

#include "platform/display.h"
#include "platform/display_internal.h"
#include "platform/log.h"
#include "platform/test_hooks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace {

constexpr int kBlock = 64;         // dirty tracking granularity, texels
constexpr int kDefaultMax = 16384; // a renderer that reports no limit
constexpr uint8_t kAlphaRef = 8;   // texels below this alpha never show
constexpr size_t kMaxSpans = 256;  // more rectangles of content than this: the texture is drawn whole
// A texture with empty blocks is held by the renderer in pieces of at most this side, made only where
// there is content (the text canvas is mostly empty, so are a map's upper pictures).
constexpr int kSparsePiece = 256;

// The CPU copy: texels that start zero without being written (the system hands out fresh pages
// already cleared, so a large texture that stays mostly empty, like the text canvas, costs no memory
// where it is empty), or texels taken over from their decoder without a copy.
struct Texels {
    struct Free {
        void operator()(uint32_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint32_t[], Free> zeroed;
    std::vector<uint32_t> taken;
    bool Allocate(size_t n) {
        zeroed.reset(static_cast<uint32_t*>(std::calloc(n, sizeof(uint32_t))));
        return zeroed != nullptr;
    }
    bool Held() const { return zeroed || !taken.empty(); }
    void Drop() {
        zeroed.reset();
        std::vector<uint32_t>().swap(taken);
    }
    uint32_t* data() { return zeroed ? zeroed.get() : taken.data(); }
    const uint32_t* data() const { return zeroed ? zeroed.get() : taken.data(); }
};

struct Piece {
    SDL_Texture* tex = nullptr;     // none yet: no content in it so far
    int x = 0, y = 0, w = 0, h = 0; // texel rectangle of the texture it holds
    int mode = -1;                  // SDL_ScaleMode set on it, -1 none yet
};

} // namespace

struct GfxTexture {
    int w = 0, h = 0;
    Texels texels;
    std::mutex mu;
    int bw = 0, bh = 0;          // block grid
    std::vector<uint8_t> dirty;  // block changed since its last upload
    std::vector<uint8_t> used;   // block may hold non-zero texels
    size_t usedCount = 0;        // blocks marked in `used`
    std::vector<uint64_t> hash;  // content of the block at its last upload
    std::vector<uint8_t> loaded; // block has been uploaded into the current pieces
    std::vector<uint8_t> zero;   // block was all 0 at its last upload (its hash is not kept)
    std::vector<uint8_t> hashed; // `hash` holds the block's content at its last upload
    bool piecesZero = false;     // the renderer made the current pieces with every texel 0
    bool scanUsed = false;       // `used` says every block: find the empty ones before the first upload
    bool anyDirty = true;
    // Texel rectangles of the blocks that may hold something; `sparse` while drawing only them is
    // worth it (fully transparent texels change nothing under blending, and a mostly empty texture
    // over the whole screen, like the text canvas, costs the software renderer a full-screen blend).
    std::vector<SDL_Rect> spans;
    bool spansStale = true;
    bool sparse = false;
    std::vector<Piece> pieces;
    int pieceCols = 0, pieceRows = 0, pieceSize = 0;
    SDL_Renderer* owner = nullptr;
    uint32_t generation = 0;
    uint64_t serial = 0;             // which texture this is, never reused
    GfxTexelSource source = nullptr; // makes the texels anew once they were let go
    std::string from;
};

namespace {

GfxRecorder* g_recorder = nullptr;
int g_maxOverride = 0;
// Never destroyed, so textures held by static tables can be released at exit in any order.
std::set<GfxTexture*>& g_textures = *new std::set<GfxTexture*>;
std::vector<uint32_t> g_scratch;

uint64_t g_serials = 0;

bool ValidSize(int w, int h) {
    return w > 0 && h > 0 && w <= 65536 && h <= 65536;
}

// Sets up a texture of w x h whose texels are already in place (or, with `allocate`, all 0).
bool Init(GfxTexture* t, int w, int h, bool allocate) {
    if (!ValidSize(w, h)) return false;
    t->serial = ++g_serials;
    t->w = w;
    t->h = h;
    if (allocate && !t->texels.Allocate(size_t(w) * size_t(h))) return false;
    t->bw = (w + kBlock - 1) / kBlock;
    t->bh = (h + kBlock - 1) / kBlock;
    const size_t n = size_t(t->bw) * size_t(t->bh);
    t->dirty.assign(n, 1);
    t->used.assign(n, 0);
    t->usedCount = 0;
    t->hash.assign(n, 0);
    t->loaded.assign(n, 0);
    t->zero.assign(n, 0);
    t->hashed.assign(n, 0);
    t->anyDirty = true;
    g_textures.insert(t);
    return true;
}

void MarkRect(GfxTexture* t, int x, int y, int w, int h, bool used) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(t->w, x + w), y1 = std::min(t->h, y + h);
    if (x0 >= x1 || y0 >= y1) return;
    for (int by = y0 / kBlock; by <= (y1 - 1) / kBlock; ++by)
        for (int bx = x0 / kBlock; bx <= (x1 - 1) / kBlock; ++bx) {
            const size_t i = size_t(by) * size_t(t->bw) + size_t(bx);
            t->dirty[i] = 1;
            if (used && !t->used[i]) {
                t->used[i] = 1;
                ++t->usedCount;
                t->spansStale = true;
            }
        }
    t->anyDirty = true;
}

// The texels back in place (from the source, else all 0); false when the source could not make them.
bool Restore(GfxTexture* t) {
    if (t->texels.Held()) return true;
    std::vector<uint32_t> argb;
    if (t->source && t->source(t->from, t->w, t->h, &argb) && argb.size() == size_t(t->w) * size_t(t->h)) {
        t->texels.taken = std::move(argb);
        return true;
    }
    DebugPrintf("Gfx: the texels of a %dx%d picture could not be made again from %s", t->w, t->h,
                t->from.c_str());
    t->texels.Allocate(size_t(t->w) * size_t(t->h));
    return false;
}

// Lets the texels go once the renderer holds every block of a texture with a source.
void DropUploaded(GfxTexture* t) {
    if (!t->source || !t->texels.Held() || t->anyDirty) return;
    for (uint8_t l : t->loaded)
        if (!l) return;
    t->texels.Drop();
}

void DropPieces(GfxTexture* t, bool destroy) {
    if (destroy)
        for (Piece& p : t->pieces)
            if (p.tex) SDL_DestroyTexture(p.tex);
    t->pieces.clear();
    t->owner = nullptr;
    std::fill(t->loaded.begin(), t->loaded.end(), 0);
    std::fill(t->dirty.begin(), t->dirty.end(), 1);
    t->anyDirty = true;
}

int MaxSide(SDL_Renderer* r) {
    if (g_maxOverride > 0) return g_maxOverride;
    SDL_RendererInfo info;
    if (!r || SDL_GetRendererInfo(r, &info) != 0) return kDefaultMax;
    int m = std::min(info.max_texture_width, info.max_texture_height);
    if (m <= 0) m = std::max(info.max_texture_width, info.max_texture_height);
    return m > 0 ? m : kDefaultMax;
}

// Blocks whose texels are all 0 are marked empty (a picture given whole says every block).
void ScanUsed(GfxTexture* t) {
    t->scanUsed = false;
    for (int by = 0; by < t->bh; ++by)
        for (int bx = 0; bx < t->bw; ++bx) {
            const size_t i = size_t(by) * size_t(t->bw) + size_t(bx);
            if (!t->used[i]) continue;
            const int x0 = bx * kBlock, x1 = std::min(t->w, x0 + kBlock);
            const int y0 = by * kBlock, y1 = std::min(t->h, y0 + kBlock);
            bool any = false;
            for (int y = y0; y < y1 && !any; ++y) {
                const uint32_t* row = t->texels.data() + size_t(y) * size_t(t->w);
                uint32_t bits = 0;
                for (int x = x0; x < x1; ++x)
                    bits |= row[x];
                any = bits != 0;
            }
            if (any) continue;
            t->used[i] = 0;
            --t->usedCount;
            t->spansStale = true;
        }
}

// Whether a used block lies in the piece.
bool PieceHoldsContent(const GfxTexture* t, const Piece& p) {
    for (int by = p.y / kBlock; by <= (p.y + p.h - 1) / kBlock; ++by)
        for (int bx = p.x / kBlock; bx <= (p.x + p.w - 1) / kBlock; ++bx)
            if (t->used[size_t(by) * size_t(t->bw) + size_t(bx)]) return true;
    return false;
}

// Makes the renderer's texture of a piece; its blocks are then uploaded as if for the first time.
bool MakePieceTexture(GfxTexture* t, SDL_Renderer* r, Piece& p) {
    p.tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
    if (!p.tex) return false;
    SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_BLEND);
    p.mode = -1;
    for (int by = p.y / kBlock; by <= (p.y + p.h - 1) / kBlock; ++by)
        for (int bx = p.x / kBlock; bx <= (p.x + p.w - 1) / kBlock; ++bx) {
            const size_t i = size_t(by) * size_t(t->bw) + size_t(bx);
            t->dirty[i] = 1;
            t->loaded[i] = 0;
        }
    return true;
}

// The pieces a texture is held in by the renderer. A texture with empty blocks gets small pieces,
// each made once content lies in it.
bool MakePieces(GfxTexture* t, SDL_Renderer* r) {
    // A picture let go before its first draw is made again to find its empty blocks.
    if (t->scanUsed && !Restore(t)) return false;
    if (t->scanUsed) ScanUsed(t);
    int side = MaxSide(r);
    if (t->usedCount < t->used.size()) side = std::min(side, kSparsePiece);
    t->pieceSize = side;
    t->pieceCols = (t->w + side - 1) / side;
    t->pieceRows = (t->h + side - 1) / side;
    for (int py = 0; py < t->pieceRows; ++py)
        for (int px = 0; px < t->pieceCols; ++px) {
            Piece p;
            p.x = px * side;
            p.y = py * side;
            p.w = std::min(side, t->w - p.x);
            p.h = std::min(side, t->h - p.y);
            t->pieces.push_back(p);
        }
    t->owner = r;
    t->generation = DisplayResetCount();
    // The software renderer's textures are surfaces, cleared when made; others may hold anything.
    SDL_RendererInfo info;
    t->piecesZero = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return true;
}

// Makes the pieces that content has come into since; false when one cannot be made.
bool MakeMissingPieces(GfxTexture* t, SDL_Renderer* r) {
    for (Piece& p : t->pieces)
        if (!p.tex && PieceHoldsContent(t, p) && !MakePieceTexture(t, r, p)) {
            DropPieces(t, true);
            return false;
        }
    return true;
}

// Content hash of a block: four independent lanes of two texels a step, so the multiplications
// overlap (the canvas hashes every block it touched, every frame). Each step is a bijection of the
// lane, so a block that differs in one place always hashes differently.
uint64_t BlockHash(const GfxTexture* t, int x0, int y0, int x1, int y1) {
    constexpr uint64_t kPrime = 1099511628211ull;
    auto step = [](uint64_t h, uint64_t v) {
        h ^= v;
        return ((h << 29) | (h >> 35)) * kPrime;
    };
    uint64_t h[4] = {1469598103934665603ull, 0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full,
                     0x165667B19E3779F9ull};
    for (int y = y0; y < y1; ++y) {
        const uint32_t* row = t->texels.data() + size_t(y) * size_t(t->w);
        int x = x0;
        for (; x + 8 <= x1; x += 8)
            for (int k = 0; k < 4; ++k)
                h[k] = step(h[k], uint64_t(row[x + 2 * k]) | uint64_t(row[x + 2 * k + 1]) << 32);
        for (; x < x1; ++x)
            h[0] = step(h[0], row[x]);
    }
    return step(step(step(h[0], h[1]), h[2]), h[3]);
}

// Uploads the texel rectangle (x, y, w, h) into every piece it touches, with the alpha test applied.
void UploadRect(GfxTexture* t, int x, int y, int w, int h) {
    for (Piece& p : t->pieces) {
        if (!p.tex) continue;
        const int x0 = std::max(x, p.x), y0 = std::max(y, p.y);
        const int x1 = std::min(x + w, p.x + p.w), y1 = std::min(y + h, p.y + p.h);
        if (x0 >= x1 || y0 >= y1) continue;
        const int cw = x1 - x0, ch = y1 - y0;
        SDL_Rect rect{x0 - p.x, y0 - p.y, cw, ch};
        // Texels the alpha test leaves as they are go straight from the CPU copy.
        bool asIs = true;
        for (int yy = 0; yy < ch && asIs; ++yy) {
            const uint32_t* src = t->texels.data() + size_t(y0 + yy) * size_t(t->w) + size_t(x0);
            for (int xx = 0; xx < cw; ++xx)
                if ((src[xx] >> 24) < kAlphaRef && src[xx] != 0) {
                    asIs = false;
                    break;
                }
        }
        if (asIs) {
            SDL_UpdateTexture(p.tex, &rect, t->texels.data() + size_t(y0) * size_t(t->w) + size_t(x0),
                              t->w * 4);
            continue;
        }
        g_scratch.resize(size_t(cw) * size_t(ch));
        for (int yy = 0; yy < ch; ++yy) {
            const uint32_t* src = t->texels.data() + size_t(y0 + yy) * size_t(t->w) + size_t(x0);
            uint32_t* dst = g_scratch.data() + size_t(yy) * size_t(cw);
            for (int xx = 0; xx < cw; ++xx)
                dst[xx] = (src[xx] >> 24) < kAlphaRef ? 0 : src[xx];
        }
        SDL_UpdateTexture(p.tex, &rect, g_scratch.data(), cw * 4);
    }
}

// Rectangles of used blocks: runs along each block row, a run joined to one just above of the same
// columns.
void RebuildSpans(GfxTexture* t) {
    t->spansStale = false;
    t->spans.clear();
    t->sparse = false;
    if (t->bw * t->bh < 2) return;
    size_t usedBlocks = 0;
    for (uint8_t u : t->used)
        usedBlocks += u;
    if (usedBlocks == t->used.size()) return;
    for (int by = 0; by < t->bh; ++by)
        for (int bx = 0; bx < t->bw;) {
            if (!t->used[size_t(by) * size_t(t->bw) + size_t(bx)]) {
                ++bx;
                continue;
            }
            const int b0 = bx;
            while (bx < t->bw && t->used[size_t(by) * size_t(t->bw) + size_t(bx)])
                ++bx;
            const int x0 = b0 * kBlock, x1 = std::min(t->w, bx * kBlock);
            const int y0 = by * kBlock, y1 = std::min(t->h, y0 + kBlock);
            bool joined = false;
            for (SDL_Rect& r : t->spans)
                if (r.x == x0 && r.w == x1 - x0 && r.y + r.h == y0) {
                    r.h = y1 - r.y;
                    joined = true;
                    break;
                }
            if (joined) continue;
            if (t->spans.size() >= kMaxSpans) {
                t->spans.clear();
                return;
            }
            t->spans.push_back(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
        }
    t->sparse = true;
}

// Gives the memory of texel rows y0..y1 back to the system (whole pages inside them; they read as 0
// after), for texels that are let go once uploaded: a large picture is then not held twice, in
// full, while it goes to the renderer.
void ReleaseRows(GfxTexture* t, int y0, int y1) {
    static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t from = reinterpret_cast<uintptr_t>(t->texels.data() + size_t(y0) * size_t(t->w));
    const uintptr_t to = reinterpret_cast<uintptr_t>(t->texels.data() + size_t(y1) * size_t(t->w));
    const uintptr_t a = (from + page - 1) / page * page, b = to / page * page;
    if (b > a) madvise(reinterpret_cast<void*>(a), b - a, MADV_DONTNEED);
}

// Brings the renderer's copy up to date with the texels; false when it cannot be made.
bool Sync(GfxTexture* t, SDL_Renderer* r) {
    std::lock_guard<std::mutex> lock(t->mu);
    // After a device reset the renderer's copies are lost: they are made again from the texels.
    if (!t->pieces.empty() && (t->owner != r || t->generation != DisplayResetCount()))
        DropPieces(t, t->owner == r);
    if (t->pieces.empty() && !MakePieces(t, r)) return false;
    if (t->spansStale) RebuildSpans(t);
    if (!t->anyDirty) return true;
    if (!Restore(t)) return false;
    if (!MakeMissingPieces(t, r)) return false;
    // Every block goes now and the texels are let go after: each row of blocks is given back once sent.
    const bool lastUse =
        t->source && std::find(t->dirty.begin(), t->dirty.end(), uint8_t(0)) == t->dirty.end();
    for (int by = 0; by < t->bh; ++by) {
        int runStart = -1;
        for (int bx = 0; bx <= t->bw; ++bx) {
            bool send = false;
            if (bx < t->bw) {
                const size_t i = size_t(by) * size_t(t->bw) + size_t(bx);
                if (t->dirty[i]) {
                    t->dirty[i] = 0;
                    if (!t->used[i]) {
                        // Nothing was written since the block was cleared: it is all 0, no need to hash it.
                        send = t->loaded[i] ? !t->zero[i] : !t->piecesZero;
                        t->zero[i] = 1;
                    } else if (!t->loaded[i]) {
                        // The first upload goes whatever the content; the hash waits until the block
                        // changes again (most pictures never do).
                        send = true;
                        t->zero[i] = 0;
                        t->hashed[i] = 0;
                    } else {
                        const int x0 = bx * kBlock, y0 = by * kBlock;
                        const uint64_t hv =
                            BlockHash(t, x0, y0, std::min(t->w, x0 + kBlock), std::min(t->h, y0 + kBlock));
                        send = t->zero[i] || !t->hashed[i] || hv != t->hash[i];
                        t->hash[i] = hv;
                        t->hashed[i] = 1;
                        t->zero[i] = 0;
                    }
                    t->loaded[i] = 1;
                }
            }
            if (send && runStart < 0) runStart = bx;
            if (!send && runStart >= 0) {
                const int x0 = runStart * kBlock, y0 = by * kBlock;
                UploadRect(t, x0, y0, std::min(t->w, bx * kBlock) - x0, std::min(t->h, y0 + kBlock) - y0);
                runStart = -1;
            }
        }
        if (lastUse) ReleaseRows(t, by * kBlock, std::min(t->h, (by + 1) * kBlock));
    }
    t->anyDirty = false;
    DropUploaded(t);
    return true;
}

SDL_Color ToColor(uint32_t argb) {
    return SDL_Color{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
}

uint32_t LerpColor(uint32_t a, uint32_t b, float s) {
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        const float ca = float((a >> sh) & 0xFF), cb = float((b >> sh) & 0xFF);
        out |= uint32_t(std::lround(ca + (cb - ca) * s)) << sh;
    }
    return out;
}

// A point of the quad at (s, t) in 0..1 across and down.
GfxVertex QuadAt(const GfxVertex v[4], float s, float t) {
    auto lerp = [](float a, float b, float k) { return a + (b - a) * k; };
    GfxVertex o = v[0];
    o.x = lerp(lerp(v[0].x, v[1].x, s), lerp(v[2].x, v[3].x, s), t);
    o.y = lerp(lerp(v[0].y, v[1].y, s), lerp(v[2].y, v[3].y, s), t);
    o.u = lerp(lerp(v[0].u, v[1].u, s), lerp(v[2].u, v[3].u, s), t);
    o.v = lerp(lerp(v[0].v, v[1].v, s), lerp(v[2].v, v[3].v, s), t);
    o.diffuse =
        LerpColor(LerpColor(v[0].diffuse, v[1].diffuse, s), LerpColor(v[2].diffuse, v[3].diffuse, s), t);
    return o;
}

int Submit(SDL_Renderer* r, SDL_Texture* tex, const GfxVertex v[4], float du, float dv, float su, float sv) {
    SDL_Vertex sv4[4];
    for (int i = 0; i < 4; ++i) {
        sv4[i].position = SDL_FPoint{v[i].x, v[i].y};
        sv4[i].color = ToColor(v[i].diffuse);
        // The renderer refuses coordinates outside 0..1, even by a rounding error.
        sv4[i].tex_coord = SDL_FPoint{std::clamp((v[i].u - du) * su, 0.0f, 1.0f),
                                      std::clamp((v[i].v - dv) * sv, 0.0f, 1.0f)};
    }
    // Split along the top-left to bottom-right diagonal: the software renderer maps other splits wrongly.
    static const int kIndices[6] = {0, 1, 3, 0, 3, 2};
    SDL_Vertex six[6];
    for (int i = 0; i < 6; ++i)
        six[i] = sv4[kIndices[i]];
    return SDL_RenderGeometry(r, tex, six, 6, nullptr, 0) == 0 ? 0 : -1;
}

// The part s0..s1 (of 0..1) of the run a..b that lies in lo..hi; a constant run of texture
// coordinates is all inside or all outside (the far edge of the texture counts as inside).
bool UnitSpan(float a, float b, float lo, float hi, float* s0, float* s1) {
    if (a == b) {
        *s0 = 0;
        *s1 = 1;
        return a >= lo && (a < hi || hi >= 1.0f);
    }
    float k0 = (lo - a) / (b - a), k1 = (hi - a) / (b - a);
    if (k0 > k1) std::swap(k0, k1);
    *s0 = std::max(0.0f, k0);
    *s1 = std::min(1.0f, k1);
    return *s0 < *s1;
}

// Cuts an axis-aligned quad to the viewport (large quads far past the target upset the software
// renderer). False when nothing of it is left.
bool ClipToViewport(SDL_Renderer* r, const GfxVertex in[4], GfxVertex out[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = in[i];
    const bool aligned = in[0].y == in[1].y && in[2].y == in[3].y && in[0].x == in[2].x && in[1].x == in[3].x;
    if (!aligned || in[0].x == in[1].x || in[0].y == in[2].y) return aligned ? false : true;
    SDL_Rect vp;
    SDL_RenderGetViewport(r, &vp);
    const float vx0 = 0, vy0 = 0, vx1 = float(vp.w), vy1 = float(vp.h);
    float s0, s1, t0, t1;
    if (!UnitSpan(in[0].x, in[1].x, vx0, vx1, &s0, &s1) || !UnitSpan(in[0].y, in[2].y, vy0, vy1, &t0, &t1))
        return false;
    if (s0 == 0 && s1 == 1 && t0 == 0 && t1 == 1) return true;
    out[0] = QuadAt(in, s0, t0);
    out[1] = QuadAt(in, s1, t0);
    out[2] = QuadAt(in, s0, t1);
    out[3] = QuadAt(in, s1, t1);
    return true;
}

void SetFilter(Piece& p, bool linear) {
    const int mode = linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (p.mode == mode) return;
    // Queued draws of this texture must keep the filter they were made with.
    if (p.mode >= 0) SDL_RenderFlush(PlatformRenderer());
    SDL_SetTextureScaleMode(p.tex, SDL_ScaleMode(mode));
    p.mode = mode;
}

// Draws a quad of a synced texture across its pieces: each gets the part of the quad whose texture
// coordinates fall in it, so nothing is drawn where they lie outside the texture.
int DrawInPieces(SDL_Renderer* r, GfxTexture* tex, bool linear, const GfxVertex v[4]) {
    const float u0 = v[0].u, u1 = v[1].u, w0 = v[0].v, w1 = v[2].v;
    auto inside = [](float a) { return a >= 0.0f && a <= 1.0f; };
    if (tex->pieces.size() == 1 && inside(u0) && inside(u1) && inside(w0) && inside(w1)) {
        if (!tex->pieces[0].tex) return 0;
        SetFilter(tex->pieces[0], linear);
        return Submit(r, tex->pieces[0].tex, v, 0, 0, 1, 1);
    }
    // Only the pieces the texture coordinates reach (a piece more either side for rounding).
    auto range = [&](float a, float b, int size, int count, int* lo, int* hi) {
        const float side = float(tex->pieceSize) / float(size);
        *lo = std::clamp(int(std::floor(std::min(a, b) / side)) - 1, 0, count - 1);
        *hi = std::clamp(int(std::floor(std::max(a, b) / side)) + 1, 0, count - 1);
    };
    int c0, c1, r0, r1;
    range(u0, u1, tex->w, tex->pieceCols, &c0, &c1);
    range(w0, w1, tex->h, tex->pieceRows, &r0, &r1);
    int rc = 0;
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            Piece& p = tex->pieces[size_t(row) * size_t(tex->pieceCols) + size_t(col)];
            if (!p.tex) continue;
            const float pu0 = float(p.x) / float(tex->w), pu1 = float(p.x + p.w) / float(tex->w);
            const float pv0 = float(p.y) / float(tex->h), pv1 = float(p.y + p.h) / float(tex->h);
            float s0, s1, t0, t1;
            if (!UnitSpan(u0, u1, pu0, pu1, &s0, &s1) || !UnitSpan(w0, w1, pv0, pv1, &t0, &t1)) continue;
            const GfxVertex sub[4] = {QuadAt(v, s0, t0), QuadAt(v, s1, t0), QuadAt(v, s0, t1),
                                      QuadAt(v, s1, t1)};
            SetFilter(p, linear);
            const float su = float(tex->w) / float(p.w), sv = float(tex->h) / float(p.h);
            if (Submit(r, p.tex, sub, pu0, pv0, su, sv) != 0) rc = -1;
        }
    return rc;
}

} // namespace

GfxTexture* GfxCreateTexture(int width, int height) {
    auto* t = new GfxTexture;
    if (!Init(t, width, height, true)) {
        delete t;
        return nullptr;
    }
    return t;
}

namespace {
// Every block may hold something.
void MarkAllUsed(GfxTexture* t) {
    std::fill(t->used.begin(), t->used.end(), 1);
    t->usedCount = t->used.size();
    t->spansStale = true;
    t->scanUsed = true;
}
} // namespace

GfxTexture* GfxCreateTextureFromPixels(int width, int height, const uint32_t* argb) {
    if (!argb) return nullptr;
    GfxTexture* t = GfxCreateTexture(width, height);
    if (!t) return nullptr;
    std::copy(argb, argb + size_t(width) * size_t(height), t->texels.data());
    MarkAllUsed(t);
    return t;
}

GfxTexture* GfxCreateTextureToFill(int width, int height, uint32_t** texels) {
    *texels = nullptr;
    GfxTexture* t = GfxCreateTexture(width, height);
    if (!t) return nullptr;
    MarkAllUsed(t);
    *texels = t->texels.data();
    return t;
}

GfxTexture* GfxTakeTexels(int width, int height, std::vector<uint32_t>&& argb) {
    if (!ValidSize(width, height) || argb.size() != size_t(width) * size_t(height)) return nullptr;
    auto* t = new GfxTexture;
    t->texels.taken = std::move(argb);
    if (!Init(t, width, height, false)) {
        argb = std::move(t->texels.taken);
        delete t;
        return nullptr;
    }
    MarkAllUsed(t);
    return t;
}

void GfxUploadNow(GfxTexture* tex) {
    if (!tex || g_recorder || DisplayPixelsDiscarded()) return;
    SDL_Renderer* r = PlatformRenderer();
    if (r) Sync(tex, r);
}

void GfxReleaseTexture(GfxTexture* tex) {
    if (!tex) return;
    g_textures.erase(tex);
    DropPieces(tex, tex->owner && tex->owner == PlatformRenderer());
    delete tex;
}

bool GfxGetTextureSize(const GfxTexture* tex, int* width, int* height) {
    if (width) *width = tex ? tex->w : 0;
    if (height) *height = tex ? tex->h : 0;
    return tex != nullptr;
}

void GfxSetTexelSource(GfxTexture* tex, GfxTexelSource source, std::string from) {
    if (!tex) return;
    std::lock_guard<std::mutex> lock(tex->mu);
    tex->source = source;
    tex->from = std::move(from);
}

void GfxLetTexelsGo(GfxTexture* tex) {
    if (!tex) return;
    std::lock_guard<std::mutex> lock(tex->mu);
    if (tex->source) tex->texels.Drop();
}

bool GfxTexelsHeld(const GfxTexture* tex) {
    return tex && tex->texels.Held();
}

uint64_t GfxTextureSerial(const GfxTexture* tex) {
    return tex ? tex->serial : 0;
}

uint32_t* GfxLockTexture(GfxTexture* tex) {
    if (!tex) return nullptr;
    tex->mu.lock();
    Restore(tex);
    tex->source = nullptr;
    return tex->texels.data();
}

void GfxUnlockTexture(GfxTexture* tex, int x, int y, int w, int h) {
    if (!tex) return;
    MarkRect(tex, x, y, w, h, true);
    tex->mu.unlock();
}

void GfxClearTexture(GfxTexture* tex) {
    if (!tex) return;
    std::lock_guard<std::mutex> lock(tex->mu);
    Restore(tex);
    tex->source = nullptr;
    for (int by = 0; by < tex->bh; ++by)
        for (int bx = 0; bx < tex->bw; ++bx) {
            const size_t i = size_t(by) * size_t(tex->bw) + size_t(bx);
            if (!tex->used[i]) continue;
            const int x0 = bx * kBlock, x1 = std::min(tex->w, x0 + kBlock);
            const int y0 = by * kBlock, y1 = std::min(tex->h, y0 + kBlock);
            for (int y = y0; y < y1; ++y) {
                uint32_t* row = tex->texels.data() + size_t(y) * size_t(tex->w);
                std::fill(row + x0, row + x1, 0u);
            }
            tex->used[i] = 0;
            --tex->usedCount;
            tex->spansStale = true;
            tex->dirty[i] = 1;
            tex->anyDirty = true;
        }
}

int GfxDrawQuad(GfxTexture* tex, bool linear, const GfxVertex in[4]) {
    if (g_recorder) {
        g_recorder->Quad(tex, linear, in);
        return 0;
    }
    if (DisplayPixelsDiscarded()) return 0;
    SDL_Renderer* r = PlatformRenderer();
    if (!r) return -1;
    GfxVertex v[4];
    if (!ClipToViewport(r, in, v)) return 0;
    // The alpha test: nothing of a quad whose colour alpha is below the reference can show.
    if ((v[0].diffuse >> 24) < kAlphaRef && (v[1].diffuse >> 24) < kAlphaRef &&
        (v[2].diffuse >> 24) < kAlphaRef && (v[3].diffuse >> 24) < kAlphaRef)
        return 0;
    if (!tex) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        return Submit(r, nullptr, v, 0, 0, 1, 1);
    }
    // Every texel 0: nothing can show, and the renderer's copy need not even exist yet (the empty
    // text canvas before the first text).
    {
        std::lock_guard<std::mutex> lock(tex->mu);
        if (tex->usedCount == 0) return 0;
    }
    if (!Sync(tex, r)) return -1;
    if (!tex->sparse) return DrawInPieces(r, tex, linear, v);
    // Only the parts of the quad over rectangles of content.
    int rc = 0;
    for (const SDL_Rect& c : tex->spans) {
        float s0, s1, t0, t1;
        if (!UnitSpan(v[0].u, v[1].u, float(c.x) / float(tex->w), float(c.x + c.w) / float(tex->w), &s0,
                      &s1) ||
            !UnitSpan(v[0].v, v[2].v, float(c.y) / float(tex->h), float(c.y + c.h) / float(tex->h), &t0, &t1))
            continue;
        const GfxVertex sub[4] = {QuadAt(v, s0, t0), QuadAt(v, s1, t0), QuadAt(v, s0, t1), QuadAt(v, s1, t1)};
        if (DrawInPieces(r, tex, linear, sub) != 0) rc = -1;
    }
    return rc;
}

int GfxDrawLine(const GfxVertex v[2]) {
    if (g_recorder) {
        g_recorder->Line(v);
        return 0;
    }
    if (DisplayPixelsDiscarded()) return 0;
    SDL_Renderer* r = PlatformRenderer();
    if (!r) return -1;
    if ((v[0].diffuse >> 24) < kAlphaRef && (v[1].diffuse >> 24) < kAlphaRef) return 0;
    // A one-pixel band along the segment through the pixel centres, colours at each end.
    const float ax = v[0].x + 0.5f, ay = v[0].y + 0.5f, bx = v[1].x + 0.5f, by = v[1].y + 0.5f;
    float dx = bx - ax, dy = by - ay;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.0f) return 0;
    const float nx = -dy / len * 0.5f, ny = dx / len * 0.5f;
    GfxVertex q[4] = {v[0], v[1], v[0], v[1]};
    q[0].x = ax + nx, q[0].y = ay + ny;
    q[1].x = bx + nx, q[1].y = by + ny;
    q[2].x = ax - nx, q[2].y = ay - ny;
    q[3].x = bx - nx, q[3].y = by - ny;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return Submit(r, nullptr, q, 0, 0, 1, 1);
}

void GfxFlush() {
    if (SDL_Renderer* r = PlatformRenderer()) SDL_RenderFlush(r);
}

void GfxDeviceReset() {
    SDL_Renderer* r = PlatformRenderer();
    for (GfxTexture* t : g_textures) {
        std::lock_guard<std::mutex> lock(t->mu);
        // Pieces of the current renderer are ours to free; those of an earlier one went with it.
        DropPieces(t, t->owner && t->owner == r);
    }
}

int GfxMaxTextureSize() {
    return MaxSide(PlatformRenderer());
}

void GfxSetRecorder(GfxRecorder* recorder) {
    g_recorder = recorder;
}

void GfxHeldRects(std::vector<GfxHeldRect>* out) {
    out->clear();
    for (GfxTexture* t : g_textures) {
        std::lock_guard<std::mutex> lock(t->mu);
        for (const Piece& p : t->pieces)
            if (p.tex) out->push_back({p.w, p.h, true});
        if (t->texels.zeroed) {
            if (t->usedCount > 0) out->push_back({kBlock, int(t->usedCount) * kBlock, false});
        } else if (t->texels.Held()) {
            out->push_back({t->w, t->h, false});
        }
    }
}

void GfxSetMaxTextureSizeForTest(int size) {
    g_maxOverride = size;
    GfxDeviceReset();
}
