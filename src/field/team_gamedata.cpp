// The game-data rules that read the units on the field: write-back of removed units, group lookups,
// held items and the pinch auto-change.
#include "field/hito_bits.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/save.h"
#include "platform/gfx.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "game/dialog_state.h"

void Hito_WriteBackRemoved(int i) {
    Hito* h = TeamManeger::GetHitoSlot(i);
    if (!h) return;
    const int s = h->h_num;
    if (s >= 0 && s <= 448) {
        const uint32_t removed = h->iState & 0x700;
        if (removed) {
            SetSoldierPara(s, 0,
                           (removed & HITO_AWAY)       ? STATUS_AWAY
                           : (removed & HITO_CAPTURED) ? STATUS_CAPTURED
                                                       : STATUS_LOST);
            SetSoldierPara(s, 7, g_PlayMap);
        } else if (h->iState & 0x07) {
            SetSoldierPara(s, 0, 0x40);
            SetSoldierPara(s, 19, h->iKillerClass);
            SetSoldierPara(s, 7, g_PlayMap);
            SetSoldierPara(s, 8, h->CHN);
            if (h->iSide == SIDE_PLAYER) SetSoldierPara(s, 6, 2);
        }
    }
    h->ReleaseOwnTexture();
    h->wTexReady &= 0x00FF;
}

bool Hito_ReturnsToGroup(int i, int g) {
    // Dying, away and captured units are lost to the group; a freed unit has already left the field
    // and finding it again would put its soldier back twice.
    const Hito* h = TeamManeger::GetHitoSlot(i);
    return h && !(h->iState & (0x307 | HITO_FREE)) && h->iGroup == g;
}

int FindUnitOfGroupSlot(int g, int s) {
    for (int i = 0; i < HitoNum; ++i)
        if (Hito_ReturnsToGroup(i, g) && TeamManeger::GetHitoSlot(i)->iMemberNo == s) return i;
    return -1;
}

// The first live unit of group g holding item k.
static Hito* FindHolder(int g, int k) {
    for (int i = 0; i < HitoNum; ++i) {
        Hito* h = TeamManeger::GetHito(i);
        if (h && h->iGroup == g && h->ITEM == k) return h;
    }
    return nullptr;
}

int Group_FindItemHolder(int g, int k) {
    const Hito* h = FindHolder(g, k);
    return h ? h->TOOSI_NUM : -1;
}

int Group_TakeHeldItem(int g, int k) {
    Hito* h = FindHolder(g, k);
    if (!h) return -1;
    h->ITEM = 0;
    return h->TOOSI_NUM;
}

void CancelPinchAutoChange(int previous, int next) {
    const Hito* h = TeamManeger::GetHitoSlot(previous);
    if (!h || previous == next || !(h->iAct & 0x1000) || !PinchAutoChange) return;
    PinchAutoChange = 0;
    PinchAutoChangePending = 1;
    NoticeCode = NOTICE_PINCHOFF;
    NoticeTimer = 8;
}
