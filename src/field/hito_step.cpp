// The unit step: one logic tick of one unit, from its timers to the behaviour, frame, screen position,
// camera and map exit.
#include "game/input_latches.h"
#include "field/hito.h"
#include "field/hito_bits.h"
#include "field/magic_manager.h"
#include "field/map_route.h"
#include "field/map_view.h"
#include "field/talk_lists.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/item_table.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "render/screen_state.h"
#include "platform/log.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "game/dialog_state.h"

#include <algorithm>
#include <utility>

namespace {

bool IsTeam(int t) {
    return t >= 0 && t < TEAM_MAX;
}

// Adds `gain` to an accumulator and takes off `unit` for each time it passed unit - 1; returns how often.
int Accumulate(int* acc, int gain, int unit) {
    *acc += gain;
    if (*acc < unit) return 0;
    // With 60 stored, a gain of 150 and a unit of 64, the sum 210 returns 3 and leaves 18 for the
    // next call.
    const int n = *acc / unit;
    *acc -= n * unit;
    return n;
}

} // namespace

// The inactive test keeps Hito_Death from being called for a unit that is already marked inactive.
void Hito::StatusDamage(int n) {
    TeamManeger::Hito_Damage(-1, TOOSI_NUM, n, 0);
    iFatigue = std::min(iFatigue + 1, 1000);
    if (HP < 1 && !(iState & HITO_INACTIVE)) TeamManeger::Hito_Death(TOOSI_NUM, -1);
}

void Hito::StepTimers() {
    const int me = TOOSI_NUM;
    // Cover and lethal ground.
    const int code = MapAtr_Get(int(f_X), int(f_Y)) & 3;
    if (!(iHmFlag2 & HM2_FLYING) && code == 2)
        iMode |= MODE_COVER;
    else
        iMode &= ~MODE_COVER;
    // MODE_LETHAL is cleared on each tick before the ground is asked. After a true answer the next
    // 50 ticks only count down and do not ask again.
    iMode &= ~MODE_LETHAL;
    if (iLethalTime < 1) {
        if (TeamManeger::MapKind_Lethal(me)) iLethalTime = 50;
    } else {
        --iLethalTime;
    }

    // Status.
    if (iStatusTime > 0 && --iStatusTime == 0) {
        // Running out of status 3, 4 or 5 exchanges the two sides. This must happen once and
        // before iStatus is cleared; a second exchange would turn the sides round again.
        if (iStatus >= 3 && iStatus <= 5) {
            iMove &= ~MOVE_SIDESWAP;
            std::swap(iSide, iFoeSide);
        }
        iStatus = 0;
    }
    if (iStatus == 2) {
        if (!(g_AnimClock2 & 2)) DIR = DirTurnLeft(DIR);
        // No damage is added while a hit flash is still running.
        if ((iHmFlag3 & 0x08) && !(iState & HITO_HITFLASH)) StatusDamage(10);
    } else if (iStatus == 1) {
        // The time has already been lowered in this tick, so a status that enters the method with
        // 151 left is hit at 150, 100 and 50, and one that enters with 150 only at 100 and 50.
        // Bonus 2, flying and flag 0x08 each prevent it.
        const bool guarded = iBuff == 2 && iBuffTime > 0;
        if (!guarded && !(iState & HITO_HITFLASH) && !(iHmFlag2 & HM2_FLYING) && !(iHmFlag3 & 0x08) &&
            (iStatusTime == 150 || iStatusTime == 100 || iStatusTime == 50))
            StatusDamage(20);
    }

    // Timed bonus.
    if (iBuffTime > 0 && --iBuffTime == 0) {
        // Bonus 1 ends in death when its time runs out; the other kinds simply end.
        if (iBuff == 1) {
            HP = 0;
            if (!(iState & HITO_INACTIVE)) TeamManeger::Hito_Death(me, -1);
        } else {
            iBuff = 0;
        }
    }

    // The division drops the fraction: with 100 maximum HP the limit is 12, so the mark appears at
    // 11 or less.
    if ((iState & HITO_INACTIVE) == 0 && HP < iMaxHP / 8)
        iAct |= ACT_CRITICAL;
    else
        iAct &= ~ACT_CRITICAL;

    // Attack readiness and item marks.
    const bool controlled = me == Control_Hito;
    if (GetBaseAttackType() < 0) {
        if (controlled) AttackReady = 0;
    } else {
        if (Item_GetKind(ITEM) == 1 && Item_GetEffect(ITEM) >= 0) iHmFlag2 |= 0x100;
        if (controlled) AttackReady = 1;
    }
    // These two marks are rebuilt from the held item on each tick, so a changed item shows at the
    // next call.
    iHmFlag2 &= ~0xC00u;
    const int kind = Item_GetKind(ITEM);
    if (kind == 2 || kind == 5) iHmFlag2 |= 0x400;
    if ((kind == 4 || kind == 6) && Item_GetEffect(ITEM) >= 0) iHmFlag2 |= 0x800;
    if (controlled) ItemReady = (iHmFlag2 & 0xC00) ? 1 : 0;

    if (iCoolDown > 0) --iCoolDown;
}

void Hito::StepRecovery(bool* flee, bool* hpFlight) {
    const int me = TOOSI_NUM;
    if (!(iAct & ACT_FEARLESS)) {
        // Bits 0 and 1 of iHmFlag7 choose when fleeing starts, bits 2 and 3 when it ends. With the
        // value 5 and 100 maximum HP it starts below 25 and lasts until HP is above 50, so small
        // changes do not switch it back and forth.
        const int s = iHmFlag7 & 3;
        if ((s == 1 && HP < iMaxHP / 4) || (s == 2 && HP < iMaxHP / 2) || (s == 3 && HP < iMaxHP * 3 / 4))
            iAct |= ACT_FLEEING;
        // With e at 0 the flag is taken away again in the same tick, so no flight lasts.
        const int e = (iHmFlag7 >> 2) & 3;
        if (e == 0 || (e == 1 && HP > iMaxHP / 2) || (e == 2 && HP > iMaxHP * 3 / 4) ||
            (e == 3 && HP == iMaxHP))
            iAct &= ~ACT_FLEEING;
    }
    // ITEM is emptied after use, so the second call further down cannot drink the same potion
    // again.
    auto drinkPotion = [&] {
        if (ITEM != 54 && ITEM != 55) return false;
        UsePotion();
        ITEM = 0;
        return true;
    };
    if (iAct & ACT_FLEEING) {
        *flee = *hpFlight = true;
        drinkPotion();
    }
    // The potion is tried inside the condition, so the revive items are looked at only when none
    // was drunk here.
    if (HP < iMaxHP / 4 && !drinkPotion() && (ITEM == 74 || ITEM == 76)) {
        // The revive item is used up only when its action started.
        if (MagicManager::Cast(20, me, iTarget, f_X, f_Y, DIR & 3, iSide, AT, ITEM, iState, true)) {
            iCoolDown = 0;
            iFatigue = std::min(iFatigue, 1000);
            ITEM = 0;
        }
    }
    // The mode bit is set before the call and stops further calls for as long as it stays set.
    if (CHN == 6 && HP < iMaxHP / 2 && !(iMode & MODE_REINFORCED)) {
        iMode |= MODE_REINFORCED;
        MagicManager::CallReinforce(me);
    }
    iAct &= ~ACT_RECOVER;
    const int hr = TeamManeger::Hito_GetHR(me);

    if (iPotionTime < 0) iPotionTime = 0;
    // Each count restores up to 8 HP. From 90 of 100 the HP goes to 98, then 100, and the
    // following tick discards the counts that are left.
    if (iPotionTime != 0) {
        if (HP < iMaxHP) {
            HP = std::min(HP + 8, iMaxHP);
            --iPotionTime;
        } else {
            iPotionTime = 0;
        }
    }
    if (iStimTime == 0 && iFatigue > 500 && (ITEM == 52 || ITEM == 53)) {
        UseStimulant();
        ITEM = 0;
    }
    // Takes off 10 fatigue per tick and ends early once there is none, dropping the remaining
    // time.
    if (iStimTime != 0) {
        if (iFatigue == 0) {
            iStimTime = 0;
        } else {
            iFatigue = std::max(iFatigue - 10, 0);
            --iStimTime;
        }
    }
    if (g_NowMap == 59 || iSize > 5) iFatigue = 0;

    // The resting position is written by StepClocks, which move() calls after this method, so a
    // unit that has just stopped starts to recover on a later tick.
    const bool resting = f_X == fRestX && f_Y == fRestY && !(iAct & ACT_MELEE) &&
                         ((iMove & MOVE_REST) || (iMode & MODE_STOP)) && !(iMode & MODE_MOVING);
    if (!resting) return;
    if (HP > 0 && HP < iMaxHP) {
        // A quarter of hr is collected per tick and each full 64 is worth 8 HP: hr = 32 gives 8 HP
        // every 8 ticks, and hr below 4 gives nothing.
        const int n = Accumulate(&iHpRegen, hr / 4, 64);
        // The missing HP is rounded up to blocks of eight, so HP never passes the maximum. With 7
        // missing, one block is enough and HP is set to iMaxHP instead of going 1 over.
        HP = n >= (iMaxHP - HP + 7) / 8 ? iMaxHP : HP + 8 * n;
        if (iAct & ACT_FLEEING) iAct |= ACT_RECOVER;
    } else if (HP >= iMaxHP && iFatigue > 0) {
        // Fatigue is worked off at rest only with full HP: at once with item 1, otherwise one
        // point per 256 collected when the unit or its leader has CHN 62.
        if (ITEM == 1) {
            iFatigue = 0;
        } else if ((CHN == 62 || TeamManeger::Hito_CHN(iLeader) == 62) && !(iAct & ACT_MELEE)) {
            iFatigue = std::max(iFatigue - Accumulate(&iFatigueRegen, hr / 4, 256), 0);
        }
    }
}

void Hito::StepClocks() {
    if (g_AnimClock2 != iClockSeen2) {
        iClockSeen2 = g_AnimClock2;
        iLevelUpTime = std::max(iLevelUpTime - 2, 0);
        if (iBuff >= 2) {
            // The blink counter runs through 0 to 12, downwards for a positive bonus and upwards
            // for a negative one.
            if (iBuffVal > 0 && --iBlink < 0) iBlink = 12;
            if (iBuffVal < 0 && ++iBlink > 12) iBlink = 0;
        }
    }
    // Everything below runs once per clock value, so further calls within the same value do not
    // shorten the counts.
    if (g_AnimClock2 == iClockSeen) return;
    iClockSeen = g_AnimClock2;
    if (iState & HITO_DYING) {
        if (iDeathTime <= 0) {
            iState |= HITO_FREE;
            if (iGroup >= 0 && iGroup <= 15) TeamManeger::Hito_RaiseFateBox(TOOSI_NUM);
        } else {
            --iDeathTime;
        }
    }
    iStrike = std::max(iStrike - 2, 0);
    // The delay and the hit flash are counters kept inside iState, lowered by subtraction. Testing
    // them first keeps an empty counter from borrowing from higher bits. Since the dying block
    // stands above, iDeathTime starts to fall at the next clock change.
    if (iState & HITO_DEATHDELAY) {
        iState -= 2;
        if (!(iState & HITO_DEATHDELAY)) iState |= HITO_DYING;
    }
    if (iState & HITO_HITFLASH) iState -= 0x10;
    if ((g_AnimClock2 & 31) == 0) ++iRand;
    // StepRecovery compares the position with this one to tell whether the unit has stayed in
    // place.
    if ((iMove & MOVE_REST) || (iMode & MODE_STOP)) {
        fRestX = f_X;
        fRestY = f_Y;
    }
}

// Steps 16: scripted moves; true when they took the tick.
bool Hito::StepScripted() {
    // Forced steps come first, then the single turn, which leaves the unit stopped, and after that
    // a stopped unit is held in its scripted direction. Even a tick with nothing left to do
    // returns true, so move() skips contact, targets and decisions while either script bit is set.
    if (iMove & (MOVE_SCRIPTMOVE | MOVE_SCRIPTTURN)) {
        if (iForcedSteps > 0) {
            UpdateSpeed();
            RepeatSteps();
        } else if (iMove & MOVE_SCRIPTTURN) {
            StopFace(iScriptDir & 3);
            iMove &= ~MOVE_SCRIPTTURN;
            iMode |= MODE_STOP;
        } else if (iMode & MODE_STOP) {
            StopFace(iScriptDir & 3);
        }
    } else if (iForcedSteps > 0) {
        // Forced steps also run without a script bit, and then the unit is free again as soon as
        // they are used up.
        UpdateSpeed();
        RepeatSteps();
    } else {
        return false;
    }
    iAct &= ~ACT_ENGAGED;
    return true;
}

void Hito::StepTalkBattle() {
    if (EventMode || !(iState & HITO_ONSCREEN) || iTalkId == 0 || TalkTimer != 0) return;
    ShowTalk();
    // ShowTalk reads iTalkId, so it is cleared afterwards; clearing it keeps the unit from
    // repeating the line on the next tick.
    iTalkId = 0;
    TalkTeamDelay = 30;
    TalkTeam = iTeam;
}

void Hito::ShowTalk() {
    if (iTalkKind < 100) {
        UseTalkBufMap = 1;
        TalkIndex = Message_FirstLine(TalkBuf_Map, iTalkId);
    } else {
        UseTalkBufMap = 0;
        TalkIndex = Message_FirstLine(TalkBuf_Common, iTalkId);
        // The kind becomes 1 after a line from the common buffer, so the unit's next line is read
        // from the map buffer unless the kind is set again.
        iTalkKind = 1;
    }
    TalkTimer = 3;
    // iDispX and iDispY are computed at the end of move(), so the anchor uses the position of the
    // previous tick.
    TalkAnchorX = iDispX + TalkOffsetX;
    TalkAnchorY = iDispY + TalkOffsetY;
}

// The near talk with the controlled unit; true when the unit stood to talk.
bool Hito::StepTalkNear() {
    // When the wait has run out the saved line is put back, and the unit can say it again.
    if (iTalkWait != 0 && iTalkSaved != 0 && --iTalkWait == 0) iTalkId = iTalkSaved;
    const bool near = iTarget == Control_Hito && iTargetDist < (iTalkKind <= 0 ? 3 : 7);
    bool stood = false;
    if ((iState & HITO_ONSCREEN) && !EventMode && near && iTalkId != 0 && !(iMode & MODE_MOVING) &&
        TalkTimer == 0) {
        TalkTimer = 3;
        Talk_SetMapFlags();
        const int v = GetTalkVariant(iTalkKind, iTalkId);
        // A negative variant keeps the line the unit already had.
        if (v >= 0) iTalkId = v;
        ShowTalk();
        // Read after ShowTalk, which may have changed the kind: a kind of 100 or more arrives here
        // as 1.
        PendingAction = iTalkKind;
        iTalkSaved = iTalkId;
        iTalkId = 0;
        // Kinds 10 to 19 talk without stopping; the others stop, face the controlled unit and
        // start the wait.
        if (iTalkKind < 10 || iTalkKind > 19) {
            iTalkWait = 64;
            FinishStepFace(TeamManeger::Hito_DirToControl(TOOSI_NUM));
            iSideSteps = 0;
            stood = true;
        } else if (iRetreatDir >= 1800 && iRetreatDir <= 2047) {
            RecruitFlag = iRetreatDir;
        }
    }
    // The wait is filled up again while the controlled unit stays near, so the line returns only
    // after it has been away for 64 ticks.
    if (iTalkWait != 0 && near) iTalkWait = 64;
    return stood;
}

// Timers and clocks run for dead and scripted units too. A living unit without a script then
// gathers wishes (engage, flee, back off, retreat), lets the later rules override the earlier
// ones, and performs at most one main action, with acted blocking the rest. Frame and screen
// position follow in each case except an escape from the map.
void Hito::move() {
    const int me = TOOSI_NUM;
    const bool controlled = me == Control_Hito;
    const bool teamControlled = iTeam == Control_Team;
    // -1 marks a team number outside the arrays; each use of Team_Flag below tests for it.
    const int team = IsTeam(iTeam) ? iTeam : -1;
    const float startX = f_X, startY = f_Y, startPrevX = fPrevX, startPrevY = fPrevY;

    iAct &= ~ACT_PARTNER;
    bool engage = false, flee = false, hpFlight = false, backOff = false, retreat = false, acted = false;

    StepTimers();
    // A unit on lethal ground gets no recovery and cannot start to flee for low HP in this tick.
    if (!(iMode & MODE_LETHAL)) StepRecovery(&flee, &hpFlight);
    if (flee)
        iAct |= ACT_FLEEWISH;
    else
        iAct &= ~ACT_FLEEWISH;
    StepClocks();
    if ((iState & 0x07) && team >= 0) Team_Flag[team] |= TEAMFLAG_SIGHT;

    int touch = -1;
    if (HP < 1) {
        iAct &= ~ACT_ENGAGED;
    } else if (!StepScripted()) {
        // Contact.
        if (iMove & MOVE_SCRIPTFACE) DIR = (iScriptDir >> 2) & 3;
        iMode &= ~MODE_TOUCH;
        // -1 means no target. It is reset before the contact and partner calls, and the search for
        // the nearest foe runs only if it is still negative after them.
        iTargetDist = -1;
        touch = TeamManeger::Hito_FindOverlapOther(me, f_X, f_Y, iSize, true);
        if (touch >= 0) iMode |= MODE_TOUCH;
        CheckHit();
        if ((iState & HITO_INACTIVE) == 0) {
            TeamManeger::Hito_MeleeContact(me);
            // A unit in a cell move keeps the direction the move was started in.
            if (!controlled && touch >= 0 && iSubStep == 0 && !(iMode & MODE_MOVING))
                DIR = iSide == SIDE_NEUTRAL ? RandN(4) : TeamManeger::Hito_DirTo(me, touch);
        }

        // Partner and target search.
        if (TeamManeger::Hito_FindPartner(me, f_X, f_Y, float(iSight)) >= 0) {
            iAct |= ACT_PARTNER;
            engage = true;
        }
        if (iTargetDist < 0) {
            const int crowd =
                ((iHmFlag5 & 0x40) || (iTemper & 15) == 15) ? 1 : ((iHmFlag2 & HM2_RANGED) ? 20 : 4);
            int found;
            // With this flag the search reaches 9999 instead of iSight, and the unit engages only
            // after iTalkWait has been counted down by ticks that found a foe.
            if (iHmFlag5 & 0x100) {
                found = TeamManeger::Hito_FindNearestFoe(me, f_X, f_Y, 9999, false, crowd);
                if (found >= 0) {
                    if (iTalkWait < 1)
                        engage = true;
                    else
                        --iTalkWait;
                }
            } else {
                found = TeamManeger::Hito_FindNearestFoe(me, f_X, f_Y, iSight, false, crowd);
                if (found >= 0 && CHN == 71) engage = true;
            }
            const Hito* ctl = TeamManeger::GetHito(Control_Hito);
            const Hito* lead = TeamManeger::GetHito(iLeader);
            // Without a foe in reach, the second member of a friendly team that still has a line
            // takes its leader as target.
            if (found < 0 && iMemberNo == 1 && !teamControlled && ctl && iSide == ctl->iSide &&
                iTalkId != 0 && lead)
                TeamManeger::Hito_SetTarget(me, iLeader, Distance(f_X, f_Y, lead->f_X, lead->f_Y));
        }

        // Looked up after the searches, since they can change iTarget.
        const Hito* tgt = TeamManeger::GetHitoSlot(iTarget);
        const bool tgtHostile = tgt && iTargetDist >= 0 && tgt->iFoeSide == iSide;
        // A ranged unit wants to keep away from a foe nearer than 10; the rules below may cancel
        // this.
        if ((iHmFlag2 & HM2_RANGED) && tgtHostile && iTargetDist < 10) flee = true;
        if (IsLurker() && iTargetDist >= 0 && iTargetDist <= 4) {
            if (TeamManeger::Hito_CountSameTarget(me) == 0 &&
                TeamManeger::Hito_CountVisibleFoes(false) < TeamManeger::Hito_CountVisibleFoes(true))
                backOff = true;
            else
                engage = true;
        }

        if (iTargetDist > 0 && tgt) {
            if (tgtHostile) {
                // The team's flags are shared, so what one member sees can make others engage
                // through the 0xC0 test.
                if (team >= 0) {
                    Team_Flag[team] |= TEAMFLAG_SIGHT;
                    if (iTargetDist <= iRangeMid) Team_Flag[team] |= TEAMFLAG_MID;
                    if (iTargetDist <= iRangeNear) Team_Flag[team] |= TEAMFLAG_NEAR;
                }
                if (iTargetDist <= iRangeNear) {
                    StepTalkBattle();
                    if ((iAct & ACT_ATTACKORDER) || (iHmFlag5 & 0x01)) engage = true;
                }
                const bool teamEngaged = team >= 0 && (Team_Flag[team] & 0xC0);
                if ((iHmFlag5 & 0x02) && iTargetDist <= iSight && (teamEngaged || iLeader == me))
                    engage = true;
                if ((iHmFlag5 & 0x80) && iAttacker >= 0) {
                    // An attacker within sight replaces the distance to the target, so the later
                    // range tests use the attacker's.
                    const int d = TeamManeger::Hito_TargetInRange(me, iAttacker, iSight);
                    if (d >= 0) {
                        engage = true;
                        iTargetDist = d;
                    }
                }
                if ((iHmFlag5 & 0x20) &&
                    TeamManeger::Hito_FindNearestActive(me, f_X, f_Y, float(iSight), false, 9999) >= 0)
                    engage = true;
                // Flight for low HP overrides the reasons to engage collected so far.
                if (hpFlight) engage = false;
                if ((iHmFlag5 & 0x40) && ((HP < iMaxHP / 4 && controlled) || HP < iMaxHP / 8)) {
                    FinishStepFace(DIR);
                    acted = true;
                }
            } else if (StepTalkNear()) {
                acted = true;
            }
        }

        // Decisions.
        if (iTargetDist < 0) {
            // From here the order matters, as each rule may undo the ones before it. Without a
            // target no wish is left; with one beyond iSight only the plain flight is dropped and
            // flight for low HP stays.
            engage = hpFlight = flee = false;
        } else if (iTargetDist >= iSight) {
            flee = false;
        }
        if (iAct & ACT_FEARLESS) {
            engage = true;
            flee = hpFlight = false;
        }
        // A unit with no starting limit for flight never flees, which also cancels the distance
        // keeping of ranged units.
        if (FastForward || (iHmFlag7 & 3) == 0) flee = hpFlight = false;
        if (iAct & ACT_PARTNER) {
            engage = true;
            flee = hpFlight = false;
        }
        // A held back unit waits until its team is engaged. On the tick that frees it the wishes
        // stand, so it can act at once.
        if (iAct & ACT_HELDBACK) {
            if (team >= 0 && (Team_Flag[team] & 0xC0))
                iAct &= ~ACT_HELDBACK;
            else
                engage = flee = hpFlight = false;
        }
        // Order 1 alone lets the team engage, order 3 forbids flight, and order 2 or ForceHold
        // makes it retreat.
        if (teamControlled && IsTeam(Control_Team)) {
            const int o = Team_Order[Control_Team];
            if (o != 1) engage = false;
            if (o == 3) flee = false;
            if (o == 2 || ForceHold) retreat = true;
        }
        if (SubTeam >= 0 && SubTeam == iTeam && IsTeam(SubTeam)) {
            const int o = Team_Order[SubTeam];
            if (o != 1) engage = false;
            if (o == 3) flee = false;
            if (o == 2) retreat = true;
        }
        if ((iAct & ACT_ESCAPE) && h_num >= 0 && h_num <= 447) retreat = true;

        const bool passive = iMove & MOVE_PASSIVE;
        if (passive) retreat = false;
        // Retreat, a stop or held marks silence both wishes. A reinforced unit still marks its
        // team as engaged.
        if (retreat || (iMode & MODE_STOP) || passive || (iMode & MODE_HELDMARKS)) {
            engage = flee = false;
            if ((iMode & MODE_REINFORCED) && team >= 0) Team_Flag[team] |= 0xC0;
        }
        // Placed after the orders and the stop, so this flag makes the unit engage in spite of
        // them.
        if (iHmFlag3 & 0x100) {
            engage = true;
            retreat = false;
            if (CHN == 61) flee = hpFlight = false;
        }
        // Waking may start a pose of 63, and the pose test below then holds the unit back until
        // that has run out.
        if (engage && (iMove & MOVE_ASLEEP)) {
            iMove &= ~MOVE_ASLEEP;
            if (iHmFlag6 & 0x20) iPoseTime = 63;
        }
        if (iPoseTime > 0) engage = false;
        if (iMode & MODE_MOVING) iMove &= ~MOVE_REST;

        // The behaviour of the tick: the binding mark, the player's steering, pushes and hits.
        if (iMarkTime > 0) {
            if (iMarkTime > 64) TeamManeger::Hito_SpreadMark(me);
            iMarkTime = iMarkTime == 1 ? -128 : iMarkTime - 1;
            acted = true;
        } else if (iMarkTime < 0) {
            ++iMarkTime;
        }
        const Hito* other = TeamManeger::GetHitoSlot(touch);
        // With AutoMove on, the controlled unit behaves like the others until one of these inputs
        // is present.
        const bool playerInput = !AutoMove || KeyNavMode || AttackRequest || ItemRequest || MouseSteer ||
                                 (MouseHold && bRoute && iIDOROUTEMAX > 0);
        if (!acted && !g_bEventRun && controlled && playerInput) {
            UpdateSpeed();
            if (other && other->iSide == SIDE_NEUTRAL) TeamManeger::Hito_KnockBack(me, -1, 0, -1);
            acted = ControlledStep();
        } else {
            UpdateSpeed();
            if (other && !(iMode & MODE_STOP) && TeamManeger::Hito_KnockBack(me, -1, 0, -1)) {
                acted = true;
                if (iSide == SIDE_NEUTRAL) iSideSteps = 0;
            }
            // A unit in its hit flash loses the tick, whether or not it dodges.
            if (iState & HITO_HITFLASH) {
                if ((iMove & MOVE_DODGE) && !(iMode & MODE_HELDMARKS)) Dodge();
                acted = true;
            }
            if (CHN == 71 && (iAct & ACT_MELEE)) acted = true;

            // Attack.
            const bool teamEngaged = team >= 0 && (Team_Flag[team] & 0xC0);
            const bool playerTeam = team == 0 || team == 1;
            // Teams 0 and 1 attack on their own only under order 1; the others need no order.
            const bool freeToAttack = team < 0 || !playerTeam || Team_Order[team] == 1;
            // An attack starts only between steps, with iSubStep at 0 and no cell move running, so
            // the unit is not caught between two cells.
            if (iSide != SIDE_NEUTRAL && !retreat && !acted && iSubStep == 0 && !(iMode & MODE_MOVING) &&
                !(iMove & MOVE_ASLEEP) && teamEngaged && freeToAttack && iTargetDist >= 0 &&
                GetAttackType() >= 0) {
                if (CHN == 90 || CHN == 91) {
                    if (iTargetDist < 14) {
                        iMove |= MOVE_REST;
                        XMOKU = f_X;
                        YMOKU = f_Y;
                        Attack(1);
                        acted = true;
                    }
                } else if (CHN == 55) {
                    if (iTargetDist < 16) {
                        // The tick is used up even when nothing was summoned, but the unit rests
                        // only after a success.
                        if (MagicManager::SummonSkulls(me)) iMove |= MOVE_REST;
                        acted = true;
                    }
                } else if (iTargetDist >= 3 && iTargetDist <= 23) {
                    const int d =
                        TeamManeger::Hito_FindAdjacentFoe(me, int(f_X), int(f_Y), 24, teamControlled);
                    if (d >= 0) {
                        iMove |= MOVE_REST;
                        XMOKU = f_X;
                        YMOKU = f_Y;
                        DIR = d;
                        Attack(1);
                        acted = true;
                    }
                }
            }

            // Movement.
            if (iSize < 5 && !(iMode & MODE_NEVERMOVE)) {
                // A retreat uses up the tick even if no step was possible, so a route, flight or
                // chase cannot follow it.
                if (retreat && !acted) {
                    Retreat();
                    acted = true;
                    if ((iMoveResult & 0x08) && (iAct & ACT_ESCAPE)) {
                        // Escaping is not falling: the away mark makes the write-back record an absence.
                        TeamManeger::Hito_Death(me, -1);
                        iState |= HITO_FREE | HITO_AWAY;
                        DebugPrintf("--- Dassytu!! team %d, member %d \n", iTeam, h_num);
                        // Leaves before the frame, screen and camera steps, which the unit no
                        // longer needs after leaving the map.
                        return;
                    }
                }
                // Any other action cancels a planned route; otherwise the route goes ahead of
                // flight and chase.
                if (bRoute && iIDOROUTEMAX > 0) {
                    if (acted)
                        DropRoute();
                    else
                        acted = RouteStep();
                }
                iAct &= ~(0x2000u | ACT_BACKWARDS);
                if (!acted && (flee || hpFlight)) {
                    acted = Flee();
                    // If there is nowhere to flee to, a unit with low HP still spends its tick
                    // here, so it does not fall through to the chase or the formation.
                    if (!acted && hpFlight) {
                        SubStep();
                        acted = true;
                    }
                } else if (!acted && backOff) {
                    acted = Flee();
                    if (acted && (iHmFlag6 & 0x02)) iAct |= ACT_BACKWARDS;
                }
                // A chase that returns false leaves the tick open for the idle choices below.
                if (!acted && engage) acted = Chase();
                if (!acted) {
                    if ((iMode & MODE_STOP) || passive) {
                        acted = FinishMove();
                    } else if ((iMove & MOVE_ASLEEP) || iPoseTime > 0) {
                        StopFace(DIR);
                        acted = true;
                    } else if (iMode & MODE_WANDER) {
                        acted = Wander();
                    } else if (iSide == SIDE_ENEMY && iGroup == -1 && iFormX == 0 && iFormY == 0) {
                        StopFace(DIR);
                        acted = true;
                    } else if (iForcedSteps > 0) {
                        acted = RepeatSteps();
                    } else {
                        acted = FollowFormation();
                    }
                    if (!acted) FinishMove();
                }
            } else {
                // Large or fixed units count as having acted, which also keeps FaceControlled from
                // turning them.
                acted = true;
                engage = hpFlight = false;
            }
        }

        if (iMemberNo == 0 && teamControlled) TeamManeger::LeaderTrail_Push(f_X, f_Y);
        // A step that brought the unit back to the cell it left two steps ago.
        const bool backX = fPrevX != f_X && fPrevX != fPrev2X && fPrev2X == f_X;
        const bool backY = fPrevY != f_Y && fPrevY != fPrev2Y && fPrev2Y == f_Y;
        const bool stepped = f_X != startX || f_Y != startY || fPrevX != startPrevX || fPrevY != startPrevY;
        if (stepped) {
            // Going from 5 to 6 and back to 5 leaves f_X = 5, fPrevX = 6 and fPrev2X = 5, which
            // counts as going back. iStuck counts such steps in a row: another step resets it, and
            // a tick without a step leaves it as it is.
            if (backX || backY) {
                ++iRand;
                ++iStuck;
            } else {
                iStuck = 0;
            }
        }
        if (!teamControlled && !acted) FaceControlled();
        // Stored only now, after all the rules that may have withdrawn the wish.
        if (engage)
            iAct |= ACT_ENGAGED;
        else
            iAct &= ~ACT_ENGAGED;
    }

    // Frame, sub-step clock, screen position, camera and map exit.
    if (iSize < 5)
        SelectFrame();
    else
        SelectFrameLarge();
    // With iStepFrames at 4 the clock runs 0, 1, 2, 3 and back to 0; it stands still for a resting
    // unit.
    if (!(iMove & MOVE_REST) && ++iSubStep >= iStepFrames) iSubStep = 0;
    // StepCamera reads the screen position, so this has to come first.
    StepScreen();
    StepCamera();
    // Only the controlled leader can leave the map, by facing up in the top row or down in the
    // bottom one. f_Y is the unit's upper cell, so with MapBottom = 40 and iSize = 2 the last row
    // is 38.
    if (!InputUsed && controlled && iMemberNo == 0 && (KeyNavMode || InputDecide)) {
        if (int(f_Y) == MapTop && DIR == 0)
            TryMapExit(0);
        else if (int(f_Y) == MapBottom - iSize && DIR == 2)
            TryMapExit(2);
    }
}

void Hito::StepScreen() {
    int ox = 0, oy = 0;
    if (iSize == 2) ox = oy = 16;
    if (iSize == 3) ox = oy = 8;
    if (iSize == 6) {
        ox = 16;
        oy = 40;
    }
    // Cells are 16 pixels, and the margin moves the picture out to the left and up. For iSize 2,
    // f_X = 10, iSubX = 4 and ScrollX = 100 this is 160 + 4 - 100 - 16 = 48, which a zoom of 1.5
    // makes 72 before the view offsets are added.
    iScrX = 16 * int(f_X) + iSubX - ScrollX - ox;
    iScrY = 16 * int(f_Y) + iSubY - ScrollY - oy;
    iDispX = int(float(iScrX) * g_fMapZoom) + g_iMapViewX + g_iMapPadX;
    iDispY = int(float(iScrY) * g_fMapZoom) + g_iMapViewY + g_iMapPadY;
}

void Hito::StepCamera() {
    // An event can name another unit to follow. The others return at once, so a single unit writes
    // the shared scroll values in a tick.
    const int followed = i_EventCameraNum >= 0 ? i_EventCameraNum : Control_Hito;
    if (followed != TOOSI_NUM) return;
    ScrollDirX = ScrollDirY = 0;
    FollowScrX = iDispX;
    FollowScrY = iDispY;
    // Inside the margins the view stays still. With a centre of 320 and a margin of 40, a unit at
    // 361 gives -1, one at 279 gives 1, and from 280 to 360 the direction stays 0.
    auto deadZone = [&] {
        const float sx = float(iScrX) * g_fMapZoom;
        const float sy = float(iScrY) * g_fMapZoom;
        if (sx > float(ViewCenterX + FollowMarginX))
            ScrollDirX = -1;
        else if (sx < float(ViewCenterX - FollowMarginX))
            ScrollDirX = 1;
        if (sy > float(ViewCenterY + FollowMarginY))
            ScrollDirY = -1;
        else if (sy < float(ViewCenterY - FollowMarginY))
            ScrollDirY = 1;
    };
    // A followed unit that is off the screen is handed to MapView_Follow by its map pixel
    // position, without using the margins.
    if (!CameraScrollMode && !(iState & HITO_ONSCREEN)) {
        MapView_Follow(f_X * 16, f_Y * 16, false);
        return;
    }
    ViewCenterX = PlayAreaW / 2;
    ViewCenterY = PlayAreaH / 2 - 16;
    // This mode uses the plain centre and scrolls without asking CameraScrollOn.
    if (CameraScrollMode) {
        deadZone();
        return;
    }
    // In an event scene the view looks 16 pixels ahead of a vertical move.
    if (EventMode && iSubY < 0) ViewCenterY = PlayAreaH / 2 + 16;
    if (CameraScrollOn) deadZone();
}
