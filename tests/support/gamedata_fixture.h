#pragma once
// Small helpers for game-data tests: a cleared buffer and direct record writes.
#include <cstring>
#include <initializer_list>

#include <gtest/gtest.h>

#include "game/grbuf.h"
#include "game/item_stock.h"

inline void GdClear() {
    std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);
    std::memset(DropQueue, 0, sizeof DropQueue);
}

inline std::uint8_t* GdGroup(int g) {
    return grbuf.bytes + GRBUF_OFS_GROUPS + g * GROUP_RECORD_SIZE;
}
inline std::uint8_t* GdSoldier(int h) {
    return grbuf.bytes + GRBUF_OFS_SOLDIERS + h * SOLDIER_RECORD_SIZE;
}
inline std::uint8_t* GdStock(int i) {
    return grbuf.bytes + GRBUF_OFS_STOCK + i * STOCK_ENTRY_SIZE;
}

inline int GdValue(int g, int s) {
    return GetU16LE(GdGroup(g), GROUP_OFS_MEMBERS + 2 * s);
}

// Writes member values into slots 0.. and sets the count byte to `count` (-1: number of non-zero values).
inline void GdSetMembers(int g, std::initializer_list<int> values, int count = -1) {
    int s = 0, n = 0;
    for (int v : values) {
        PutU16LE(GdGroup(g), GROUP_OFS_MEMBERS + 2 * s++, static_cast<std::uint16_t>(v));
        if (v != 0) ++n;
    }
    GdGroup(g)[1] = static_cast<std::uint8_t>(count < 0 ? n : count);
}

// Soldier h with a class and status.
inline void GdSoldierSet(int h, int cls, int status = 0) {
    GdSoldier(h)[SOLDIER_CLASS] = static_cast<std::uint8_t>(cls);
    GdSoldier(h)[SOLDIER_STATUS] = static_cast<std::uint8_t>(status);
}

inline void GdStockSet(int i, int g, int count, int kind) {
    GdStock(i)[0] = static_cast<std::uint8_t>(g);
    GdStock(i)[1] = static_cast<std::uint8_t>(count);
    GdStock(i)[2] = static_cast<std::uint8_t>(kind);
    GdStock(i)[3] = 0;
}

inline void GdFillStock(int g, int firstKind) {
    for (int i = 0; i < STOCK_ENTRIES; ++i)
        GdStockSet(i, g, 1, 1 + (firstKind + i) % 97);
}
