// The day counter of map changes and the invasions it drives.
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "platform/rand.h"
#include "game/save.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "story/map_trigger_entry.h"
#include "field/magic_manager.h"
#include "game/dialog_state.h"

namespace {

// Days after which a group of invasion type t moves; -1 never.
int InvadeDays(int t) {
    // The caller wants the day counter strictly above this value, so type 0 first moves on day 31.
    // The counter stops at 300, which leaves all these limits within reach.
    switch (t) {
    case 0:
        return 30;
    case 1:
        return -1;
    case 2:
        return 60;
    case 3:
        return 110;
    case 4:
        return 160;
    default:
        return 200;
    }
}

// Each coordinate is split into a low and a high byte: x = 300 is stored as 44 in field 2 and 1 in
// field 3.
void PutGroupCell(int g, int x, int y) {
    SetGroupPara(g, 2, x & 0xFF);
    SetGroupPara(g, 3, (x >> 8) & 0xFF);
    SetGroupPara(g, 4, y & 0xFF);
    SetGroupPara(g, 5, (y >> 8) & 0xFF);
}

// Gives direct access to the record's bytes with no range check, so g must be a valid group
// number.
std::uint8_t* GroupRec(int g) {
    return grbuf.bytes + GRBUF_OFS_GROUPS + g * GROUP_RECORD_SIZE;
}

constexpr int kFirstDayThreshold = 30;

bool CandidateAvailable(int g) {
    // Byte 1 must be zero, meaning the group is not in play; otherwise the template would
    // overwrite a group that is still on a map.
    return g_DayCount > kFirstDayThreshold && (GroupRec(g)[13] & 3) == 3 && GroupRec(g)[1] == 0;
}

bool PlayerGroupOnMap(int m) {
    for (int p = 0; p < PLAYER_GROUP_COUNT; ++p)
        if (GroupRec(p)[1] > 0 && GroupRec(p)[0] == m) return true;
    return false;
}

// Counts one attempt; true while the pair may still appear.
bool CountAttempt(std::uint8_t& counter, int cap) {
    // Stops at 255 so that the byte cannot wrap to 0 and let the pair appear again. With a cap of
    // 3 the fourth attempt is the first to fail.
    if (counter < 255) ++counter;
    return counter <= cap;
}

} // namespace

int Group_InvadeCheck(int g, bool activeOnly) {
    // Map_ExitSet reports its choice through this global. Clearing it first keeps the destination
    // of an earlier check from being taken for a new one.
    EnemyDestPlace = -1;
    if (g < 0 || g >= GROUP_COUNT || GetGroupPara(g, 1) < 1 || GetGroupPara(g, 13) != 3) return -1;
    if (activeOnly && GetGroupPara(g, 11) == 0) return -1;
    const int days = InvadeDays(GetGroupPara(g, 8));
    if (days < 0 || g_DayCount <= days) return -1;
    TeamManeger::Map_ExitSet(GetGroupPara(g, 0));
    if (EnemyDestPlace < 0) return -1;
    InvadeGroup = g;
    SetGroupPara(g, 0, EnemyDestPlace);
    PutGroupCell(g, EnemyDestX, EnemyDestY);
    SetGroupPara(g, 14, 1);
    InvadedGroup = -1;
    InvadedMap = 0;
    for (int p = 0; p < PLAYER_GROUP_COUNT; ++p) {
        // The first player group in play on the destination turns the move into an attack; with
        // none there, the group has simply moved.
        if (GetGroupPara(p, 1) < 1 || GetGroupPara(p, 0) != EnemyDestPlace) continue;
        InvadedGroup = p;
        InvadedMap = EnemyDestPlace;
        NoticeCode = NOTICE_ENEMYATTACK;
        NoticeTimer = 32;
        // Replaces the cell just stored by 2, 0, the same form Exits uses for an entry number of 2
        // or less.
        if (InvadedMap != 21 && InvadedMap != 27) PutGroupCell(g, 2, 0);
        return g;
    }
    NoticeCode = NOTICE_ENEMYMOVE;
    NoticeTimer = 32;
    return g;
}

bool MapChange_DayCount() {
    auto farMap = [](int m) { return m >= 48 && m != 54; };
    if (farMap(g_NowMap) || farMap(g_PlayMap)) return false;
    // Still reported as a world map move, but no day is counted and no group appears.
    if (SelectGroupAtEnemy()) return true;
    // The saved counter is the source, not g_DayCount; both are then written so that they agree.
    // Day 300 is the ceiling.
    int day = GetU16LE(grbuf.bytes, SYS_DAYCOUNT) + 1;
    if (day > 300) day = 300;
    g_DayCount = day;
    PutU16LE(grbuf.bytes, SYS_DAYCOUNT, uint16_t(day));
    if (ReinforceCalled > 0) --ReinforceCalled;
    // Must follow the counter update, since the availability and invasion tests compare
    // g_DayCount.
    Group_AppearRandom();
    return true;
}

void Group_AppearRandom() {
    if (g_HeroHnum != 0 || !ItemBuffa_Get(1899)) return;
    AppearGroup = -1;
    InvadeGroup = -1;
    int i = RandN(APPEAR_CANDIDATES);
    const bool late = ItemBuffa_Get(1812);
    // With flag 1812 set, about one draw in five is steered to candidate 1, or to candidate 2 if 1
    // is in play. If both are, the first draw stands.
    if (late && RandN(5) == 0) {
        if (GroupRec(AppearCandidateGroup[1])[1] == 0)
            i = 1;
        else if (GroupRec(AppearCandidateGroup[2])[1] == 0)
            i = 2;
    }
    const int g = AppearCandidateGroup[i];
    if (!CandidateAvailable(g)) {
        // The drawn candidate cannot appear, so an invasion is tried instead: up to 30 rounds,
        // each with one group that must have field 11 set and one that need not. The first success
        // ends the search; the offset keeps player groups out of the draw.
        for (int tries = 0; tries < 30; ++tries) {
            if (Group_InvadeCheck(PLAYER_GROUP_COUNT + RandN(GROUP_COUNT - PLAYER_GROUP_COUNT), true) >= 0)
                return;
            if (Group_InvadeCheck(PLAYER_GROUP_COUNT + RandN(GROUP_COUNT - PLAYER_GROUP_COUNT), false) >= 0)
                return;
        }
        return;
    }
    // Counted before the map test below, so an attempt that is then blocked by a player group is
    // used up all the same. Both groups of a pair share one counter.
    if ((g == 73 || g == 75) && !CountAttempt(AppearCountB, 3)) return;
    if ((g == 70 || g == 77) && !CountAttempt(AppearCountA, 1)) return;
    int row = i;
    // Only the template row changes; the group number g stays that of the candidate.
    if (late && i == 1) row = 13;
    if (late && i == 2) row = 14;
    const int* t = GroupTemplate[row];
    if (PlayerGroupOnMap(t[0])) return;
    const int f = g_Difficulty >= 3 ? 4 : g_Difficulty == 2 ? 2 : 1;
    std::uint8_t* p = GroupRec(g);
    p[0] = static_cast<std::uint8_t>(t[0]);
    p[1] = static_cast<std::uint8_t>(t[1]);
    p[2] = static_cast<std::uint8_t>(t[2]);
    p[4] = static_cast<std::uint8_t>(t[4]);
    // Strength grows with time: on day 95 at difficulty 3 this adds 95 / 30 = 3 times 4, so 12; at
    // difficulty 2 it adds 6 and at difficulty 1 it adds 3.
    p[6] = static_cast<std::uint8_t>(t[6] + (g_DayCount / 30) * f);
    for (int b = 7; b < GROUP_OFS_MEMBERS; ++b)
        p[b] = static_cast<std::uint8_t>(t[b]);
    for (int s = 0; s < GROUP_MEMBER_SLOTS; ++s)
        PutU16LE(GroupRec(g), GROUP_OFS_MEMBERS + 2 * s, static_cast<std::uint16_t>(t[16 + s]));
    EnemyPlace = t[0];
    AppearGroup = g;
    Group_Compact(g);
    NoticeCode = NOTICE_ENEMYAPPEAR;
    NoticeTimer = 32;
}
