#include "render/text_canvas.h"

#include "platform/up_calls.h"

#include "platform/font.h"
#include "platform/log.h"
#include "render/texture.h"

#include <algorithm>
#include <string>
#include <vector>

JpFont* g_pJpFont;
uint32_t g_FillColor = 0xFF000000u;
int g_FillAlpha = 255;
int g_TextColorR, g_TextColorG, g_TextColorB;
int g_JpTextW, g_JpTextH;

namespace {

constexpr int kDibSize = 4096;

// The seven fonts, in the order they are made: canvas pixel height and weight.
const struct {
    int height, weight;
} kFonts[7] = {{64, 400}, {48, 500}, {40, 500}, {32, 600}, {28, 600}, {26, 700}, {24, 700}};

int FontIndexOf(int size) {
    switch (size) {
    case 32:
    case 3:
        return 0;
    case 24:
    case 2:
        return 1;
    case 20:
    case 4:
        return 2;
    case 14:
    case 5:
        return 4;
    case 13:
    case 6:
        return 5;
    case 12:
    case 1:
        return 6;
    default:
        return 3;
    }
}

bool CanvasSkipped() {
    return g_UpCalls.CanvasSkipped();
}

GfxTexture* CanvasSlot(int tx_num) {
    return tx_num >= 0 && tx_num < BASE_TEX_MAX ? g_lpddsBaseTex[tx_num] : nullptr;
}

} // namespace

int CanvasFontHeight(int size) {
    return kFonts[FontIndexOf(size)].height;
}

bool FontInit() {
    for (int i = 0; i < 7; ++i)
        if (!FontOpen(i, kFonts[i].height, kFonts[i].weight >= 600)) return false;
    return true;
}

void FontRelease() {
    FontCloseAll();
}

JpFont::JpFont() {
    if (!FontInit()) OutputDebugString("FontInit Error !!!");
}
JpFont::~JpFont() {
    FontRelease();
}

namespace {

bool DrawTextOn(GfxTexture* tex, const char* text, int x, int y, int size, bool centred, uint32_t rgb) {
    int tw = 0, th = 0;
    if (!GfxGetTextureSize(tex, &tw, &th)) {
        OutputDebugString("DrawJpText2Bmp D3DSURFACE_DESC error!!! \n");
        return false;
    }
    if (tw > 1024) {
        x *= 2;
        y *= 2;
    }
    const int font = FontIndexOf(size);
    int w = 0, h = 0;
    if (!FontMeasure(font, text, &w, &h)) return false;
    if (w + 1 > kDibSize) {
        OutputDebugString(text);
        OutputDebugString("--- ERROR! DrawJpText2Bmp text too long !!! \n");
    }
    FontBitmap bmp;
    if (!FontRender(font, text, uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), &bmp)) return false;
    if (centred) x -= w / 2;
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x + w > tw || y + h > th) {
        DebugPrintf("DrawJpText2Bmp %s --- tw:%d sx:%d,  th:%d sy:%d size 失敗\n", text, tw, x + w, th,
                    y + h);
        return false;
    }
    const int cw = std::min(w, bmp.w), ch = std::min(h, bmp.h);
    uint32_t* texels = GfxLockTexture(tex);
    if (!texels) return false;
    for (int i = 0; i < ch; ++i) {
        const uint32_t* src = bmp.pixels + size_t(i) * size_t(bmp.w);
        uint32_t* dst = texels + size_t(y + i) * size_t(tw) + size_t(x);
        for (int j = 0; j < cw; ++j)
            if (src[j] != 0) dst[j] = src[j] | 0xFF000000u;
    }
    GfxUnlockTexture(tex, x, y, cw, ch);
    return true;
}

} // namespace

bool DrawCanvasText(const char* text, int x, int y, int, int size) {
    return DrawJpText2Bmp(g_lpddsBaseTex[0], text, x, y, size, false);
}

bool DrawCanvasTextCentred(const char* text, int x, int y, int, int size) {
    return DrawJpText2Bmp(g_lpddsBaseTex[0], text, x, y, size, true);
}

int GetJpTextWidth(const char* text, int, int, int size) {
    int w = 0, h = 0;
    if (!text || !FontMeasure(FontIndexOf(size), text, &w, &h)) return 0;
    g_JpTextW = w / 2;
    g_JpTextH = h / 2;
    return g_JpTextW;
}

namespace {

// Canvas rectangle in texels, or false (with one debugger line) when it does not fit.
bool CanvasRect(const char* who, GfxTexture* tex, int* x, int* y, int* w, int* h, int* tw, bool outline) {
    int th = 0;
    if (!GfxGetTextureSize(tex, tw, &th)) {
        DebugPrintf("%s D3DSURFACE_DESC error!!! \n", who);
        return false;
    }
    if (*tw > 1024) {
        *x *= 2;
        *y *= 2;
        *w *= 2;
        *h *= 2;
    }
    const bool fits = outline ? (*x + *w < *tw && *y + *h < th) : (*x + *w <= *tw && *y + *h <= th);
    if (*x < 0 || *y < 0 || !fits) {
        // Drawing runs every frame: a line for the debugger, never a message box.
        DebugPrintf("%s sx,sy size 失敗\n", who);
        return false;
    }
    return outline ? (*w >= 0 && *h >= 0) : (*w > 0 && *h > 0);
}

bool FillOn(GfxTexture* tex, int x, int y, int w, int h, uint32_t color) {
    int tw = 0;
    if (!CanvasRect("fillRect", tex, &x, &y, &w, &h, &tw, false)) return false;
    uint32_t* texels = GfxLockTexture(tex);
    if (!texels) return false;
    for (int r = y; r < y + h; ++r)
        std::fill_n(texels + size_t(r) * size_t(tw) + size_t(x), w, color);
    GfxUnlockTexture(tex, x, y, w, h);
    return true;
}

bool OutlineOn(GfxTexture* tex, int x, int y, int w, int h, uint32_t color) {
    int tw = 0;
    if (!CanvasRect("drawRect", tex, &x, &y, &w, &h, &tw, true)) return false;
    uint32_t* texels = GfxLockTexture(tex);
    if (!texels) return false;
    const uint32_t c = color | 0xFF000000u;
    auto at = [&](int cx, int cy) -> uint32_t& { return texels[size_t(cy) * size_t(tw) + size_t(cx)]; };
    for (int i = x; i < x + w; ++i)
        at(i, y) = at(i, y + h) = c;
    for (int j = y; j < y + h; ++j)
        at(x, j) = at(x + w, j) = c;
    GfxUnlockTexture(tex, x, y, w + 1, h + 1);
    return true;
}

// The canvas remembers what the frame draws on it. When a frame asks for the same texts and
// rectangles as the one before, in the same order, the canvas already holds them: the clear and the
// writes are skipped, and nothing changes for the upload. At the first difference the canvas is
// cleared and the frame's writes so far are made after all. Only between TextCanvas_FrameBegin and
// TextCanvas_FrameEnd; outside a frame every call writes at once.
enum class OpKind : uint8_t { Text, Fill, Outline };

struct CanvasOp {
    OpKind kind = OpKind::Text;
    int x = 0, y = 0, w = 0, h = 0; // logical; w, h of rectangles
    int size = 0;                   // size code of a text
    bool centred = false;
    uint32_t color = 0; // text colour 0xRRGGBB, or the fill colour
    std::string text;
    bool result = false;
};

struct CanvasCache {
    GfxTexture* tex = nullptr; // the canvas the record is of
    uint64_t serial = 0;       // and its number: another texture may come at the same address
    bool inFrame = false;
    bool known = false; // the canvas holds exactly ops[0 .. shown)
    bool lazy = false;  // a clear was asked for and not made: the frame's ops so far are ops[0 .. asked)
    std::vector<CanvasOp> ops;
    size_t shown = 0, asked = 0;
};
CanvasCache g_cache;
constexpr size_t kMaxOps = 4096; // writes the record keeps between two clears

bool Exec(GfxTexture* tex, const CanvasOp& op) {
    switch (op.kind) {
    case OpKind::Text:
        return DrawTextOn(tex, op.text.c_str(), op.x, op.y, op.size, op.centred, op.color);
    case OpKind::Fill:
        return FillOn(tex, op.x, op.y, op.w, op.h, op.color);
    case OpKind::Outline:
        return OutlineOn(tex, op.x, op.y, op.w, op.h, op.color);
    }
    return false;
}

bool Same(const CanvasOp& a, OpKind kind, int x, int y, int w, int h, int size, bool centred, uint32_t color,
          const char* text) {
    return a.kind == kind && a.x == x && a.y == y && a.w == w && a.h == h && a.size == size &&
           a.centred == centred && a.color == color && a.text == text;
}

// Makes the clear that was put off and the frame's writes so far.
void MakeReal() {
    CanvasCache& c = g_cache;
    GfxClearTexture(c.tex);
    for (size_t i = 0; i < c.asked; ++i)
        c.ops[i].result = Exec(c.tex, c.ops[i]);
    c.shown = c.asked;
    c.lazy = false;
}

void Set(CanvasOp* op, OpKind kind, int x, int y, int w, int h, int size, bool centred, uint32_t color,
         const char* text) {
    op->kind = kind, op->x = x, op->y = y, op->w = w, op->h = h, op->size = size, op->centred = centred;
    op->color = color;
    op->text.assign(text);
}

// One write on a canvas texture, through the record when it is the text canvas during a frame.
bool Write(GfxTexture* tex, OpKind kind, int x, int y, int w, int h, int size, bool centred, uint32_t color,
           const char* text) {
    CanvasCache& c = g_cache;
    const bool recorded = tex == g_lpddsBaseTex[0] && tex == c.tex && c.inFrame && c.known;
    if (recorded && c.lazy) {
        if (c.asked < c.shown && Same(c.ops[c.asked], kind, x, y, w, h, size, centred, color, text))
            return c.ops[c.asked++].result;
        MakeReal();
    }
    if (!recorded || c.shown == kMaxOps) {
        // Written at once; the record no longer says what the canvas holds (a screen that writes
        // without clearing stops it until the next clear).
        if (tex == c.tex) {
            c.known = false;
            c.shown = c.asked = 0;
        }
        static CanvasOp once;
        Set(&once, kind, x, y, w, h, size, centred, color, text);
        return Exec(tex, once);
    }
    if (c.shown == c.ops.size()) c.ops.emplace_back();
    CanvasOp& op = c.ops[c.shown];
    Set(&op, kind, x, y, w, h, size, centred, color, text);
    op.result = Exec(tex, op);
    c.asked = ++c.shown;
    return op.result;
}

} // namespace

void TextCanvas_FrameBegin() {
    CanvasCache& c = g_cache;
    if (c.tex != g_lpddsBaseTex[0] || c.serial != GfxTextureSerial(g_lpddsBaseTex[0])) {
        c.tex = g_lpddsBaseTex[0];
        c.serial = GfxTextureSerial(c.tex);
        c.known = false;
        c.lazy = false;
        c.shown = c.asked = 0;
    }
    c.inFrame = true;
}

void TextCanvas_FrameEnd() {
    CanvasCache& c = g_cache;
    if (c.lazy && c.asked != c.shown) MakeReal();
    c.lazy = false;
    c.inFrame = false;
}

void TextCanvas_ResetState() {
    g_cache = CanvasCache{};
}

bool DrawJpText2Bmp(GfxTexture* tex, const char* text, int x, int y, int size, bool centred) {
    if (!tex || !text) return false;
    if (CanvasSkipped()) return true;
    const uint32_t rgb = uint32_t(g_TextColorR) << 16 | uint32_t(g_TextColorG) << 8 | uint32_t(g_TextColorB);
    return Write(tex, OpKind::Text, x, y, 0, 0, size, centred, rgb, text);
}

void fillRect(int x, int y, int w, int h, int tx_num) {
    GfxTexture* tex = CanvasSlot(tx_num);
    if (!tex || CanvasSkipped()) return;
    Write(tex, OpKind::Fill, x, y, w, h, 0, false, g_FillColor, "");
}

void FillCanvasRect(int x, int y, int w, int h) {
    fillRect(x, y, w, h, 0);
}

void drawRect(int x, int y, int w, int h, int tx_num) {
    GfxTexture* tex = CanvasSlot(tx_num);
    if (!tex || CanvasSkipped()) return;
    Write(tex, OpKind::Outline, x, y, w, h, 0, false, g_FillColor, "");
}

void DrawCanvasRect(int x, int y, int w, int h) {
    drawRect(x, y, w, h, 0);
}

void SetDrawColor(int r, int g, int b, int a) {
    g_TextColorR = r & 0xFF;
    g_TextColorG = g & 0xFF;
    g_TextColorB = b & 0xFF;
    g_FillAlpha = a & 0xFF;
    g_FillColor = uint32_t(g_FillAlpha) << 24 | uint32_t(g_TextColorR) << 16 | uint32_t(g_TextColorG) << 8 |
                  uint32_t(g_TextColorB);
}

void SetDrawColorRGB(uint32_t rgb) {
    g_TextColorR = int((rgb >> 16) & 0xFF);
    g_TextColorG = int((rgb >> 8) & 0xFF);
    g_TextColorB = int(rgb & 0xFF);
    g_FillColor = (rgb & 0xFFFFFFu) | uint32_t(g_FillAlpha) << 24;
}

void BaseTextCls(int tx_num, bool force) {
    GfxTexture* tex = CanvasSlot(tx_num);
    if (!tex) return;
    if (!force && CanvasSkipped()) return;
    CanvasCache& c = g_cache;
    if (tex == c.tex && c.inFrame && c.known) {
        // Put off: the frame's writes may be the ones the canvas holds already.
        c.lazy = true;
        c.asked = 0;
        return;
    }
    GfxClearTexture(tex);
    if (tex == c.tex) {
        c.known = c.inFrame;
        c.lazy = false;
        c.shown = c.asked = 0;
    }
}
