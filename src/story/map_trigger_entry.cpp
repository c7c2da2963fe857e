// Least map triggers: no trigger fires yet; the new-game party set-up is complete.
#include "story/map_trigger_entry.h"

#include <initializer_list>

#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/save.h"
#include "sequence/vl_web.h"

int PendingAction = 0;
int TalkTeamDelay = 0;
int EngageTimer = 0;
int ExtraCallTimer = 0;
uint8_t CampEnable = 0;

void MapTrigger_Check() {}
bool MapChange_DayCount() {
    return false;
}
bool EventResult_Do(bool) {
    return false;
}

// The first flag is tested first, so it wins when both are set. StoryPair_1862 reads 1862 and then
// 1863, giving 1, -1 or 0.
static int StoryPair(int first) {
    if (ItemBuffa_Get(first)) return 1;
    return ItemBuffa_Get(first + 1) ? -1 : 0;
}
int StoryPair_1860() {
    return StoryPair(1860);
}
int StoryPair_1862() {
    return StoryPair(1862);
}
int StoryPair_1864() {
    return StoryPair(1864);
}
int StoryPair_1866() {
    return StoryPair(1866);
}
int StoryPair_1868() {
    return StoryPair(1868);
}
int StoryPair_1870() {
    return StoryPair(1870);
}

// Moving needs the exit choice of the field; until then no group invades.
int Group_InvadeCheck(int, bool) {
    EnemyDestPlace = -1;
    return -1;
}

void Honpen_GroupSetup() {
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        for (int s = 0; s < GROUP_MEMBER_SLOTS; ++s) {
            // The range test skips empty slots, whose member number is negative.
            const int h = GetGroupMember(g, s);
            if (h >= 0 && h < SOLDIER_COUNT) SetSoldierPara(h, SOLDIER_FATIGUE, 0);
        }
    // This runs before the clear below, because the member count it tests comes from records that
    // Group_Clear resets.
    for (int g = 1; g < PLAYER_GROUP_COUNT; ++g)
        if (GetGroupPara(g, 1) > 0) ItemStock_MoveAll(g, 0, false);
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        Group_Clear(g);

    int hero[36] = {};
    hero[0] = 60;
    hero[1] = 1;
    hero[2] = 22;
    hero[4] = 17;
    hero[10] = 101; // formation 1, following
    // Member entries start at index 16 and hold the soldier number plus one, so that 0 can mean an
    // empty slot.
    hero[16] = 1;   // soldier 0
    SetGroupRecord(0, hero);
    int first[36] = {};
    first[0] = 14;
    first[1] = 17;
    first[10] = 1;
    // One entry, then twelve, then four fill indexes 16 to 32. That makes 17 members, which must
    // agree with the count in first[1].
    int slot = 16;
    first[slot++] = 13; // soldier 12
    for (int h = 68; h <= 79; ++h)
        first[slot++] = h + 1;
    for (int h = 114; h <= 117; ++h)
        first[slot++] = h + 1;
    SetGroupRecord(1, first);

    Group_RemoveDead(1);
    ItemStock_MoveAll(0, 1, false);

    g_HeroHnum = 0;
    ItemBuffa_Set(1899);
    g_DayCount = 1;
    // The day count and both appearance counts are written to the live variables and to the saved
    // bytes, so the two stay equal.
    PutU16LE(grbuf.bytes, SYS_DAYCOUNT, 1);
    AppearCountA = 0;
    AppearCountB = 0;
    grbuf.bytes[SYS_APPEAR_A] = 0;
    grbuf.bytes[SYS_APPEAR_B] = 0;
    LvMax = 50;
    for (int g : {23, 53})
        PutU16LE(grbuf.bytes, GRBUF_OFS_GROUPS + g * GROUP_RECORD_SIZE + GROUP_OFS_MEMBERS, 1094);
}
