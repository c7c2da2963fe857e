#pragma once
// Rules that change group records and soldier status outside the field.
#include <cstdint>

constexpr int GROUP_TEMPLATE_ROWS = 15;
constexpr int APPEAR_CANDIDATES = 13;

// The exchange picked last by Group_SwapMembers (-1 none), kept for its confirmation.
extern int SwapMemberA;
extern int SwapTeamA;
extern int SwapMemberB;
extern int SwapTeamB;

// Random appearances: templates by candidate row and the candidate groups.
extern const int GroupTemplate[GROUP_TEMPLATE_ROWS][36];
extern const int AppearCandidateGroup[APPEAR_CANDIDATES];

// Member lists (g 0..81; out of range does nothing and returns false).
bool Group_AddMember(int h, int g);
bool Group_RemoveMember(int h, int g);
void Group_Compact(int g);
void Group_RemoveDead(int g);
void Group_ClearMembers(int g);
void Group_Clear(int g);
void Group_Move(int a, int b);
int Group_CountClass(int g, int c);
int FindUnitOfGroupSlot(int g, int s);
// Unit slot i goes back into group g when its team is withdrawn.
bool Hito_ReturnsToGroup(int i, int g);

// Roster operations.
bool Group_SplitMember(int h, int g);
bool Group_SwapMembers(int hA, int gA, int hB, int gB, bool confirmed);
// Run when an unconfirmed exchange would empty a player group and CampStep turns to its question;
// the dialogs set it (the question opens on its second row).
extern void (*Group_AskReduceHook)();
void Group_Disband60();
bool Group_JoinPlayer(int m, int g);
bool Group_Mark(int m, int g);

// Camp: the rest recovery of the player groups.
void Group_RestRecover();
