#pragma once
// One unit on a field map: its record, set-up, picture, frame choice and painting. The team manager
// holds 100 of them for the whole run; the rest of the game names a unit by its index.

#include <cstdint>

struct GfxTexture;

constexpr int HITO_MAX = 100;
constexpr int HITO_ROUTE_MAX = 256; // cells of a route buffer
constexpr int CHARA_STOCK_MAX = 40; // slots of the shared character picture stock

// iState bits.
constexpr uint32_t HITO_DYING = 0x01;          // death animation running
constexpr uint32_t HITO_DEATHDELAY = 0x06;     // countdown before the death animation
constexpr uint32_t HITO_FREE = 0x08;           // slot free or unit gone
constexpr uint32_t HITO_HITFLASH = 0x70;       // hit-flash counter
constexpr uint32_t HITO_ONSCREEN = 0x80;       // on screen this frame
constexpr uint32_t HITO_CAPTURED = 0x200;      // captured: stays on the field, lost to its group
constexpr uint32_t HITO_WRITTENBACK = 0x10000; // removed unit already written back to its soldier record
constexpr uint32_t HITO_INACTIVE = 0x0F;       // any of these bits: not live

// Side codes; effects hit units whose side differs in its lowest bit.
constexpr int SIDE_PLAYER = 0;
constexpr int SIDE_ALLY = 2;
constexpr int SIDE_ENEMY = 7;
constexpr int SIDE_NEUTRAL = 8;

// Cool-down (ticks) and fatigue an action costs the unit that launches it.
struct ActionCost {
    int coolDown;
    int fatigue;
};
// Cost of action type `type` launched by a unit holding item `item`.
ActionCost LaunchCost(int type, int item);
// Cost of a hero skill of action type `type`.
ActionCost SkillCost(int type);

// Size classes: 2 x 2 cells in a 64 x 64 frame, character 93's 3 x 3, large characters in 112 x 144.
constexpr int HITO_SIZE_NORMAL = 2;
constexpr int HITO_SIZE_93 = 3;
constexpr int HITO_SIZE_LARGE = 6;

class Hito {
  public:
    Hito() = default;
    ~Hito();
    Hito(const Hito&) = delete;
    Hito& operator=(const Hito&) = delete;

    // Set-up and pictures.
    int Initialize(int serial, int chn, int team, int hNum, int member, int leader, int placement, int x0,
                   int y0, int x1, int y1, int sideType, int retreatDir, int group, int facing, int orderMode,
                   int talkId, int talkKind, int recruitFlag, int spare);
    void ApplyCharaFlags();
    int Char_stock();
    void CharaLoadone();
    // Becomes character `chn`: its flags, then its own picture.
    void TakeChara(int chn);
    // Lets the own picture go (released once no unit holds it).
    void ReleaseOwnTexture();

    // Frame choice and painting.
    bool IsVisible() const;
    void SelectFrame();
    void SelectFrameLarge();
    void DrawSprite();
    void DrawSpriteLarge();
    void paint();
    void SetColor(float r, float g, float b, float a);
    void Blit(GfxTexture* tex, int x, int y, int w, int h, int u, int v, int uw, int vh);
    void BlitF(GfxTexture* tex, float x, float y, float w, float h, float u, float v, float uw, float vh);
    void BlitClipped(GfxTexture* tex, int x, int y, int w, int h, int u, int v, int uw, int vh);
    void BlitClippedF(GfxTexture* tex, float x, float y, float w, float h, float u, float v, float uw,
                      float vh);
    // The unit's sheet: its own picture or its stock slot; nullptr when it has none or is not drawn.
    GfxTexture* SheetTexture() const;
    // Hurt frame of the pose column for a facing: 14 or 4.
    int HurtFrameBase(int facing) const;
    void ApplyTint();
    void DrawStatusMark();
    // Cover code (bits 0-1) of cell (cx, cy), or-ed with cell (nx, ny) when that lies within the bounds.
    int CoverCode(int cx, int cy, int nx, int ny) const;
    // The upper map picture drawn again over the unit where the cells under its body cover it.
    void DrawForeground();

    // Unit step (hito_step.cpp).
    // One logic tick of the unit: timers, decisions, one behaviour, frame, screen position, camera.
    void move();
    void StepTimers();
    void StepRecovery(bool* flee, bool* hpFlight);
    void StepClocks();
    bool StepScripted();
    void StepTalkBattle();
    bool StepTalkNear();
    void ShowTalk();
    void StepScreen();
    void StepCamera();
    // Damage of poison or confusion, with its fatigue and the death at 0 HP.
    void StatusDamage(int n);

    // Movement and behaviours (hito_move.cpp).
    int UpdateSpeed();
    // Checked start of a cell move: 0 started, -1 terrain, -2 bounds, -3 unit.
    int StartStep(int d);
    // Start along a route or by the player, without terrain test: 0 started, -1 not.
    int StartRouteStep(int d);
    bool SetNextCell(int d);
    void SetStepVector(int d);
    int SubStep();
    void CommitStep(int dx, int dy);
    int StopFace(int d);
    // Finishes a cell move; true when a sub-step ran.
    bool FinishMove();
    bool FinishStepFace(int d);
    // The start of every behaviour: true when a cell move used the tick; *ran when a sub-step ran.
    bool StepPrologue(bool* ran = nullptr);
    void DropRoute();
    bool TryStep(int d);
    bool TryStepAround(int d);
    bool IsStepBlocked(int d);
    bool TestTerrainStep(int d, int x, int y);
    bool TestTerrainStepF(int d, float x, float y);
    void StepBack();
    int MoveToward(float gx, float gy);
    int MoveAway(float px, float py);
    // Plans a route to the goal for a unit that may have one (not controlled, with a group, not flying).
    void RouteToGoal(float gx, float gy);
    bool RouteMove();
    bool RouteStep();
    int WalkDir(int d, int routeStep);
    bool WalkToClick();
    bool ControlledStep();
    bool FollowFormation();
    bool RepeatSteps();
    bool Wander();
    bool IsLurker() const;
    int FoeAroundNext(bool hostile, int r, float* after, float* before);
    void SideStepOrStand(int chance);
    bool Chase();
    bool Flee();
    bool FleeOffScreen();
    bool Dodge();
    bool Retreat();
    int FaceControlled();
    void TryMapExit(int e);

    // Attacks, skills and item use (hito_attack.cpp).
    // Action type of the unit step's attack, or -1.
    int GetAttackType() const;
    // Action type without the status rules, or -1.
    int GetBaseAttackType() const;
    int GetWeaponEffect() const;
    // What the item button does: 100 + kind for kinds 2 and 5, the effect code for kinds 4 and 6, else -1.
    int GetItemUse() const;
    int GetUseItemEffect() const;
    int GetItemKind25() const;
    int GetItemKind2() const;
    // Chooses and launches the attack; the cool-down started, 0 none.
    int Attack(bool targetFlag);
    // Launches action `type` into the effect pool and pays its costs; false when it did not start.
    bool LaunchAction(int type, float x, float y, bool targetFlag);
    bool UseSkill(float x, float y);
    bool UsePotion();
    bool UseStimulant();
    bool UseAttackItem();
    // Item use ordered from the item window: 1 used, -1 refused (with a notice).
    int UseItem();
    // Hit intake from the effect pool, once per tick; true when hit.
    bool CheckHit();

    // Queries and target searches (hito_query.cpp).

    // Routes (hito_route.cpp).
    // Plans a route from the start cell to the goal cell into iRoute_X / iRoute_Y; returns its length
    // (iIDOROUTEMAX), 0 when there is none. The caller sets bRoute when iIDOCOUNT is above 0.
    int SetRoute(int sx, int sy, int gx, int gy);

    int iCellW = 64;     // sprite frame width: 64, 112 for size class 6
    int iCellH = 64;     // sprite frame height: 64, 144 for size class 6
    int iSpeed = 4;      // pixels per tick of a cell move, 1..8
    int iStepFrames = 4; // ticks per cell move = 16 / iSpeed
    int iWalkPhase = 0;  // 0..3, advanced by a committed step
    int iScrX = 0;       // sprite left edge, map pixels minus the scroll position
    int iScrY = 0;       // sprite top edge, map pixels minus the scroll position
    int iDispX = 0;      // logical screen x
    int iDispY = 0;      // logical screen y
    int iSubX = 0;       // sub-cell pixel offset during a cell move
    int iSubY = 0;       // same for y
    int iStepDX = 0;     // step vector x: -1, 0, 1
    int iStepDY = 0;     // step vector y
    int iSubStep = 0;    // tick counter of the cell move in progress
    int iMoveResult = 0; // last step test: 0 free, dir + 4 blocked, dir + 8 at the bounds
    int iMinX = 0;       // movement bounds in cells
    int iMinY = 0;
    int iMaxX = 0;
    int iMaxY = 0;
    int TOOSI_NUM = 0;            // own index in the unit array
    int h_num = -1;               // soldier number 0..535, or 1000 + template number
    int iTeam = -1;               // team slot 0..7
    int iGroup = -1;              // group record 0..81; -1 none, -2 stray, -3 team template
    int iMemberNo = 0;            // 0 leader, 1..19 members
    int iLeader = -1;             // unit index of the team's leader
    uint32_t iState = HITO_FREE;  // state bits (HITO_*); live while iState & 0x0F is 0
    uint32_t iAct = 0;            // behaviour flags
    uint32_t iMove = 0;           // behaviour flags
    uint32_t iMode = 0;           // behaviour flags
    int iFrame = 0;               // sprite frame chosen this tick
    int CHN = 0;                  // character number 0..99
    int CHN_D = 0;                // slot 0..39 of the picture stock
    int iSize = HITO_SIZE_NORMAL; // size class 2, 3 or 6
    int iViewMargin = 32;         // on-screen margin of the paint pass
    int iMarkTime = 0;            // binding mark countdown
    int iStatus = 0;              // 0 none, 1 poison, 2 confusion, 3..5 charm kinds
    int iStatusTime = 0;          // ticks left of the status
    int iBuff = 0;                // timed bonus kind: 0 none, 1 doom, 2 hits ignored, 3 HR .. 7 DR
    int iBuffVal = 0;             // amount of the bonus; its sign chooses the pulse tint
    int iBlink = 0;               // blink phase 0..12 of the bonus
    int iBuffTime = 0;            // ticks left of the bonus
    float fAlphaMin = 0.5f;       // lower end of the bonus pulse
    float fAlpha = 0.5f;          // pulse value, 0.5..1
    uint8_t bAlphaUp = 1;         // the pulse is rising
    int iTemper = 0;              // temperament byte
    uint32_t iHmFlag2 = 0;        // character flag words, HMBUF bytes 2..7 of CHN
    uint32_t iHmFlag3 = 0;
    uint32_t iHmFlag4 = 0;
    uint32_t iHmFlag5 = 0;
    uint32_t iHmFlag6 = 0;
    uint32_t iHmFlag7 = 0;
    int iFormX = 0; // formation offset from the leader
    int iFormY = 0;
    int AT = 0;             // attack power
    int DF = 0;             // defence
    int AR = 0;             // attack rate
    int DR = 0;             // defence rate
    int YD = 0;             // arrow defence
    int MD = 0;             // magic defence
    int iEvade = 0;         // arrow evasion
    int DIR = 2;            // facing 0..3, 4 none
    int iPrefDir = 0;       // direction kept while turning aside
    int iRetreatDir = 0;    // retreat direction 0..3, or the recruit flag 1800..2047
    int iMoveStat = 256;    // movement stat
    int iCoolDown = 0;      // ticks until the next attack or action
    int iSideSteps = 0;     // steps left of a side-step, dodge, retreat or wander leg
    int iTurnSteps = 0;     // steps left of a turn-aside
    int iClockSeen = 0;     // last g_AnimClock2 seen by the death, strike and flash countdowns
    int iDeathTime = 0;     // death animation countdown
    int iStrike = 0;        // strike pose countdown
    int iRand = 0;          // random word
    int iStuck = 0;         // consecutive back-and-forth steps
    int iPendDir = -1;      // pending detour: wanted direction x 4 + taken direction
    int iWantDir = -1;      // direction to resume after a detour
    int iRoutePatience = 0; // steps allowed before a walk or route is dropped
    float f_X = 0;          // cell of the unit (top-left of its body)
    float f_Y = 0;
    float fPrevX = 0; // previous cell
    float fPrevY = 0;
    float fPrev2X = 0; // the cell before that
    float fPrev2Y = 0;
    float fRestX = 0; // cell at the last clock tick while at rest
    float fRestY = 0;
    float fGoalX = 0; // goal cell
    float fGoalY = 0;
    float XMOKU = 0; // cell being stepped into
    float YMOKU = 0;
    float fClickX = 0; // clicked cell
    float fClickY = 0;
    uint8_t bRoute = 0;                // a route is being followed
    int iIDOCOUNT = 0;                 // route steps left
    int iIDOROUTEMAX = 0;              // route length
    int iRouteTime = 0;                // ticks before the route is dropped
    int iRoute_X[HITO_ROUTE_MAX] = {}; // route cells x
    int iRoute_Y[HITO_ROUTE_MAX] = {}; // route cells y
    int HR = 0;                        // life recovery stat
    int iHpRegen = 0;                  // resting regeneration accumulator
    int HP = 0;                        // life
    int iPotionTime = 0;               // potion ticks left
    int iMaxHP = 0;                    // maximum life
    int iForcedSteps = 0;              // scripted repeated steps left
    int iFatigue = 0;                  // 0..1000
    int iFatigueRegen = 0;             // resting fatigue accumulator
    int iStimTime = 0;                 // stimulant ticks left
    int LV = 0;                        // level
    int iExp = 0;                      // experience
    int iLevelUpTime = 0;              // level-up display time
    int iSide = SIDE_PLAYER;           // side code
    int iFoeSide = SIDE_ENEMY;         // the side this unit is hostile to
    int iTarget = -1;                  // unit index of the target
    int iAttacker = -1;                // unit index of the last attacker
    int iTargetDist = -1;              // cells to the target
    int iMeleePrev = 0;                // melee blows of the previous team step
    int iMelee = 0;                    // melee blows of the current team step
    int iKills = 0;                    // the soldier's two kill counts
    int iKills2 = 0;
    int iTalkId = 0;     // talk number spoken when the controlled unit comes near
    int iTalkKind = 0;   // talk kind
    int iExpTick = 0;    // experience tick counter
    int iShout = 0;      // shout number of the speech bubble
    int iShoutTime = 0;  // frames the bubble stays up
    int ITEM = 0;        // held item 1..98, 0 none
    int iTalkWait = 0;   // near-talk cool-down
    int iTalkSaved = 0;  // talk number kept during the cool-down
    int iRangeNear = 16; // ranges in cells
    int iRangeMid = 32;
    int iSight = 50;
    int iLookCell = 0;             // forced frame while iMove 0x800 is set
    int iScriptDir = 0;            // bits 0-1 scripted move or turn, bits 2-3 scripted facing
    int iHitDir = 4;               // direction of the last hit; 4 and above none
    int iPoseTime = 0;             // wake-up pose countdown
    int iSkill = 0;                // the soldier's skill number
    int iSkillUses = 0;            // hero skills used
    int iClockSeen2 = 0;           // last g_AnimClock2 seen by the level-up and blink countdowns
    int iLethalTime = 0;           // ticks until the next lethal-ground test
    int iKillerClass = 0;          // class recorded for the unit's killer
    GfxTexture* pOwnTex = nullptr; // the unit's own character picture, shared by the units of its character
    uint16_t wTexReady = 0;        // 0x101 when the picture is ready; high byte: own picture loaded
    uint32_t dwColor = 0xFFFFFFFF; // ARGB modulation colour of the next sprite draw
};

// Shared character picture stock: the character held by each slot (-1 empty) and its use mark.
extern int CharStockChn[CHARA_STOCK_MAX];
extern int CharStockUsed[CHARA_STOCK_MAX];
// Stock slot holding character c (reloaded when its texture is missing), or -1.
int Char_stock_Find(int c);
// Stock slot for character c, loading it into the first free slot; -1 when none.
int Char_stock(int c);
// Every stock slot empty and free (the textures stay in g_lpCharaTex).
void CharStock_Reset();
// Releases the own pictures of every unit slot; shut-down calls it while the renderer lives.
void Hito_ReleaseOwnTextures();
