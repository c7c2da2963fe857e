#pragma once
// The team manager: the 100 units of the field and the eight team slots.

#include <cstdint>

constexpr int HITO_MAX = 100;
constexpr int TEAM_MAX = 8;

// One unit on the map.
class Hito {
  public:
    int iState = 0x08; // HITO_FREE until placed
    int iSpeed = 4;    // pixels per tick of a cell move
    float f_X = 0;     // cell position
    float f_Y = 0;
};

class TeamManeger {
  public:
    TeamManeger() = default;
    TeamManeger(const TeamManeger&) = delete;
    TeamManeger& operator=(const TeamManeger&) = delete;

    // Unit i, or nullptr outside 0..99.
    static Hito* GetHito(int i);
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
extern int CharStockUsed[40];
extern int CharStockChn[40];
