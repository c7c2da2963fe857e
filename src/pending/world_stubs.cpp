// Least definitions until the team manager can build spawn teams and report enemies and exit sides.
#include "game/world_tables.h"

bool Map_SpawnGroups(int) {
    return false;
}
int Place_FindAllyNear() {
    return -1;
}
