// Unit attacks, hero skills, item use and the hit intake from the effect pool.
#include "field/hito.h"

#include "game/input_latches.h"
#include "field/magic_manager.h"
#include "field/map_route.h"
#include "field/team_maneger.h"
#include "game/item_table.h"
#include "platform/rand.h"
#include "render/screen_state.h"
#include "game/tick_state.h"
#include "game/dialog_state.h"
#include "ui/member_command.h"

#include <algorithm>

namespace {

constexpr int kFatigueMax = 1000;

} // namespace

// Gives ticks first, then fatigue. Item 15 halves the cool-down of type 1 from 80 to 40. Types not
// listed cost nothing, among them type 20, which UseItem launches.
ActionCost LaunchCost(int type, int item) {
    switch (type) {
    case 0:
        return {120, 5};
    case 1:
        return {item == 15 ? 40 : 80, 1};
    case 2:
    case 4:
    case 8:
        return {80, 3};
    case 3:
    case 17:
        return {120, 2};
    case 5:
        return {80, 4};
    case 6:
        return {240, 3};
    case 7:
        return {200, 200};
    case 9:
        return {160, 10};
    case 10:
        return {200, 50};
    case 11:
    case 13:
    case 22:
        return {120, 50};
    case 12:
    case 19:
        return {200, 100};
    case 14:
    case 15:
    case 16:
        return {240, 20};
    case 21:
        return {120, 0};
    case 23:
        return {40, 10};
    case 24:
        return {40, 70};
    default:
        return {0, 0};
    }
}

// Kept apart from LaunchCost because the same type can cost a hero far more: type 7 takes 900
// fatigue here against 200 there.
ActionCost SkillCost(int type) {
    switch (type) {
    case 0:
        return {120, 20};
    case 3:
    case 17:
    case 21:
        return {120, 0};
    case 4:
        return {80, 3};
    case 6:
        return {240, 30};
    case 7:
        return {200, 900};
    case 8:
        return {80, 0};
    case 9:
        return {160, 60};
    case 10:
        return {200, 50};
    case 11:
    case 13:
        return {120, 300};
    case 14:
        return {240, 100};
    case 15:
    case 16:
        return {800, 380};
    case 18:
        return {40, 0};
    case 19:
        return {200, 300};
    case 22:
        return {120, 50};
    case 23:
        return {40, 10};
    case 24:
        return {160, 70};
    default:
        return {0, 0};
    }
}

namespace {

// Returns -1 so that UseItem can show the notice and report the refusal in one statement.
int Refuse(int code) {
    NoticeCode = code;
    NoticeY = TopBarHeight + 32;
    NoticeTimer = 16;
    return -1;
}

} // namespace

// The order sets the priority: poison or confusion stops the attack, then characters 91 and 90
// have fixed types, then a weapon beats the character's flags, and flag 0x40 beats 0x80.
int Hito::GetAttackType() const {
    if (iStatus == 1 || iStatus == 2) return -1;
    if (CHN == 91) return 21;
    if (CHN == 90) return 23;
    const int weapon = GetWeaponEffect();
    if (weapon >= 0) return weapon;
    if (iHmFlag2 & 0x40) return 1;
    if (iHmFlag2 & 0x80) return 3;
    return -1;
}

int Hito::GetBaseAttackType() const {
    const int kind = Item_GetKind(ITEM);
    // Unlike GetAttackType this also accepts items of kind 3. A negative effect code falls through
    // to the flags.
    if ((kind == 1 || kind == 3) && Item_GetEffect(ITEM) >= 0) return Item_GetEffect(ITEM);
    if (iHmFlag2 & 0x40) return 1;
    if (iHmFlag2 & 0x80) return 3;
    if (CHN == 74 || CHN == 68) return 2;
    return -1;
}

int Hito::GetWeaponEffect() const {
    return Item_GetKind(ITEM) == 1 ? Item_GetEffect(ITEM) : -1;
}

int Hito::GetItemUse() const {
    const int kind = Item_GetKind(ITEM);
    // Gives 102 or 105.
    if (kind == 2 || kind == 5) return 100 + kind;
    if (kind == 4 || kind == 6) return Item_GetEffect(ITEM);
    return -1;
}

int Hito::GetUseItemEffect() const {
    const int kind = Item_GetKind(ITEM);
    return kind == 4 || kind == 6 ? Item_GetEffect(ITEM) : -1;
}

int Hito::GetItemKind25() const {
    const int kind = Item_GetKind(ITEM);
    return kind == 2 || kind == 5 ? kind : -1;
}

int Hito::GetItemKind2() const {
    return Item_GetKind(ITEM) == 2 ? 2 : -1;
}

// With targetFlag the unit strikes at iTarget and characters 0 and 74 stay out. Without it,
// characters 0, 68 and 74 use their skill and the others their base attack. Returns 0 when nothing
// new started, which includes a cool-down still running.
int Hito::Attack(bool targetFlag) {
    int type;
    if (targetFlag) {
        if (CHN == 0 || CHN == 74) return 0;
        type = GetAttackType();
    } else {
        if (PointNoticeTimer != 0 || ItemNoticeTimer != 0 || TalkTimer != 0) return 0;
        if (CHN == 0 || CHN == 68 || CHN == 74) {
            // A press already acted on does not fire a second skill.
            if (InputUsed) return 0;
            // Set before the cool-down test, so the flag is raised even when no skill comes of it.
            iAct |= 0x04;
            if (iCoolDown != 0 || !UseSkill(f_X, f_Y)) return 0;
            ++iSkillUses;
            return iCoolDown;
        }
        type = GetBaseAttackType();
    }
    if (CHN == 83 && type == 3) type = 17;
    if (type < 0) return 0;
    iAct |= 0x04;
    // Remembered before the launch, because afterwards iCoolDown alone cannot tell a new cool-down
    // from one already running.
    const bool idle = iCoolDown == 0;
    // When the launch fails, characters with flag 0x40 or 0x80 fall back to a plain cast. It adds
    // no fatigue and has a shorter wait: 20 ticks for type 1, or 10 with item 15, against 80 or 40
    // from LaunchCost.
    if (idle && !LaunchAction(type, f_X, f_Y, targetFlag) && iCoolDown == 0) {
        if (iHmFlag2 & 0x40) {
            MagicManager::Cast(1, TOOSI_NUM, iTarget, f_X, f_Y, DIR & 3, iSide, AT, ITEM, iState, false);
            iCoolDown = ITEM == 15 ? 10 : 20;
        } else if (iHmFlag2 & 0x80) {
            MagicManager::Cast(3, TOOSI_NUM, iTarget, f_X, f_Y, DIR & 3, iSide, AT + Item_GetMP(ITEM), ITEM,
                               iState, false);
            iCoolDown = 30;
        }
    }
    const bool started = idle && iCoolDown != 0;
    // A strike pose still counting down is not restarted.
    if (started && iStrike == 0) iStrike = 8;
    // Turns facing 4, none, into 0, as the casts above already do for their own argument.
    DIR &= 3;
    return started ? iCoolDown : 0;
}

bool Hito::LaunchAction(int type, float x, float y, bool targetFlag) {
    // The cast comes first, so an action that did not start costs neither cool-down nor fatigue.
    // Without targetFlag it is sent with no target, -1.
    if (!MagicManager::Cast(type, TOOSI_NUM, targetFlag ? iTarget : -1, x, y, DIR & 3, iSide, AT, ITEM,
                            iState, true))
        return false;
    const ActionCost cost = LaunchCost(type, ITEM);
    iCoolDown = cost.coolDown;
    // Held at the limit: 950 plus 200 gives 1000.
    iFatigue = std::min(kFatigueMax, iFatigue + cost.fatigue);
    return true;
}

// On success iCoolDown has been set, and Attack returns that value. Form changes return early and
// so cost no fatigue.
bool Hito::UseSkill(float x, float y) {
    int type = -1;
    int item = 0;
    if (CHN == 68) {
        // Character 68 can change back to form 0 only where its body has free ground.
        if (IsAreaBlocked(int(x), int(y) + 1, iSize, iSize - 1)) {
            if (!InputUsed) {
                NoticeCode = NOTICE_CANNOTLAND;
                NoticeTimer = 8;
                // Marks the press as used, so Attack turns it away until the latch is cleared and
                // the notice is not raised again on every tick.
                InputUsed = 1;
            }
            return false; // no landing, no skill used
        }
        Member_SetForm(0);
        iCoolDown = 40;
        return true;
    }
    if (CHN == 0) {
        type = Spell_ActionType(iSkill);
        if (type == 18) {
            Member_SetForm(68);
            iCoolDown = 40;
            return true;
        }
        item = type == 14 ? 62 : 0;
    } else if (CHN == 74) {
        type = Song_ActionType(iSkill, LV);
        item = Song_ActionParam(iSkill, LV);
    }
    if (type < 0) return false;
    const ActionCost cost = SkillCost(type);
    // The sum must stay below 1000: a skill costing 900 works at fatigue 99 and is refused at 100.
    if (iFatigue + cost.fatigue >= kFatigueMax) {
        NoticeCode = NOTICE_NOSTAMINA;
        NoticeTimer = 8;
        return false;
    }
    if (!MagicManager::Cast(type, TOOSI_NUM, -1, x, y, DIR & 3, iSide, AT, item, iState, false)) return false;
    iCoolDown = cost.coolDown;
    iFatigue = std::min(kFatigueMax, iFatigue + cost.fatigue);
    return true;
}

// Adds no life itself but starts iPotionTime, 100 ticks for item 55 and 60 otherwise. It reads
// ITEM for this, so a caller must clear the item afterwards.
bool Hito::UsePotion() {
    if (HP >= iMaxHP) return false;
    iMode |= 0xC00;
    iShout = 155 + RandN(5);
    iShoutTime = 60;
    iPotionTime = ITEM == 55 ? 100 : 60;
    return true;
}

bool Hito::UseStimulant() {
    // A unit with no fatigue is refused, so UseItem keeps the item.
    if (iFatigue <= 0) return false;
    iMode |= 0xC00;
    iShout = 150 + RandN(5);
    iShoutTime = 60;
    iStimTime = ITEM == 53 ? 900 : 600;
    return true;
}

bool Hito::UseAttackItem() {
    const int code = GetUseItemEffect();
    return code >= 0 && LaunchAction(code, f_X, f_Y, false);
}

int Hito::UseItem() {
    const int item = ITEM;
    switch (item) {
    case 12:
    case 74:
    case 75:
    case 76:
        // A cast that did not start keeps the item and applies nothing.
        if (Item_GetEffect(item) != 20 || !LaunchAction(20, f_X, f_Y, false)) return Refuse(NOTICE_CANNOTUSE);
        // Reached only after the cast has started, so a refused item 75 raises no levels.
        if (item == 75) TeamManeger::Team_LevelUpMine();
        break;
    case 52:
    case 53:
        // The same test as in UseStimulant, so the call below cannot fail and its result is not
        // needed.
        if (iFatigue <= 0) return Refuse(NOTICE_NOTNEEDED);
        UseStimulant();
        ITEM = 0;
        return 1;
    case 54:
    case 55:
        if (!UsePotion()) return Refuse(NOTICE_NOTNEEDED);
        ITEM = 0;
        return 1;
    default:
        // An action that did not start keeps the item; the notice on screen is shown again.
        if (!UseAttackItem()) return Refuse(NoticeTimer > 0 ? NoticeCode : NOTICE_CANNOTUSE);
        break;
    }
    // Potions and stimulants have returned by now; this covers the cast items and the default
    // case, where some items stay in hand after use.
    if (Item_IsConsumable(item)) ITEM = 0;
    return 1;
}

bool Hito::CheckHit() {
    // Mask 0x77 joins the dying, death-delay and hit-flash bits, so a unit still flashing from one
    // hit takes no other.
    if ((iState & 0x77) || (iMove & 0x20)) return false;
    // Cleared before the check, so past the guard above the bit tells whether this tick brought a
    // hit.
    iMove &= ~0x1000u;
    // HitCheck gets the address of iTarget and the shooter is read from there, so a unit that is
    // hit can end up targeting whoever hit it.
    const int damage = MagicManager::HitCheck(f_X, f_Y, iSize, iSide, YD, MD, iEvade, ITEM, CHN, iFatigue,
                                              iHmFlag2, DIR, &iTarget, &iHitDir);
    if (damage == 0) return false;
    iMove |= 0x1000;
    // With this bonus the hit still counts and is reported, but no damage or death follows.
    if (iBuff == 2) return true;
    // Copied so that damage, death and experience all name the same unit, even if iTarget changes
    // on the way.
    const int shooter = iTarget;
    TeamManeger::Hito_Damage(shooter, TOOSI_NUM, damage, 1);
    if (HP < 1) {
        TeamManeger::Hito_Death(TOOSI_NUM, shooter);
        const Hito* s = TeamManeger::GetHito(shooter);
        // A low byte above 63 means flag 0x40 or 0x80 is set, the two that give attack types 1 and
        // 3. The shooter may have no record, hence the null test.
        if (s != nullptr && (s->iHmFlag2 & 0xFF) > 63) TeamManeger::Hito_ExpTick(shooter, 0);
    }
    return true;
}
