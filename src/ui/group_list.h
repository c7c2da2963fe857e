#pragma once
// Group list window.

// The group choice of game phase 73.
void GroupList_ChooseCommand();
// The player group that takes the leaving group's place (exit side given); -1 while none is chosen.
int GroupList_Choose(int exitSide);
// The list of groups that can be called in as reinforcement.
void Reinforcement_Call();
