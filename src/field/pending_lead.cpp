// Least stand-ins for the growth rules the team builders call, until the combat rules land.
#include "field/team_maneger.h"

void TeamManeger::Hito_AddLevel(int, int) {}
void TeamManeger::Team_AddLevel(int, int) {}
void TeamManeger::PointPopup_Clear() {}
void TeamManeger::Hito_TemperUp(int) {}

#include "field/map_route.h"

bool IsFootprintBlocked(int x, int y, int n) {
    return n <= 1 ? IsAreaBlocked(x, y, 1, 1) : IsAreaBlocked(x, y + 1, n, n - 1);
}
