// Accessors of the item catalogue and the story queries on the current group.
#include "game/item_table.h"

#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/save.h"

// Row 0 exists in the tables but is never valid, so 0 is refused like a negative kind; each table
// read below passes this check first.
bool Item_IsValid(int k) {
    return k >= 1 && k < ITEM_MAX;
}

// Bonus fields count only below 101; larger values carry the magic power.
static int BonusField(int k, int32_t ItemRecord::*field) {
    if (!Item_IsValid(k)) return 0;
    int v = ItemTable[k].*field;
    // Only the top is cut: 100 stays 100, 101 becomes 0, and a negative value passes unchanged.
    return v < 101 ? v : 0;
}

int Item_GetAT(int k) {
    return BonusField(k, &ItemRecord::atMp);
}
int Item_GetAR(int k) {
    return BonusField(k, &ItemRecord::ar);
}
int Item_GetDF(int k) {
    return BonusField(k, &ItemRecord::df);
}
int Item_GetDR(int k) {
    return BonusField(k, &ItemRecord::dr);
}
int Item_GetYD(int k) {
    return BonusField(k, &ItemRecord::yd);
}
int Item_GetMD(int k) {
    return BonusField(k, &ItemRecord::md);
}
int Item_GetHR(int k) {
    return BonusField(k, &ItemRecord::hr);
}

int Item_GetMP(int k) {
    if (!Item_IsValid(k)) return 0;
    int v = ItemTable[k].atMp;
    // Undoes the offset in the field shared with Item_GetAT: 1250 gives 250, while 1000 and
    // anything lower give 0.
    return v > 999 ? v - 1000 : 0;
}

int Item_GetEffect(int k) {
    return Item_IsValid(k) ? ItemTable[k].effect : -1;
}
int Item_GetKind(int k) {
    return Item_IsValid(k) ? (ItemTable[k].kindUse & 15) : -1;
}
// Yields 16, 0, or -1 for an invalid kind; -1 also counts as true in a plain test.
int Item_IsConsumable(int k) {
    return Item_IsValid(k) ? (ItemTable[k].kindUse & ITEM_CONSUMED) : -1;
}
int Item_GetPrice(int k) {
    return Item_IsValid(k) ? ItemTable[k].price : 0;
}

int Item_GetCell(int k, int which) {
    if (!Item_IsValid(k)) return 0;
    // Only the lowest bit of which selects the cell; the mask drops the colour class stored above
    // it.
    return ((which & 1) ? ItemTable[k].cell2 : ItemTable[k].iconColor) & 0xFF;
}

int Item_GetColorClass(int k) {
    return Item_IsValid(k) ? (ItemTable[k].iconColor >> 8) : -1;
}

uint32_t Item_GetColor(int k) {
    // An invalid kind arrives as -1 and falls to the default, opaque white.
    switch (Item_GetColorClass(k)) {
    case 1:
        return 0xFF0000FF;
    case 2:
        return 0xFFFF0000;
    case 3:
        return 0xFFFF8080;
    case 4:
        return 0xFF00FF00;
    case 5:
        return 0xFF00FFFF;
    case 6:
        return 0xFFFFFF00;
    case 8:
        return 0xFFFFA000;
    default:
        return 0xFFFFFFFF;
    }
}

uint32_t Item_GetBlinkColorAt(int k, int animClock) {
    // unsigned: the clock only grows, and its low bits are all that count
    int t = static_cast<int>((static_cast<uint32_t>(animClock) * 16u) & 0x1FF) - 255;
    // Folding t makes a triangle wave that repeats every 32 clock steps: clock 0 gives 255, clock
    // 8 gives 127, clock 16 gives 1.
    int v = t < 0 ? -t : t;
    if (v > 255) v = 255;
    float a = v / 256.0f;
    if (a < 0.1f) a = 0.1f;
    if (a > 0.7f) a = 0.7f;
    // The clamps hold the alpha between 25 and 178, so the colour never fades out fully nor turns
    // opaque.
    uint32_t alpha = static_cast<uint32_t>(a * 255.0f);
    uint32_t rgb;
    // Not the same palette as Item_GetColor: class 8 has a different green part, and class 9 is
    // black here but white there.
    switch (Item_GetColorClass(k)) {
    case 1:
        rgb = 0x0000FF;
        break;
    case 2:
        rgb = 0xFF0000;
        break;
    case 3:
        rgb = 0xFF8080;
        break;
    case 4:
        rgb = 0x00FF00;
        break;
    case 5:
        rgb = 0x00FFFF;
        break;
    case 6:
        rgb = 0xFFFF00;
        break;
    case 8:
        rgb = 0xFF9000;
        break;
    case 9:
        rgb = 0x000000;
        break;
    default:
        rgb = 0xFFFFFF;
        break;
    }
    return (alpha << 24) | rgb;
}

const char* Item_GetName(int k) {
    return Item_IsValid(k) ? ItemNameTable[k] : nullptr;
}
const char* Item_GetDesc(int k) {
    return Item_IsValid(k) ? ItemDescTable[k] : nullptr;
}

bool IsHonpen() {
    return g_HeroHnum == 0 && ItemBuffa_Get(1899);
}

bool Group_OwnsItem17OrHero() {
    return ItemStock_Count(g_NowGroup, 17) > 0 || Group_CountClass(g_NowGroup, 0) > 0;
}
bool Group_OwnsItem21() {
    return ItemStock_Count(g_NowGroup, 21) > 0;
}
bool Group_OwnsItem22() {
    return ItemStock_Count(g_NowGroup, 22) > 0;
}

bool FactionChosen() {
    // One set flag is enough; the caller does not learn which.
    return ItemBuffa_Get(1868) || ItemBuffa_Get(1869) || ItemBuffa_Get(1870) || ItemBuffa_Get(1871);
}
