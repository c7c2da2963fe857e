#pragma once
// Group list window.

// The group choice of game phase 73.
void GroupList_ChooseCommand();
