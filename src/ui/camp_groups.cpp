// Least group, member and point screens of the camp: deploying sends the current group back to its map,
// the others return to the camp menu.
#include "field/field_input.h"
#include "sequence/vl_web.h"
#include "ui/camp_menu.h"

void CampDeploy_Step() {
    CampStep = CAMP_IDLE;
    GameStep = STEP_RESTARTMAP;
}
void CampExchange_Step() {
    CampStep = CAMP_IDLE;
}
void CampNewLeader_Step() {
    CampStep = CAMP_IDLE;
}
void CampItemExchange_Step() {
    CampStep = CAMP_IDLE;
}
int CampGroupList_Paint() {
    return 0;
}
