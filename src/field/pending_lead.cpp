// Least stand-ins for the growth rules the team builders call, until the combat rules land.
#include "field/team_maneger.h"

void TeamManeger::Hito_AddLevel(int, int) {}
void TeamManeger::Team_AddLevel(int, int) {}
void TeamManeger::PointPopup_Clear() {}
void TeamManeger::Hito_TemperUp(int) {}
