/*
 * Edits the group records in grbuf: members are added, removed, split off or exchanged, and whole
 * records are moved or cleared. Member edits write raw values (h_num + 1, or 0 for empty) and then
 * call Group_Compact, which closes the gaps and renews the count in byte 1 that the scans in
 * grbuf.cpp rely on. Several refusals post a notice through NoticeCode and NoticeTimer.
 * Group_SwapMembers also leaves its arguments in the Swap globals, so that an exchange waiting for
 * an answer can be called again with confirmed set.
 */
#include "game/groups.h"

#include <cstring>

#include "game/grbuf.h"
#include "game/item_stock.h"
#include "game/save.h"
#include "game/world_tables.h"
#include "game/notice.h"
#include "game/states.h"

int SwapMemberA = -1;
int SwapTeamA = -1;
int SwapMemberB = -1;
int SwapTeamB = -1;

void (*Group_AskReduceHook)() = nullptr;

const int AppearCandidateGroup[APPEAR_CANDIDATES] = {24, 27, 28, 29, 30, 70, 71, 72, 73, 75, 77, 80, 81};

namespace {

constexpr int kLastMovableSoldier = 447;
constexpr int kFixedSoldier = 9;
constexpr int kMagicianClass = 0;

void Notice(int code, int timer) {
    NoticeCode = code;
    NoticeTimer = timer;
}

bool Valid(int g) {
    return g >= 0 && g < GROUP_COUNT;
}
std::uint8_t* Rec(int g) {
    return grbuf.bytes + GRBUF_OFS_GROUPS + g * GROUP_RECORD_SIZE;
}
int Value(int g, int s) {
    return GetU16LE(Rec(g), GROUP_OFS_MEMBERS + 2 * s);
}
void SetValue(int g, int s, int v) {
    PutU16LE(Rec(g), GROUP_OFS_MEMBERS + 2 * s, static_cast<std::uint16_t>(v));
}
int Count(int g) {
    return Rec(g)[1] > GROUP_MEMBER_SLOTS ? GROUP_MEMBER_SLOTS : Rec(g)[1];
}

// Slot holding value v, -1 when none.
int SlotOf(int g, int v) {
    // Goes through all 20 slots and not just the counted ones, so a search for 0 finds a free
    // slot.
    for (int s = 0; s < GROUP_MEMBER_SLOTS; ++s)
        if (Value(g, s) == v) return s;
    return -1;
}

bool HasMagician(int g) {
    for (int s = 0; s < Count(g); ++s) {
        const int h = GetGroupMember(g, s);
        if (h >= 0 && GetSoldierPara(h, SOLDIER_CLASS) == kMagicianClass) return true;
    }
    return false;
}

int FirstFreePlayerGroup(int except) {
    for (int p = 0; p < PLAYER_GROUP_COUNT; ++p)
        if (p != except && Rec(p)[1] == 0) return p;
    return -1;
}

bool IsSoldierValue(int v) {
    return v >= 1 && v <= SOLDIER_COUNT;
}

} // namespace

bool Group_AddMember(int h, int g) {
    // From 536 up only named characters pass, as GetSoldierPara answers -1 for 536..1000 and from
    // 1100 on.
    if (!Valid(g) || h < 0 || (h >= SOLDIER_COUNT && GetSoldierPara(h, 0) < 0)) return false;
    if (Rec(g)[1] >= GROUP_MEMBER_SLOTS) return false;
    const int s = SlotOf(g, 0);
    if (s < 0) return false;
    SetValue(g, s, h + 1);
    Group_Compact(g);
    return true;
}

bool Group_RemoveMember(int h, int g) {
    if (!Valid(g) || h < 0 || h + 1 > 0xFFFF) return false;
    const int s = SlotOf(g, h + 1);
    if (s < 0) return false;
    SetValue(g, s, 0);
    Group_Compact(g);
    return true;
}

void Group_Compact(int g) {
    if (!Valid(g)) return;
    int n = 0;
    for (int s = 0; s < GROUP_MEMBER_SLOTS; ++s) {
        const int v = Value(g, s);
        // n never runs ahead of s, so packing in place overwrites no value still to be read and
        // keeps the order: 5, 0, 9 becomes 5, 9, 0 with a count of 2. The order counts because
        // NextPlayerMemberSlot takes slot 0 as the leader.
        if (v != 0) SetValue(g, n++, v);
    }
    for (int s = n; s < GROUP_MEMBER_SLOTS; ++s)
        SetValue(g, s, 0);
    Rec(g)[1] = static_cast<std::uint8_t>(n);
}

void Group_RemoveDead(int g) {
    if (!Valid(g)) return;
    int left = 0;
    for (int s = 0; s < GROUP_MEMBER_SLOTS; ++s) {
        if (Value(g, s) == 0) continue;
        const int h = GetGroupMember(g, s);
        if (h < 0 || !IsSoldierAlive(h))
            SetValue(g, s, 0);
        else
            ++left;
    }
    // With nobody left every slot is already 0 and just the count remains to be cleared; the other
    // header bytes stay.
    if (left > 0)
        Group_Compact(g);
    else
        Rec(g)[1] = 0;
}

void Group_ClearMembers(int g) {
    if (!Valid(g)) return;
    Rec(g)[1] = 0;
    std::memset(Rec(g) + GROUP_OFS_MEMBERS, 0, GROUP_MEMBER_SLOTS * 2);
}

void Group_Clear(int g) {
    if (Valid(g)) std::memset(Rec(g), 0, GROUP_RECORD_SIZE);
}

void Group_Move(int a, int b) {
    if (!Valid(a) || !Valid(b) || a == b) return;
    std::memcpy(Rec(a), Rec(b), GROUP_RECORD_SIZE);
    Group_Clear(b);
}

int Group_CountClass(int g, int c) {
    if (!Valid(g)) return 0;
    int n = 0;
    for (int s = 0; s < Count(g); ++s) {
        const int h = GetGroupMember(g, s);
        if (h >= 0 && GetSoldierPara(h, SOLDIER_CLASS) == c) ++n;
    }
    return n;
}

bool Group_SplitMember(int h, int g) {
    if (h < 0 || h > kLastMovableSoldier) return false;
    if (h == g_HeroHnum) {
        Notice(NOTICE_HEROFIXED, 8);
        return false;
    }
    if (h == kFixedSoldier) {
        Notice(NOTICE_CANNOTMOVE, 8);
        return false;
    }
    if (GetSoldierPara(h, SOLDIER_CLASS) == kMagicianClass) {
        Notice(NOTICE_MAGICIANALONE, 8);
        return false;
    }
    if (!Valid(g)) return false;
    const int s = SlotOf(g, h + 1);
    if (s < 0) return false;
    const int p = FirstFreePlayerGroup(g);
    if (p < 0) {
        Notice(NOTICE_GROUPSFULL, 8);
        return false;
    }
    // A count of 0 does not mean a blank record, since Group_RemoveDead and Group_ClearMembers
    // leave the other header bytes behind.
    Group_Clear(p);
    SetValue(g, s, 0);
    SetValue(p, 0, h + 1);
    Rec(p)[0] = Rec(g)[0];
    std::memcpy(Rec(p) + 2, Rec(g) + 2, 4);
    Rec(p)[10] = Rec(g)[10];
    Rec(p)[13] = 0;
    Group_Compact(g);
    Group_Compact(p);
    return true;
}

bool Group_SwapMembers(int hA, int gA, int hB, int gB, bool confirmed) {
    const auto soldierOrNone = [](int h) { return h == -1 || (h >= 0 && h <= kLastMovableSoldier); };
    if (!soldierOrNone(hA) || !soldierOrNone(hB) || (hA == -1 && hB == -1)) return false;
    // Stored before the checks below, so the picks are there when the question is answered. A call
    // refused further down has replaced the earlier picks too.
    SwapMemberA = hA;
    SwapTeamA = gA;
    SwapMemberB = hB;
    SwapTeamB = gB;
    if (!Valid(gA) || !Valid(gB)) return false;
    if (gA == gB && Count(gA) < 2) return false;
    if ((hA >= 0 && hA == g_HeroHnum) || (hB >= 0 && hB == g_HeroHnum)) {
        Notice(NOTICE_HEROFIXED, 8);
        return false;
    }
    if (hA == kFixedSoldier || hB == kFixedSoldier) {
        Notice(NOTICE_CANNOTMOVE, 8);
        return false;
    }
    if (HasMagician(gA) || HasMagician(gB)) {
        Notice(NOTICE_MAGICIANALONE, 8);
        return false;
    }
    const int sA = SlotOf(gA, hA + 1); // -1 looks for an empty slot
    const int sB = SlotOf(gB, hB + 1);
    if (sA < 0 || sB < 0) return false;
    const auto isPlayer = [](int g) { return g < PLAYER_GROUP_COUNT; };
    // Holds when the only member of a player group would leave for an empty slot, for example hA =
    // -1 with one member in gB. No record or status has been touched yet, so the exchange can
    // still be dropped.
    if (!confirmed &&
        ((hA == -1 && isPlayer(gB) && Count(gB) == 1) || (hB == -1 && isPlayer(gA) && Count(gA) == 1))) {
        CampStep = CAMP_EXCHANGE_REDUCE;
        if (Group_AskReduceHook) Group_AskReduceHook();
        return false;
    }
    // The whole status byte is replaced, not one bit: going into group 60 leaves STATUS_LOST,
    // going anywhere else leaves 0.
    if (hA >= 0) SetSoldierPara(hA, SOLDIER_STATUS, gB == GROUP_PUTASIDE ? STATUS_LOST : 0);
    if (hB >= 0) SetSoldierPara(hB, SOLDIER_STATUS, gA == GROUP_PUTASIDE ? STATUS_LOST : 0);
    const int vA = Value(gA, sA);
    SetValue(gA, sA, Value(gB, sB));
    SetValue(gB, sB, vA);
    Group_Compact(gA);
    if (gB != gA) Group_Compact(gB);
    // The members have changed places by now; an exchange with a group above 15 still returns
    // false and moves no stock.
    if (!isPlayer(gA) || !isPlayer(gB)) return false;
    // Stock is booked under a group number, so without this the items would stay behind with the
    // emptied group.
    if (Count(gA) == 0 && Count(gB) > 0) ItemStock_MoveAll(gA, gB, true);
    if (Count(gB) == 0 && Count(gA) > 0) ItemStock_MoveAll(gB, gA, true);
    return true;
}

void Group_Disband60() {
    for (int s = 0; s < GROUP_MEMBER_SLOTS; ++s) {
        const int v = Value(GROUP_PUTASIDE, s);
        // Named characters have no status byte in the buffer, so just the soldier values are
        // marked.
        if (IsSoldierValue(v)) SetSoldierPara(v - 1, SOLDIER_STATUS, STATUS_LOST);
    }
    Group_Clear(GROUP_PUTASIDE);
}

bool Group_JoinPlayer(int m, int g) {
    if (!Valid(g) || Rec(g)[0] != m) return false;
    const int p = FirstFreePlayerGroup(g);
    if (p < 0) {
        Notice(NOTICE_GROUPSFULL, 8);
        return false;
    }
    Group_Clear(p);
    std::memcpy(Rec(p), Rec(g), GROUP_RECORD_SIZE);
    Rec(p)[13] = 0;
    Group_Compact(p);
    // The record was copied, so without this the members would stand in two groups.
    Group_Clear(g);
    return true;
}

bool Group_Mark(int m, int g) {
    if (!Valid(g) || Rec(g)[0] != m) return false;
    // FindGroupAtEnemy and FindEnemyGroupOnMap pick groups by this 3 in byte 13.
    Rec(g)[13] = 3;
    Rec(g)[14] = 1;
    return true;
}

void Group_RestRecover() {
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g) {
        if (Count(g) == 0) continue;
        const bool rest = IsRestMap(Rec(g)[0]);
        for (int s = 0; s < Count(g); ++s) {
            const int v = Value(g, s);
            if (!IsSoldierValue(v)) continue;
            const int fatigue = GetSoldierPara(v - 1, SOLDIER_FATIGUE);
            // Off a rest map fatigue falls by 50 and stops at 0, so 70 becomes 20 and 30 becomes
            // 0; on a rest map it goes straight to 0.
            SetSoldierPara(v - 1, SOLDIER_FATIGUE, rest || fatigue < 50 ? 0 : fatigue - 50);
        }
    }
}
