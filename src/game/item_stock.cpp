/*
 * Manages the item stock as one table of 256 four-byte entries inside grbuf, shared by the groups.
 * An entry with count 0 is free, and the scans test that first, because a zeroed entry would
 * otherwise pass for one of group 0. Adding tops up a group's first entry of the kind before it
 * takes a free one, and caps it at 99. The transfers are built from add, remove and sort, and
 * ItemStock_Trade puts a snapshot around two of them. DropQueue holds kinds outside the table
 * until ItemStock_Flush books them to a group.
 */
#include "game/item_stock.h"

#include <cstring>
#include <utility>

#include "game/grbuf.h"
#include "game/save.h"
#include "game/notice.h"

std::uint8_t DropQueue[DROP_QUEUE_SIZE];

namespace {

constexpr int kItemKindFirst = 1;
constexpr int kItemKindLast = 97;

// A view, not a copy: the accessors return references into grbuf, so assigning to count() changes
// the game data at once.
struct Entry {
    std::uint8_t* p;
    std::uint8_t& group() const { return p[0]; }
    std::uint8_t& count() const { return p[1]; }
    std::uint8_t& kind() const { return p[2]; }
    bool used() const { return p[1] != 0; }
};

Entry At(int i) {
    return Entry{grbuf.bytes + GRBUF_OFS_STOCK + i * STOCK_ENTRY_SIZE};
}

bool KindValid(int k) {
    return k >= kItemKindFirst && k <= kItemKindLast;
}

// Index of g's first used entry of kind k, -1 when none.
int FindEntry(int g, int k) {
    for (int i = 0; i < STOCK_ENTRIES; ++i) {
        const Entry e = At(i);
        if (e.used() && e.group() == g && e.kind() == k) return i;
    }
    return -1;
}

void FreeEntry(int i) {
    std::memset(At(i).p, 0, STOCK_ENTRY_SIZE);
}

int HeldBy(int g, int k) {
    int total = 0;
    const int count = GetGroupPara(g, 1) > GROUP_MEMBER_SLOTS ? GROUP_MEMBER_SLOTS : GetGroupPara(g, 1);
    for (int s = 0; s < count; ++s) {
        const int h = GetGroupMember(g, s);
        if (h >= 0 && GetSoldierPara(h, SOLDIER_ITEM) == k) ++total;
    }
    return total;
}

} // namespace

bool ItemStock_Add(int g, int k, int n, bool notify) {
    if (n <= 0 || !KindValid(k) || g < 0 || g >= GROUP_COUNT) return false;
    if (n > STOCK_MAX_COUNT) n = STOCK_MAX_COUNT;
    const int found = FindEntry(g, k);
    if (found >= 0) {
        const Entry e = At(found);
        if (e.count() + n <= STOCK_MAX_COUNT) {
            e.count() = static_cast<std::uint8_t>(e.count() + n);
            return true;
        }
        // With 95 held and 10 added the entry ends at 99, 6 are lost and the result is false. So
        // false does not mean that nothing was booked.
        e.count() = STOCK_MAX_COUNT;
        if (notify) {
            NoticeCode = NOTICE_ITEMDISCARDED;
            NoticeTimer = 8;
        }
        return false;
    }
    for (int i = 0; i < STOCK_ENTRIES; ++i) {
        const Entry e = At(i);
        if (e.used()) continue;
        e.group() = static_cast<std::uint8_t>(g);
        e.count() = static_cast<std::uint8_t>(n);
        e.kind() = static_cast<std::uint8_t>(k);
        e.p[3] = 0;
        // Reached for a new entry alone; topping up an existing one has returned above without
        // these effects.
        if (k == 26) {
            PointGain = 300;
            PointNoticeTimer = 8;
        } else if (k == 21) {
            ItemBuffa_Set(1898);
        } else if (k == 20) {
            ItemBuffa_Set(1890);
        }
        return true;
    }
    return false;
}

// Returns what is left, or the shortfall as a negative number: 3 held less 5 gives -2 and frees
// the entry. With no entry at all the answer is -n.
int ItemStock_Remove(int g, int k, int n) {
    if (n < 0) n = 0;
    const int i = FindEntry(g, k);
    if (i < 0) return -n;
    const int left = At(i).count() - n;
    if (left <= 0)
        FreeEntry(i);
    else
        At(i).count() = static_cast<std::uint8_t>(left);
    return left;
}

int ItemStock_GetKind(int g, int n) {
    if (n < 0) return -1;
    for (int i = 0; i < STOCK_ENTRIES; ++i) {
        const Entry e = At(i);
        if (!e.used() || e.group() != g) continue;
        // n counts down over g's used entries, so it is a position in table order, not a kind.
        // StockCount hands back the count and keeps its old value when nothing is found.
        if (n-- == 0) {
            StockCount = e.count();
            return e.kind();
        }
    }
    return -1;
}

int ItemStock_GetCount(int g, int k) {
    const int i = FindEntry(g, k);
    return i < 0 ? -1 : At(i).count();
}

int ItemStock_Has(int g, int k) {
    return FindEntry(g, k) < 0 ? -1 : k;
}

int ItemStock_Room(int g, int k) {
    if (!KindValid(k) || g < 0 || g >= GROUP_COUNT) return 0;
    const int count = ItemStock_GetCount(g, k);
    // A room of 99 does not promise a free entry in the shared table; ItemStock_HasFreeEntry
    // answers that.
    return count < 0 ? STOCK_MAX_COUNT : STOCK_MAX_COUNT - count;
}

int ItemStock_CountStock(int g, int k) {
    int total = 0;
    for (int i = 0; i < STOCK_ENTRIES; ++i) {
        const Entry e = At(i);
        if (e.used() && e.group() == g && e.kind() == k) total += e.count();
    }
    return total;
}

int ItemStock_CountHeld(int g, int k) {
    if (g < 0 || g >= GROUP_COUNT) return 0;
    return HeldBy(g, k);
}

int ItemStock_Count(int g, int k) {
    if (g < 0) return 0;
    return ItemStock_CountStock(g, k) + ItemStock_CountHeld(g, k);
}

int ItemStock_Total(int k) {
    int total = 0;
    for (int i = 0; i < STOCK_ENTRIES; ++i) {
        const Entry e = At(i);
        if (e.used() && e.kind() == k) total += e.count();
    }
    // The stock above is summed over all groups, but held items are added for the player groups
    // alone.
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        total += HeldBy(g, k);
    return total;
}

void ItemStock_Sort(int g) {
    for (int i = 0; i < STOCK_ENTRIES - 1; ++i) {
        const Entry a = At(i);
        if (!a.used() || a.group() != g) continue;
        for (int j = i + 1; j < STOCK_ENTRIES; ++j) {
            const Entry b = At(j);
            if (!b.used() || b.group() != g || b.kind() >= a.kind()) continue;
            // Both entries belong to g, so trading count and kind is enough and other groups'
            // entries stay put. Kinds 30, 5, 12 become 5, 30, 12 in the first round and 5, 12, 30
            // in the second.
            std::swap(a.count(), b.count());
            std::swap(a.kind(), b.kind());
        }
    }
}

void ItemStock_Clear(int g) {
    for (int i = 0; i < STOCK_ENTRIES; ++i)
        if (At(i).used() && At(i).group() == g) FreeEntry(i);
}

void ItemStock_MoveAll(int from, int to, bool notify) {
    // Moving a stock onto itself would double it and then clear it; into no group it would be lost.
    if (from == to || from < 0 || from >= GROUP_COUNT || to < 0 || to >= GROUP_COUNT) return;
    for (int i = 0; i <= kItemKindLast; ++i) {
        // i is a position in the source's list. The source entries stay until the clear at the
        // end, so positions do not shift; past the last one kind and count are both -1 and the
        // turn is skipped.
        const int kind = ItemStock_GetKind(from, i);
        const int count = ItemStock_GetCount(from, kind);
        if (kind > 0 && count > 0) {
            ItemStock_Add(to, kind, count, notify);
            ItemStock_Sort(to);
        }
    }
    // Clears the source in any case, so whatever the receiver had no room for is gone.
    ItemStock_Clear(from);
}

bool ItemStock_Give(int a, int k, int b) {
    const int have = ItemStock_GetCount(b, k);
    if (have >= STOCK_MAX_COUNT) return false;
    int amount = ItemStock_GetCount(a, k);
    if (amount > 10) amount = 10;
    // A have of -1 means no entry and counts as 0. With 20 at a and 95 at b, amount goes from 20
    // to 10 and then to 4.
    if (amount > STOCK_MAX_COUNT - (have < 0 ? 0 : have)) amount = STOCK_MAX_COUNT - (have < 0 ? 0 : have);
    // When a has none of the kind, amount is -1: nothing moves, yet the give succeeds.
    if (amount > 0) {
        // Take from the giver only what the receiver really got.
        if (!ItemStock_Add(b, k, amount, true)) return false;
        ItemStock_Remove(a, k, amount);
    }
    ItemStock_Sort(b);
    ItemStock_Sort(a);
    return true;
}

bool ItemStock_Trade(int a, int ka, int b, int kb) {
    if (ItemStock_GetCount(b, ka) >= STOCK_MAX_COUNT || ItemStock_GetCount(a, kb) >= STOCK_MAX_COUNT)
        return false;
    // A trade happens whole or not at all: keep what either give may change.
    std::uint8_t flags[GRBUF_FLAGS_SIZE];
    std::uint8_t stock[STOCK_ENTRIES * STOCK_ENTRY_SIZE];
    // The flags are kept because a new entry of kind 20 or 21 sets one, and the point values below
    // because kind 26 changes them.
    std::memcpy(flags, grbuf.bytes + GRBUF_OFS_FLAGS, sizeof flags);
    std::memcpy(stock, grbuf.bytes + GRBUF_OFS_STOCK, sizeof stock);
    const int pointGain = PointGain, pointTimer = PointNoticeTimer;
    if (ItemStock_Give(a, ka, b) && ItemStock_Give(b, kb, a)) return true;
    std::memcpy(grbuf.bytes + GRBUF_OFS_FLAGS, flags, sizeof flags);
    std::memcpy(grbuf.bytes + GRBUF_OFS_STOCK, stock, sizeof stock);
    PointGain = pointGain;
    PointNoticeTimer = pointTimer;
    return false;
}

static bool AddAndSort(int g, int k, int n) {
    const bool added = ItemStock_Add(g, k, n, true);
    ItemStock_Sort(g);
    return added;
}

bool ItemStock_AddToGroup0(int k, int n) {
    return AddAndSort(0, k, n);
}

bool ItemStock_AddToCurrent(int k, int n) {
    return AddAndSort(g_NowGroup, k, n);
}

bool ItemStock_HasRoomCurrent(int k, int n) {
    return ItemStock_Room(g_NowGroup, k) >= n;
}

bool ItemStock_HasFreeEntry() {
    for (int i = 0; i < STOCK_ENTRIES; ++i)
        if (!At(i).used()) return true;
    return false;
}

bool ItemStock_Queue(int k) {
    if (!KindValid(k)) return false;
    // 0 can mark a free slot because kinds start at 1. A kind queued twice takes two slots.
    for (std::uint8_t& slot : DropQueue)
        if (slot == 0) {
            slot = static_cast<std::uint8_t>(k);
            return true;
        }
    return false;
}

void ItemStock_Flush(int g) {
    for (std::uint8_t& slot : DropQueue) {
        if (KindValid(slot)) ItemStock_Add(g, slot, 1, true);
        // Emptied whether or not the add succeeded, so a second flush cannot book the same drop
        // again.
        slot = 0;
    }
}

void ItemStock_ResetState() {
    // Just the queue is cleared here; the stock entries lie in grbuf and go with GrBuf_ResetState.
    for (auto& v : DropQueue)
        v = {};
}
