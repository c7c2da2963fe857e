// Least group choice: the current group enters the map.
#include "ui/group_list.h"

#include "sequence/vl_web.h"

void GroupList_ChooseCommand() {
    GameStep = STEP_RESTARTMAP;
}
