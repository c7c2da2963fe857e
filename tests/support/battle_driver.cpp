/*
 * Runs a repeatable mass battle directly on the global unit table and map variables. Battle_Build
 * resets map, effect pool and teams and fills the slots through Enter; Battle_Tick then steps the
 * effects before it walks the slots in order, so a unit acts on what earlier slots did in the same
 * tick. A fallen unit passes through delay, dying pose and free slot, and Enter puts it back and
 * raises g_Returns. Build must run before the first tick.
 */
#include "support/battle_driver.h"

#include "field/hito.h"
#include "field/magic_manager.h"
#include "field/team_maneger.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "sequence/logic_tick.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kW = 96, kH = 64;
long g_Returns = 0; // fallen units that came back

// Unit i of side 0 (slots 0..49) or side 7 (50..99): 20 fighters, 20 archers, 10 casters.
void Enter(int i) {
    Hito* h = TeamManeger::GetHitoSlot(i);
    const bool enemy = i >= 50;
    const int k = i % 50;
    h->iState = HITO_ONSCREEN;
    h->TOOSI_NUM = i;
    h->iTeam = enemy ? 3 : 0;
    h->iGroup = enemy ? 20 : 0;
    h->iMemberNo = k;
    h->iSide = enemy ? SIDE_ENEMY : SIDE_PLAYER;
    h->iFoeSide = enemy ? SIDE_PLAYER : SIDE_ENEMY;
    h->CHN = 1;
    h->iSize = HITO_SIZE_NORMAL;
    // CombatTick reads these bits back: 0xC0 marks a ranged unit, 0x80 alone a caster.
    h->iHmFlag2 = k < 20 ? 0 : k < 40 ? 0x40 : 0x80;
    h->iHmFlag3 = 0;
    h->iAct = h->iMode = 0;
    h->iMove = 0x80;
    h->HP = h->iMaxHP = 120;
    h->AT = 20, h->AR = 50, h->DF = 8, h->DR = 20, h->YD = 5, h->MD = 5, h->iEvade = 10, h->LV = 10;
    // The random cooldown spreads the first shots, so the ranged units don't fire in one tick.
    h->iFatigue = 0, h->iCoolDown = RandN(60), h->iStrike = 0, h->iDeathTime = 0;
    h->iBuff = h->iBuffTime = h->iStatus = h->iStatusTime = 0;
    h->ITEM = 0;
    // Five columns per side, two cells apart: x is 10 to 18 for one side and 84 down to 76 for the
    // other.
    h->f_X = float(enemy ? kW - 12 - 2 * (k % 5) : 10 + 2 * (k % 5));
    h->f_Y = float(4 + (k / 5) * 5 + RandN(3));
    h->DIR = enemy ? 1 : 3;
    h->iMinX = MapLeft, h->iMinY = MapTop, h->iMaxX = MapRight - 2, h->iMaxY = MapBottom - 2;
    h->iTarget = h->iAttacker = -1;
}

void Build() {
    std::memset(mapatrdata, 0, sizeof mapatrdata);
    g_MapCellsX = kW, g_MapCellsY = kH;
    MapLeft = MapTop = 0;
    MapRight = MapTilesW = kW;
    MapBottom = MapTilesH = kH;
    g_NowMap = 1;
    g_HeroHnum = 600;
    LvMax = 50;
    // Must come before the Enter loop, which draws cooldowns and rows from this generator.
    RandSeed(20261219);
    Magic_Reset();
    HitoNum = 100;
    for (int t = 0; t < TEAM_MAX; ++t)
        Team_Flag[t] = 0, Team_NINZU[t] = 0;
    Team_NINZU[0] = Team_NINZU[3] = 50;
    Team_Leader[0] = 0, Team_Leader[3] = 50;
    Control_Team = 0;
    Control_Hito = -1;
    for (int i = 0; i < HITO_MAX; ++i)
        Enter(i);
}

// Nearest foe by |dx| + |dy|, and that distance.
int NearestFoe(int i, int* dist) {
    const Hito* a = TeamManeger::GetHitoSlot(i);
    // With no foe the result is -1 and *dist is 1 << 30; at equal distance the lower slot wins.
    int best = -1, bd = 1 << 30;
    for (int k = 0; k < HITO_MAX; ++k) {
        const Hito* b = TeamManeger::GetHito(k);
        if (b == nullptr || b->iFoeSide != a->iSide) continue;
        const int d = std::abs(int(b->f_X - a->f_X)) + std::abs(int(b->f_Y - a->f_Y));
        if (d < bd) best = k, bd = d;
    }
    *dist = bd;
    return best;
}

void CombatTick(int tick) {
    // Countdowns run on odd ticks only, at half the rate of movement and cooldowns.
    const bool clock = tick % 2 == 1;
    if (clock) AnimClock_Tick(32, 32);
    MagicManager::move();
    for (int i = 0; i < HITO_MAX; ++i) {
        Hito* h = TeamManeger::GetHitoSlot(i);
        // The refilled slot sits out the rest of this tick and acts from the next one.
        if (h->iState & HITO_FREE) {
            Enter(i); // back at the edge
            ++g_Returns;
            continue;
        }
        if (h->iState & 0x07) { // death delay, then the dying pose
            if (clock) {
                if (h->iState & HITO_DEATHDELAY) {
                    h->iState -= 2;
                    if (!(h->iState & HITO_DEATHDELAY)) h->iState |= HITO_DYING;
                } else if (--h->iDeathTime <= 0) {
                    h->iState = HITO_FREE;
                }
            }
            continue;
        }
        if (clock && (h->iState & HITO_HITFLASH)) h->iState -= 0x10;
        if (clock && h->iStrike > 0) h->iStrike = std::max(0, h->iStrike - 2);
        if (h->iCoolDown > 0) --h->iCoolDown;
        h->CheckHit();
        // Asked again because hit intake may have changed the unit's state; a slot that GetHito no
        // longer returns must not attack or walk.
        if (TeamManeger::GetHito(i) == nullptr) continue;
        const int touching = TeamManeger::Hito_MeleeContact(i);
        int dist = 0;
        const int foe = NearestFoe(i, &dist);
        if (foe < 0 || touching >= 0 || (h->iAct & 0x04 && dist <= 2)) continue;
        h->iTarget = foe;
        const Hito* f = TeamManeger::GetHitoSlot(foe);
        const float dx = f->f_X - h->f_X, dy = f->f_Y - h->f_Y;
        // The longer axis decides and a tie goes sideways: dx -3, dy 2 gives 1, which kDX and kDY
        // turn into a step left.
        h->DIR = std::abs(dx) >= std::abs(dy) ? (dx < 0 ? 1 : 3) : (dy < 0 ? 0 : 2);
        const bool ranged = (h->iHmFlag2 & 0xC0) != 0;
        if (ranged && dist < 20 && h->iCoolDown == 0) {
            // Casters throw a ring or a rain of arcs now and then; the rest is the plain attack.
            if ((h->iHmFlag2 & 0x80) && RandN(8) == 0)
                h->LaunchAction(RandN(2) ? 8 : 24, h->f_X, h->f_Y, true);
            else
                h->Attack(true);
        } else if (tick % 4 == 0 && dist > 1 && (!ranged || dist > 12)) {
            static constexpr int kDX[4] = {0, -1, 0, 1}, kDY[4] = {-1, 0, 1, 0};
            h->f_X = std::clamp(h->f_X + float(kDX[h->DIR]), float(MapLeft), float(MapRight - 2));
            h->f_Y = std::clamp(h->f_Y + float(kDY[h->DIR]), float(MapTop), float(MapBottom - 2));
        }
    }
    for (int t = 0; t < TEAM_MAX; ++t)
        Team_Flag[t] &= ~0x04;
}

} // namespace

void Battle_Build() {
    Build();
    g_Returns = 0;
}

void Battle_Tick(int tick) {
    CombatTick(tick);
}

long Battle_Returns() {
    return g_Returns;
}
