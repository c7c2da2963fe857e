// Map triggers once per logic tick: item spots, camping, cleared maps, exits, event zones, the big
// battles of the main chapter, the prologue battle of map 23 and the gift queue; the story pairs; the
// party of a new main-chapter game.
#include "story/map_trigger_entry.h"

#include <initializer_list>

#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/save.h"
#include "game/sequence_state.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/item_table.h"
#include "game/map.h"
#include "game/world_tables.h"
#include "platform/log.h"
#include "game/tick_state.h"
#include "story/event_script_entry.h"
#include "game/dialog_state.h"

// Gathers the stock of the player groups in group 0, clears those groups, writes groups 0 and 1
// anew and then passes group 0's stock on to group 1. It also resets the day and appearance
// counters.
void Honpen_GroupSetup() {
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        for (int s = 0; s < GROUP_MEMBER_SLOTS; ++s) {
            // Members are read from the group records, so this loop has to run before Group_Clear.
            const int h = GetGroupMember(g, s);
            if (h >= 0 && h < SOLDIER_COUNT) SetSoldierPara(h, SOLDIER_FATIGUE, 0);
        }
    // Group 0 is the target and is skipped; groups with nobody in field 1 are passed over.
    for (int g = 1; g < PLAYER_GROUP_COUNT; ++g)
        if (GetGroupPara(g, 1) > 0) ItemStock_MoveAll(g, 0, false);
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        Group_Clear(g);

    // Indexes follow the group record: 0 the map, 1 the member count, 2 to 5 the cell, 16 onward
    // the members. A member is stored as soldier number plus 1, so the zeros left here are empty
    // slots.
    int hero[36] = {};
    hero[0] = 60;
    hero[1] = 1;
    hero[2] = 22;
    hero[4] = 17;
    hero[10] = 101; // formation 1, following
    hero[16] = 1;   // soldier 0
    SetGroupRecord(0, hero);
    int first[36] = {};
    // Matches the slots filled below: 1 + 12 + 4 = 17 soldiers. Change the lists and this count
    // together.
    first[0] = 14;
    first[1] = 17;
    first[10] = 1;
    int slot = 16;
    first[slot++] = 13; // soldier 12
    for (int h = 68; h <= 79; ++h)
        first[slot++] = h + 1;
    for (int h = 114; h <= 117; ++h)
        first[slot++] = h + 1;
    SetGroupRecord(1, first);

    // The roster above is written without asking who is still alive, so this has to come after it.
    Group_RemoveDead(1);
    ItemStock_MoveAll(0, 1, false);

    // Together with flag 1899 this is the test by which MapTrigger_Check chooses MainBattles and
    // Group_AppearRandom lets groups appear.
    g_HeroHnum = 0;
    ItemBuffa_Set(1899);
    g_DayCount = 1;
    // MapChange_DayCount counts from the saved value, not from g_DayCount, so both must start at
    // 1; the first counted move then gives day 2.
    PutU16LE(grbuf.bytes, SYS_DAYCOUNT, 1);
    AppearCountA = 0;
    AppearCountB = 0;
    grbuf.bytes[SYS_APPEAR_A] = 0;
    grbuf.bytes[SYS_APPEAR_B] = 0;
    LvMax = 50;
    // Overwrites just the first member slot of groups 23 and 53 and leaves the rest of their
    // records alone.
    for (int g : {23, 53})
        PutU16LE(grbuf.bytes, GRBUF_OFS_GROUPS + g * GROUP_RECORD_SIZE + GROUP_OFS_MEMBERS, 1094);
}

namespace {

bool ValidTeam(int t) {
    return t >= 0 && t < TEAM_MAX;
}

// Leaves a notice that is still showing alone. A leader standing in a blocked zone gets here on
// each tick and would otherwise keep restarting it.
void NoticeWhenNone(int code) {
    if (NoticeTimer != 0) return;
    NoticeCode = code;
    NoticeTimer = 8;
}

// Unlike NoticeWhenNone, this replaces whatever notice is showing.
void InvadedNotice() {
    NoticeCode = NOTICE_INVADED;
    NoticeTimer = 8;
}

bool CellIn(int x, int y, int rx, int ry, int rw, int rh) {
    // The far edges are outside: with rx = 10 and rw = 3 the columns 10, 11 and 12 match, and a
    // width of 0 matches none.
    return x >= rx && x < rx + rw && y >= ry && y < ry + rh;
}

// Step 3: item spots under the leader; true when a find was announced.
bool ItemSpots(const Hito& l) {
    int found = 0;
    for (MapItemSpot& s : MAP_ITEM) {
        // Compared exactly, so a leader at x = 12.5 does not touch a spot at 12.
        if (s.kind == 0 || l.f_X != float(s.x) || l.f_Y != float(s.y)) continue;
        const int kind = s.kind;
        // The spot is switched off in the table even if its flag shows that it was found before;
        // the flag then decides whether there is anything to announce.
        s.kind = 0;
        DebugPrintf("-- MAP_ITEM setnum: %d ---\n", int(s.flag));
        if (!ItemBuffa_Get(s.flag)) {
            ItemBuffa_Set(s.flag);
            found = kind;
        }
    }
    if (found == 0) return false;
    // A kind outside the item range sets up no notice but still ends this tick's check. For a real
    // item, verb 7 makes EventResult_Do ask who is to hold it.
    if (found >= 1 && found < ITEM_MAX) {
        ItemNoticeVerb = 7;
        ItemNoticeTimer = 3;
        ItemNoticeItem = found;
    }
    return true;
}

// Step 5: the map's cleared flag once no unit of another side is left.
void ClearedMaps(const Hito& l) {
    // One remaining unit of another side is enough to hold back the flag.
    if (TeamManeger::Hito_FindOtherSide(l.TOOSI_NUM) >= 0) return;
    int flag = 0;
    switch (g_NowMap) {
    case 9:
        if (StoryPair_1862() == -1) flag = 1896;
        break;
    case 21:
        if (StoryPair_1870() == -1) flag = 1892;
        break;
    case 26:
        flag = IsHonpen() ? 1895 : 1894;
        break;
    case 27:
        if (StoryPair_1868() == -1) flag = 1891;
        break;
    case 51:
        flag = 1814;
        break;
    case 53:
        flag = 1893;
        break;
    case 57:
        flag = 1889;
        break;
    case 59:
        flag = 1819;
        break;
    case 141:
        // Clearing map 141 counts only after flag 1853 has been set.
        if (ItemBuffa_Get(1853)) flag = 1852;
        break;
    default:
        break;
    }
    if (flag) ItemBuffa_Set(flag);
}

// Step 6: the first exit row under the leader; true when the map changes.
bool Exits(const Hito& l) {
    const int x = int(l.f_X), y = int(l.f_Y);
    for (const int* row : MapExitTable) {
        const MapExitRow e{row[0], row[1], row[2], row[3], row[4], row[5], row[6], row[7]};
        // A negative x marks the end of the table.
        if (e.x < 0) break;
        if (!CellIn(x, y, e.x, e.y, e.w, e.h)) continue;
        NextPlace = e.map;
        NextEntry = e.entry;
        // Entries up to 2 are passed on as the number itself in EntryX with EntryY 0; higher ones
        // bring their own cell. Entry 5 with cell 300, 4 ends up in the record as 44, 1, 4, 0.
        if (e.entry <= 2) {
            EntryX = e.entry;
            EntryY = 0;
        } else {
            EntryX = e.entryX;
            EntryY = e.entryY;
        }
        g_NowMap = e.map;
        // The group record moves together with g_NowMap, so both name the same map when the map
        // change runs.
        SetGroupPara(g_NowGroup, 0, e.map);
        SetGroupPara(g_NowGroup, 12, 0);
        SetGroupPara(g_NowGroup, 2, EntryX & 0xFF);
        SetGroupPara(g_NowGroup, 3, (EntryX >> 8) & 0xFF);
        SetGroupPara(g_NowGroup, 4, EntryY & 0xFF);
        SetGroupPara(g_NowGroup, 5, (EntryY >> 8) & 0xFF);
        GameStep = STEP_MAPCHANGE; // map change
        return true;
    }
    return false;
}

// Step 7: the first event zone under the leader.
void EventZones(const Hito& l) {
    const int x = int(l.f_X), y = int(l.f_Y);
    for (int r = 0; r < MAP_EVENT_ROWS; ++r) {
        int* row = MapEventTable[r];
        const MapEventRow z{row[0], row[1], row[2], row[3], row[4], row[5]};
        if (z.x < 0) break;
        if (!CellIn(x, y, z.x, z.y, z.w, z.h)) continue;
        // Once marks exist for zone numbers 0..99 only.
        const bool once = z.number >= 0 && z.number < 100;
        // The range test comes first because story zones carry numbers of 1000 and up, which must
        // not index EventDone.
        const bool done = once && EventDone[z.number];
        switch (z.type) {
        case 1:
            // The enemy test applies until the zone has been opened once. After that the done mark
            // lets the leader through even with enemies on the map; type 2 works the same way.
            if (!done && TeamManeger::Hito_FindOtherSide(l.TOOSI_NUM) >= 0) {
                NoticeWhenNone(NOTICE_ENEMYREMAINS);
                return;
            }
            break;
        case 2:
            if (!done && TeamManeger::Hito_FindHostile(l.TOOSI_NUM) >= 0) {
                NoticeWhenNone(NOTICE_GATECLOSED);
                return;
            }
            break;
        case 3:
            // Blocks without a notice, and a done mark does not lift it.
            if (TeamManeger::Hito_FindOtherSide(l.TOOSI_NUM) >= 0) return;
            break;
        case 10:
            // Type 10 asks for soldier 0 as leader and for item 30 in the group's stock. The item
            // is only counted here, not used up; type 11 asks for item 29 from any leader.
            if (LeaderHnum != 0) {
                NoticeCode = NOTICE_HEROGROUPONLY;
                NoticeTimer = 8;
                return;
            }
            if (ItemStock_Count(g_NowGroup, 30) <= 0) {
                NoticeWhenNone(NOTICE_LOCKED);
                return;
            }
            break;
        case 11:
            if (ItemStock_Count(g_NowGroup, 29) <= 0) {
                NoticeWhenNone(NOTICE_LOCKED);
                return;
            }
            break;
        case 12:
            NoticeWhenNone(NOTICE_LOCKED);
            return;
        default:
            break;
        }
        if (once) {
            EventDone[z.number] = 1;
        } else if (z.number >= 1000 && z.number <= 1999) {
            // The row is spent before the trigger is evaluated, because EventScript_SelectTrigger
            // may write the number back to re-arm it. The other way round, the re-arm would be
            // lost.
            row[5] = 2000;
            EventScript_SelectTrigger(z.number, r);
        }
        // The first zone under the leader ends the search, so of two overlapping zones the later
        // row is not reached.
        return;
    }
}

bool TeamGone(int t) {
    // An invalid team number gives false: a team that was never set up does not count as a beaten
    // one.
    return ValidTeam(t) && TeamManeger::Team_Count(t) == 0;
}

// A linked place's active enemy group: its map and the facing to call it in with; false when none.
bool EnemyNear(int& map, int& facing) {
    const int r = Place_FindEnemyNear();
    if (r < 0) return false;
    // The result carries the facing as well: 1012 means group 12 with facing 1, plain 12 means
    // group 12 with facing 2.
    const int g = r >= 1000 ? r - 1000 : r;
    facing = r >= 1000 ? 1 : 2;
    map = GetGroupPara(g, 0);
    return map >= 0;
}

// Step 9: the main chapter's big battles.
void MainBattles() {
    if (g_NowMap == 59) {
        // Won (the cleared flag is set earlier in the same check): no more foes come and the exits,
        // closed while the battle runs, open again.
        if (ItemBuffa_Get(1819)) {
            EngageTimer = 0;
            return;
        }
        if (!ValidTeam(OtherTeam)) return;
        // On this map EngageTimer is a switch, not a countdown: 0 waits for the enemy to come
        // near, 1 means the battle runs. The test for 0 makes the extra team's flags change once.
        if ((Team_Flag[OtherTeam] & TEAMFLAG_NEAR) && EngageTimer == 0) {
            TeamManeger::Team_SetAiFlagsMembers(ExtraTeam, 256);
            EngageTimer = 1;
        }
        if (EngageTimer > 0) {
            g_PlayMap = g_NowMap;
            const int limit = g_Difficulty >= 3 ? 800 : g_Difficulty == 2 ? 600 : 400;
            // Foes are refilled while fewer than 40 stand and the running total is under the
            // limit, 600 at difficulty 2. The player's side has no such limit.
            if (FoeUnitCount < 40 && ExtraUnitCount < limit) TeamManeger::Team_Replenish();
            if (FriendUnitCount < 40) TeamManeger::Map_PlayerMemberAppear();
        }
        return;
    }
    if (TwoTeamMode) {
        if (!EnemyGroupHit) return;
        bool otherDone = false;
        if (TeamGone(OtherTeam)) {
            // Field 1 at zero takes the beaten group out of play before a replacement is looked
            // for.
            SetGroupPara(OtherGroup, 1, 0);
            OtherGroup = -1;
            EngageTimer = 1;
            bool called = false;
            // Groups already marked on this map come first; a linked place is asked only when
            // there are none.
            if (TeamManeger::Map_MarkedGroupCount(g_NowMap) > 0) {
                called = TeamManeger::Team_OtherSet(g_NowMap, -1);
                if (called) EngageTimer = 0;
            } else {
                int map, facing;
                if (EnemyNear(map, facing)) called = TeamManeger::Team_OtherSet(map, facing);
            }
            if (called) InvadedNotice();
            otherDone = true;
        }
        // Without an extra team to look after, the step ends here, so that a second group is not
        // called in on the same tick.
        if (otherDone && !ValidTeam(ExtraTeam)) return;
        if (ValidTeam(ExtraTeam)) {
            // While the extra team still stands nothing further is called in.
            if (!TeamGone(ExtraTeam)) return;
            SetGroupPara(ExtraGroup, 1, 0);
            ExtraGroup = -1;
            int map, facing;
            if (TeamManeger::Map_MarkedGroupCount(g_NowMap) > 1) {
                ExtraTeam = -1;
                if (TeamManeger::Team_ExtraSetHere()) InvadedNotice();
            } else if (EnemyNear(map, facing)) {
                ExtraTeam = -1;
                if (TeamManeger::Team_ExtraSet(map, facing)) InvadedNotice();
            }
            return;
        }
        if (TeamManeger::Map_MarkedGroupCount(g_NowMap) > 1) {
            if (TeamManeger::Team_ExtraSetHere()) InvadedNotice();
            return;
        }
        int map, facing;
        // A group found nearby arrives with a delay: the timer starts at 100, runs down to 1 over
        // 99 ticks, and the tick after that looks again, since the group may have moved away
        // meanwhile.
        if (ExtraCallTimer == 0) {
            if (EnemyNear(map, facing)) ExtraCallTimer = 100;
        } else if (ExtraCallTimer == 1) {
            if (EnemyNear(map, facing) && TeamManeger::Team_ExtraSet(map, facing)) InvadedNotice();
            ExtraCallTimer = 0;
        } else {
            --ExtraCallTimer;
        }
        return;
    }
    // EngageTimer lets this run once per beaten team. It returns to 0 only when a new team was set
    // up, so with 1 or 2 left in it no further call is made.
    if (EngageTimer == 0 && TeamGone(OtherTeam)) {
        SetGroupPara(OtherGroup, 1, 0);
        OtherGroup = -1;
        EngageTimer = 1;
        if (TeamManeger::Map_MarkedGroupCount(g_NowMap) > 0) {
            if (TeamManeger::Team_OtherSet(g_NowMap, -1)) {
                EngageTimer = 0;
                InvadedNotice();
            }
        } else {
            EngageTimer = 2;
        }
    }
}

// Step 10: the scripted battle of map 23 in the prologue.
void PrologueBattle23() {
    if (g_NowMap != 23) return;
    // A second marked group starts the countdown. It drops to 299 on this same tick, so the extra
    // team is due on the 250th tick and the event team on the 300th.
    if (EngageState == 1 && TeamManeger::Map_MarkedGroupCount(23) > 1) {
        EngageState = 2;
        EngageTimer = 300;
    }
    if (EngageTimer <= 0) return;
    --EngageTimer;
    // The timer passes 50 once, so if the team cannot be set up here the state stays at 2 and the
    // step at 0 is not taken either.
    if (EngageTimer == 50 && EngageState == 2 && TeamManeger::Team_ExtraSetHere()) {
        EngageState = 3;
        InvadedNotice();
    }
    if (EngageTimer == 0 && EngageState == 3 && TeamManeger::Team_EventSet()) EngageState = 4;
}

// Step 11: the next queued gift, only once the last one has been shown.
void GiftQueue() {
    if (ValidTeam(Control_Team) && (Team_Flag[Control_Team] & TEAMFLAG_STEP)) return;
    // Waits until the item notice has closed and the single gift slot is free; otherwise a new
    // gift would overwrite the one pending.
    if (ItemNoticeTimer != 0 || GiftItem != 0) return;
    for (uint8_t& k : DropQueue) {
        if (k == 0) continue;
        const int kind = k;
        k = 0;
        // The entry has already been removed, so a kind of 98 or more is dropped without a gift
        // and the next entry waits for a later tick.
        if (kind < 98) {
            GiftItem = kind;
            FastForward = 0;
        }
        return;
    }
}

} // namespace

void MapTrigger_Check() {
    // Runs before the leader is looked up, so the delay keeps counting even when there is no
    // leader to check.
    if (TalkTeamDelay > 0 && --TalkTeamDelay == 0) {
        TeamManeger::Team_Engage(TalkTeam);
        TeamManeger::Team_WakeUp(TalkTeam);
    }
    int li = Control_Hito;
    // Without a controlled unit the leader of the player's team stands in for it.
    if (!TeamManeger::GetHito(li) && ValidTeam(MyTeam)) li = Team_Leader[MyTeam];
    const Hito* l = TeamManeger::GetHito(li);
    if (!l) return;
    if (ItemSpots(*l)) return;
    // Must come before EventZones, because trigger 1000 reads it on the same tick.
    CampEnable = MapCampFlag && TeamManeger::Team_NoEnemy() ? 1 : 0;
    ClearedMaps(*l);
    // Item spots and cleared maps work for whichever unit was found above; exits and zones answer
    // to member 0 alone.
    const bool leads = l->iMemberNo == 0;
    if (leads && !(l->iHmFlag2 & 0x10) && Exits(*l)) return; // the rest would act on the destination
    if (leads) EventZones(*l);
    if (g_NowMap == 145) EventScript_Ambient145();
    if (g_HeroHnum == 0 && ItemBuffa_Get(1899))
        MainBattles();
    else
        PrologueBattle23();
    GiftQueue();
}
