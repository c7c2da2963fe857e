// The day counter of map changes and the invasions it drives.
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "game/save.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "story/map_trigger_entry.h"
#include "field/magic_manager.h"
#include "ui/dialog.h"

namespace {

// Days after which a group of invasion type t moves; -1 never.
int InvadeDays(int t) {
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

void PutGroupCell(int g, int x, int y) {
    SetGroupPara(g, 2, x & 0xFF);
    SetGroupPara(g, 3, (x >> 8) & 0xFF);
    SetGroupPara(g, 4, y & 0xFF);
    SetGroupPara(g, 5, (y >> 8) & 0xFF);
}

} // namespace

int Group_InvadeCheck(int g, bool activeOnly) {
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
        if (GetGroupPara(p, 1) < 1 || GetGroupPara(p, 0) != EnemyDestPlace) continue;
        InvadedGroup = p;
        InvadedMap = EnemyDestPlace;
        NoticeCode = NOTICE_ENEMYATTACK;
        NoticeTimer = 32;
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
    if (SelectGroupAtEnemy()) return true;
    int day = GetU16LE(grbuf.bytes, SYS_DAYCOUNT) + 1;
    if (day > 300) day = 300;
    g_DayCount = day;
    PutU16LE(grbuf.bytes, SYS_DAYCOUNT, uint16_t(day));
    if (ReinforceCalled > 0) --ReinforceCalled;
    Group_AppearRandom();
    return true;
}
