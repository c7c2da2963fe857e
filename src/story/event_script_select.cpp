// Which script starts: on map entry, on a trigger zone, at random on map 145 and from the special actions.
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/item_stock.h"
#include "game/item_table.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "game/world_tables.h"
#include "game/tick_state.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "game/dialog_state.h"

// Scripts are numbered from 1, so script n begins at the offset in entry n - 1 of
// EventScriptStart. A number outside 1..EVENT_SCRIPT_COUNT gives null, which EventScript_Start
// turns into false.
const EventCmd* EventScript_Get(int n) {
    if (n < 1 || n > EVENT_SCRIPT_COUNT) return nullptr;
    return EventScriptTable.data() + EventScriptStart[static_cast<std::size_t>(n - 1)];
}

int EventScript_Length(int n) {
    if (n < 1 || n > EVENT_SCRIPT_COUNT) return 0;
    // The length is the distance to the next start offset. For the last script this reads entry
    // EVENT_SCRIPT_COUNT, so the start table needs one entry more than there are scripts.
    return EventScriptStart[static_cast<std::size_t>(n)] - EventScriptStart[static_cast<std::size_t>(n - 1)];
}

bool EventScript_Start(int n) {
    const EventCmd* s = EventScript_Get(n);
    // Tested before the first write, so a bad number leaves the state of a running script as it
    // was.
    if (s == nullptr) return false;
    g_pEventCmd = s;
    g_EventLen = EventScript_Length(n);
    g_EventPos = 0;
    g_bEventRun = 1;
    return true;
}

namespace {

void Begin(int n) {
    EventScript_Begin();
    EventScript_Start(n);
}

// Item k of the current group given up: one from the stock, else from a live member who holds it.
bool GiveUpItem(int k) {
    if (ItemStock_Has(g_NowGroup, k) >= 0) {
        ItemStock_Remove(g_NowGroup, k, 1);
        return true;
    }
    // The holder is looked up before anything is taken; false means that nothing was given up.
    if (Group_FindItemHolder(g_NowGroup, k) < 0) return false;
    Group_TakeHeldItem(g_NowGroup, k);
    return true;
}

// The script a trigger starts: a number, 0 for used, -1 for re-arm.
int TriggerScript(int n) {
    auto flag = [](int f) { return ItemBuffa_Get(f); };
    switch (n) {
    case 1000:
        // While camping is not possible the trigger stays armed, so it can still fire on a later
        // tick with the leader in the zone. MapTrigger_Check works out CampEnable before it looks
        // at the zones.
        if (!CampEnable) return -1;
        return flag(1882) ? 6 : 5;
    case 1001:
        if (flag(1800)) return 0;
        if (!IsHonpen()) return 7;
        return LeaderHnum == 9 ? 9 : 8;
    case 1002:
        return flag(1801) ? 11 : 0;
    case 1003:
        return flag(1801) ? 0 : 12;
    case 1004:
        return flag(1802) ? 0 : 13;
    case 1005:
        return flag(1803) ? 0 : 18;
    case 1006:
        if (!flag(1806)) return -1;
        return flag(1804) ? 0 : 25;
    case 1007:
        return 17;
    case 1008: {
        const Hito* h = TeamManeger::GetHito(0);
        // Needs unit 0 alive with CHN 3 and alone in its team. A visit that fails this returns 0,
        // which spends the trigger just as a started script would.
        if (!TeamManeger::Hito_IsAlive(0) || h == nullptr || h->CHN != 3 || MyTeam < 0 ||
            MyTeam >= TEAM_MAX || Team_NINZU[MyTeam] != 1)
            return 0;
        if (CountPlayerClass(0) > 0) return 16;
        return flag(1959) ? 15 : 14;
    }
    case 1009:
        return 10;
    case 1010:
        return !flag(1805) && !flag(1806) ? 21 : 0;
    case 1011:
        return flag(1805) ? -1 : 22;
    case 1012:
        return flag(1804) ? 0 : 23;
    case 1013:
        if (!flag(1805)) return -1;
        return flag(1806) ? 0 : 24;
    case 1015:
        return flag(1812) ? 20 : 0;
    case 1016:
        if (flag(1813)) return 0;
        // The item is taken here, while the script is being chosen: script 27 follows a hand-over,
        // script 26 an empty-handed visit.
        return GiveUpItem(22) ? 27 : 26;
    case 1017:
        return flag(1814) ? 0 : 28;
    case 1018:
        return 2;
    case 1019:
        if (flag(1810)) return 0;
        return GiveUpItem(21) ? 3 : 0;
    case 1020:
        // Triggers 1022, 1021 and 1020 are gated in turn: 31 while 1822 is clear, 30 once 1822 is
        // set, 29 once 1821 is set. Out of turn they re-arm instead of being spent.
        return flag(1820) || !flag(1821) ? -1 : 29;
    case 1021:
        return flag(1821) || !flag(1822) ? -1 : 30;
    case 1022:
        return flag(1822) ? -1 : 31;
    case 1025:
        if (flag(1852)) return 0;
        return g_Difficulty <= 1 ? 37 : 38;
    case 1030:
        return flag(1856) ? 0 : 39;
    case 1040:
        return 35;
    case 1041:
        return 36;
    case 1045: {
        if (LeaderHnum == 0) return flag(170) ? 33 : 34;
        const Hito* c = TeamManeger::GetHito(Control_Hito);
        return c != nullptr && c->CHN == 0 && !flag(1959) ? 32 : 0;
    }
    default:
        return 0;
    }
}

} // namespace

void EventScript_SelectMap(int m) {
    // Any script still running is dropped before the new map's own one is considered, so the start
    // at the end must stay last.
    g_bEventRun = 0;
    g_bEventRun145 = 0; // an ambient scene of map 145 does not follow into the next map
    g_bEventFreeze = 0; // nor does a frozen scene
    g_bEventPlaceTitle = 0;
    g_EventTalkLinger = 0;
    TalkWindowIndex = 0;
    if (m == 60 && !ItemBuffa_Get(2000)) EventScript_Start(45);
}

void EventScript_SelectTrigger(int n, int row) {
    const int s = TriggerScript(n);
    if (s < 0) {
        // EventZones has already overwritten column 5 with 2000, a number that starts nothing.
        // Writing n back lets the zone fire again; a result of 0 leaves it spent.
        if (row >= 0 && row < MAP_EVENT_ROWS) MapEventTable[row][5] = n;
        return;
    }
    if (s > 0) Begin(s);
}

void EventScript_SelectRandom() {
    const int r = RandN(12);
    // With draws of 0..11, scripts 41 to 44 get two values each and script 40 gets four (8..11),
    // so it comes up twice as often as each of the others.
    const int s = r < 2 ? 43 : r < 4 ? 44 : r < 6 ? 42 : r < 8 ? 41 : 40;
    g_pEventCmd = EventScript_Get(s);
    g_EventLen = EventScript_Length(s);
    // Sets its own run flag and not g_bEventRun. The same flag stops EventScript_Ambient145,
    // called on each tick on map 145, from drawing a new scene over this one.
    g_bEventRun145 = 1;
    g_EventPos = 0;
}

void EventScript_Ambient145() {
    if (g_NowMap != 145 || g_bEventRun145 || !ItemBuffa_Get(1856)) return;
    EventScript_SelectRandom();
}

void StartEventScript1812() {
    // The flag is only read here; until it is set elsewhere, another call starts script 19 from
    // the beginning again.
    if (!ItemBuffa_Get(1812)) EventScript_Start(19);
}

void StartEventScript1925() {
    if (!ItemBuffa_Get(1925)) EventScript_Start(1);
}

void EventScript_StartMapReward() {
    EventScript_Start(4);
}
