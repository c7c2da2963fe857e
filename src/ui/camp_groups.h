#pragma once
// The camp screens over the player groups: the group pick list, the member panels, the item grids,
// the switch-group list and its detail panel. The pick registers live with the camp menu.

// List state kept between frames; index 0 is the left (or the one wide) panel, 1 the right one.
extern int CampDetailRow[2];  // highlighted row of each member panel
extern int CampDetailRows[2]; // rows drawn by each member panel
extern int GridHover[2];      // hovered cell of each item grid, -1 none
extern int GridCount[2];      // cells in use of each grid: 3 + its stock entries
extern int GridKeyCell[2];    // cell of each grid the keys move
extern int GridFocus;         // 1 while the keys move in an item grid
extern int CampPanelPos[3];   // centre x, left x and top of the last member panel, for its caption

// Puts the list state back to its start values.
void CampGroups_ResetState();

// Pick list of type 0..5 over the player groups standing at a place (all when place < 0); the group
// chosen this frame, else -1.
int CampGroupPick_Paint(int type, int place);
void CampTitle_Paint(int type, int cx, int top);

// Member panel of type 1 (choose one), 2 (exchange soldiers) or 4 (items, with the stock grid
// below): side 0 the right panel, above 0 the left one, below 0 one wide panel. The soldier acted on
// this frame, else -1.
int CampMemberDetail_Paint(int type, int ignored, int group, int side);
// The stock grid under a member panel; returns -1.
int CampItemGrid_Paint(int group, int index, int x, int y, int width, int height, int side);

// Soldier h takes one item of kind k from group g's stock and his own item goes into it; the stock
// move the item grid and the member panel share. False, with a notice, when the stock could not
// take his item: then nothing changes.
bool Camp_SoldierTakeItem(int h, int g, int k);
// Soldier h puts his item into group g's stock; false, with a notice, when it has no room.
bool Camp_SoldierStoreItem(int h, int g);

// An item as the camp screens show it: icon at (x, y), its second glyph 20 px right, its name nameDx
// right of the icon; nothing for no item.
void CampItem_Paint(int item, int x, int y, int nameDx);

// The switch-group list of step 52 and the panel of the group under the pointer.
int CampSwitchGroup_Paint();
void CampGroupDetail_Paint(int group);
void CampMemberRow_Paint(int group, int x, int top, int i, int rowHeight);

// The kind of the group's leader, -1 none.
int Group_LeaderKind(int group);
// Bit 1: the current group's stock holds item 52; bit 0: one of its members holds it.
int Group_RationFlags();

// Steps of the group, member and point screens.
void CampDeploy_Step();
void CampExchange_Step();
void CampNewLeader_Step();
void CampItemExchange_Step();
// The group list of the group switch; the group made current this frame, else -1.
int CampGroupList_Paint();
