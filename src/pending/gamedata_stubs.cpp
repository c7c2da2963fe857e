// Least definitions until the field code they read lands.
#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/save.h"

void Hito_WriteBackRemoved(int) {}
int FindUnitOfGroupSlot(int, int) {
    return -1;
}
int Group_FindItemHolder(int, int) {
    return -1;
}
int Group_TakeHeldItem(int, int) {
    return -1;
}
void CancelPinchAutoChange(int, int) {}
