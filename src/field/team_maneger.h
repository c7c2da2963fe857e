#pragma once
// The team manager: the 100 units of the field and the eight team slots.

#include <cstdint>

constexpr int HITO_MAX = 100;
constexpr int TEAM_MAX = 8;

struct GfxTexture;

// One unit on the map (the fields the game uses so far).
class Hito {
  public:
    int TOOSI_NUM = 0;      // own index in the unit array
    int h_num = -1;         // soldier number 0..535, or 1000 + template number
    int iTeam = -1;         // team slot 0..7
    int iGroup = -1;        // group record 0..81; -1 none, -2 stray, -3 team template
    int iMemberNo = 0;      // 0 leader, 1..19 members
    uint32_t iState = 0x08; // HITO_FREE until placed; live while iState & 0x0F is 0
    uint32_t iAct = 0;
    uint32_t iMove = 0;
    uint32_t iMode = 0;
    int CHN = 0;          // character number 0..99
    int iSide = 0;        // SIDE_PLAYER 0, SIDE_ALLY 2, SIDE_ENEMY 7, SIDE_NEUTRAL 8
    int iFoeSide = 0;     // the side this unit is hostile to
    int ITEM = 0;         // held item kind, 0 none
    int iKillerClass = 0; // class recorded for the unit's killer
    int HP = 0;
    int LV = 0;
    int iSpeed = 4; // pixels per tick of a cell move
    float f_X = 0;  // cell position
    float f_Y = 0;
    GfxTexture* pOwnTex = nullptr; // the unit's own character picture
};

constexpr uint32_t HITO_FREE = 0x08;
constexpr int SIDE_PLAYER = 0;
constexpr int SIDE_ALLY = 2;
constexpr int SIDE_ENEMY = 7;
constexpr int SIDE_NEUTRAL = 8;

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
extern int CharStockUsed[40];
extern int CharStockChn[40];
