#pragma once
// The team manager: the 100 units of the field and the eight team slots.

#include "field/hito.h"

#include <cstdint>

constexpr int TEAM_MAX = 8;
constexpr int TEAM_MEMBER_MAX = 20;
constexpr int FORMATION_MAX = 13;
constexpr int LEADER_TRAIL_MAX = 80;
constexpr int LEADER_TRAIL_USED = 60;

// Team_Order modes.
enum TeamOrder : int {
    TEAM_ORDER_FORMATION = 0, // keep formation, ignore enemies
    TEAM_ORDER_ATTACK = 1,
    TEAM_ORDER_RETREAT = 2,
    TEAM_ORDER_STOP = 3,
};

// Team_Flag bits besides the group class in bits 0-1.
constexpr int TEAMFLAG_CLASS = 0x03;
constexpr int TEAMFLAG_MELEE = 0x04;   // a member fought in melee this step
constexpr int TEAMFLAG_SIGHT = 0x08;   // a member has a foe in sight or is dying
constexpr int TEAMFLAG_MID = 0x10;     // a foe within a member's middle range
constexpr int TEAMFLAG_NEAR = 0x20;    // a foe within a member's near range
constexpr int TEAMFLAG_DAMAGED = 0x40; // the team took damage
constexpr int TEAMFLAG_LEADERDIED = 0x80;
constexpr int TEAMFLAG_STEP = TEAMFLAG_MELEE | TEAMFLAG_SIGHT | TEAMFLAG_MID | TEAMFLAG_NEAR;

class TeamManeger {
  public:
    TeamManeger() = default;
    ~TeamManeger();
    TeamManeger(const TeamManeger&) = delete;
    TeamManeger& operator=(const TeamManeger&) = delete;

    // Live unit i, or nullptr outside 0..99 or when the unit is not live.
    static Hito* GetHito(int i) {
        if (i < 0 || i >= HITO_MAX) return nullptr;
        Hito* h = &units_[i];
        return (h->iState & HITO_INACTIVE) == 0 ? h : nullptr;
    }
    // Unit slot i whatever its state, or nullptr outside 0..99.
    static Hito* GetHitoSlot(int i) { return i < 0 || i >= HITO_MAX ? nullptr : &units_[i]; }
    // Builds all teams of the current map from the game data.
    void Team_Init();
    // One team step: every used unit's step, write-back of removed units, the pinch change.
    void move();
    // Marks the units on screen, then paints them in depth order.
    void paint();
    // The visibility pass shared by paint and the headless simulation: screen positions, HITO_ONSCREEN,
    // VisibleList and VisibleCount.
    static void Hito_MarkVisible();
    // The drawing order of the units VisibleList holds, into DrawOrder.
    static void Hito_SortVisible();
    // Withdraws the live units of team t into group g.
    void Team_Back(int g, int t);
    // Writes the units of team t back to their soldier records.
    static void Hito_WriteBack(int t);
    // Number of player groups with members on map m.
    int Map_PlayerGroupCount(int m);
    // Sets the entry point of the current map from group g.
    void SyutugenPoint_FromGroup(int g);
    // Builds n units of character chn into team slot `team`; false when nothing could be built.
    static bool MakeTeamFromKind(int chn, int n, int placement, int x0, int y0, int x1, int y1, int levelGain,
                                 int team, int flags);

    // Slots.
    static int Hito_NewSlot();
    static int Hito_PeekSlot();

    // Unit accessors; a missing unit reads as the fall-back.
    static int Hito_CHN(int i);
    static int Hito_StepState(int i);
    static uint32_t Hito_ActFlags(int i);
    static int Hito_HostileSide(int i);
    static int Hito_Side(int i);
    static int Hito_DIR(int i);
    static float Hito_XMOKU(int i);
    static float Hito_YMOKU(int i);
    static float Hito_fX(int i);
    static float Hito_fY(int i);
    static float Hito_f_X(int i);
    static float Hito_f_Y(int i);
    static bool Hito_IsAlive(int i);

    // Team searches and counts.
    static int Hito_FindSoldierNo(int h);
    static int GetBoss(int t);
    static int Team_Count(int t);
    static bool Team_Exists(int t);
    static bool Team_IsEmpty(int t);
    static int Hito_DirToControl(int i);

    // Team setters.
    static void Team_StepReset();
    static void Team_SetOrder(int t, int mode);
    static void Team_SetDir(int t, int d);
    static void Team_SetLeader(int t, int u);
    static void Team_SetFearless(int t);
    static void Team_DirSet(int t, int d);
    static void Hito_MoveModeReset(bool force);

    // Selection and renumbering.
    static int SelectMember(int m);
    static void SelectNextMember(int dir);
    static int SelectByClick(int x, int y);
    static void Member_seiri();
    static void Member_seiri_sub(int t, int g);

    // Formations and the leader trail.
    static void Group_FormationSet(int g, int f);
    static int Formation_GetX(int f, int k);
    static int Formation_GetY(int f, int k);
    static int Formation_Get(int f, int k, int axis);
    static void LeaderTrail_Reset(int x, int y, int f);
    static void LeaderTrail_Push(float x, float y);
    static void LeaderTrail_PushInt(int x, int y);
    static int LeaderTrail_Get(int n);

    // The battle speech bubble.
    static void Fukidashi_Set(int n, int x, int y, int kind);
    // The fate box of a fallen player soldier, or its place in FateQueue while another text is open.
    static void Hito_RaiseFateBox(int i);
    // Opens the first fallen soldier's box waiting in FateQueue once no text is open.
    static void FateBox_Next();

    // Unit queries and target searches (team_query.cpp).
    static int Hito_FindAt(float x, float y, int side);
    static int Hito_FindOverlapBelow(int i, float x, float y, int s);
    static int Hito_FindOverlap(int i, float x, float y);
    static int Hito_FindOverlapOther(int i, float x, float y, int s, bool skipOwnSide);
    static bool Hito_PlaceCheck(float x, float y, int i);
    static int Hito_BlockAhead(int i, float x, float y, int d, bool skipOwnSide);
    static int Hito_BlockAheadFoe(int i, float x, float y, int d, bool foesOnly);
    static int Hito_FindSameGoal(int i, int x, int y);
    static int Hito_CountSide(int side);
    static int Hito_CountSideOnScreen(int side);
    static int Hito_CountVisibleFoes(bool playerSide);
    // Units not freed of a group 16..81 that are hostile to the player side.
    static int Hito_CountEnemies();
    static int Hito_CountSameTarget(int i);
    static bool Hito_PairPresent(int a, int b);
    static void Hito_SetTarget(int i, int j, float d);
    static void Hito_SetTargetDist(int i, int j, int d);
    static int Hito_DirTo(int i, int j);
    static int Hito_TargetInRange(int i, int j, int r);
    static int Hito_FollowTarget(int i, int h);
    static int Hito_FindNearestFoe(int i, float x, float y, int r, bool onScreen, int crowd);
    static int Hito_FindNearestHostile(int i, float x, float y, int r, bool onScreen, int crowd);
    static int Hito_FindNearestActive(int i, float x, float y, float r, bool onScreen, int crowd);
    static int Hito_FindNearestHostileAny(int i, float x, float y, float r);
    static int Hito_FindWoundedAlly(int i, int x, int y, int r);
    static int Hito_FindShotTarget(int i, float x, float y, float r);
    static int Hito_FindTouchingFoe(int i);
    static int Hito_FindHostile(int i);
    static int Hito_FindOtherSide(int i);
    static int Hito_FindHostileInRange(int i, int x, int y, int r);
    static int Hito_FindEnemyGroupUnit(int i);
    static int Hito_FindAdjacentFoe(int i, int x, int y, int c, bool onScreen);
    static int Hito_FindPartner(int i, float x, float y, float r);
    static int Hito_FindSoldier(int i, int h, float x, float y, float r, bool any, float nearest, int cond);
    static int Hito_GuardLeader(int i, float x, float y, float r);
    static int Hito_GuardLeaderByTemper(int i, float x, float y, float r);
    static bool Hito_CanApproach(int i, int j);
    static bool Hito_ApproachSide(int i, int j, int side);
    // Spiral searches for a cell: 0 when one was found, -1 when the result is (x, y) itself.
    static int Team_FindFreePoint(int x, int y, int u);
    static int Team_FindPassablePoint(int x, int y, int u);

    // Combat rules and growth (team_combat.cpp).
    // Fills AttackParam for unit i; returns the hit AR (AR / 4).
    static int Hito_AttackCalc(int i);
    // Fills DefenceParam for unit i.
    static void Hito_DefenceCalc(int i);
    // HR with item and timed bonus, at least 0; 0 for a bad unit.
    static int Hito_GetHR(int i);
    // Stats for the screens: item and timed bonus only.
    static int Hito_CalcAT(int item, int base, int kind, int bonus);
    static int Hito_CalcAR(int item, int base, int kind, int bonus);
    static int Hito_CalcDF(int item, int base, int kind, int bonus);
    static int Hito_CalcDR(int item, int base, int kind, int bonus);
    static int Hito_CalcHR(int item, int base, int bonus);
    // Map-kind rules of a unit in cover.
    static bool MapKind_ARHalf(int i);
    static bool MapKind_ARDouble(int i);
    static bool MapKind_DRHalf(int i);
    static bool MapKind_DRDouble(int i);
    static int MapKind_Speed(int i);   // -1, +1 or 0
    static bool MapKind_Lethal(int i); // applies lethal ground; true when the ground is lethal
    static int MapKind_Bit(int k, int c, int b);
    // Melee or healing with every touching foe; the foe still flashing from a hit, else -1.
    static int Hito_MeleeContact(int i);
    static void Hito_Melee(int i, int j, bool forced);
    static int Hito_HealNear(int i);
    static void Hito_HealOne(int i, int k);
    // Role 0 attacker, 1 target, 2 other; true when the unit shouts.
    static bool Hito_PanicRoll(int i, int role);
    // Pushes unit i strength + 1 cells in direction d (-1: backwards); true when the full push was made.
    static bool Hito_KnockBack(int i, int pusher, int strength, int d);
    // Source i (or -1) deals n to unit j.
    static void Hito_Damage(int i, int j, int n, int noRecruit);
    // Unit i falls (or revives) by killer j (or -1).
    static void Hito_Death(int i, int killer);
    static void Hito_ExpTick(int i, int byTick);
    static void Hito_HealExp(int i);
    static void Hito_LevelUp(int i);
    // Level gains of generated units.
    static void Hito_AddLevel(int i, int n);
    static void Team_AddLevel(int t, int n);
    static void Team_LevelUpMine();
    static void Hito_Escape(int i);
    static void Member_Capture();
    static void Hito_BurstDamage(float x, float y);
    // Target class of a class change, or -1.
    static int Hito_ClassChangeKind(int i);
    static int Member_FindClassChange(int s);
    // Strength 0..9999 of group g on the field and from its records.
    static int Group_Power(int g);
    static int Group_PowerFromGrBuf(int g);
    // Points for the kill of unit j by unit k (and a pop-up over j).
    static int PointPopup_Kill(int k, int j);
    static void PointPopup_Add(int i, int v);
    static void PointPopup_Clear();
    static void Hito_TemperUp(int h);
    // False when code or soldier is negative or the queue is full.
    static bool FateQueue_Push(int code, int h, int level, int chn);

    // Team building, placement, exits and script commands (team_build.cpp and its neighbours).
    // Makes the other player team my team with member m controlled.
    static bool Team_SwapMyTeam(int m);
    static bool MakeTeamFromGrBuf(int g, int sideType, int x, int y, int formation, int retreat, int facing,
                                  int leader, int team);
    static bool MakeTeamFromData(const int* tmpl, int x, int y, int leader, int team, int spare,
                                 bool heldBack);
    static int Team_MakeFromGrBufEdge(int g, int team, int leader, int sideType, int edge, int x, int y);
    static bool Team_MakeFromTemplateAt(const int* tmpl, int leader, int team);
    static int Team_MakeHito(int chn, int x, int y, int levelGain, int sideType, int team);
    static int Team_MakeEventHito(int chn, int x, int y, int levelGain);
    static void SyutugenPoint_FromGrBuf(int g);
    static void SyutugenPoint_FromData(const int* tmpl);
    static void SyutugenPoint_FromDataAt(const int (*tmpls)[36], int i);
    static void SyutugenPoint_Edge(int g, int edge, int x, int y);
    static void SyutugenPoint_OppositeMyTeam();
    static void SyutugenPoint_AvoidMyTeam();
    static void Team_SyutugenPointSet(int t, int mode, int x, int y);
    static void Team_FormationSet(int t, int f, int x, int y);
    static int Map_MarkedGroupSet(int map, int leader, int team, int excluded);
    static int Map_MarkedGroupCount(int map);
    static int Map_AllyGroupSet(int map, int leader);
    static int Map_PlayerGroupSet(int map, int leader);
    static bool Team_ExtraSet(int map, int mode);
    static bool Team_ExtraSetHere();
    static bool Team_OtherSet(int map, int mode);
    // True when unit u may not step from (x, y) in direction d; sets iMoveResult and the step vector.
    static bool Hito_TerrainCheck(int d, int x, int y, int u);
    // Map entry.
    static void Team_MapEntryTables(int map);
    static bool Team_MakeMyTeam(int g, int slot);
    static bool Team_RemakeMyTeam();
    static bool Team_MakeFromTemplate(const int* tmpl, int slot);
    // Exits, withdrawal, joining and control.
    static void Team_MapExit(int flag, int e);
    static bool Team_SetExitMap(int e);
    static bool Map_HasExit(int e);
    static void Team_ChangeMap();
    static void Team_SaveMyGroupPos();
    static bool Team_NoEnemy();
    static int Map_ExitSet(int map);
    static int Map_LinkEdge(int from, int to);
    static bool Team_AllyJoin(int g);
    static void Member_Join(int i, int j, bool notice);
    static bool Member_Recruit(int n);
    static bool Team_ChangeControl();
    static void Member_Swap(int a, int b);
    static void Team_Rout(int t);
    static void Team_WakeUp(int t);
    static void Team_Engage(int t);
    static void Team_EngageAll(int t);
    static void Team_RestorePos(int t, bool asleep);
    static void Team_RestorePosIf(int t, bool asleep);
    static void Team_MembersPassive(int t);
    static void Team_HoldBack(int t);
    // Script setters on units and teams.
    static void Hito_SetX(int i, int x);
    static void Hito_SetY(int i, int y);
    static void Hito_SetFacing(int i, int b);
    static void Hito_SetForcedMove(int i);
    static void Hito_SetForcedSteps(int i, int b);
    static void Hito_SetMoveDir(int i, int b);
    static void Hito_SetSpeed(int i, int b);
    static void Hito_SetForcedTurn(int i, int b);
    static void Hito_SetLook(int i, int b);
    static void Hito_SetScriptFlag(int i, int b);
    static void Hito_SetAttrFlags(int i, int b);
    static void Team_SetLook(int t, int b);
    static void Team_SetLookPose(int t, int b);
    static void ControlTeam_Release();
    static void Team_SetAiFlags(int t, int b);
    static void Team_SetAiFlagsMembers(int t, int b);
    static void Team_LeaderFlagSet(int t, int b);
    static void Team_FlagSet116(int t, int b);
    // Stray units by event number: the unit's index, -1 none.
    static int Zako_sarch(int k);
    static int Zako_Active(int k);
    static int Zako_Passive(int k);
    static int Zako_ClearMove(int k);
    static int Zako_Delete(int k);
    static void Zako_Reset(int side);
    static void Zako_ResetFearless(int side);
    static void Hito_Warp(int i, int x, int y);
    static void Hito_RandomSpotNear(int i, int a, float& x, float& y);
    static void Hito_RandomSpotIn(int x0, int y0, int x1, int y1, int i, float& x, float& y);
    static int Hito_SpreadMark(int i);
    static int Hito_RandomOfSide(int s);
    static void Map_ResidentTalkSet(int map);
    static void TalkList_CopyCommon(const char* const* list);
    static void TalkList_CopyMap(const char* const* list);
    // Residents, squads and special teams.
    static int Map_MaigoTeamInit(bool random);
    static void Map_PlayerMemberAppear();
    static void Map_ResidentsSet(const int* table);
    static bool Resident_Make(const int* row, int member, int flag, int team);
    static int Row_SkipBlocked(int x, int row, int n, bool down);
    static int Team_Reinforce(int n, int chn, int levelGain, int caster);
    static int Team_Summon(int n, int chn, int life, int sideType, int levelGain, int caster, int area);
    static int Team_SummonMonster(int n, int chn, int life, int levelGain, int caster, int area);
    static int Team_SummonSkull(int n, int chn, int life, int levelGain, int caster, int area);
    static bool Team_EventSet();
    static void EventTeam_MakeRow();
    static void EventTeam_MakeBoss();
    static bool EventTeam_Set();
    static void Hito_KindTally(int tally[6][2]);
    static void Hito_KindTallyNow();
    static void Hito_KindTallyRef();
    static int Hito_KindTallyLack();
    static void Team_Replenish();
    static void Team_ReplenishOne(int c);

  private:
    // The units, owned here for the whole run; their index never changes.
    static Hito units_[HITO_MAX];
};

// Units and slots.
extern int HitoNum;             // unit slots in use since the last team initialisation
extern int Control_Team;        // the team the player commands
extern int Control_Hito;        // the unit the player controls, -1 none
extern uint8_t Member_seiriReq; // the next team step renumbers the player teams

// Team tables, by team slot.
extern int Team_X[TEAM_MAX]; // cell of the team, -1 none
extern int Team_Y[TEAM_MAX];
extern int Team_NINZU[TEAM_MAX];                   // member count
extern int Team_Leader[TEAM_MAX];                  // unit index of the leader
extern int Team_Flag[TEAM_MAX];                    // TEAMFLAG_* and the group class
extern int Team_DIR[TEAM_MAX];                     // facing 0..3, -1 none
extern int Team_Order[TEAM_MAX];                   // TeamOrder; saved with the game
extern int Team_Member[TEAM_MAX][TEAM_MEMBER_MAX]; // member number -> unit index, -1 empty
// The team gathers soldiers of several groups one by one (arrivals from the map edge): its count is not
// a group's, so its deaths and joins leave the group records alone.
extern bool Team_ManyGroups[TEAM_MAX];

// Team slot of each role while it exists on the map, else -1.
extern int MyTeam;
extern int SubTeam;
extern int AllyTeam;
extern int OtherTeam;
extern int ExtraTeam;
extern int EventTeam;
extern int ZakoTeam;
extern int SummonTeam;
constexpr int MyStartTeam = 0;
// Groups of the teams besides my own.
extern int SubGroup;
extern int AllyGroup;
extern int OtherGroup;
extern int ExtraGroup;
extern int EngageState;
extern int ExitSide; // the side (0..3) by which the team leaves

extern uint8_t RewardScriptStarted; // the reward script of map 75 has started on this map

// Counts of the last team step by iFoeSide: 0 (hostile to the player side) and other.
extern int FoeUnitCount;
extern int FriendUnitCount;

// Cell found by the last Team_FindFreePoint or Team_FindPassablePoint.
extern int FreePointX;
extern int FreePointY;

// Formation offsets {dx, dy} of member k + 1 in entry k.
extern const int FormationTable[FORMATION_MAX][TEAM_MEMBER_MAX][2];
// Cells of the controlled team's leader, newest first (entries 0..59 used).
extern int LeaderTrail[LEADER_TRAIL_MAX][2];

// Work lists of the paint pass.
extern int VisibleCount;          // units found on screen
extern int VisibleList[HITO_MAX]; // their indices, -1 once taken
extern int DrawOrder[HITO_MAX];   // indices in drawing order, -1 empty

// The battle speech bubble.
extern int BubbleText; // shout number
extern int BubbleX;    // logical position
extern int BubbleY;
extern int BubbleKind; // speaker's side
extern int BubbleW;
extern int BubbleH;

// Puts every value above back to its start value and frees all units.
void TeamManeger_ResetState();
// Sound cue 0..9 when sounds are on and the logic runs at normal speed; with a chance c above 0
// only one time in c. Returns PlaySe's result, 1 when nothing was played.
int Sound_PlayChance(int cue, int chance);
// The whole field back to its start values: the team manager, camera, effects,
// route buffers, combat state and the character picture stock (the pictures stay loaded).
void Field_ResetState();

// Combat rules and growth.
// Attack values of the unit last passed to Hito_AttackCalc.
struct AttackValues {
    int AT = 0;     // melee AT; a blow's strength multiplier is applied here in place
    int CalcAT = 0; // AT after bonuses, for the screens
    int AR = 0;     // hit AR: AR after the map rules, divided by 4
    int CalcAR = 0; // AR after the map rules, for the screens
};
// Defence values of the unit last passed to Hito_DefenceCalc.
struct DefenceValues {
    int DF = 0;     // melee DF: DF x stamina
    int CalcDF = 0; // the same, for the screens
    int DR = 0;     // evasion DR: DR x stamina after the map rules, divided by 4
    int CalcDR = 0; // DR x stamina after the map rules, for the screens
};
extern AttackValues AttackParam;
extern DefenceValues DefenceParam;

// Point pop-ups over units: screen position, points and frames left (0 free).
constexpr int PointPopup_Max = 20;
extern int PointPopup_X[PointPopup_Max];
extern int PointPopup_Y[PointPopup_Max];
extern int PointPopup_Value[PointPopup_Max];
extern int PointPopup_Life[PointPopup_Max];
constexpr int CLASSCHANGE_LEVEL = 10; // level a class change needs

// Puts the combat state (parameter records and pop-ups) back to its start values.
void Combat_Reset();
// Bonus of column c (1..7: AT, AR, DF, DR, YD, MD, HR) for a class change to k; -1 when absent.
int ClassChange_Bonus(int k, int c);
int AbsInt(int v);
// The control passes from unit `previous` to `next`: when `previous` is in a pinch the pinch auto
// change turns off for the rest of this map, with its notice.
void CancelPinchAutoChange(int previous, int next);
