/*
 * Keeps the persistent game data in one byte array and reaches it through accessors that turn an
 * index into a record pointer. Two-byte fields go through the little-endian helpers, so the stored
 * layout does not depend on the host. A member is stored as h_num + 1, which leaves 0 for an empty
 * slot, and MemberHnum undoes that for GetGroupMember. The scans split the groups into the
 * player's, 0..15, and the rest, 16..81. IterGroup and IterMember carry the member walk between
 * calls, so only one walk can run at a time.
 */
#include "game/grbuf.h"

#include "game/save.h"
#include "game/world_tables.h"
#include "platform/log.h"

GrBuf grbuf;
int IterGroup = 0;
int IterMember = 0;
int StockCount = 0;

// These tie the offsets, counts and record sizes together: the soldier records, for instance,
// start at 0x1D00 and take 536 * 32 bytes, which ends exactly at 0x6000. Changing one number alone
// stops the build.
static_assert(sizeof(GrBuf) == GRBUF_SIZE);
static_assert(GRBUF_OFS_FLAGS + GRBUF_FLAGS_SIZE == GRBUF_OFS_SYSTEM);
static_assert(GRBUF_OFS_SYSTEM + GRBUF_SYSTEM_SIZE == 0x190);
static_assert(SYS_PLAYTIME_SESSION + 4 == GRBUF_OFS_SYSTEM + GRBUF_SYSTEM_SIZE);
static_assert(GRBUF_OFS_STOCK + STOCK_ENTRIES * STOCK_ENTRY_SIZE == 0x700);
static_assert(GRBUF_OFS_GROUPS + GROUP_COUNT * GROUP_RECORD_SIZE == 0x1BF0);
static_assert(GROUP_OFS_MEMBERS + GROUP_MEMBER_SLOTS * 2 == GROUP_RECORD_SIZE);
static_assert(GRBUF_OFS_SOLDIERS + SOLDIER_COUNT * SOLDIER_RECORD_SIZE == GRBUF_SIZE);
static_assert((FLAG_LAST + 1) / 8 == GRBUF_FLAGS_SIZE);
static_assert(NAMED_ROW_COUNT == CHARA_COUNT);

std::uint32_t GetU32LE(const std::uint8_t* buffer, int offset) {
    const std::uint8_t* p = buffer + offset;
    // The top byte is made unsigned first, since a value of 0x80 or more shifted by 24 as an int
    // would reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void PutU32LE(std::uint8_t* buffer, int offset, std::uint32_t value) {
    std::uint8_t* p = buffer + offset;
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint16_t GetU16LE(const std::uint8_t* buffer, int offset) {
    return static_cast<std::uint16_t>(buffer[offset] | (buffer[offset + 1] << 8));
}

void PutU16LE(std::uint8_t* buffer, int offset, std::uint16_t value) {
    buffer[offset] = static_cast<std::uint8_t>(value);
    buffer[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// ---- flags

static bool FlagValid(int n) {
    // Flags 0..15 would lie in bytes 0 and 1, which hold the check sum.
    return n >= FLAG_FIRST && n <= FLAG_LAST;
}

bool ItemBuffa_Get(int n) {
    if (!FlagValid(n)) return true;
    // Flag 1899, for example, is bit 3 of byte 237, as 237 * 8 + 3 = 1899.
    return (grbuf.bytes[GRBUF_OFS_FLAGS + n / 8] >> (n & 7)) & 1;
}

void ItemBuffa_Set(int n) {
    if (!FlagValid(n)) return;
    DebugPrintf("-- ItemBuffa_Set num= %d ---\n", n);
    grbuf.bytes[GRBUF_OFS_FLAGS + n / 8] |= static_cast<std::uint8_t>(1 << (n & 7));
}

void ItemBuffa_Clear(int n) {
    if (!FlagValid(n)) return;
    grbuf.bytes[GRBUF_OFS_FLAGS + n / 8] &= static_cast<std::uint8_t>(~(1 << (n & 7)));
}

// ---- group records

static bool GroupValid(int g) {
    return g >= 0 && g < GROUP_COUNT;
}
static std::uint8_t* GroupPtr(int g) {
    return grbuf.bytes + GRBUF_OFS_GROUPS + g * GROUP_RECORD_SIZE;
}

int GetGroupPara(int g, int f) {
    // Only the 16 header bytes can be reached here; the member values behind them are two bytes
    // wide and have their own accessor.
    if (!GroupValid(g) || f < 0 || f >= GROUP_OFS_MEMBERS) return -1;
    return GroupPtr(g)[f];
}

int SetGroupPara(int g, int f, int v) {
    if (!GroupValid(g) || f < 0 || f >= GROUP_OFS_MEMBERS) return -1;
    GroupPtr(g)[f] = static_cast<std::uint8_t>(v);
    return 0;
}

// h_num of a member value, -1 for the values that count as empty (also rows past the templates).
static int MemberHnum(int v) {
    if (v >= 1 && v <= SOLDIER_COUNT) return v - 1;
    // Values 1002..1100 give 1001..1099, while 1001, which would be row 0, counts as empty.
    if (v >= NAMED_VALUE_MIN && v - 1001 < NAMED_ROW_COUNT) return v - 1;
    return -1;
}

int GetGroupMember(int g, int s) {
    if (!GroupValid(g) || s < 0 || s >= GROUP_MEMBER_SLOTS) return -1;
    return MemberHnum(GetU16LE(GroupPtr(g), GROUP_OFS_MEMBERS + 2 * s));
}

void SetGroupRecord(int g, const int rec[36]) {
    if (!GroupValid(g) || rec == nullptr) return;
    std::uint8_t* p = GroupPtr(g);
    // Bytes 3 and 5 are not taken from rec and keep what the record held.
    p[0] = static_cast<std::uint8_t>(rec[0]);
    p[1] = static_cast<std::uint8_t>(rec[1]);
    p[2] = static_cast<std::uint8_t>(rec[2]);
    p[4] = static_cast<std::uint8_t>(rec[4]);
    for (int f = 6; f < GROUP_OFS_MEMBERS; ++f)
        p[f] = static_cast<std::uint8_t>(rec[f]);
    for (int s = 0; s < GROUP_MEMBER_SLOTS; ++s)
        PutU16LE(p, GROUP_OFS_MEMBERS + 2 * s, static_cast<std::uint16_t>(rec[16 + s]));
}

// ---- soldier records

static bool SoldierValid(int h) {
    return h >= 0 && h < SOLDIER_COUNT;
}
static bool NamedValid(int h) {
    return h > NAMED_HNUM_BASE && h - NAMED_HNUM_BASE < NAMED_ROW_COUNT;
}
static std::uint8_t* SoldierPtr(int h) {
    return grbuf.bytes + GRBUF_OFS_SOLDIERS + h * SOLDIER_RECORD_SIZE;
}

int GetSoldierPara(int h, int f) {
    if (f < 0 || f >= SOLDIER_RECORD_SIZE) return -1;
    if (SoldierValid(h)) return SoldierPtr(h)[f];
    // A named character has no record in the buffer: h 1005 reads row 5 of the templates, and
    // bytes from 18 up read as 0.
    if (NamedValid(h)) return f < NAMED_PARA_BYTES ? GetCharaPara(h - NAMED_HNUM_BASE, f) : 0;
    return -1;
}

int GetSoldierPara16(int h, int f) {
    // 30 is the last offset at which two bytes still fit into the 32-byte record.
    if (f < 22 || f > 30) return -1;
    if (SoldierValid(h)) return GetU16LE(SoldierPtr(h), f);
    if (NamedValid(h)) return 0;
    return -1;
}

void SetSoldierPara(int h, int f, int v) {
    if (!SoldierValid(h) || f < 0 || f >= SOLDIER_RECORD_SIZE) return;
    // Clamped rather than cut to its low byte, so 260 stores 255 and not 4.
    SoldierPtr(h)[f] = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

void SetSoldierPara16(int h, int f, int v) {
    if (!SoldierValid(h) || f < 22 || f > 30) return;
    PutU16LE(SoldierPtr(h), f, static_cast<std::uint16_t>(v < 0 ? 0 : v > 65535 ? 65535 : v));
}

int IsSoldierAlive(int h) {
    if (SoldierValid(h)) return (SoldierPtr(h)[SOLDIER_STATUS] & STATUS_FALLEN) ? 0 : 1;
    // Byte 0 of a template is its point value, not a status: named characters are alive here.
    if (NamedValid(h)) return 1;
    return 0;
}

// ---- scans over the groups

// Member count, never above the slots (a stored count is outside input).
static int GroupCount(int g) {
    const int n = GroupPtr(g)[1];
    return n > GROUP_MEMBER_SLOTS ? GROUP_MEMBER_SLOTS : n;
}

static int GroupMap(int g) {
    return GroupPtr(g)[0];
}

int CountPlayerClass(int c) {
    int total = 0;
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        for (int s = 0; s < GroupCount(g); ++s) {
            const int h = GetGroupMember(g, s);
            if (h >= 0 && GetSoldierPara(h, SOLDIER_CLASS) == c) ++total;
        }
    return total;
}

// Adds up the stored counts, so fallen members still count until Group_RemoveDead takes them off
// the list.
int CountPlayerMembers() {
    int total = 0;
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        total += GroupCount(g);
    return total;
}

int CountPlayerGroups() {
    int total = 0;
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        if (GroupCount(g) > 0) ++total;
    return total;
}

int FindGroupAtEnemy() {
    for (int e = PLAYER_GROUP_COUNT; e < GROUP_COUNT; ++e) {
        // A 3 in byte 13 is what Group_Mark writes; groups without it are passed over.
        if (GroupCount(e) == 0 || GroupPtr(e)[13] != 3) continue;
        for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
            if (GroupCount(g) > 0 && GroupMap(g) == GroupMap(e)) return g;
    }
    return -1;
}

// g_NowGroup and g_NowMap change together and only on success, so after false the current group
// still stands.
bool SelectGroupAtEnemy() {
    if (g_HeroHnum != 0 || !ItemBuffa_Get(1899)) return false;
    const int g = FindGroupAtEnemy();
    if (g < 0) return false;
    g_NowGroup = g;
    g_NowMap = GroupMap(g);
    return true;
}

int FindPlayerGroupOnMap(int m) {
    if (m < 0) return -1;
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        if (g != g_NowGroup && GroupCount(g) > 0 && GroupMap(g) == m) return g;
    return -1;
}

int FindEnemyGroupOnMap(int m, bool skipType1) {
    if (m < 0) return -1;
    for (int g = PLAYER_GROUP_COUNT; g < GROUP_COUNT; ++g) {
        const std::uint8_t* p = GroupPtr(g);
        if (GroupCount(g) == 0 || p[13] != 3 || p[0] != m) continue;
        if (skipType1 && p[8] == 1) continue;
        return g;
    }
    return -1;
}

int FindGroupOfSoldier(int h) {
    if (h < 0 || h + 1 > 0xFFFF) return -1;
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        for (int s = 0; s < GroupCount(g); ++s)
            if (GetU16LE(GroupPtr(g), GROUP_OFS_MEMBERS + 2 * s) == h + 1) return g;
    return -1;
}

// After a step IterMember is the slot reached plus one. With two members in group 0, none in group
// 1 and one in group 2 whose class is not 0, a walk from 0/0 gives 0/1, 0/2, 2/1 and then false.
bool NextPlayerMemberSlot() {
    if (IterGroup >= 0 && IterGroup < PLAYER_GROUP_COUNT && IterMember < GroupCount(IterGroup)) {
        ++IterMember;
        return true;
    }
    for (int g = (IterGroup < 0 ? 0 : IterGroup + 1); g < PLAYER_GROUP_COUNT; ++g) {
        if (GroupCount(g) == 0) continue;
        const int leader = GetGroupMember(g, 0);
        // A later group whose slot 0 holds a class 0 member is skipped whole.
        if (leader >= 0 && GetSoldierPara(leader, SOLDIER_CLASS) == 0) continue;
        IterGroup = g;
        IterMember = 1;
        return true;
    }
    // Parked behind the last player group, so further calls keep returning false until the
    // iterator is set back.
    IterGroup = PLAYER_GROUP_COUNT;
    return false;
}

int NextPlayerMember() {
    if (!NextPlayerMemberSlot()) return -1;
    const int h = GetGroupMember(IterGroup, IterMember - 1);
    // Here -1 means a slot to pass over, not the end; at the end IterGroup equals
    // PLAYER_GROUP_COUNT.
    if (h < 0 || !IsSoldierAlive(h)) return -1;
    return h;
}

void GrBuf_ResetState() {
    grbuf = {};
    IterGroup = 0;
    IterMember = 0;
    StockCount = 0;
}
