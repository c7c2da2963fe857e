// Character pictures of the units: the shared stock of 40 slots and the units' own pictures.
#include "field/hito.h"

#include "field/team_maneger.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "render/texture.h"
#include "render/file_notice.h"

#include <cstdio>

// Slot i belongs to character CharStockChn[i] and its picture sits in g_lpCharaTex[i], so the
// arrays must stay in step. -1 means no character.
int CharStockChn[CHARA_STOCK_MAX] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                     -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                     -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// The search for a free slot tests only the sign: negative is free to load into, 1 is taken.
int CharStockUsed[CHARA_STOCK_MAX] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

namespace {

constexpr int kNoPictureChn = 95; // drawn only from its own picture
constexpr int kChnCount = 100;

bool ValidChn(int c) {
    return c >= 0 && c < kChnCount;
}

// The units' own pictures: one decoded sheet a character, held by every unit of it.
struct OwnSheet {
    GfxTexture* tex = nullptr;
    // The texture is released when this count falls to zero.
    int users = 0;
};
OwnSheet g_ownSheets[kChnCount];

// The sheet of character c for one more unit, loaded when no unit holds it; null when unreadable.
GfxTexture* OwnSheet_Take(int c) {
    // The index is not checked here, so callers must pass c through ValidChn first, as
    // CharaLoadone does.
    OwnSheet& s = g_ownSheets[c];
    if (!s.tex) {
        char path[64];
        std::snprintf(path, sizeof path, "VLM_Chara/C%02d.dat", c);
        const TexSize size = LoadTextureFromData(&s.tex, path, CHARA_DAT_BUFFER);
        // A sheet with a zero side counts as unreadable. Releasing it leaves the entry empty, so
        // the next unit tries the file again.
        if (s.tex && (size.x == 0 || size.y == 0)) ReleaseTextureSlot(&s.tex);
        if (!s.tex) return nullptr;
        s.users = 0;
    }
    ++s.users;
    return s.tex;
}

// Searches by texture pointer because the unit's CHN may already name another character: TakeChara
// changes CHN before the old sheet is dropped.
void OwnSheet_Drop(GfxTexture* tex) {
    for (OwnSheet& s : g_ownSheets)
        if (s.tex == tex) {
            if (--s.users <= 0) ReleaseTextureSlot(&s.tex);
            return;
        }
    GfxReleaseTexture(tex); // not one of the shared sheets
}

} // namespace

void CharStock_Reset() {
    for (int i = 0; i < CHARA_STOCK_MAX; ++i) {
        CharStockChn[i] = -1;
        CharStockUsed[i] = -1;
    }
}

int Char_stock_Find(int c) {
    for (int i = 0; i < CHARA_STOCK_MAX; ++i) {
        if (CharStockChn[i] != c) continue;
        // A slot may still name its character after its texture has gone. Loading into the same
        // slot keeps the numbers that units hold in CHN_D right.
        if (!g_lpCharaTex[i]) LaodcharTex(c, i);
        if (!g_lpCharaTex[i]) return -1;
        CharStockUsed[i] = 1;
        return i;
    }
    return -1;
}

int Char_stock(int c) {
    if (c == kNoPictureChn || !ValidChn(c)) return -1;
    const int held = Char_stock_Find(c);
    if (held >= 0) return held;
    for (int i = 0; i < CHARA_STOCK_MAX; ++i) {
        if (CharStockUsed[i] >= 0) continue;
        LaodcharTex(c, i);
        // The slot is marked after a successful load, so a failed one stays free. A full stock
        // also ends in -1.
        if (!g_lpCharaTex[i]) return -1;
        DebugPrintf("---Char_stock num g_lpCharaTex[%d], CHN:%d ---\n", i, c);
        CharStockChn[i] = c;
        CharStockUsed[i] = 1;
        return i;
    }
    return -1;
}

int Hito::Char_stock() {
    // Flag 0x40 means no sheet is drawn, as SheetTexture returns null for it, so no slot is used
    // up.
    if (iHmFlag6 & 0x40) return -1;
    const int slot = ::Char_stock(CHN);
    DebugPrintf("--- Char_stock CHN:%d, CHN_D:%d \n", CHN, slot);
    if (slot < 0) {
        OutputDebugString("---Char_stock LoadTexture error!!! \n");
        return -1;
    }
    CHN_D = slot;
    wTexReady = 0x101;
    return slot;
}

void Hito::TakeChara(int chn) {
    CHN = chn;
    ApplyCharaFlags();
    // Clears the load mark in the high byte; otherwise CharaLoadone would return early and keep
    // the former picture.
    wTexReady &= 0x00FF;
    CharaLoadone();
    // After a failed load this makes SheetTexture return the null pOwnTex, not the stock slot of
    // the former character.
    iHmFlag6 |= 0x80;
}

void Hito::CharaLoadone() {
    if (!ValidChn(CHN) || (iHmFlag6 & 0x40)) return;
    if (wTexReady & 0xFF00) {
        OutputDebugString("---CharaLoadone CharaLoadCalled!!! \n");
        return;
    }
    ReleaseOwnTexture();
    pOwnTex = OwnSheet_Take(CHN);
    if (pOwnTex) {
        wTexReady = 0x101;
    } else {
        // wTexReady keeps its high byte clear here, so a later call may try the load again.
        OutputDebugString("---CharaLoadone LoadTexture error!!! \n");
        char path[64];
        std::snprintf(path, sizeof path, "VLM_Chara/C%02d.dat", CHN);
        FileNotice_Unreadable(CHARA_SHEET_WHAT, path);
    }
}

void Hito::ReleaseOwnTexture() {
    if (pOwnTex) OwnSheet_Drop(pOwnTex);
    pOwnTex = nullptr;
}

GfxTexture* Hito::SheetTexture() const {
    // The order is the priority: 0x40 hides the unit, then 0x80 selects its own sheet, then the
    // stock slot applies.
    if (iHmFlag6 & 0x40) return nullptr;
    if (iHmFlag6 & 0x80) return pOwnTex;
    return CHN_D >= 0 && CHN_D < CHARA_TEX_MAX ? g_lpCharaTex[CHN_D] : nullptr;
}

void Hito_ReleaseOwnTextures() {
    for (int i = 0; i < HITO_MAX; ++i) {
        Hito* h = TeamManeger::GetHitoSlot(i);
        if (!h || !h->pOwnTex) continue;
        h->ReleaseOwnTexture();
        h->wTexReady = 0;
    }
}
