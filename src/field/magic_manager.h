#pragma once
// The effect pool: projectiles, spells and special actions. 64 effects live in a fixed pool; units launch
// them through MagicManager::Cast and ask the pool once per tick whether a hostile effect hits them.

#include <cstdint>

constexpr int MAGIC_MAX = 64;      // effects in the pool
constexpr int MAGIC_PATH_MAX = 40; // cells of a path effect

// Effect types.
enum MagicType : int {
    MAGIC_PATH = 0,        // path glyphs from the caster to the target
    MAGIC_ARROW = 1,       // straight, stopped by the arrow field of the cell
    MAGIC_SMALLBURST = 2,  // burst frames 0..5, hits units it overlaps
    MAGIC_MISSILE = 3,     // eight-way, bursts into a small burst
    MAGIC_MISSILE4 = 4,    // eight-way, not consumed by hits
    MAGIC_BURST = 5,       // frames 0..9, hits units within 5 cells
    MAGIC_LOOPBURST = 6,   // looping frames, no hits
    MAGIC_BIGBURST = 7,    // growing burst, burst damage at frame 7
    MAGIC_HOMING = 17,     // steered toward its target, bursts into a burst
    MAGIC_SPIRAL = 21,     // spirals out from its launch point
    MAGIC_MISSILE23 = 23,  // eight-way, bursts into a burst
    MAGIC_FALLINGARC = 24, // falls onto its point and bursts at landing
};

struct MagicPathCell {
    uint8_t x = 0;
    uint8_t y = 0;
    uint8_t glyph = 0;
};

// One effect; life 0 marks a free slot.
class Magic {
  public:
    int life = 0;         // frames left
    int startLife = 0;    // life at launch
    int frame = 0;        // animation frame
    int type = 0;         // MagicType
    int param = 0;        // direction, or the clock last seen (types 2, 5, 7), or a phase (type 6)
    float x = 0, y = 0;   // position in cells
    float z = 0;          // height of an arc, cells
    float x0 = 0, y0 = 0; // launch position
    float z0 = 0;         // launch height of an arc
    float u = 0, v = 0;   // source cell in the effect sheet
    float w = 0, h = 0;   // its size, also the drawn size
    float spin = 0;       // angle accumulator of the spiral
    int side = 0;         // side code of the caster
    int power = 0;        // damage base
    int owner = -1;       // unit index of the caster
    int target = -1;      // unit index aimed at
    int subKind = 0;      // the caster's code (held item); 7 arrow ignores walls, 14 arrow homes
    float speed = 0;      // cells per frame (falling arc: the fall factor)
    MagicPathCell path[MAGIC_PATH_MAX] = {};
    int pathCap = MAGIC_PATH_MAX;
    int pathLen = 0;

    void Launch(int life, int type, int owner, int target, float x, float y, int param, int power, int side,
                int subKind, int startFrame);
    // Step, Animate, then one frame less of life.
    void move();
    void Step();
    void Animate();
    void Homing();
    void MakePath(int owner, int target);
    static int PathStepDir(int x, int y, int gx, int gy);
    // Damage to a unit (values with stamina not yet applied), 0 none.
    int HitCheck(float ux, float uy, int size, int uside, int yd, int md, int evade, int fatigue);
    void paint() const;
    void Orbit(float s, float r, int k);
};

// Effect pool and the special actions; the pool itself is the global table below.
class MagicManager {
  public:
    MagicManager() = default;
    MagicManager(const MagicManager&) = delete;
    MagicManager& operator=(const MagicManager&) = delete;

    // Effect in slot n, nullptr outside 0..63.
    static Magic* GetMagic(int n);
    static bool Spawn(int life, int type, int owner, int target, float x, float y, int param, int power,
                      int side, int subKind, int startFrame);
    // One frame of every live effect, then the bursts of the missiles and arcs that end.
    static void move();
    static void paint();
    // Damage of the first hostile effect hitting the unit, else 0; the hit writes its owner and direction.
    static int HitCheck(float x, float y, int size, int side, int yd, int md, int evade, int item, int chn,
                        int fatigue, uint32_t hmFlag2, int facing, int* attacker, int* hitDir);
    static bool Cast(int type, int caster, int target, float x, float y, int d, int side, int power, int code,
                     uint32_t state, bool strong);
    static bool PathShot(int c, float x, float y, int side, int power);
    static bool AreaStatus(int c, float x, float y, float radius, int status, int baseTime, int extraTime,
                           int targetValue, int side, int mode, int chance);
    static bool AreaNoStatus(float x, float y, float radius, int side, int mode);
    static bool AreaNoBonus(float x, float y, float radius, int side, int mode);
    static bool AreaBonus(int c, float x, float y, float radius, int kind, int baseTime, int extraTime,
                          int targetValue, int side, int mode, int amount, int blink, int chance);
    static bool AreaSupport(int c, float x, float y, float radius, bool stimulant, int side, int mode,
                            int time, int chance);
    static void ChangeKind(int i, int chn);
    static bool ChangeUndead(int c, int side, bool offScreen);
    static bool Summon(int c, int count, int chn, int life, int level, int radius);
    static bool SummonSkulls(int i);
    static bool Reinforce(int c, int n, int chn, int level, bool notify);
    static bool CallReinforce(int i);
    static bool SpawnBurst(float x, float y);
    static bool SpawnBurstCentre();
    // Stats for the screens.
    static int CalcMD(int item, int md, int chn);
    static int CalcYD(int item, int yd, int chn);
};

// A missile of type 3 leaves a small burst; any other a burst with the given start frame.
bool Effect_SpawnBurst(int type, int owner, float x, float y, int side, int startFrame);

extern Magic MagicPool[MAGIC_MAX]; // the pool of effects
extern uint8_t ReinforceCalled;    // the reinforcement of this map was called

// Frees every effect and clears the reinforcement mark (game start and map entry).
void Magic_Reset();

// The hit and selection sounds of effects, at most one per 100 and 10 calls, none in fast-forward.
void PlaySe6_Throttled();
void PlaySe9_Throttled();
