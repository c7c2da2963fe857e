// Combat rules and growth: attack and defence values, melee, damage, death, healing, experience,
// level-ups, class changes, group strength, point pop-ups and the fate queue.
#include "field/team_maneger.h"

#include "audio/audio.h"
#include "game/input_latches.h"
#include "field/map_route.h"
#include "field/team_build.h"
#include "game/grbuf.h"
#include "game/item_stock.h"
#include "game/item_table.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "game/world_tables.h"
#include "render/draw.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "shell/shell.h"
#include "story/map_trigger_entry.h"
#include "game/dialog_state.h"

#include <algorithm>

// Settles contact between units, from the hit roll through damage to death, and handles healing,
// experience, levels and class changes. Hito_MeleeContact finds foes in reach and hands each pair
// to Hito_Melee, which fills AttackParam for the attacker and DefenceParam for the target before
// it rolls. Both are shared globals that describe the last unit calculated. Hito_Damage only
// lowers HP and credits the attacker, so its caller has to check for zero and call Hito_Death,
// which updates counts, leadership and control.
AttackValues AttackParam;
DefenceValues DefenceParam;
int PointPopup_X[PointPopup_Max] = {};
int PointPopup_Y[PointPopup_Max] = {};
int PointPopup_Value[PointPopup_Max] = {};
int PointPopup_Life[PointPopup_Max] = {};

namespace {

// Class changes per level band: (from, to) pairs ended by a negative source.
constexpr int kClassChangeLow[][2] = {{22, 9}, {16, 9}, {69, 17}, {87, 20}, {-1, -1}};
// From level 30, classes 9 and 17 can change as well. Each change is a single step, so 22 reaches
// 8 only by way of 9.
constexpr int kClassChangeMid[][2] = {{22, 9}, {9, 8}, {16, 9}, {17, 7}, {69, 17}, {87, 20}, {-1, -1}};
// From level 50 the classes 58 and 8 are added, which extends the chain to 22, 9, 8, 4.
constexpr int kClassChangeHigh[][2] = {{22, 9}, {9, 8},   {16, 9},  {58, 12}, {8, 4},
                                       {17, 7}, {69, 17}, {87, 20}, {-1, -1}};
// The three bands: below level 30, 30 to 49, 50 and above.
constexpr const int (*ClassChangeTable[3])[2] = {kClassChangeLow, kClassChangeMid, kClassChangeHigh};

// Target class and its bonuses to AT, AR, DF, DR, YD, MD, HR.
constexpr int ClassChangeBonus[7][8] = {
    {9, 3, 0, 3, 0, 0, 0, 0}, {8, 3, 0, 3, 0, 5, 0, 0},  {12, 3, 0, 5, 0, 5, 0, 0}, {4, 0, 5, 0, 5, 0, 5, 5},
    {7, 3, 0, 5, 0, 5, 0, 0}, {20, 3, 0, 3, 0, 5, 0, 0}, {17, 3, 0, 3, 0, 0, 0, 0},
};

// Hito_LevelUp keeps to this limit and to the one for iMaxHP. Hito_AddLevel applies neither.
constexpr int kStatCap = 99;
constexpr int kMaxHpCap = 2000;
// Also the scale of the defence loss: at this value a unit's DF and DR count as zero.
constexpr int kFatigueMax = 1000;

bool IsUndead(const Hito* h) {
    return (h->iHmFlag3 & 0x08) != 0;
}

bool IsOnScreen(const Hito* h) {
    return (h->iState & HITO_ONSCREEN) != 0;
}

// Only these groups earn experience, and kills by them are counted and give points.
bool IsPlayerGroup(const Hito* h) {
    return h->iGroup >= 0 && h->iGroup <= 15;
}

void AddFatigue(Hito* h, int n) {
    h->iFatigue = std::min(kFatigueMax, h->iFatigue + n);
}

// The clamp keeps loops over the slots inside the unit array whatever HitoNum holds.
int UnitCount() {
    return std::clamp(HitoNum, 0, HITO_MAX);
}

// Column of KindMapAttr that applies on the current map, -1 none.
int MapKindColumn() {
    switch (g_NowMap) {
    case 7:
    case 32:
    case 38:
    case 39:
    case 152:
        return 2;
    case 4:
        return ItemBuffa_Get(1810) ? -1 : 2;
    case 50:
        return 4;
    default:
        return -1;
    }
}

// The map-kind bit of unit i: only in cover, for kinds 0..99, and for bits 0x40 and 0x80 only in column 2.
bool MapKindRule(int i, int bit) {
    const Hito* h = TeamManeger::GetHito(i);
    if (h == nullptr || !(h->iMode & 0x100) || h->CHN < 0 || h->CHN > 99) return false;
    const int c = MapKindColumn();
    if (c < 0 || (bit >= 6 && c != 2)) return false;
    return TeamManeger::MapKind_Bit(h->CHN, c, bit) != 0;
}

// Hero-class and skill bonuses: attack side adds to AT and AR, defence side to DF and DR.
void HeroBonusAttack(const Hito* h, int& at, int& ar) {
    // The bonus by kind and the bonus by iSkill are separate and add up: kind 79 with both flags
    // and iSkill 1 gets 20 on AT and 10 on AR.
    if (h->iHmFlag2 & 0x8000) {
        switch (h->CHN) {
        case 79:
        case 83:
            at += 10;
            ar += 10;
            break;
        case 80:
            ar += 10;
            break;
        case 81:
            at += 5;
            ar += 5;
            break;
        default:
            break;
        }
    }
    if (h->iHmFlag2 & 0x2000) {
        if (h->iSkill == 1) at += 10;
        if (h->iSkill == 3) ar += 10;
    }
}

void HeroBonusDefence(const Hito* h, int& df, int& dr) {
    if (h->iHmFlag2 & 0x8000) {
        switch (h->CHN) {
        case 79:
        case 82:
            df += 10;
            dr += 10;
            break;
        case 80:
            dr += 10;
            break;
        case 81:
            df += 5;
            dr += 5;
            break;
        default:
            break;
        }
    }
    if (h->iHmFlag2 & 0x2000) {
        if (h->iSkill == 2) df += 10;
        if (h->iSkill == 4) dr += 10;
    }
}

// Speech bubble of a shout: marks in iMode, shout number, 60 frames.
void Shout(Hito* h, uint32_t marks, int shout) {
    h->iMode |= marks;
    h->iShout = shout;
    h->iShoutTime = 60;
}

// Damage without attacker, experience or recruit rules (the big burst).
void DirectDamage(int i, int n) {
    Hito* h = TeamManeger::GetHito(i);
    // Units with bit 0x20 in iMove take no damage, here as in Hito_Damage.
    if (h == nullptr || (h->iMove & 0x20)) return;
    if (h->iSize < 5) h->iState |= HITO_HITFLASH;
    h->HP = std::max(0, h->HP - n);
    if (h->iTeam >= 0 && h->iTeam < TEAM_MAX) Team_Flag[h->iTeam] |= 0x40;
    // The killer of -1 means that nobody is credited with the kill.
    if (h->HP <= 0) TeamManeger::Hito_Death(i, -1);
}

// Level-up every player unit of team t that is not freed.
void LevelUpTeam(int t) {
    if (t < 0) return;
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        const Hito* h = TeamManeger::GetHitoSlot(i);
        if (!(h->iState & HITO_FREE) && h->iTeam == t && h->iSide == SIDE_PLAYER)
            TeamManeger::Hito_LevelUp(i);
    }
}

} // namespace

void Combat_Reset() {
    AttackParam = AttackValues{};
    DefenceParam = DefenceValues{};
    TeamManeger::PointPopup_Clear();
}

// The lowest int must not be passed, as its negation does not fit in an int.
int AbsInt(int v) {
    return v < 0 ? -v : v;
}

// Fills AttackParam and returns the hit value. An unknown unit returns 0 and leaves the values of
// the previous calculation in place.
int TeamManeger::Hito_AttackCalc(int i) {
    const Hito* h = GetHito(i);
    if (h == nullptr) return 0;
    int at = h->AT + Item_GetAT(h->ITEM);
    if (h->iBuff == 4) at = std::max(0, at + h->iBuffVal);
    int ar = h->AR + Item_GetAR(h->ITEM);
    if (h->iBuff == 5) ar += h->iBuffVal;
    // AR is raised to at least 1 before the bonuses, and the map rules then act on the sum of all
    // of them.
    ar = std::max(1, ar);
    HeroBonusAttack(h, at, ar);
    if (MapKind_ARHalf(i)) ar /= 2;
    if (MapKind_ARDouble(i)) ar *= 2;
    AttackParam.CalcAR = ar;
    AttackParam.AT = at;
    AttackParam.CalcAT = at;
    // A quarter of AR is compared with a roll of 0 to 19: AR 40 gives 10, a hit on half of the
    // rolls, and AR 80 or more hits on every one. Below 4 only a forced attack gets through.
    AttackParam.AR = ar / 4;
    return AttackParam.AR;
}

void TeamManeger::Hito_DefenceCalc(int i) {
    const Hito* h = GetHito(i);
    if (h == nullptr) return;
    int df = h->DF + Item_GetDF(h->ITEM);
    if (h->iBuff == 6) df = std::max(0, df + h->iBuffVal);
    int dr = h->DR + Item_GetDR(h->ITEM);
    if (h->iBuff == 7) dr = std::max(0, dr + h->iBuffVal);
    HeroBonusDefence(h, df, dr);
    // Fatigue lowers both values in proportion: with DF 40 and fatigue 250, 750 * 40 / 1000 leaves
    // 30.
    const int s = kFatigueMax - h->iFatigue;
    const int dfs = s * df / 1000;
    int drs = s * dr / 1000;
    if (MapKind_DRHalf(i)) drs /= 2;
    if (MapKind_DRDouble(i)) drs *= 2;
    DefenceParam.CalcDF = dfs;
    DefenceParam.DF = dfs;
    DefenceParam.CalcDR = drs;
    // A quarter of DR is the chance in percent to parry: 80 gives 20.
    DefenceParam.DR = drs / 4;
}

int TeamManeger::Hito_GetHR(int i) {
    const Hito* h = GetHito(i);
    if (h == nullptr) return 0;
    // The buff counts only when it is kind 3. Kinds 4 to 7 belong to AT, AR, DF and DR in that
    // order.
    return Hito_CalcHR(h->ITEM, h->HR, h->iBuff == 3 ? h->iBuffVal : 0);
}

// This and the next functions add item and buff as the combat calculation does, but from plain
// numbers and without the skill bonuses, map rules or fatigue. The floor of 0 applies only when
// the matching buff is active.
int TeamManeger::Hito_CalcAT(int item, int base, int kind, int bonus) {
    const int v = base + Item_GetAT(item);
    return kind == 4 ? std::max(0, v + bonus) : v;
}

int TeamManeger::Hito_CalcAR(int item, int base, int kind, int bonus) {
    return std::max(1, base + Item_GetAR(item) + (kind == 5 ? bonus : 0));
}

int TeamManeger::Hito_CalcDF(int item, int base, int kind, int bonus) {
    const int v = base + Item_GetDF(item);
    return kind == 6 ? std::max(0, v + bonus) : v;
}

int TeamManeger::Hito_CalcDR(int item, int base, int kind, int bonus) {
    const int v = base + Item_GetDR(item);
    return kind == 7 ? std::max(0, v + bonus) : v;
}

int TeamManeger::Hito_CalcHR(int item, int base, int bonus) {
    return std::max(0, base + bonus + Item_GetHR(item));
}

// Bits 2 and 3 halve AR and DR, and bits 6 and 7 double them.
bool TeamManeger::MapKind_ARHalf(int i) {
    return MapKindRule(i, 2);
}
bool TeamManeger::MapKind_ARDouble(int i) {
    return MapKindRule(i, 6);
}
bool TeamManeger::MapKind_DRHalf(int i) {
    return MapKindRule(i, 3);
}
bool TeamManeger::MapKind_DRDouble(int i) {
    return MapKindRule(i, 7);
}

int TeamManeger::MapKind_Speed(int i) {
    // Bit 0 wins when both speed bits are set, so the unit is slowed.
    if (MapKindRule(i, 0)) return -1;
    return MapKindRule(i, 4) ? 1 : 0;
}

// Returns true whenever the rule applies, even on a call that does no harm.
bool TeamManeger::MapKind_Lethal(int i) {
    if (!MapKindRule(i, 1)) return false;
    Hito* h = GetHito(i);
    h->iMode |= 0x200;
    // The hit flash spaces out the damage: while it lasts no further 40 points are taken. A unit
    // with 100 HP goes to 60, then 20, and dies on the third hit.
    if (!(h->iState & HITO_HITFLASH)) {
        Hito_Damage(-1, i, 40, 0);
        AddFatigue(h, 1);
        if (h->HP <= 0) Hito_Death(i, -1);
    }
    return true;
}

int TeamManeger::MapKind_Bit(int k, int c, int b) {
    if (k < 0 || k > 99 || c < 0 || c > 4 || b < 0 || b > 7) return 0;
    return (KindMapAttr[k][c] >> b) & 1;
}

int TeamManeger::Hito_MeleeContact(int i) {
    Hito* a = GetHito(i);
    if (a == nullptr) return -1;
    // Kind 71 in a player group heals its own side instead of fighting.
    if (IsPlayerGroup(a) && a->CHN == 71) return Hito_HealNear(i);
    if (a->iSide == SIDE_NEUTRAL) return -1;
    // Cleared on each call and set again by Hito_Melee, so the bit tells whether the unit is in
    // contact now.
    a->iAct &= ~0x04u;
    const int n = UnitCount();
    for (int k = 0; k < n; ++k) {
        Hito* b = GetHito(k);
        if (k == i || b == nullptr || b->iFoeSide != a->iSide) continue;
        const int side = ContactDir(a->f_X, a->f_Y, b->f_X, b->f_Y, a->iSize, b->iSize);
        if (side < 0) continue;
        bool forced = false;
        // The chance grows with the plain AR: 50 gives one in four.
        if (a->iHmFlag3 & 0x80) forced = RandN(200) < a->AR;
        Hito_Melee(i, k, forced);
        a->iTargetDist = 0;
        // The two are turned to face each other only after the blow, so a knock-back has used the
        // target's earlier direction.
        if (a->iMove & 0x80) {
            a->DIR = side;
            b->DIR = (side + 2) % 4;
        }
        // A flashing target ends the search. If the blow missed or was not due yet, the next foe
        // in contact gets its turn.
        if (b->iState & HITO_HITFLASH) return k;
    }
    return -1;
}

// Contact is recorded on both units first, even if no blow follows. Then come the timing tests,
// the hit roll, the damage value, the special effects and the parry, and last the damage with its
// consequences. Each early return keeps what was done before it.
void TeamManeger::Hito_Melee(int i, int j, bool forced) {
    Hito* a = GetHito(i);
    Hito* b = GetHito(j);
    if (a == nullptr || b == nullptr || (a->iMove & 0x20) || (b->iMove & 0x20)) return;
    const int itemA = a->ITEM;
    const int itemT = b->ITEM;
    int sound = RandN(2);

    if ((b->iMove & 0x10) || (b->iTeam != Control_Team && (b->iMode & 0x04))) Team_WakeUp(b->iTeam);
    b->iMove &= ~0x4000u;
    if (b->iMode & 0x3000) Team_Engage(b->iTeam);

    if (a->iTeam >= 0 && a->iTeam < TEAM_MAX) Team_Flag[a->iTeam] |= 0x04;
    a->iAct |= 0x04;
    b->iAct |= 0x04;
    a->iTarget = j;
    b->iAttacker = i;
    // Member_Capture later reads this count to tell whether the unit was in a melee.
    if (b->iSize < 5) ++b->iMelee;
    a->fGoalX = b->f_X;
    a->fGoalY = b->f_Y;
    b->fGoalX = a->f_X;
    b->fGoalY = a->f_Y;
    // A target with buff 2 can be engaged but not hurt.
    if (b->iBuff == 2) return;

    // Units with this bit strike on every fourth value of the clock, the others only when iSubStep
    // is 0. Without this, each call during contact could be a blow.
    if (a->iMove & 0x80) {
        if (g_AnimClock3 & 3) return;
    } else if (a->iSubStep != 0) {
        return;
    }
    // A target still flashing from a hit cannot be struck again. A flashing attacker cannot strike
    // either, unless it has flag 0x80.
    if (b->iState & HITO_HITFLASH) return;
    if ((a->iState & HITO_HITFLASH) && !(a->iHmFlag3 & 0x80)) return;

    Hito_AttackCalc(i);
    int r = RandN(20);
    // A roll of -1 is below any AR, so a forced attack gets past the hit test.
    if (forced) r = -1;
    if (AttackParam.AR <= r) return;

    // The result is kept so that attacker and target do not both shout over the same blow.
    bool panic = Hito_PanicRoll(i, 0);
    if (a->CHN != 5) AddFatigue(a, 1);
    if (a->iStrike == 0) a->iStrike = 8;

    Hito_DefenceCalc(j);
    // Only the first matching case raises the attack. Item 3 held by kind 3 against a target with
    // flag 0x40 gives 3/2, not 3/2 and 5/4 together.
    int s = AttackParam.AT;
    if (itemA == 3 && (b->iHmFlag3 & 0x40))
        s = s * 3 / 2;
    else if (itemA == 36 && ((b->iHmFlag2 & 0x10) || (b->iHmFlag3 & 0x01)))
        s = s * 3 / 2;
    else if ((a->CHN == 27 || a->CHN == 28) && IsUndead(b))
        s = s * 2;
    else if (a->CHN == 4 && (b->iHmFlag3 & 0x01))
        s = s * 5 / 4;
    else if (a->CHN == 3 && (b->iHmFlag3 & 0x40))
        s = s * 5 / 4;
    AttackParam.AT = s;

    // With s = 40 and DF 25 the roll yields 40 to 79, leaving 15 to 54.
    int c = std::max(1, RandN(s) + s - DefenceParam.DF);
    const int q = RandN(100);
    // On a high roll these items do exactly s, with DF left out: item 33 on 29 rolls in 100, items
    // 38 and 41 on 19, item 39 on 4.
    if ((itemA == 33 && q > 70) || (itemA == 38 && q > 80) || (itemA == 39 && q > 95) ||
        (itemA == 41 && q > 80))
        c = s;
    if (!IsHonpen() && b->iSide == SIDE_PLAYER) c = c * 3 / 4;
    // Set after the reduction above, so the fixed amount is not cut.
    if (a->CHN == 53 && IsUndead(b)) c = 300;

    // A charm swaps the target's sides and ends the blow without damage. Kind 27 succeeds on 9
    // rolls in 100 and kind 72 on 29 in 120, but for half the time. A target with a status still
    // running cannot be charmed.
    if ((a->CHN == 27 && IsUndead(b)) || (a->CHN == 72 && a->iSkill == 0 && (b->iHmFlag3 & 0x40))) {
        const int charm = a->CHN == 72 ? RandN(120) : RandN(100);
        if (b->iStatusTime == 0 && charm > 90) {
            b->iTarget = i;
            b->iStatus = 4;
            b->iStatusTime = 1000 + RandN(500);
            if (a->CHN == 72) b->iStatusTime /= 2;
            std::swap(b->iSide, b->iFoeSide);
            b->iMove |= 0x10000;
            return;
        }
    }
    // Undead attackers cannot harm holders of item 4 or kinds 27 and 28, though the blow has
    // already cost them fatigue.
    if (IsUndead(a) && (itemT == 4 || b->CHN == 27 || b->CHN == 28)) return;
    // This last floor means that a blow which lands does at least 8, however high the DF.
    c = std::max(8, c);

    r = RandN(100);
    // A forced attack cannot be parried with a DR value of 100 or less.
    if (forced) r = 100;
    if (DefenceParam.DR > r) {
        if (RandN(4) > 1) sound = 4;
    } else {
        if (RandN(4) == 3) sound = 3;
        if (!panic) panic = Hito_PanicRoll(j, 1);

        // Size 5 and up pushes 1 to 5 cells, flag 0x80 1 to 3, and any other attacker one cell,
        // the last only if the target's iSubStep is 0.
        if (a->iSize >= 5)
            Hito_KnockBack(j, i, RandN(5), -1);
        else if (a->iHmFlag3 & 0x80)
            Hito_KnockBack(j, i, RandN(3), -1);
        else if (b->iSubStep == 0)
            Hito_KnockBack(j, i, 0, -1);

        // One time in five item 50 turns the whole damage on the attacker, and its holder takes
        // none.
        if (itemT == 50 && RandN(5) == 0) {
            Hito_Damage(j, i, c, 0);
            if (a->HP <= 0) Hito_Death(i, j);
        } else {
            Hito_Damage(i, j, c, 0);
        }
        // Item 35 has a cost for its user: one time in five half of the damage comes back.
        if (itemA == 35 && RandN(5) == 0) {
            Hito_Damage(j, i, c / 2, 0);
            if (a->HP <= 0) Hito_Death(i, j);
        }
        if (itemT != 1) AddFatigue(b, 1);

        if (b->HP <= 0) {
            Hito_Death(j, i);
            if (IsOnScreen(b) && g_SOUNDVOL > 0) PlaySe(2);
            // The death sound replaces the blow's own, so the call at the end is skipped.
            sound = -1;
            if ((b->iState & HITO_INACTIVE) == 0 && b->iGroup != -1 && IsOnScreen(b) && b->iSize < 5 &&
                !panic && RandN(5) == 0)
                Shout(b, 0x0c00, 60 + RandN(40));
        }
        // Below a quarter of their maximum, kinds 10 and 56 have one chance in four to jump to
        // another place.
        if ((b->CHN == 10 || b->CHN == 56) && b->HP * 4 < b->iMaxHP && RandN(4) == 0) Hito_Escape(j);
    }
    if (IsOnScreen(a) && sound >= 0) Sound_PlayChance(sound, 5);
}

// Returns true when the unit shouts. Role 0 is the attacker, 1 the one struck and 2 the dying.
bool TeamManeger::Hito_PanicRoll(int i, int role) {
    Hito* h = GetHito(i);
    if (h == nullptr || h->iGroup == -1 || !IsOnScreen(h) || h->iSize > 4) return false;
    // Fearless units shout defiance when attacking and stay silent when struck.
    const bool fearless = (h->iAct & 0x80) != 0;
    switch (role) {
    case 0:
        if (!fearless) {
            if ((h->iAct & 0x12) || RandN(50) != 0) return false;
            Shout(h, 0x0400, RandN(30));
        } else {
            if (RandN(30) != 0) return false;
            Shout(h, 0x0400, 100 + RandN(20));
        }
        return true;
    case 1:
        if (fearless) return false;
        // With this bit set, cries of surrender replace the ordinary cries of pain and come more
        // often, one in 15 instead of one in 25.
        if (h->iAct & 0x02) {
            if (RandN(15) != 0) return false;
            Shout(h, 0x0800, 120 + RandN(20));
        } else {
            if (RandN(25) != 0) return false;
            Shout(h, 0x0800, 30 + RandN(30));
        }
        return true;
    case 2:
        if (RandN(5) != 0) return false;
        Shout(h, 0x0c00, 60 + RandN(40));
        return true;
    default:
        h->iShoutTime = 60;
        return true;
    }
}

// Pushes the unit strength + 1 cells, against its own facing if d is negative. False means that it
// was stopped or cannot be pushed, but cells already covered are kept.
bool TeamManeger::Hito_KnockBack(int i, int, int strength, int d) {
    Hito* h = GetHito(i);
    if (h == nullptr || (h->iHmFlag3 & 0x20) || (h->iMode & 0x4000)) return false;
    const int dir = d >= 0 ? d & 3 : (h->DIR + 2) % 4;
    static constexpr int kDX[4] = {0, -1, 0, 1};
    static constexpr int kDY[4] = {-1, 0, 1, 0};
    const int cells = std::max(0, strength) + 1;
    for (int c = 0; c < cells; ++c) {
        // The position is read anew for each cell, because Hito_Warp has just moved the unit.
        const int x = static_cast<int>(h->f_X);
        const int y = static_cast<int>(h->f_Y);
        if (Hito_TerrainCheck(dir, x, y, i)) return false;
        // True for the first step of a push of two or more cells and for the second of three or
        // more. The final step is never tested this way.
        const bool skipOwn = (c == 0 && cells >= 2) || (c == 1 && cells >= 3);
        if (Hito_BlockAhead(i, h->f_X, h->f_Y, dir, skipOwn) >= 0) return false;
        Hito_Warp(i, x + kDX[dir], y + kDY[dir]);
    }
    return true;
}

void TeamManeger::Hito_Damage(int i, int j, int n, int noRecruit) {
    Hito* b = GetHito(j);
    if (b == nullptr || (b->iMove & 0x20)) return;
    if (b->iSize < 5) b->iState |= HITO_HITFLASH;
    b->HP -= n;
    const bool fatal = b->HP <= 0;
    // HP stops at 0, and the caller has to test for it, since Hito_Death is not called here.
    if (fatal) b->HP = 0;
    if (b->iTeam >= 0 && b->iTeam < TEAM_MAX) Team_Flag[b->iTeam] |= 0x40;

    // Damage without an attacker ends here and brings neither experience nor recruits.
    if (GetHito(i) == nullptr) return;
    b->iAttacker = i;
    // A hit that does not kill gives an experience point directly, while a fatal one only advances
    // the tick counter.
    Hito_ExpTick(i, fatal ? 1 : 0);
    if (b->iSide == SIDE_ENEMY && b->iGroup >= 16 && b->iGroup <= 81) EnemyGroupHit = 1;

    // A survivor may change sides once bit 0x80 is set for its team, which Hito_Death does when a
    // leader falls. The low four bits of iTemper set the odds: 5 means one chance in five.
    if (noRecruit == 0 && IsHonpen() && b->iSide != SIDE_PLAYER && !fatal && b->iTeam >= 0 &&
        b->iTeam < TEAM_MAX && (Team_Flag[b->iTeam] & 0x80) && (b->iAct & 0x01) && !(b->iAct & 0x80) &&
        b->h_num >= 0 && b->h_num <= 447 && RandN(b->iTemper & 15) == 0)
        Member_Join(i, j, 1);
}

void TeamManeger::Hito_Death(int i, int killer) {
    Hito* h = GetHito(i);
    if (h == nullptr) return;
    // Item 9 is used up to restore the unit in full. This comes before anything that counts the
    // death.
    if (h->ITEM == 9) {
        h->HP = h->iMaxHP;
        h->ITEM = 0;
        return;
    }
    if (h->iMode & 0x4000) Team_EngageAll(h->iTeam);
    if (h->CHN == 95) {
        ItemBuffa_Set(1859);
        g_PaintCount = 0;
        if (g_SOUNDVOL > 0) PlaySe(12);
        FallSpriteLevel = 0;
        FallSpriteFrames = 0;
        FallingSprites_Clear();
        GameStep = STEP_FINALBATTLE;
        return;
    }
    if (h->CHN == 91) {
        GiftItemLater = 20;
        GiftDelay = 16;
    }
    if (h->h_num == 5) {
        ItemBuffa_Set(1880);
        if (StoryPair_1870() == 0) StoryEvent_1871();
    }
    if (h->h_num == 438) ItemBuffa_Set(1881);

    const Hito* k = GetHito(killer);
    // Kills by player groups are counted apart for victims with and without a group. The points
    // are credited even when no pop-up is shown.
    if (k != nullptr && IsPlayerGroup(k)) {
        Hito* km = GetHito(killer);
        if (h->iGroup < 0)
            ++km->iKills2;
        else
            ++km->iKills;
        Points += PointPopup_Kill(killer, i);
    }

    h->HP = 0;
    // The unit keeps its slot for now, so its fields can still be read below.
    h->iState |= HITO_DEATHDELAY;
    h->iDeathTime = 16;
    // The fallen unit's record keeps the class of its killer; iAttacker stays a unit index.
    h->iKillerClass = k != nullptr ? k->CHN : 255;
    // The item leaves the unit only if the queue accepted it.
    if (h->ITEM != 0 && ItemStock_Queue(h->ITEM)) h->ITEM = 0;

    const int t = h->iTeam;
    if (t < 0 || t >= TEAM_MAX) return;
    if (!(t == SubTeam && g_NowMap == 59)) Team_NINZU[t] = std::max(0, Team_NINZU[t] - 1);
    if ((h->iHmFlag2 & 0x10) && h->iSide == SIDE_ENEMY && Team_NINZU[t] < 5) Team_SetFearless(t);
    const int g = h->iGroup;
    // With its last member gone the group record is emptied, unless the team is made up of several
    // groups.
    if (Team_NINZU[t] == 0 && g >= 0 && g <= 81 && !Team_ManyGroups[t]) {
        SetGroupPara(g, 1, 0);
        if (g >= 1 && g <= 15) ItemStock_MoveAll(g, 0, false);
    }
    // The hero's death ends the game, so the team is not reordered any more.
    if (h->h_num == g_HeroHnum) {
        GameStep = STEP_GAMEOVER;
        return;
    }
    // Noted now because the calls below may change who is controlled.
    const bool controlled = i == Control_Hito;

    if (h->iMemberNo == 0 && g_NowMap != 59) {
        Team_Flag[t] |= 0x80;
        if (g >= 16 && g <= 81) {
            // The low four bits of iTemper decide how an enemy group takes the loss of its leader:
            // below 6 it routs, above 10 it turns fearless, and from 6 to 10 neither happens.
            if ((h->iTemper & 15) < 6)
                Team_Rout(t);
            else if ((h->iTemper & 15) > 10)
                Team_SetFearless(t);
        }
        const int boss = GetBoss(t);
        if (boss >= 0) {
            Team_SetLeader(t, boss);
            if (t == Control_Team) {
                const Hito* b = GetHito(boss);
                LeaderTrail_Reset(static_cast<int>(b->f_X), static_cast<int>(b->f_Y),
                                  g >= 0 ? GetGroupPara(g, 10) : 0);
            }
        } else if (t == Control_Team) {
            if (TwoTeamMode && SubGroup >= 0) {
                Team_SwapMyTeam(0);
                SubTeam = -1;
                SubGroup = -1;
            } else {
                GameStep = STEP_LEADERFALLEN;
                return;
            }
        }
    }
    Member_seiri();
    if (g >= 0 && g <= 15) Group_FormationSet(g, GetGroupPara(g, 10));
    // The roster keeps the fallen unit until it is freed: control goes to a live member, the new leader
    // when the fallen unit led.
    if (controlled && Control_Hito == i) {
        SelectMember(0);
        if (Control_Hito == i) {
            const int boss = GetBoss(Control_Team);
            Control_Hito = boss;
            // Bit 0x20 would keep the new unit from being hurt and bit 0x80 would tie its blows to
            // the clock, so both are removed.
            if (Hito* b = GetHito(boss)) b->iMove &= ~0xA0u;
            Member_seiriReq = 1;
        }
    }
}

// The counterpart of Hito_MeleeContact for the unit's own side. It goes on to further comrades
// until it treats one that is flashing, so several can be healed in one call.
int TeamManeger::Hito_HealNear(int i) {
    Hito* a = GetHito(i);
    if (a == nullptr || a->iSide == SIDE_NEUTRAL) return -1;
    a->iAct &= ~0x04u;
    const int n = UnitCount();
    for (int k = 0; k < n; ++k) {
        Hito* b = GetHito(k);
        if (k == i || b == nullptr || b->iSide != a->iSide) continue;
        if (ContactDir(a->f_X, a->f_Y, b->f_X, b->f_Y, a->iSize, b->iSize) < 0) continue;
        // A unit without a maximum counts as whole.
        if (b->iMaxHP <= 0 || b->HP * 100 / b->iMaxHP >= 90) continue;
        Hito_HealOne(i, k);
        a->iTargetDist = 0;
        if (a->iMove & 0x80) a->DIR = 0;
        Hito_HealExp(i);
        if (b->iState & HITO_HITFLASH) return k;
    }
    return -1;
}

void TeamManeger::Hito_HealOne(int i, int k) {
    Hito* a = GetHito(i);
    Hito* b = GetHito(k);
    if (a == nullptr || b == nullptr) return;
    if (a->iTeam >= 0 && a->iTeam < TEAM_MAX) Team_Flag[a->iTeam] |= 0x04;
    a->iAct |= 0x04;
    b->iAct |= 0x04;
    a->iTarget = k;
    b->iAttacker = i;
    if (!(a->iMove & 0x80) && a->iSubStep != 0) return;
    // From level 30 the amount is 15 instead of 10, and HP does not pass the maximum.
    b->HP = std::min(b->iMaxHP, b->HP + (a->LV >= 30 ? 15 : 10));
    if (a->iStrike == 0) a->iStrike = 8;
    if ((g_AnimClock3 & 7) == 0) AddFatigue(a, 1);
}

void TeamManeger::Hito_ExpTick(int i, int byTick) {
    Hito* h = GetHito(i);
    if (h == nullptr || !IsPlayerGroup(h)) return;
    if (byTick) {
        ++h->iExpTick;
        // Up to level 40 the ticks needed for a point rise with the level, from there they stay at
        // 100. Level 10 needs 40 ticks for one point and 20 points for the next level.
        if (h->iExpTick < (h->LV > 40 ? 100 : 2 * h->LV + 20)) return;
        h->iExpTick = 0;
    }
    ++h->iExp;
    if (h->iExp >= 2 * h->LV) Hito_LevelUp(i);
}

void TeamManeger::Hito_HealExp(int i) {
    Hito* h = GetHito(i);
    if (h == nullptr || !IsPlayerGroup(h)) return;
    ++h->iExpTick;
    // There is no upper limit here, so a healer at level 50 needs 120 ticks.
    if (h->iExpTick < 2 * h->LV + 20) return;
    h->iExpTick = 0;
    ++h->iExp;
    if (h->iExp >= 2 * h->LV) Hito_LevelUp(i);
}

void TeamManeger::Hito_LevelUp(int i) {
    Hito* h = GetHito(i);
    if (h == nullptr) return;
    // Cleared before the level limit is tested, so experience does not pile up at the top level.
    h->iExp = 0;
    if (h->LV >= LvMax) return;
    ++h->LV;
    const int g = RandN(3) == 0 ? 2 : 1;
    int step = 1;
    // The new level picks the value that grows: a multiple of 4 raises AT, then follow DF, AR and
    // DR. AT and AR levels also bring 16 or 24 HP, the other two 8.
    switch (h->LV & 3) {
    case 0:
        h->AT = std::min(kStatCap, h->AT + g);
        step = 2 + RandN(2);
        break;
    case 1:
        h->DF = std::min(kStatCap, h->DF + g);
        break;
    case 2:
        h->AR = std::min(kStatCap, h->AR + g);
        step = 2 + RandN(2);
        break;
    default:
        h->DR = std::min(kStatCap, h->DR + g);
        break;
    }
    // The gain shrinks to what is left below the maximum, and HP and iMaxHP rise by the same
    // amount.
    const int d = std::clamp(8 * step, 0, std::max(0, kMaxHpCap - h->iMaxHP));
    h->iMaxHP += d;
    h->HP += d;
    if ((h->LV & 3) == 0) {
        // HR rises for certain at levels 4, 12 and 20, but only half of the time at 8 and 16. When
        // it does not, YD or MD may grow instead, up to 90.
        const int f = (h->LV & 4) ? 1 : RandN(2);
        h->HR = std::min(kStatCap, h->HR + f);
        if (f == 0) {
            if (RandN(2) == 0) {
                if (h->YD < 90) ++h->YD;
            } else if (h->MD < 90) {
                ++h->MD;
            }
        }
    }
    if (h->iLevelUpTime == 0) h->iLevelUpTime = 36;
}

// Adds n levels at once without chance. For n = 10 that is 20 HP, 1 HR and 6 on each of AT, AR, DF
// and DR. The divisions round down per call, so ten calls with 1 would leave those values
// unchanged.
void TeamManeger::Hito_AddLevel(int i, int n) {
    Hito* h = GetHito(i);
    if (h == nullptr) return;
    h->LV += n;
    h->HP += 2 * n;
    // The maximum rises with the life, so that the gauges stay whole.
    h->iMaxHP += 2 * n;
    h->HR += n / 8;
    const int s = 5 * n / 8;
    h->AT += s;
    h->AR += s;
    h->DF += s;
    h->DR += s;
}

void TeamManeger::Team_AddLevel(int t, int n) {
    const int count = UnitCount();
    for (int i = 0; i < count; ++i) {
        const Hito* h = GetHito(i);
        if (h != nullptr && h->iTeam == t) Hito_AddLevel(i, n);
    }
}

void TeamManeger::Team_LevelUpMine() {
    LevelUpTeam(MyTeam);
    if (SubTeam >= 0) LevelUpTeam(SubTeam);
}

void TeamManeger::Hito_Escape(int i) {
    Hito* h = GetHito(i);
    if (h == nullptr) return;
    auto inside = [](int x, int y) {
        return MapLeft < x && x < MapRight - 2 && MapTop < y && y < MapBottom - 2;
    };
    // Each try shifts the unit by up to 19 cells either way. The first target inside the map
    // settles it: if the free cell found there lies outside, the unit stays where it is.
    for (int tries = 0; tries < 50; ++tries) {
        const int x1 = RandN(20);
        const int x = static_cast<int>(h->f_X) + x1 - RandN(20);
        const int y1 = RandN(20);
        const int y = static_cast<int>(h->f_Y) + y1 - RandN(20);
        if (!inside(x, y)) continue;
        Team_FindFreePoint(x, y, i);
        if (inside(FreePointX, FreePointY)) {
            h->f_X = static_cast<float>(FreePointX);
            h->f_Y = static_cast<float>(FreePointY);
        }
        return;
    }
}

void TeamManeger::Member_Capture() {
    int ref = Control_Hito;
    if (GetHito(ref) == nullptr) ref = MyTeam >= 0 ? Team_Leader[MyTeam] : -1;
    const Hito* r = GetHito(ref);
    // Captures need foes on the map, a map number below 60 and no second team.
    if (r == nullptr || SubTeam >= 0 || g_NowMap >= 60 || Hito_CountSide(r->iFoeSide) == 0) return;
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        Hito* h = GetHito(i);
        if (h == nullptr || h->iTeam != Control_Team || i == Control_Hito) continue;
        // Only units just hit in melee by a member of group 16 or higher are taken. The controlled
        // unit is left out.
        if (!(h->iState & HITO_HITFLASH) || h->iAttacker <= 0) continue;
        const Hito* by = GetHitoSlot(h->iAttacker);
        if (by == nullptr || by->iGroup < 16 || (h->iMeleePrev == 0 && h->iMelee == 0)) continue;
        h->iState |= HITO_CAPTURED;
        FateQueue_Push(1000 + i, h->h_num, h->LV, h->CHN);
    }
}

// Hits units of every side within the radius.
void TeamManeger::Hito_BurstDamage(float x, float y) {
    const Hito* c = GetHito(Control_Hito);
    const bool hero = c != nullptr && c->CHN == 0;
    const int u = hero ? c->iSkillUses : 0;
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        const Hito* h = GetHito(i);
        if (h == nullptr || !IsInRadius(x, y, h->f_X, h->f_Y, 50.0f)) continue;
        int b;
        if (hero) {
            b = 50 + RandN(50);
            // Kind 0 does 50 to 99 before the factor of 8, halved from the second use and
            // quartered from the fourth. Other users do 50 to 149.
            if (u > 1) b /= 2;
            if (u > 3) b /= 2;
        } else {
            b = 50 + RandN(100);
        }
        int d = 8 * b;
        // Units above size 5 lose a quarter to just under half of their present HP: 400 HP means
        // 100 to 199.
        if (h->iSize > 5) d = RandN(h->HP / 4) + h->HP / 4;
        // A unit of kind 0 above four fifths of its HP survives with 10 to 39.
        if (h->CHN == 0 && h->HP * 5 > h->iMaxHP * 4) d = h->HP - RandN(30) - 10;
        DirectDamage(i, d);
    }
}

int TeamManeger::Hito_ClassChangeKind(int i) {
    const Hito* h = GetHito(i);
    if (h == nullptr) return -1;
    // Class 22 can change at any level. The row for class 60 holds only on map 90, so it is kept
    // out of the tables.
    if (h->CHN == 22) return 9;
    if (h->LV >= 30 && g_NowMap == 90 && h->CHN == 60) return 6;
    const int(*table)[2] = ClassChangeTable[h->LV < 30 ? 0 : h->LV < 50 ? 1 : 2];
    for (int k = 0; table[k][0] >= 0; ++k)
        if (table[k][0] == h->CHN) return table[k][1];
    return -1;
}

// A negative s accepts any member of the controlled team. The first unit in slot order is
// returned, or -1.
int TeamManeger::Member_FindClassChange(int s) {
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        const Hito* h = GetHitoSlot(i);
        if ((h->iState & HITO_FREE) || h->LV < CLASSCHANGE_LEVEL || h->iTeam != Control_Team) continue;
        if (s >= 0 && h->iMemberNo != s) continue;
        if (Hito_ClassChangeKind(i) >= 0) return i;
    }
    return -1;
}

// A result of 0 is a class without a bonus in that column, while -1 means no such class or column.
// Class 6 has no row.
int ClassChange_Bonus(int k, int c) {
    if (c < 1 || c > 7) return -1;
    for (const auto& row : ClassChangeBonus)
        if (row[0] == k) return row[c];
    return -1;
}

int TeamManeger::Group_Power(int g) {
    if (g < 0) return 0;
    int sum = 0;
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        const Hito* h = GetHitoSlot(i);
        if ((h->iState & HITO_FREE) || h->iGroup != g) continue;
        int t = h->AT + h->DF + h->AR + h->DR;
        if (h->iHmFlag2 & 0xE0) t = t * 6 / 5;
        // With 160 HP, HR 10 and the four values totalling 100 a unit counts (20 + 10 + 100) / 2 =
        // 65, or 75 with the flag. The sum stops at 9999.
        sum = std::min(9999, sum + (h->HP / 8 + h->HR + t) / 2);
    }
    return sum;
}

// Gives the strength of a group that need not be on the map, using the formula of Group_Power on
// stored values.
int TeamManeger::Group_PowerFromGrBuf(int g) {
    if (g < 0 || g > 81) return 0;
    const int count = std::clamp(GetGroupPara(g, 1), 0, 20);
    int sum = 0;
    for (int s = 0; s < count; ++s) {
        const int h = GetGroupMember(g, s);
        if (h < 0) continue;
        const int cls = GetSoldierPara(h, 8);
        // A named character counts by the template of its class.
        auto stat = [h, cls](int f) { return h > 1000 ? GetCharaPara(cls, f) : GetSoldierPara(h, f); };
        const int hp = stat(10), hr = stat(11), ar = stat(12), dr = stat(13), at = stat(14), df = stat(15);
        int t = at + df + ar + dr;
        // A byte of 32 or more has one of the bits 0xE0 set, the mask that Group_Power tests.
        if (cls >= 0 && cls < CHARA_COUNT && GetHMBUF(cls, 2) >= 32) t = t * 6 / 5;
        sum = std::min(9999, sum + (hp + hr + t) / 2); // the record holds life / 8
    }
    return sum;
}

// Returns the points for the victim and shows them if it is on screen. If all pop-ups are busy,
// the points still count.
int TeamManeger::PointPopup_Kill(int k, int j) {
    const Hito* v = GetHitoSlot(j);
    if (v == nullptr || g_NowMap == 59 || v->CHN < 0 || v->CHN >= CHARA_COUNT) return 0;
    int value = GetCharaPara(v->CHN, 0);
    if (value == 0) return 0;
    const Hito* killer = GetHitoSlot(k);
    if (killer != nullptr && killer->ITEM == 97) value *= 5;
    if (IsOnScreen(v)) {
        for (int p = 0; p < PointPopup_Max; ++p) {
            // A life of 0 marks a free entry.
            if (PointPopup_Life[p] != 0) continue;
            PointPopup_Life[p] = 20;
            PointPopup_X[p] = v->iScrX;
            PointPopup_Y[p] = v->iScrY;
            PointPopup_Value[p] = value;
            break;
        }
    }
    return value;
}

void TeamManeger::PointPopup_Add(int i, int v) {
    const Hito* h = GetHito(i);
    if (h == nullptr || !IsOnScreen(h)) return;
    for (int p = 0; p < PointPopup_Max; ++p) {
        if (PointPopup_Life[p] != 0) continue;
        PointPopup_Life[p] = 20;
        PointPopup_X[p] = h->iScrX;
        PointPopup_Y[p] = h->iScrY;
        PointPopup_Value[p] = v;
        return;
    }
}

void TeamManeger::PointPopup_Clear() {
    for (int p = 0; p < PointPopup_Max; ++p) {
        PointPopup_X[p] = 0;
        PointPopup_Y[p] = 0;
        PointPopup_Value[p] = 0;
        PointPopup_Life[p] = 0;
    }
}

void TeamManeger::Hito_TemperUp(int h) {
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        Hito* u = GetHito(i);
        if (u == nullptr || u->h_num != h) continue;
        // Only the upper four bits rise, up to 15: 0x35 becomes 0x45, and 0xF5 stays.
        const int high = std::min(15, ((u->iTemper >> 4) & 15) + 1);
        u->iTemper = (u->iTemper & ~0xF0) | (high << 4);
    }
}

bool TeamManeger::FateQueue_Push(int code, int h, int level, int chn) {
    // Negative codes mark free entries, so one cannot be stored. A full queue also returns false,
    // and the event is dropped.
    if (code < 0 || h < 0) return false;
    for (FateEntry& f : FateQueue) {
        if (f.code >= 0) continue;
        f.code = code;
        f.soldier = h;
        f.level = level;
        f.kind = chn;
        return true;
    }
    return false;
}

// Returns 1 when nothing is played. A chance of 5 plays one time in five, and 0 or less skips the
// roll.
int Sound_PlayChance(int cue, int chance) {
    if (g_SOUNDVOL <= 0 || cue < 0 || cue > 9 || FastForward) return 1;
    if (chance > 0 && RandN(chance) != 0) return 1;
    return PlaySe(cue);
}
