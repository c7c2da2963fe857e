// Team orders and setters, the choice of the controlled unit and the renumbering of the player rosters.
#include "field/team_maneger.h"

#include "game/input_latches.h"
#include "game/save.h"
#include "platform/log.h"
#include "game/dialog_state.h"
#include "mapplay/map_command_entry.h"

#include <cstdio>

static bool TeamInRange(int t) {
    return t >= 0 && t < TEAM_MAX;
}

// An order is a set of flag bits written into each used unit of the team at the moment of the
// call; units that join later are untouched. A bad team or mode changes nothing.
void TeamManeger::Team_SetOrder(int t, int mode) {
    if (!TeamInRange(t) || mode < TEAM_ORDER_FORMATION || mode > TEAM_ORDER_STOP) return;
    for (int i = 0; i < HitoNum; ++i) {
        Hito* h = GetHitoSlot(i);
        if ((h->iState & HITO_FREE) || h->iTeam != t) continue;
        switch (mode) {
        case TEAM_ORDER_FORMATION:
            h->iMode &= ~0x04u;
            h->iAct &= ~0x42u;
            h->iMove &= ~0x10u;
            break;
        case TEAM_ORDER_ATTACK:
            h->iMode &= ~0x04u;
            h->iAct = (h->iAct | 0x40u) & ~0x02u;
            h->iMove &= ~0x10u;
            break;
        case TEAM_ORDER_RETREAT:
            h->iMode &= ~0x04u;
            h->iAct &= ~0x40u;
            h->iMove &= ~0x10u;
            break;
        case TEAM_ORDER_STOP:
            h->iMode |= 0x04u;
            h->iAct &= ~0x42u;
            break;
        }
    }
}

void TeamManeger::Team_SetDir(int t, int d) {
    if (!TeamInRange(t) || d < 0 || d > 3) return;
    for (int i = 0; i < HitoNum; ++i)
        if (Hito* h = GetHito(i); h && h->iTeam == t) h->DIR = d;
}

void TeamManeger::Team_SetLeader(int t, int u) {
    if (!TeamInRange(t)) return;
    // A negative u clears the team's entry only: the units keep the iLeader they had, since the
    // loop is not reached.
    Team_Leader[t] = u;
    if (u < 0) return;
    for (int i = 0; i < HitoNum; ++i)
        if (Hito* h = GetHito(i); h && h->iTeam == t) h->iLeader = u;
}

void TeamManeger::Team_SetFearless(int t) {
    if (!TeamInRange(t)) return;
    for (int i = 0; i < HitoNum; ++i)
        if (Hito* h = GetHito(i); h && h->iTeam == t) h->iAct |= 0x80u;
}

// Directions below 4, negative ones included, are stored as given. From 4 up the direction is
// worked out from the positions of other teams. A team without a position ends with -1 whatever d
// is.
void TeamManeger::Team_DirSet(int t, int d) {
    if (!TeamInRange(t)) return;
    Team_DIR[t] = -1;
    if (Team_X[t] < 0 || Team_Y[t] < 0) return;
    if (d < 4) {
        Team_DIR[t] = d;
        return;
    }
    const int own = Team_Flag[t] & TEAMFLAG_CLASS;
    for (int i = 0; i < TEAM_MAX; ++i) {
        const int cls = Team_Flag[i] & TEAMFLAG_CLASS;
        if (Team_NINZU[i] == 0 || Team_X[i] < 0 || Team_Y[i] < 0 || cls == 2 || cls == own) continue;
        const int dx = Team_X[t] - Team_X[i];
        const int dy = Team_Y[t] - Team_Y[i];
        const int ax = dx < 0 ? -dx : dx;
        const int ay = dy < 0 ? -dy : dy;
        // The longer axis decides and a tie goes to the vertical one. With t at (10, 20) and the
        // other team at (12, 10), dx is -2 and dy is 10, so the result is 0; with the other at (4,
        // 18), dx is 6 and dy is 2, giving 3.
        if (ay >= ax)
            Team_DIR[t] = dy >= 0 ? 0 : 2;
        else
            Team_DIR[t] = dx >= 0 ? 3 : 1;
    }
}

void TeamManeger::Hito_MoveModeReset(bool force) {
    for (int i = 0; i < HitoNum; ++i)
        if (Hito* h = GetHito(i); h && (force || i != Control_Hito)) h->bRoute = 0;
}

// Selection.

static void TakeControl(Hito& h) {
    h.iMove &= ~0xA0u;
}

// Gives -1 when the request cannot be met, 0 when the member is already controlled and 1 after a
// change. Only a change raises Member_seiriReq.
int TeamManeger::SelectMember(int m) {
    if (m < 0 || m >= TEAM_MEMBER_MAX || !TeamInRange(Control_Team)) return -1;
    const int u = Team_Member[Control_Team][m];
    if (u < 0 || u >= HitoNum) return -1;
    if (u == Control_Hito) return 0;
    Control_Hito = u;
    TakeControl(*GetHitoSlot(u));
    Member_seiriReq = 1;
    return 1;
}

void TeamManeger::SelectNextMember(int dir) {
    if (Control_Hito < 0 || !TeamInRange(Control_Team) || Team_NINZU[Control_Team] <= 1 || HitoNum == 0)
        return;
    Member_seiriReq = 1;
    int i = Control_Hito;
    // At most HitoNum steps, so the walk ends after one round. With 10 slots, going forward from 9
    // gives 10, which wraps to 0.
    for (int n = 0; n < HitoNum; ++n) {
        i = dir > 0 ? i + 1 : i - 1;
        if (i >= HitoNum) i = 0;
        if (i < 0) i = HitoNum - 1;
        Hito* h = GetHito(i);
        if (h && h->iTeam == Control_Team) {
            Control_Hito = i;
            TakeControl(*h);
            return;
        }
    }
}

int TeamManeger::SelectByClick(int x, int y) {
    if (UiState != UI_NONE || !DirectChange) return -1;
    const Hito* ref = GetHito(Control_Hito);
    if (Control_Hito < 0) ref = MyTeam >= 0 && MyTeam < TEAM_MAX ? GetHito(Team_Leader[MyTeam]) : nullptr;
    if (!ref) return -1;
    const int side = ref->iSide;
    // Sixteen click units make one cell. x = 40 gives 2.5, which lies on a unit with f_X 2 and
    // iSize 2, as it covers 2 up to but not including 4.
    const float cx = static_cast<float>(x) / 16;
    const float cy = static_cast<float>(y) / 16;
    for (int u = 0; u < HitoNum; ++u) {
        const Hito* h = GetHito(u);
        if (!h || (h->iMove & 0x20) || h->iSide != side) continue;
        if (!(h->f_X <= cx && cx < h->f_X + h->iSize && h->f_Y <= cy && cy < h->f_Y + h->iSize)) continue;
        if (h->iTeam == Control_Team) {
            ClickUnit = u;
            // This call needs the old controlled unit as well as the new one, so it must come
            // before Control_Hito is overwritten.
            CancelPinchAutoChange(Control_Hito, u);
            Control_Hito = u;
        } else if (SubTeam >= 0) {
            ClickUnit = u;
            CancelPinchAutoChange(Control_Hito, u);
            Team_SwapMyTeam(h->iMemberNo);
            if (Control_Hito < 0 || Control_Hito >= HitoNum) continue;
        } else {
            continue;
        }
        Hito* c = GetHitoSlot(Control_Hito);
        if (!c) continue;
        TakeControl(*c);
        if (c->GetBaseAttackType() >= 0) c->iCoolDown += 20;
        OpenMemberCard(true);
    }
    if (Control_Hito < 0) SetFreeScrollDir();
    return -1;
}

// Roster renumbering.

void TeamManeger::Member_seiri() {
    Member_seiri_sub(MyTeam, g_NowGroup);
    Member_seiri_sub(SubTeam, SubGroup);
}

void TeamManeger::Member_seiri_sub(int t, int g) {
    if (t < 0 || g < 0 || t >= TEAM_MAX) return;
    int* list = Team_Member[t];
    for (int k = 0; k < TEAM_MEMBER_MAX; ++k)
        list[k] = -1;
    bool sound = true;
    for (int i = 0; i < HitoNum; ++i) {
        Hito* h = GetHitoSlot(i);
        if (h->TOOSI_NUM != i) {
            h->TOOSI_NUM = i;
            OutputDebugString("---Member_seiri_sub 通し番号エラー！！！ \n");
        }
        if ((h->iState & HITO_FREE) || h->iGroup != g) continue;
        const int m = h->iMemberNo;
        // A member number out of range or already taken costs the unit its number: the lower slot
        // keeps it, the later one gets -1 and waits for the second loop over the units.
        if (m < 0 || m >= TEAM_MEMBER_MAX || list[m] >= 0) {
            h->iMemberNo = -1;
            sound = false;
        } else {
            list[m] = i;
        }
    }
    // Closes gaps while keeping the order. 5, -1, -1, 8 becomes 5, -1, 8, -1 after one pass and 5,
    // 8, -1, -1 after two.
    for (int pass = 0; pass < TEAM_MEMBER_MAX - 1; ++pass)
        for (int k = 0; k + 1 < TEAM_MEMBER_MAX; ++k)
            if (list[k] < 0 && list[k + 1] >= 0) {
                list[k] = list[k + 1];
                list[k + 1] = -1;
            }
    int n = 0;
    while (n < TEAM_MEMBER_MAX && list[n] >= 0) {
        GetHitoSlot(list[n])->iMemberNo = n;
        ++n;
    }
    if (!sound) {
        for (int i = 0; i < HitoNum; ++i) {
            Hito* h = GetHitoSlot(i);
            if ((h->iState & HITO_FREE) || h->iGroup != g || h->iMemberNo != -1) continue;
            if (n <= 19) {
                list[n] = i;
                h->iMemberNo = n;
                ++n;
            } else {
                // Numbers stop at 19, so a unit left over keeps member number -1 and is only
                // logged.
                char line[96];
                std::snprintf(line, sizeof line,
                              "--- Member_seiri_sub!! チームメンバーエラー チーム:%d, member %d \n", t, i);
                OutputDebugString(line);
            }
        }
    }
    Team_NINZU[t] = n;
}
