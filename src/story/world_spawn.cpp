// The spawn and place queries over the game state: the conditions come from the story and the
// team manager, the choices from the world tables.
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/item_table.h"
#include "story/map_trigger_entry.h"
#include "platform/rand.h"
#include "game/world_tables.h"

bool Map_SpawnGroups(int map) {
    SpawnConditions c{};
    c.honpen = IsHonpen();
    c.otherTeam = OtherTeam >= 0;
    c.storyPair1862 = StoryPair_1862();
    c.storyPair1868 = StoryPair_1868();
    c.storyPair1870 = StoryPair_1870();
    // Map 135 draws the second choice only when the first is not 0.
    if (map == 135) {
        c.random3 = RandN(3);
        c.random2 = c.random3 != 0 ? RandN(2) : 0;
    }
    return GroupSpawn_Build(map, c, ItemBuffa_Get, EventTeam, TeamManeger::MakeTeamFromKind);
}

int Place_FindAllyNear() {
    return Place_FindAllyNearSide(ExitSide, TeamManeger::Hito_CountEnemies());
}
