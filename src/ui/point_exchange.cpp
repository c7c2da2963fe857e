// Least point exchange of the camp: nothing is offered, the screen returns to the camp menu.
#include "ui/camp_menu.h"

void CampPointExchange_Build() {}
void CampPointExchange_Step() {
    CampStep = CAMP_IDLE;
}
void CampPointQuestion() {
    CampStep = CAMP_IDLE;
}
