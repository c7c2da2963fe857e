// The effect pool: launch, motion, animation, drawing and hit tests of the 64 effects, and the special
// actions that units launch into it.
#include "game/story_state.h"
#include "platform/up_calls.h"
#include "field/magic_manager.h"

#include "audio/audio.h"
#include "field/map_route.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/item_table.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "render/screen_state.h"
#include "render/draw.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "shell/shell.h"
#include "game/dialog_state.h"

#include <algorithm>
#include <cmath>

// Runs a fixed pool of MAGIC_MAX effects in which a slot with life 0 is free. Cast turns an action
// number into pool effects, or into direct changes to nearby units, summons and screen flashes;
// Spawn puts a new effect in the first free slot. MagicManager::move steps, animates and ages the
// live slots, then leaves bursts for projectiles that have come down to life 1, and paint draws
// what is live. Units learn what strikes them through MagicManager::HitCheck, which can also use
// up the projectile. ReinforceCalled is shared by both reinforcement calls and stays set until
// Magic_Reset clears it.
Magic MagicPool[MAGIC_MAX];
// Set after a successful reinforcement; while it is nonzero, Reinforce and CallReinforce refuse.
uint8_t ReinforceCalled = 0;

namespace {

// Opposite directions are two apart, which the shield test in MagicManager::HitCheck relies on
// with (dir + 2) % 4.
constexpr int kDX[4] = {0, -1, 0, 1}; // up, left, down, right
constexpr int kDY[4] = {-1, 0, 1, 0};

// The spiral's angle offsets k x 0.785375 for directions 0..7.
constexpr float kSpiralAngle[8] = {0.0f,      1.57075f,   3.1415f,   4.7122498f,
                                   0.785375f, 2.3561249f, 3.926875f, 5.497625f};

// Half-open test in tiles: the left and top edges belong to the map, MapTilesW and MapTilesH do
// not.
bool InPoolBounds(float x, float y) {
    return x >= MapLeft && x < MapTilesW && y >= MapTop && y < MapTilesH;
}

void Notice(int code, int timer) {
    NoticeCode = code;
    NoticeY = TopBarHeight + 32;
    NoticeTimer = timer;
}

// Colour flash of a special action.
void Flash(uint32_t rgb) {
    FlashOutLevel = 255;
    FlashInLevel = 0;
    FlashOutStep = 8;
    FlashInStep = 8;
    FlashColor = rgb;
}

// paint starts a shake only while g_ShakeCount is 0, so setting it here also keeps an effect from
// restarting a shake that is still running.
void Shake(int len) {
    g_ShakeAmp = 7;
    g_ShakeLen = len;
    g_ShakeCount = len;
}

// Either of the bits 0x10 and 0x20 is enough to keep a unit out of the area actions.
bool IsAsleepOrPassive(const Hito* h) {
    return (h->iMove & 0x30) != 0;
}

// The area filters: on screen, live, awake, not passive, within the radius.
bool AreaCandidate(const Hito* h, float x, float y, float radius) {
    return h != nullptr && (h->iState & HITO_ONSCREEN) && !IsAsleepOrPassive(h) &&
           IsInRadius(x, y, h->f_X, h->f_Y, radius);
}

// Mode 1 hostile to the side, 2 of the side, 3 a beast of another side, other all.
bool ModeMatches(const Hito* h, int side, int mode) {
    // A mode without a case of its own, such as 0, accepts every unit.
    switch (mode) {
    case 1:
        return h->iFoeSide == side;
    case 2:
        return h->iSide == side;
    case 3:
        return h->iSide != side && (h->iHmFlag3 & 0x40);
    default:
        return true;
    }
}

int UnitCount() {
    return std::clamp(HitoNum, 0, HITO_MAX);
}

void SpellSound(uint32_t state) {
    if (state & HITO_ONSCREEN) PlaySe9_Throttled();
}

// Missile start point by direction.
void MissileStart(float x, float y, int d, float* sx, float* sy) {
    static constexpr float kOX[4] = {0, -1, 0, 2};
    static constexpr float kOY[4] = {-1, 0, 2, 0};
    *sx = x + kOX[d & 3];
    *sy = y + kOY[d & 3];
}

// Weakening (action 15): bonus kind and amount by code; false for other codes.
bool WeakenBonus(int code, int* kind, int* amount) {
    // Each group of four codes maps to kinds 4 to 7, the same kinds that action 16 raises. Code 82
    // gives kind 82 - 77 = 5 with amount -5.
    if (code >= 64 && code <= 67)
        *kind = code - 60, *amount = -10;
    else if (code >= 81 && code <= 84)
        *kind = code - 77, *amount = -5;
    else if (code >= 89 && code <= 92)
        *kind = code - 85, *amount = -15;
    else
        return false;
    return true;
}

} // namespace

void Magic_Reset() {
    for (Magic& m : MagicPool)
        m = Magic{};
    ReinforceCalled = 0;
}

// ---- one effect ----

void Magic::Launch(int l, int t, int o, int tg, float px, float py, int p, int pw, int s, int sk,
                   int startFrame) {
    // life and startLife must begin equal, because the falling arc takes its elapsed time from
    // their difference.
    life = startLife = l;
    frame = startFrame;
    type = t;
    owner = o;
    target = tg;
    x = x0 = px;
    y = y0 = py;
    z = z0 = spin = 0;
    param = p;
    power = pw;
    side = s;
    subKind = sk;
    u = v = 0;
    // w and h are sprite sizes in pixels, while speed is in tiles per step. For the falling arc,
    // speed is instead the factor of the squared time in Step.
    switch (type) {
    case MAGIC_PATH:
        w = h = 16, speed = 0;
        break;
    case MAGIC_ARROW:
        w = h = 16, speed = 1.0f;
        // The arrow cells follow the 32 path glyphs of 16 pixels on the same sheet row: 32 * 16 =
        // 512.
        u = float(512 + 16 * (param & 3));
        v = 0;
        break;
    case MAGIC_SMALLBURST:
    case MAGIC_BURST:
    case MAGIC_LOOPBURST:
        w = h = 48, speed = 0;
        break;
    case MAGIC_MISSILE:
    case MAGIC_HOMING:
    case MAGIC_MISSILE23:
        w = h = 32, speed = 0.5f;
        break;
    case MAGIC_MISSILE4:
        w = h = 32, speed = 0.8f;
        break;
    case MAGIC_BIGBURST:
        w = 80, h = 96, speed = 0;
        break;
    case MAGIC_SPIRAL:
        w = h = 32, speed = 1.0f;
        break;
    case MAGIC_FALLINGARC:
        w = h = 48, speed = 0.025f;
        break;
    default:
        w = h = 0, speed = 0;
        break;
    }
    // For these bursts param no longer holds a direction but the last clock value seen, which lets
    // Animate advance a frame only when g_AnimClock2 changes.
    if (type == MAGIC_SMALLBURST || type == MAGIC_BURST || type == MAGIC_BIGBURST) param = g_AnimClock2;
    if (type == MAGIC_LOOPBURST) param = RandN(8);
    // MakePath looks up both units, so owner and target must already be stored.
    if (type == MAGIC_PATH) MakePath(owner, target);
    if (type == MAGIC_FALLINGARC) {
        // The random extra time makes arcs launched together land at different moments. It has to
        // be added to startLife as well, or the fall would start part-way down.
        const int extra = RandN(20);
        life += extra;
        startLife += extra;
        // The start height is chosen so that the fall in Step would reach zero when the elapsed
        // time equals the life. A life of 40 gives 40 * 40 * 0.025 = 40 tiles.
        z = z0 = float(life) * float(life) * 0.025f;
    }
    // Picks the sprite cell now, so the effect can be drawn before its first move.
    Animate();
}

// Ages the effect last, so Step and Animate still see the old life. Both may set life to 0
// themselves, and the test keeps it from going negative.
void Magic::move() {
    Step();
    Animate();
    if (life > 0) --life;
}

// Advances the position by one step according to type. Types without a case, such as the bursts
// and the path, stay where they are.
void Magic::Step() {
    switch (type) {
    case MAGIC_ARROW: {
        // Bits 4 to 6 of the map attribute say how the current tile treats arrows, and the tile is
        // tested before the arrow leaves it. Values 1 to 4 stop one flight direction, so 1 stops
        // arrows flying up; 5 stops 6 in 30, 6 stops 2 in 30, and 7 stops them all. Arrows of
        // subKind 7 ignore the terrain.
        const int field = subKind == 7 ? 0 : (MapAtr_Get(int(x), int(y)) >> 4) & 7;
        const int d = param & 3;
        bool stop = false;
        if (field >= 1 && field <= 4)
            stop = field - 1 == d;
        else if (field == 5)
            stop = RandN(30) < 6;
        else if (field == 6)
            stop = RandN(30) < 2;
        else if (field == 7)
            stop = true;
        if (stop) {
            life = 0;
        } else {
            x += float(kDX[d]) * speed;
            y += float(kDY[d]) * speed;
            if (subKind == 14) Homing();
        }
        break;
    }
    case MAGIC_MISSILE:
    case MAGIC_MISSILE4:
    case MAGIC_MISSILE23: {
        const int d = param & 7;
        if (d < 4) {
            x += float(kDX[d]) * speed;
            y += float(kDY[d]) * speed;
        } else {
            static constexpr float kX8[4] = {-1, -1, 1, 1}; // up-left, down-left, down-right, up-right
            static constexpr float kY8[4] = {-1, 1, 1, -1};
            // The factor 0.7 is close to 1 / sqrt(2), so a diagonal missile covers about the same
            // distance per step as a straight one.
            x += kX8[d - 4] * 0.7f * speed;
            y += kY8[d - 4] * 0.7f * speed;
        }
        break;
    }
    case MAGIC_HOMING:
        x += float(kDX[param & 3]) * speed;
        y += float(kDY[param & 3]) * speed;
        Homing();
        break;
    case MAGIC_SPIRAL: {
        spin += 0.5f;
        // The position is worked out afresh from the start point instead of being added up. The
        // distance from (x0, y0) is sqrt(1 + spin * spin) * speed, so it grows by roughly half a
        // tile per step; after 30 steps spin is 15 and the radius about 15 tiles. The angle offset
        // keeps the eight arms apart.
        const float a = spin + kSpiralAngle[param & 7];
        x = (std::sin(a) * spin + std::cos(a)) * speed + x0;
        y = (std::sin(a) - std::cos(a) * spin) * speed + y0;
        break;
    }
    case MAGIC_FALLINGARC: {
        // life has not been lowered yet in this step, so the first step has t = 0 and leaves the
        // arc at its full height.
        const float t = float(startLife - life);
        z = z0 - t * t * speed;
        break;
    }
    default:
        break;
    }
    // Leaving the map ends the effect with life 0, not 1, so the second pass of MagicManager::move
    // leaves no burst for it.
    if (x < MapLeft || x >= MapRight || y < MapTop || y >= MapBottom) life = 0;
}

// Corrects only the axis across the flight: x when flying up or down, y when flying left or right.
// Without a live target, or with one whose iSize is above 5, the effect flies straight on.
void Magic::Homing() {
    const Hito* t = TeamManeger::GetHito(target);
    if (t == nullptr || t->iSize > 5) return;
    const int d = param & 3;
    if (d == 0 || d == 2) {
        // Offsets from 0 to 1 are left alone. As the correction is a whole tile, this gap stops
        // the effect from swinging from side to side: an offset of 1.5 becomes 0.5 and then stays.
        if (t->f_X - x > 1)
            x += 1;
        else if (t->f_X - x < 0)
            x -= 1;
    } else {
        if (t->f_Y - y > 1)
            y += 1;
        else if (t->f_Y - y < 0)
            y -= 1;
    }
}

// Chooses the sheet cell (u, v). The three bursts that count frames step on when the clock differs
// from param; the other animated types derive their cell straight from the clock. For the big
// burst this is also where damage is dealt and the effect ends.
void Magic::Animate() {
    const bool changed = g_AnimClock2 != param;
    switch (type) {
    case MAGIC_SMALLBURST:
        if (changed) {
            param = g_AnimClock2;
            // The last frame is held, so an effect that outlives its animation keeps showing it.
            if (life > 0 && frame < 5) ++frame;
        }
        u = float(288 + frame * 48);
        v = 64;
        break;
    case MAGIC_MISSILE:
    case MAGIC_MISSILE23: {
        static constexpr int kU[4] = {0, 128, 256, 384};
        const int d = param & 7;
        u = float(kU[d & 3] + (g_AnimClock2 & 3) * 32);
        v = d < 4 ? 192 : 224;
        break;
    }
    case MAGIC_MISSILE4:
        u = 0;
        v = 160;
        break;
    case MAGIC_BURST:
        if (changed) {
            param = g_AnimClock2;
            if (life > 0 && frame < 9) ++frame;
        }
        u = float(frame * 48);
        v = 112;
        break;
    case MAGIC_LOOPBURST: {
        // The eight phases lie on two sheet rows, 96 pixels apart: phases 0 to 4 on row 16, phases
        // 5 to 7 on row 64. Phase 6 gives u = 2 * 1 * 48 = 96.
        const int k = g_AnimClock2 & 7;
        if (k <= 4) {
            v = 16;
            u = float(2 * k * 48);
        } else {
            v = 64;
            u = float(2 * (k - 5) * 48);
        }
        break;
    }
    case MAGIC_BIGBURST:
        if (changed) {
            param = g_AnimClock2;
            // Only even clock values advance the frame, so this burst runs at half the pace of the
            // others. Once frame 9 has been reached, the next even tick ends it, whatever life is
            // left.
            if (life > 0 && (g_AnimClock2 & 1) == 0) {
                if (frame < 9) {
                    ++frame;
                } else {
                    life = 0;
                    PlaySe6_Throttled();
                }
            }
        }
        // Frame 7 lasts over several calls, so power is zeroed after the damage to make it happen
        // once. A burst launched with power 0, as by SpawnBurst, deals none here.
        if (frame == 7 && power > 0) {
            TeamManeger::Hito_BurstDamage(x, y);
            power = 0;
        }
        if (frame >= 8) {
            u = 0;
            v = 352;
        } else {
            u = float(frame * 80);
            v = 256;
        }
        break;
    case MAGIC_HOMING: {
        static constexpr int kU[4] = {80, 208, 336, 464};
        u = float(kU[param & 3] + (g_AnimClock2 & 3) * 32);
        v = 416;
        break;
    }
    case MAGIC_SPIRAL:
        u = (g_AnimClock2 & 1) ? 288.0f : 256.0f;
        v = 160;
        break;
    case MAGIC_FALLINGARC:
        u = 576;
        v = 176;
        break;
    default:
        break;
    }
}

// Gives the next direction from (px, py) towards (gx, gy), or 4 on arrival. When both axes still
// differ a coin toss picks one, which makes the path a random staircase; as no step leads away,
// its length is |dx| + |dy|.
int Magic::PathStepDir(int px, int py, int gx, int gy) {
    if (px == gx && py == gy) return 4;
    if (px == gx) return gy < py ? 0 : 2;
    if (py == gy) return gx >= px ? 3 : 1;
    if (RandN(2) == 0) return gx >= px ? 3 : 1;
    return gy < py ? 0 : 2;
}

// Lays the cells from the owner to the target, each with a glyph that fits the turn taken there. A
// missing unit, or one standing at tile (0, 0), leaves the path empty.
void Magic::MakePath(int o, int t) {
    for (MagicPathCell& c : path)
        c = MagicPathCell{};
    pathLen = 0;
    const Hito* a = TeamManeger::GetHitoSlot(o);
    const Hito* b = TeamManeger::GetHitoSlot(t);
    if (a == nullptr || b == nullptr) return;
    int cx = int(a->f_X), cy = int(a->f_Y);
    const int gx = int(b->f_X), gy = int(b->f_Y);
    if ((cx == 0 && cy == 0) || (gx == 0 && gy == 0)) return;
    int prev = PathStepDir(cx, cy, gx, gy);
    while (pathLen < pathCap) {
        const int n = PathStepDir(cx, cy, gx, gy);
        if (n == 4) break;
        int glyph = 0;
        // Glyphs 0-5, 6-11, 12-17 and 18-23 are six random variants each of straight pieces going
        // up, down, left and right; 24 to 31 are the corners. Turning from up (prev 0) to right (n
        // 3) gives 25.
        switch (n) {
        case 0:
            glyph = prev == 0 ? RandN(6) : prev == 1 ? 28 : prev == 3 ? 30 : 0;
            break;
        case 1:
            glyph = prev == 1 ? 12 + RandN(6) : prev == 0 ? 24 : prev == 2 ? 26 : 12;
            break;
        case 2:
            glyph = prev == 2 ? 6 + RandN(6) : prev == 1 ? 29 : prev == 3 ? 31 : 6;
            break;
        default:
            glyph = prev == 3 ? 18 + RandN(6) : prev == 0 ? 25 : prev == 2 ? 27 : 18;
            break;
        }
        path[pathLen].x = uint8_t(cx);
        path[pathLen].y = uint8_t(cy);
        path[pathLen].glyph = uint8_t(glyph);
        ++pathLen;
        cx += kDX[n];
        cy += kDY[n];
        prev = n;
    }
    // Paths of 39 cells or more are emptied: they draw nothing, do not mark the target and make no
    // sound.
    if (pathLen < 39) {
        if (Hito* tb = TeamManeger::GetHito(t)) tb->iMarkTime = 128;
        if (g_SOUNDVOL > 0) PlaySe(7);
    } else {
        pathLen = 0;
    }
}

// Returns the damage this effect does to a unit at (ux, uy), or 0 for no hit. Except for the big
// burst, sides with the same lowest bit cannot hit each other. The call changes state: arrows and
// missiles that hit are used up, so it must be made once per real test.
int Magic::HitCheck(float ux, float uy, int size, int uside, int yd, int md, int evade, int fatigue) {
    if (type != MAGIC_BIGBURST && ((uside ^ side) & 1) == 0) return 0;
    // Fatigue is in thousandths and lowers both defences and the evade chance. With fatigue 200, a
    // defence of 50 counts as 40 and an evade of 25 as 20 percent.
    const int s = 1000 - fatigue;
    const int yds = s * yd / 1000;
    const int mds = s * md / 1000;
    const bool miss = RandN(100) < s * evade / 1000;
    const float fs = float(size);
    auto overlaps = [&](float n) { return IsFootInRectF(x, y, ux, uy, n, fs, fs); };
    // Damage is four times the power left after magic defence: power 30 against 12 gives 72. If
    // nothing is left, projectiles still do 1, while the two bursts return 0, which the pool
    // treats as no hit.
    auto magic = [&](bool zeroIsNone) {
        const int d = (power - mds) * 4;
        return d > 0 ? d : (zeroIsNone ? 0 : 1);
    };
    switch (type) {
    case MAGIC_ARROW:
        if (!overlaps(1) || miss) return 0;
        // The arrow is used up here, before MagicManager::HitCheck looks at shields, so a blocked
        // arrow disappears too.
        life = 0;
        return (power - yds) * 4 > 0 ? (power - yds) * 4 : 1;
    case MAGIC_SMALLBURST:
        return overlaps(2) ? magic(true) : 0;
    case MAGIC_MISSILE:
    case MAGIC_MISSILE23:
    case MAGIC_HOMING:
        if (!overlaps(2) || miss) return 0;
        // A missile in its last frame has already left its burst in the pool step.
        if (life > 1) Effect_SpawnBurst(type, owner, x, y, side, 0);
        // The slot is released only after the burst has been spawned. Freed earlier, it could be
        // taken by the burst itself, and the damage below would then be worked out from the
        // burst's power.
        life = 0;
        return magic(false);
    case MAGIC_MISSILE4:
    case MAGIC_SPIRAL:
        // life is left alone, so these pass through and can hit further units, or the same one
        // again.
        return overlaps(2) && !miss ? magic(false) : 0;
    case MAGIC_BURST:
        // Uses a radius of 5 tiles instead of the foot test, and ignores the evade roll.
        return IsInRadius(ux, uy, x, y, 5.0f) ? magic(true) : 0;
    case MAGIC_FALLINGARC:
        // The landing burst is left once by the pool step; here only the landing frame hits.
        return life == 1 && overlaps(2) ? magic(false) : 0;
    default:
        return 0;
    }
}

// Draws the effect in map pixels, 16 to the tile, less the scroll. For the big burst, painting
// also starts the screen flash and the shake.
void Magic::paint() const {
    const float px = x * 16 - float(ScrollX);
    const float py = y * 16 - float(ScrollY);
    const uint32_t white = 0xFFFFFFFF;
    switch (type) {
    case MAGIC_PATH:
        for (int k = 0; k < pathLen && k < pathCap; ++k)
            DrawMapSpriteRect(UI_SLOT_MAGIC, float(path[k].x) * 16 - float(ScrollX),
                              float(path[k].y) * 16 - float(ScrollY), 16, 16, float(path[k].glyph) * 16, 0,
                              16, 16, white, false);
        return;
    case MAGIC_BIGBURST: {
        // The burst grows by half its size per frame while its horizontal middle stays at px + 16.
        // At frame 6, r is 4 and the sprite 320 by 384.
        const float r = float(frame) * 0.5f + 1;
        DrawMapSpriteRect(UI_SLOT_MAGIC, px - (40 * r - 16), py - (54 * r + 16), 80 * r, 96 * r, u, v, w, h,
                          white, true);
        // Frame 6 is painted many times, so the flash starts only when none is running; the shake
        // at frame 8 is guarded in the same way.
        if (frame == 6 && FlashOutLevel == 0) {
            FlashOutLevel = FlashInLevel = 255;
            FlashOutStep = 32;
            FlashInStep = 8;
            FlashColor = 0xFFFFFF;
        }
        if (frame == 8 && g_ShakeCount == 0) Shake(95);
        return;
    }
    case MAGIC_FALLINGARC: {
        const float sx = px - 8, sy = py - 8;
        // This flat sprite stays on the ground at the landing point, while the one after it is
        // raised by z tiles and changes its cell for the last frames.
        DrawMapSpriteRect(UI_SLOT_MAGIC, sx, sy, 48, 24, 574, 96, 32, 16, white, true);
        DrawMapSpriteRect(UI_SLOT_MAGIC, sx, y * 16 - float(ScrollY) - z * 16, 48, 48, 576,
                          life < 10 ? 208 : 176, 32, 32, white, true);
        return;
    }
    case MAGIC_SMALLBURST:
    case MAGIC_BURST:
    case MAGIC_LOOPBURST:
        // Moving a 48-pixel burst by 8 puts its centre on that of a 32-pixel missile at the same
        // position.
        DrawMapSpriteRect(UI_SLOT_MAGIC, px - 8, py - 8, w, h, u, v, w, h, white, false);
        return;
    default:
        DrawMapSpriteRect(UI_SLOT_MAGIC, px, py, w, h, u, v, w, h, white, false);
        return;
    }
}

// Places the effect on the curve of the spiral for a given angle s, scaled by r. Values k = 0 and
// k = 1 are half a turn apart. It reads x0, y0 and speed, so it needs a launched effect.
void Magic::Orbit(float s, float r, int k) {
    const float a = float(k) * 3.1415f + s;
    x = (std::sin(a) * s + std::cos(a)) * r * speed + x0;
    y = (std::sin(a) - std::cos(a) * s) * r * speed + y0;
}

// ---- the pool ----

Magic* MagicManager::GetMagic(int n) {
    return n >= 0 && n < MAGIC_MAX ? &MagicPool[n] : nullptr;
}

// Returns false when the position is off the map or when every slot is in use; nothing is replaced
// to make room.
bool MagicManager::Spawn(int life, int type, int owner, int target, float x, float y, int param, int power,
                         int side, int subKind, int startFrame) {
    if (!InPoolBounds(x, y)) return false;
    for (Magic& m : MagicPool) {
        if (m.life != 0) continue;
        m.Launch(life, type, owner, target, x, y, param, power, side, subKind, startFrame);
        return true;
    }
    return false;
}

// A plain missile leaves the short small burst, which always starts at frame 0; other types leave
// the larger one from startFrame. Both carry power 10, so against a reduced magic defence of 10 or
// more they do nothing.
bool Effect_SpawnBurst(int type, int owner, float x, float y, int side, int startFrame) {
    if (type == MAGIC_MISSILE)
        return MagicManager::Spawn(4, MAGIC_SMALLBURST, owner, -1, x, y, 0, 10, side, 0, 0);
    return MagicManager::Spawn(16, MAGIC_BURST, owner, -1, x, y, 0, 10, side, 0, startFrame);
}

void MagicManager::move() {
    for (Magic& m : MagicPool) {
        if (m.life <= 0) continue;
        // An effect names only live units: a caster or target that fell is forgotten.
        if (TeamManeger::GetHito(m.owner) == nullptr) m.owner = -1;
        if (TeamManeger::GetHito(m.target) == nullptr) m.target = -1;
        m.move();
    }
    // Effects in their last frame leave their bursts; a burst made here starts moving next frame.
    for (Magic& m : MagicPool) {
        // The first pass has already lowered life, so each effect is seen here with life 1 just
        // once. Bursts made in this loop start with life 4 or 16 and are not picked up again.
        if (m.life != 1 || !InPoolBounds(m.x, m.y)) continue;
        if (m.type == MAGIC_MISSILE || m.type == MAGIC_HOMING || m.type == MAGIC_MISSILE23) {
            Effect_SpawnBurst(m.type, m.owner, m.x, m.y, m.side, 0);
        } else if (m.type == MAGIC_FALLINGARC) {
            // The landing: one burst per arc, from the arc's own step.
            Effect_SpawnBurst(m.type, m.owner, m.x, m.y, m.side, 3);
            PlaySe6_Throttled();
        }
    }
}

void MagicManager::paint() {
    for (const Magic& m : MagicPool)
        if (m.life > 0) m.paint();
}

// Returns the damage of the first effect in slot order that hits, and 0 if none does; later
// effects wait for another call. attacker and hitDir may be null and are written only on a hit.
// The attacker can be -1 when the caster is no longer live.
int MagicManager::HitCheck(float x, float y, int size, int side, int yd, int md, int evade, int item, int chn,
                           int fatigue, uint32_t hmFlag2, int facing, int* attacker, int* hitDir) {
    const int arrowDef = CalcYD(item, yd, chn);
    const int magicDef = CalcMD(item, md, chn);
    for (Magic& m : MagicPool) {
        if (m.life <= 0 || m.side == side) continue;
        const int type = m.type;
        const int dir = m.param;
        const int r = m.HitCheck(x, y, size, side, arrowDef, magicDef, evade, fatigue);
        if (r == 0) continue;
        if (type == MAGIC_ARROW) {
            if (item == 5) continue;
            // A unit with flag 0x08 that faces the arrow blocks it two times in three. An arrow
            // flying left (1) is blocked when facing right: (1 + 2) % 4 = 3.
            if ((hmFlag2 & 0x08) && facing == (dir + 2) % 4 && RandN(3) > 0) continue;
        }
        if (attacker != nullptr) *attacker = m.owner;
        if (hitDir != nullptr) *hitDir = dir;
        return r;
    }
    return 0;
}

int MagicManager::CalcMD(int item, int md, int chn) {
    return md + Item_GetMD(item) + (chn == 83 ? 10 : 0);
}

int MagicManager::CalcYD(int item, int yd, int chn) {
    // Item 5 replaces the whole sum with 99, so the unit's own yd and the bonus for chn 82 do not
    // count.
    if (item == 5) return 99;
    return yd + Item_GetYD(item) + (chn == 82 ? 10 : 0);
}

// ---- special actions ----

bool MagicManager::Cast(int type, int c, int t, float x, float y, int d, int side, int power, int code,
                        uint32_t state, bool strong) {
    // Four directions only from here on; the actions that fire in eight pass their own loop index
    // instead.
    d &= 3;
    float sx = 0, sy = 0;
    switch (type) {
    case 0:
        return PathShot(c, x, y, side, power);
    case 1: {
        static constexpr float kOX[4] = {1, -1, 0, 2};
        static constexpr float kOY[4] = {-1, 1, 2, 1};
        // A life of 40 at speed 1 gives the arrow a reach of about 40 tiles.
        const bool ok = Spawn(40, MAGIC_ARROW, c, t, x + kOX[d], y + kOY[d], d, power + 10, side, code, 0);
        SpellSound(state);
        return ok;
    }
    case 2:
        return Spawn(100, MAGIC_SMALLBURST, c, t, x, y, d, 0, side, code, 0);
    case 3: {
        MissileStart(x, y, d, &sx, &sy);
        const bool ok = Spawn(30, MAGIC_MISSILE, c, t, sx, sy, d, power + 10, side, code, 0);
        SpellSound(state);
        return ok;
    }
    case 4: {
        MissileStart(x, y, d, &sx, &sy);
        const bool ok = Spawn(50, MAGIC_MISSILE4, c, t, sx, sy, d, power, side, code, 0);
        SpellSound(state);
        return ok;
    }
    case 5:
        return Spawn(100, MAGIC_BURST, c, t, x, y, d, 100, side, code, 0);
    case 6:
        Flash(0xFFFF00);
        AreaStatus(c, x, y, 30, 2, 500 + RandN(50), 0, -1, side, 1, 100);
        return true;
    case 7:
        return Spawn(100, MAGIC_BIGBURST, c, -1, x, y, d, 200, side, code, 0);
    case 8:
        // One missile for each of the eight directions. With life 24 and speed 0.5 the straight
        // ones travel about 12 tiles.
        for (int k = 0; k < 8; ++k)
            Spawn(24, MAGIC_MISSILE, c, -1, x, y, k, 20, side, code, 0);
        SpellSound(state);
        return true;
    case 9:
        Shake(63);
        AreaStatus(c, x, y, 40, 1, 200, 0, -1, side, 1, 100);
        PlaySe6_Throttled();
        // On map 46 the event starts only if the caster stands strictly inside this rectangle and
        // 1812 is not yet set; the shake and the status happen either way.
        if (g_NowMap == 46 && !ItemBuffa_Get(1812)) {
            const Hito* h = TeamManeger::GetHito(c);
            if (h != nullptr && h->f_X > 4 && h->f_X < 62 && h->f_Y > 43 && h->f_Y < 82)
                g_UpCalls.StartEventScript1812();
        }
        return true;
    case 10:
        Flash(0x00FFFF);
        // On map 47, while 1925 is unset, nothing is changed unless the caster stands inside the
        // rectangle, and then units off screen are included. In all other cases only those on
        // screen change.
        if (g_NowMap == 47 && !ItemBuffa_Get(1925)) {
            const Hito* h = TeamManeger::GetHito(c);
            if (h != nullptr && h->f_X > 39 && h->f_X < 83 && h->f_Y > 5 && h->f_Y < 33) {
                ChangeUndead(c, side, true);
                g_UpCalls.StartEventScript1925();
            }
        } else {
            ChangeUndead(c, side, false);
        }
        return true;
    case 11: {
        const int k = RandN(3);
        static constexpr int kChn[3] = {52, 20, 21};
        int count;
        // The first kind gets the full 16 in 3 of 10 casts and otherwise 8 to 12; the other two
        // get 16 in 1 of 10 and otherwise 5 to 9.
        if (RandN(10) < (k == 0 ? 3 : 1))
            count = 16;
        else
            count = 5 + RandN(5) + (k == 0 ? 3 : 0);
        return Summon(c, count, kChn[k], k == 0 ? 2000 : 3000, 0, k == 0 ? 30 : 20);
    }
    case 12:
        if (StoryPair_1870() > 0) {
            // Reinforce shows its own notice on failure, so only success is announced here.
            const bool ok = Reinforce(c, 10, 41, 0, true);
            if (ok) Notice(NOTICE_ELFFLUTE, 8);
            return ok;
        }
        Notice(NOTICE_NOHELP, 16);
        return false;
    case 13:
        return Summon(c, RandN(5) + 10, 28, 3000, 0, 30);
    case 14: {
        // Statuses 3 to 5 make AreaStatus swap the sides of the units it reaches. The flash
        // appears only if at least one was affected.
        bool any;
        if (code == 61)
            any = AreaStatus(c, x, y, 20, 3, 600 + RandN(500), 0, -1, side, 1, 50);
        else if (code == 62)
            any = AreaStatus(c, x, y, 25, 4, 500 + RandN(1000), 0, -1, side, 3, 70);
        else
            any = AreaStatus(c, x, y, 30, 5, 600 + RandN(1000), 0, -1, side, 1, 60);
        if (any) Flash(0xFF8800);
        return any;
    }
    case 15: {
        int kind = 0, amount = 0;
        if (!WeakenBonus(code, &kind, &amount)) return false;
        const int extra = strong ? RandN(500) : RandN(200);
        return AreaBonus(c, x, y, 50, kind, strong ? 1000 : 500, extra, -1, side, 1, amount, 10, 70);
    }
    case 16: {
        int kind, amount, chance;
        bool longExtra; // N (the longer extra time), else L
        if (code == 68) {
            kind = 2, amount = 10, chance = 100, longExtra = false;
        } else if (code == 69) {
            kind = 3, amount = 15, chance = 100, longExtra = true;
        } else if ((code >= 70 && code <= 73) || (code >= 85 && code <= 88) || (code >= 93 && code <= 96)) {
            // Three groups of four codes share kinds 4 to 7 and differ in amount. Code 87 has base
            // 85, so kind 4 + 2 = 6, amount 5 and the shorter extra time, since its offset is
            // even.
            const int base = code <= 73 ? 70 : code <= 88 ? 85 : 93;
            kind = 4 + code - base;
            amount = code <= 73 ? 10 : code <= 88 ? 5 : 15;
            chance = 80;
            longExtra = (code - base) & 1;
        } else {
            return false;
        }
        const int extra = longExtra ? (strong ? RandN(500) : RandN(200)) : (strong ? RandN(300) : RandN(100));
        return AreaBonus(c, x, y, 30, kind, strong ? 1500 : 1000, extra, -1, side, 2, amount, 10, chance);
    }
    case 17: {
        MissileStart(x, y, d, &sx, &sy);
        const bool ok = Spawn(30, MAGIC_HOMING, c, t, sx, sy, d, power + 10, side, code, 0);
        SpellSound(state);
        return ok;
    }
    case 18: {
        const Hito* h = TeamManeger::GetHito(c);
        if (h == nullptr) return false;
        // Switches between kinds 68 and 0. Going back to 0 needs free ground in the two tiles one
        // row below the position; changing to 68 needs no check.
        if (h->CHN == 68) {
            if (IsAreaBlocked(int(x), int(y) + 1, 2, 1)) {
                Notice(NOTICE_CANNOTLAND, 8);
                return false;
            }
            ChangeKind(c, 0);
        } else {
            ChangeKind(c, 68);
        }
        return true;
    }
    case 19: {
        const Hito* h = TeamManeger::GetHito(c);
        if (h == nullptr) return false;
        // Summons more of the caster's own kind at its own level: 5 to 9 when strong, otherwise 10
        // to 14.
        return Summon(c, RandN(5) + (strong ? 5 : 10), h->CHN, 3000, h->LV, 30);
    }
    case 20:
        if (code == 12) {
            Flash(0xFFFF88);
            AreaSupport(c, x, y, 50, true, side, 2, 250, 100);
        } else if (code == 74) {
            Flash(0x88FFFF);
            AreaSupport(c, x, y, 40, false, side, 2, 50, 100);
        } else if (code == 75) {
            Flash(0xFFFF88);
            AreaSupport(c, x, y, 30, true, side, 2, 500, 100);
        } else {
            Flash(0x88FFFF);
            AreaSupport(c, x, y, 30, false, side, 2, 100, 100);
        }
        return true;
    case 21:
        for (int k = 0; k < 8; ++k)
            Spawn(30, MAGIC_SPIRAL, c, -1, x + 1.5f, y + 3.5f, k, 50, side, code, 0);
        if ((state & HITO_ONSCREEN) && g_SOUNDVOL > 0) PlaySe(5);
        return true;
    case 22: {
        const Hito* h = TeamManeger::GetHito(c);
        if (h == nullptr || h->iMeleePrev < 2) return false;
        TeamManeger::Hito_Escape(c);
        return true;
    }
    case 23: {
        bool any = false;
        // Each direction fires with a chance of 1 in 5, so about one cast in six fires nothing and
        // returns false.
        for (int k = 0; k < 8; ++k)
            if (RandN(5) == 0 && Spawn(24, MAGIC_MISSILE23, c, -1, x + 2, y + 3.5f, k, 50, side, code, 0))
                any = true;
        if (any) SpellSound(state);
        return any;
    }
    case 24: {
        // Rolled once, so all 16 arcs share one power between 150 and 249.
        const int r = RandN(100);
        for (int k = 0; k < 16; ++k) {
            const int life = 40 + RandN(20);
            const int ax1 = RandN(20);
            const int ax2 = RandN(20);
            const int ay1 = RandN(20);
            const int ay2 = RandN(20);
            // The difference of two rolls ranges from -19 to 19 and favours the middle, so the
            // arcs fall densest around (x, y). Those that would start off the map are dropped by
            // Spawn.
            const float ax = x + float(ax1 - ax2);
            const float ay = y + float(ay1 - ay2);
            Spawn(life, MAGIC_FALLINGARC, c, -1, ax, ay, k, 150 + r, side, code, 0);
        }
        return true;
    }
    default:
        return false;
    }
}

// Strikes its target at once, without HitCheck: the effect is just the drawn path. If the pool has
// no free slot, there is no damage either.
bool MagicManager::PathShot(int c, float x, float y, int side, int power) {
    const int t = TeamManeger::Hito_FindShotTarget(c, x, y, 38);
    Hito* h = TeamManeger::GetHito(t);
    if (h == nullptr || !InPoolBounds(h->f_X, h->f_Y)) return false;
    if (!Spawn(8, MAGIC_PATH, c, t, h->f_X, h->f_Y, 0, 0, side, 0, 0)) return false;
    h->iMove |= 0x1000;
    // A target with iBuff 2 still gets the path and the 0x1000 bit, but loses no HP.
    if (h->iBuff != 2) {
        // Half as much power again, less MD, times four, with results below 9 raised to 10. Power
        // 20 against MD 12 gives (30 - 12) * 4 = 72.
        int n = (power * 3 / 2 - h->MD) * 4;
        if (n < 9) n = 10;
        TeamManeger::Hito_Damage(c, t, n, 1);
        if (h->HP <= 0) TeamManeger::Hito_Death(t, c);
        // The caster is looked up again, as it has to be live still to get the experience tick.
        if (TeamManeger::GetHito(c) != nullptr) TeamManeger::Hito_ExpTick(c, 0);
    }
    return true;
}

// One matching unit in the area with a status still running makes this false, and AreaStatus then
// affects nobody.
bool MagicManager::AreaNoStatus(float x, float y, float radius, int side, int mode) {
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        const Hito* h = TeamManeger::GetHito(i);
        if (AreaCandidate(h, x, y, radius) && ModeMatches(h, side, mode) && h->iStatusTime > 0) return false;
    }
    return true;
}

bool MagicManager::AreaNoBonus(float x, float y, float radius, int side, int mode) {
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        const Hito* h = TeamManeger::GetHito(i);
        // A bonus of kind 1 does not block the area, though AreaBonus still passes over the unit
        // that has it.
        if (AreaCandidate(h, x, y, radius) && ModeMatches(h, side, mode) && h->iBuffTime > 0 && h->iBuff != 1)
            return false;
    }
    return true;
}

bool MagicManager::AreaStatus(int, float x, float y, float radius, int status, int baseTime, int extraTime,
                              int targetValue, int side, int mode, int chance) {
    if (!AreaNoStatus(x, y, radius, side, mode)) return false;
    bool any = false;
    int lastExtra = 0;
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        Hito* h = TeamManeger::GetHito(i);
        if (h == nullptr || !(h->iState & HITO_ONSCREEN) || IsAsleepOrPassive(h)) continue;
        // Rolled before the radius and side tests, so units out of reach use up random numbers
        // too; moving it changes the random sequence.
        const int q = RandN(100);
        if (!IsInRadius(x, y, h->f_X, h->f_Y, radius) || q >= chance || !ModeMatches(h, side, mode)) continue;
        if (extraTime > 0) lastExtra = RandN(extraTime);
        h->iTarget = targetValue;
        h->iStatus = status;
        h->iStatusTime = baseTime + lastExtra;
        if (status >= 3 && status <= 5) {
            // Exchanges the unit's own side with the side it is hostile to, so it changes
            // allegiance at once.
            std::swap(h->iSide, h->iFoeSide);
            h->iMove |= 0x10000;
        }
        any = true;
    }
    return any;
}

bool MagicManager::AreaBonus(int c, float x, float y, float radius, int kind, int baseTime, int extraTime,
                             int targetValue, int side, int mode, int amount, int blink, int chance) {
    // As with AreaStatus, one running bonus among the matching units cancels the whole action.
    if (!AreaNoBonus(x, y, radius, side, mode)) return false;
    const Hito* caster = TeamManeger::GetHito(c);
    // For casters of CHN 74 the bonus fades with use: full at first, then half, then a quarter,
    // but not weaker than 2 either way. An amount of -5 goes to -2, and the quarter, -1, is
    // brought back to -2.
    if (caster != nullptr && caster->CHN == 74) {
        const int uses = caster->iSkillUses;
        if (uses == 1)
            amount /= 2;
        else if (uses >= 2)
            amount /= 4;
        if (amount < 0)
            amount = std::min(amount, -2);
        else if (amount > 0)
            amount = std::max(amount, 2);
    }
    bool any = false;
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        Hito* h = TeamManeger::GetHito(i);
        // Any mode other than 1 or 2 means every unit here, so mode 3 does not pick out beasts as
        // it does in AreaStatus.
        if (!AreaCandidate(h, x, y, radius) || RandN(100) >= chance ||
            !ModeMatches(h, side,
                         mode == 1   ? 1
                         : mode == 2 ? 2
                                     : 0))
            continue;
        if (h->iBuff == 1 || h->iBuffTime != 0) continue;
        h->iTarget = targetValue;
        h->iBuff = kind;
        h->iBuffTime = baseTime + RandN(extraTime);
        h->iBuffVal = amount;
        h->iBlink = blink;
        any = true;
    }
    return any;
}

bool MagicManager::AreaSupport(int, float x, float y, float radius, bool stimulant, int side, int mode,
                               int time, int chance) {
    bool any = false;
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        Hito* h = TeamManeger::GetHito(i);
        if (!AreaCandidate(h, x, y, radius) || RandN(100) >= chance ||
            !ModeMatches(h, side,
                         mode == 1   ? 1
                         : mode == 2 ? 2
                                     : 0))
            continue;
        // The time replaces whatever was left instead of adding to it, and there is no check
        // beforehand that the area is free.
        if (stimulant)
            h->iStimTime = time;
        else
            h->iPotionTime = time;
        any = true;
    }
    return any;
}

void MagicManager::ChangeKind(int i, int chn) {
    Hito* h = TeamManeger::GetHito(i);
    if (h == nullptr) return;
    h->TakeChara(chn);
    // Clears 0x80 and 0x20 after the change, so they are off whatever TakeChara does with them.
    // 0x20 is one of the bits that keep a unit out of the area actions.
    h->iMove &= ~0xA0u;
}

// Turns certain kinds into others, with a different table for units hostile to side than for the
// rest. The caster is left out, and no resulting kind is itself a source, so repeating the action
// does not change a unit twice.
bool MagicManager::ChangeUndead(int c, int side, bool offScreen) {
    bool any = false;
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        const Hito* h = TeamManeger::GetHito(i);
        if (i == c || h == nullptr || (!offScreen && !(h->iState & HITO_ONSCREEN))) continue;
        int to = -1;
        if (h->iFoeSide != side) {
            if (h->CHN == 20)
                to = 9;
            else if (h->CHN == 21 || h->CHN == 87)
                to = 22;
        } else {
            if (h->CHN == 20)
                to = 12;
            else if (h->CHN == 85)
                to = 13;
            else if (h->CHN == 21)
                to = 16;
        }
        if (to < 0) continue;
        ChangeKind(i, to);
        any = true;
    }
    return any;
}

bool MagicManager::Summon(int c, int count, int chn, int life, int level, int radius) {
    // A result of 0 counts as success here, whereas Reinforce needs more than 0. Of the failures,
    // -1 has a notice of its own.
    const int r = TeamManeger::Team_SummonMonster(count, chn, life, level, c, radius);
    if (r >= 0) return true;
    Notice(r == -1 ? NOTICE_NOSUMMONNOW : NOTICE_NOMORESUMMON, 16);
    return false;
}

bool MagicManager::SummonSkulls(int i) {
    return TeamManeger::Team_SummonSkull(16, 85, 3000, 10, i, 20) >= 0;
}

bool MagicManager::Reinforce(int c, int n, int chn, int level, bool notify) {
    // Help is refused on maps from 48 up, except 54, and after it has come once.
    if ((g_NowMap >= 48 && g_NowMap != 54) || ReinforceCalled) {
        if (notify) Notice(NOTICE_NOHELP, 16);
        return false;
    }
    const int r = TeamManeger::Team_Reinforce(n, chn, level, c);
    if (r > 0) {
        // Set only on success, so a failed call can be tried again.
        ReinforceCalled = 1;
        return true;
    }
    if (notify) Notice(r == -1 ? NOTICE_NOSUMMONNOW : NOTICE_NOMORESUMMON, 16);
    return false;
}

// The silent variant, which depends on StoryPair_1868 and brings kind 4. It shares the flag, so
// using either call uses up the other.
bool MagicManager::CallReinforce(int i) {
    if (StoryPair_1868() <= 0 || (g_NowMap >= 48 && g_NowMap != 54) || ReinforceCalled) return false;
    if (TeamManeger::Team_Reinforce(10, 4, 0, i) <= 0) return false;
    ReinforceCalled = 1;
    return true;
}

bool MagicManager::SpawnBurst(float x, float y) {
    // No owner and power 0: the flash, shake and sound come as usual, but no burst damage.
    return Spawn(100, MAGIC_BIGBURST, -1, -1, x, y, 0, 0, SIDE_NEUTRAL, 0, 0);
}

bool MagicManager::SpawnBurstCentre() {
    // A zoom of 0 or less would break the divisions below, so 1 is used instead.
    const float zoom = g_fMapZoom > 0 ? g_fMapZoom : 1.0f;
    // Half the screen width is divided by the zoom to get map pixels, then by 16 for tiles. Scroll
    // 320, width 640 and zoom 2 give (320 + 160) / 16 = 30.
    const float cx = (float(ScrollX) + float(g_iLogicalW) / 2 / zoom) / 16;
    const float cy = (float(ScrollY) + float(g_iLogicalH) / 2 / zoom) / 16;
    return SpawnBurst(float(int(cx)), float(int(cy)));
}

void PlaySe6_Throttled() {
    // Muted calls return before the guard is set, so they do not hold back a later sound.
    if (FastForward || g_SOUNDVOL <= 0 || SeGuardHit != 0) return;
    PlaySe(6);
    SeGuardHit = 100;
}

void PlaySe9_Throttled() {
    if (FastForward || g_SOUNDVOL <= 0 || SeGuardSel != 0) return;
    PlaySe(9);
    // Repeats stay silent until SeGuardSel is back at 0. This guard is separate from SeGuardHit,
    // so the two sounds do not suppress each other.
    SeGuardSel = 10;
}
