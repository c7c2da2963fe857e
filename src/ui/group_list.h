#pragma once
// Group list window: the player group that takes over at an exit, the reinforcement call and the group
// chosen on the world map.

constexpr int GroupListW = 400; // window width

extern int GroupListRow;    // highlighted row, counted among the listed groups
extern int GroupListScroll; // scroll-bar knob in pixels, 0 when every group fits

// Puts the window's state back to its start values.
void GroupList_ResetState();

// The player group chosen this frame, or -1. Mode -1: the reinforcement call (the current place and its
// four neighbours); 0 and 2: the exit sides of the next-group question (the current place and neighbours
// 0, 1 or 2, 3); 5: the world-map choice (the current place only, the current group may be chosen).
int GroupList_Choose(int mode);
// The reinforcement call: the chosen group joins the map as the second team.
void Reinforcement_Call();
// The group choice of game phase 73.
void GroupList_ChooseCommand();
