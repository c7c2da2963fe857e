#pragma once
// The item catalogue: one constant row per item kind, its name and description, and the accessors
// every other module reads it through.
#include <cstdint>

constexpr int ITEM_MAX = 98; // rows; valid kinds are 1..97

// Item kinds (bits 0..3 of kindUse) and the consumed-on-use bit.
constexpr int ITEMKIND_EQUIP = 0;
constexpr int ITEMKIND_ATTACKSTONE = 1;
constexpr int ITEMKIND_SCROLL = 3;
constexpr int ITEMKIND_MAGIC = 4;
constexpr int ITEMKIND_HEALSTONE = 5;
constexpr int ITEMKIND_SPECIAL = 6;
constexpr int ITEMKIND_STORY = 8;
constexpr int ITEM_CONSUMED = 16;

struct ItemRecord {
    int32_t iconColor; // bits 0..7 icon cell, bits 8 and up colour class
    int32_t cell2;     // bits 0..7 second picture cell
    int32_t effect;    // action or effect launched, -1 none
    int32_t kindUse;   // bits 0..3 kind, bit 4 consumed when used
    int32_t atMp;      // 0..100 attack bonus; 1000 and above magic power + 1000
    int32_t ar, df, dr, yd, md, hr;
    int32_t price; // points at the exchange, 0 = not exchanged
};

extern const ItemRecord ItemTable[ITEM_MAX];
extern const char* const ItemNameTable[ITEM_MAX];
extern const char* const ItemDescTable[ITEM_MAX];

bool Item_IsValid(int k);

int Item_GetAT(int k);
int Item_GetAR(int k);
int Item_GetDF(int k);
int Item_GetDR(int k);
int Item_GetYD(int k);
int Item_GetMD(int k);
int Item_GetHR(int k);
int Item_GetMP(int k);
int Item_GetEffect(int k);
int Item_GetKind(int k);
int Item_IsConsumable(int k);
int Item_GetPrice(int k);
int Item_GetCell(int k, int which);
int Item_GetColorClass(int k);
uint32_t Item_GetColor(int k);
uint32_t Item_GetBlinkColorAt(int k, int animClock); // pulses with the clock (Item_GetBlinkColor)
const char* Item_GetName(int k);                     // nullptr out of range
const char* Item_GetDesc(int k);                     // nullptr out of range

// Story queries on the current group and the story flags.
bool IsHonpen();
bool Group_OwnsItem17OrHero();
bool Group_OwnsItem21();
bool Group_OwnsItem22();
bool FactionChosen();
