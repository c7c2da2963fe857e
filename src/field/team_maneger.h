#pragma once
// The team manager: the 100 units of the field and the eight team slots.

#include "field/hito.h"

#include <cstdint>

constexpr int TEAM_MAX = 8;

class TeamManeger {
  public:
    TeamManeger() = default;
    TeamManeger(const TeamManeger&) = delete;
    TeamManeger& operator=(const TeamManeger&) = delete;

    // Live unit i, or nullptr outside 0..99 or when the unit is not live.
    static Hito* GetHito(int i);
    // Unit slot i whatever its state, or nullptr outside 0..99.
    static Hito* GetHitoSlot(int i);
    // Builds all teams of the current map from the game data.
    void Team_Init();
    // One team step: every live unit's step.
    void move();
    void paint();
    // Withdraws the live units of team t into group g.
    void Team_Back(int g, int t);
    // Writes the units of team t back to their soldier records.
    void Hito_WriteBack(int t);
    // Number of player groups with members on map m.
    int Map_PlayerGroupCount(int m);
    // Sets the entry point of the current map from group g.
    void SyutugenPoint_FromGroup(int g);
    // Builds n units of character chn into team slot `team`; false when nothing could be built.
    static bool MakeTeamFromKind(int chn, int n, int placement, int x0, int y0, int x1, int y1, int levelGain,
                                 int team, int flags);
    // Units not freed of a group 16..81 that are hostile to the player side.
    static int Hito_CountEnemies();

    // The battle bubble of shout n at (x, y), map pixels relative to the scroll, framed by side `kind`.
    static void Fukidashi_Set(int n, int x, int y, int kind);

    // Unit queries and target searches (team_query.cpp).

    // Combat rules and growth (team_combat.cpp).

    // Team building, placement, exits and script commands (team_build.cpp and its neighbours).
};

extern int HitoNum; // unit slots in use
extern int Control_Team;
extern int Control_Hito; // -1 none
extern int Team_Order[TEAM_MAX];
extern int MyTeam;
extern int SubTeam;
extern int AllyTeam;
extern int OtherTeam;
extern int ExtraTeam;
extern int EventTeam;
extern int ZakoTeam;
extern int SummonTeam;
extern int SubGroup;
extern int AllyGroup;
extern int OtherGroup;
extern int ExtraGroup;
extern int EngageState;
extern int ExitSide; // the side (0..3) by which the team leaves
