// The team manager: the unit table, the team tables, slots, accessors, the team step and the paint pass.
#include "game/story_state.h"
#include "platform/up_calls.h"
#include "field/team_maneger.h"

#include "field/talk_lists.h"
#include "field/team_build.h"

#include "field/map_view.h"
#include "game/grbuf.h"
#include "game/map.h"
#include "game/save.h"
#include "render/screen_state.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "game/tick_state.h"
#include "game/sequence_state.h"
#include "game/dialog_state.h"

#include <new>

// Slots in use from index 0 up, freed ones included: it does not shrink when a unit goes. Loops
// over the units therefore run to HitoNum and test each slot as well.
int HitoNum = 0;
int Control_Team = 0;
int Control_Hito = -1;
// Asks move() to run Member_seiri once its loop over the units is done.
uint8_t Member_seiriReq = 0;
int Team_X[TEAM_MAX];
int Team_Y[TEAM_MAX];
int Team_NINZU[TEAM_MAX];
int Team_Leader[TEAM_MAX];
int Team_Flag[TEAM_MAX];
int Team_DIR[TEAM_MAX];
int Team_Order[TEAM_MAX] = {};
int Team_Member[TEAM_MAX][TEAM_MEMBER_MAX];
bool Team_ManyGroups[TEAM_MAX];
int MyTeam = -1;
int SubTeam = -1;
int AllyTeam = -1;
int OtherTeam = -1;
int ExtraTeam = -1;
int EventTeam = -1;
int ZakoTeam = -1;
int SummonTeam = -1;
int SubGroup = -1;
int AllyGroup = -1;
int OtherGroup = -1;
int ExtraGroup = -1;
int EngageState = 0;
int ExitSide = 0;
uint8_t RewardScriptStarted = 0;
int FoeUnitCount = 0;
int FriendUnitCount = 0;
int VisibleCount = 0;
// Unit indices found by Hito_MarkVisible. Hito_SortVisible uses the list up, so it holds just -1
// after a complete sort.
int VisibleList[HITO_MAX];
int DrawOrder[HITO_MAX];
int BubbleText = 0;
int BubbleX = -1;
int BubbleY = -1;
int BubbleKind = 0;
int BubbleW = 0;
int BubbleH = 0;

// Static storage, so the units outlive a manager object, and resetting them means rebuilding them
// in place.
Hito TeamManeger::units_[HITO_MAX];

// Cells, leaders, directions and members start at -1 because 0 is a real value for them; counts
// and flags start at 0.
static void ResetTeamTables() {
    for (int t = 0; t < TEAM_MAX; ++t) {
        Team_X[t] = -1;
        Team_Y[t] = -1;
        Team_NINZU[t] = 0;
        Team_Leader[t] = -1;
        Team_Flag[t] = 0;
        Team_DIR[t] = -1;
        Team_ManyGroups[t] = false;
        for (int& m : Team_Member[t])
            m = -1;
    }
    for (int i = 0; i < HITO_MAX; ++i)
        VisibleList[i] = DrawOrder[i] = -1;
}

// Start values before any reset runs.
static const bool g_TablesReady = (ResetTeamTables(), true);

void TeamManeger_ResetState() {
    (void)g_TablesReady;
    for (int i = 0; i < HITO_MAX; ++i) {
        Hito& h = *TeamManeger::GetHitoSlot(i);
        // Destroying and constructing in the same storage brings each field back to its initial
        // value without listing them. The unit's own index is lost that way and is set again right
        // after; the item searches return it.
        h.~Hito();
        new (&h) Hito();
        h.TOOSI_NUM = i;
    }
    HitoNum = 0;
    Control_Team = 0;
    Control_Hito = -1;
    Member_seiriReq = 0;
    ResetTeamTables();
    // Not part of ResetTeamTables, so it is cleared here separately.
    for (int& o : Team_Order)
        o = 0;
    MyTeam = SubTeam = AllyTeam = OtherTeam = ExtraTeam = EventTeam = ZakoTeam = SummonTeam = -1;
    SubGroup = AllyGroup = OtherGroup = ExtraGroup = -1;
    EngageState = 0;
    ExitSide = 0;
    FoeUnitCount = 0;
    FriendUnitCount = 0;
    for (auto& cell : LeaderTrail)
        cell[0] = cell[1] = -1;
    VisibleCount = 0;
    BubbleText = 0;
    BubbleX = BubbleY = -1;
    BubbleKind = BubbleW = BubbleH = 0;
    RewardScriptStarted = 0;
    TeamBuild_ResetState();
    TalkBuf_ResetState();
}

// Shut-down deletes the manager before the display device: the units' own pictures go here, not at exit.
TeamManeger::~TeamManeger() {
    Hito_ReleaseOwnTextures();
}

// Slots.

int TeamManeger::Hito_PeekSlot() {
    // A slot freed during this step is taken again only once the step has written its unit back:
    // reused before that, the fallen soldier's record and the roster count would never be updated.
    for (int i = 0; i < HitoNum && i < HITO_MAX; ++i)
        if ((units_[i].iState & (HITO_FREE | HITO_WRITTENBACK)) == (HITO_FREE | HITO_WRITTENBACK)) return i;
    return HitoNum < HITO_MAX ? HitoNum : -1;
}

// HitoNum grows just when the peeked slot lies at its end. With HitoNum 5 and slot 2 freed and
// written back, the result is 2 and the count stays 5; with no such slot it is 5 and the count
// becomes 6. A reused slot is not marked as taken here, so the builder must set its iState before
// the next call or the same index comes back.
int TeamManeger::Hito_NewSlot() {
    const int i = Hito_PeekSlot();
    if (i >= 0 && i == HitoNum) {
        ++HitoNum;
        // A slot new to this map holds nothing to write back (a builder may take it a second time).
        units_[i].iState |= HITO_WRITTENBACK;
    }
    return i;
}

// Unit accessors.

int TeamManeger::Hito_CHN(int i) {
    const Hito* h = GetHito(i);
    return h ? h->CHN : -1;
}
int TeamManeger::Hito_StepState(int i) {
    const Hito* h = GetHito(i);
    return h ? h->iTurnSteps : 0;
}
uint32_t TeamManeger::Hito_ActFlags(int i) {
    const Hito* h = GetHito(i);
    return h ? h->iAct : 0;
}
// 0 is returned for a missing unit too, and move() counts an iFoeSide of 0 as a foe. Callers that
// care must ask Hito_IsAlive first.
int TeamManeger::Hito_HostileSide(int i) {
    const Hito* h = GetHito(i);
    return h ? h->iFoeSide : 0;
}
int TeamManeger::Hito_Side(int i) {
    const Hito* h = GetHito(i);
    return h ? h->iSide : 0;
}
bool TeamManeger::Hito_IsAlive(int i) {
    return GetHito(i) != nullptr;
}

// Unit i, else the leader of my team; logs `what` when both are missing.
static const Hito* UnitOrMyLeader(int i, const char* what) {
    // Callers thus may get the leader's value for a unit that is gone. Hito_f_X and Hito_f_Y have
    // no such fallback and return 0.
    if (const Hito* h = TeamManeger::GetHito(i)) return h;
    if (MyTeam >= 0 && MyTeam < TEAM_MAX)
        if (const Hito* h = TeamManeger::GetHito(Team_Leader[MyTeam])) return h;
    OutputDebugString(what);
    return nullptr;
}

int TeamManeger::Hito_DIR(int i) {
    const Hito* h = UnitOrMyLeader(i, "Hito_DIR 取得失敗");
    return h ? h->DIR : 0;
}
float TeamManeger::Hito_XMOKU(int i) {
    const Hito* h = UnitOrMyLeader(i, "Hito_XMOKU 取得失敗");
    return h ? h->XMOKU : 0;
}
float TeamManeger::Hito_YMOKU(int i) {
    const Hito* h = UnitOrMyLeader(i, "Hito_YMOKU 取得失敗");
    return h ? h->YMOKU : 0;
}
float TeamManeger::Hito_fX(int i) {
    const Hito* h = UnitOrMyLeader(i, "Hito_fX 取得失敗");
    return h ? h->f_X : 0;
}
float TeamManeger::Hito_fY(int i) {
    const Hito* h = UnitOrMyLeader(i, "Hito_fY 取得失敗");
    return h ? h->f_Y : 0;
}
float TeamManeger::Hito_f_X(int i) {
    if (const Hito* h = GetHito(i)) return h->f_X;
    OutputDebugString("Hito_f_X 取得失敗");
    return 0;
}
float TeamManeger::Hito_f_Y(int i) {
    if (const Hito* h = GetHito(i)) return h->f_Y;
    OutputDebugString("Hito_f_Y 取得失敗");
    return 0;
}

// Team searches and counts.

int TeamManeger::Hito_FindSoldierNo(int h) {
    for (int i = 0; i < HitoNum; ++i) {
        // A freed slot keeps the h_num of its last soldier until it is reused, so the flag must be
        // tested or a removed soldier would be found.
        const Hito& u = units_[i];
        if (!(u.iState & HITO_FREE) && u.h_num == h) return i;
    }
    return -1;
}

// Gives the live unit with the lowest index in the team, which need not be the one in Team_Leader.
int TeamManeger::GetBoss(int t) {
    if (t < 0 || t >= TEAM_MAX) return -1;
    for (int i = 0; i < HitoNum; ++i)
        if (GetHito(i) && units_[i].iTeam == t) return i;
    return -1;
}

int TeamManeger::Team_Count(int t) {
    int n = 0;
    for (int i = 0; i < HitoNum; ++i)
        if (GetHito(i) && units_[i].iTeam == t) ++n;
    return n;
}

bool TeamManeger::Team_Exists(int t) {
    return Team_Count(t) > 0;
}

// Looks at HITO_FREE alone, not at GetHito as Team_Count does, so a team counts as occupied until
// its last slot is freed. A negative id counts as empty.
bool TeamManeger::Team_IsEmpty(int t) {
    if (t < 0) return true;
    for (int i = 0; i < HitoNum; ++i) {
        const Hito& u = units_[i];
        if (!(u.iState & HITO_FREE) && u.iTeam == t) return false;
    }
    return true;
}

// Direction from the controlled unit to unit i: 0 down, 1 right, 2 up, 3 left. The longer axis
// decides: dx 3, dy -5 gives 2. Equal distances go to the horizontal axis, so dx 2, dy 2 gives 1.
// -1 when either unit is missing or the controlled one has 0x4000 set in iMove.
int TeamManeger::Hito_DirToControl(int i) {
    const Hito* c = GetHito(Control_Hito);
    const Hito* h = GetHito(i);
    if (!c || !h || (c->iMove & 0x4000)) return -1;
    const float dx = h->f_X - c->f_X;
    const float dy = h->f_Y - c->f_Y;
    const float ax = dx < 0 ? -dx : dx;
    const float ay = dy < 0 ? -dy : dy;
    if (ax < ay) return dy < 0 ? 2 : 0;
    return dx < 0 ? 3 : 1;
}

// The team step.

void TeamManeger::Team_StepReset() {
    for (int i = 0; i < HitoNum; ++i)
        if (Hito* h = GetHito(i)) {
            // The old value must be saved before it is cleared, so that the units can still see
            // the last step's melee while this step collects its own.
            h->iMeleePrev = h->iMelee;
            h->iMelee = 0;
        }
    for (int& f : Team_Flag)
        f &= ~TEAMFLAG_STEP;
}

// HP share in percent; 0 for a unit without maximum.
static int HpPercent(const Hito& h) {
    // Multiplying first keeps the share in whole numbers: 30 of 40 gives 3000 / 40 = 75, while
    // dividing first would give 0.
    return h.iMaxHP > 0 ? h.HP * 100 / h.iMaxHP : 0;
}

// Units act first, then members are put in order, then removed units are written back and the
// weakest candidate is sought in one pass. Control changes after that pass, and the fate box comes
// last.
void TeamManeger::move() {
    if (HitoNum == 0) return;
    Team_StepReset();
    FoeUnitCount = 0;
    FriendUnitCount = 0;
    for (int i = 0; i < HitoNum; ++i) {
        Hito& h = units_[i];
        if (h.iState & HITO_FREE) continue;
        h.move();
        if (h.iFoeSide == 0)
            ++FoeUnitCount;
        else
            ++FriendUnitCount;
    }
    // Done after the loop so that the member tables are not rearranged by this request while units
    // are still moving.
    if (Member_seiriReq) {
        Member_seiri();
        Member_seiriReq = 0;
    }
    const Hito* controlled = GetHito(Control_Hito);
    // The controlled unit's own share is the mark to beat. With 60 here and candidates at 45 and
    // 30, the one at 30 is chosen; on equal shares the lower index stays. Without a controlled
    // unit the mark is 0 and no share of 0 or more passes.
    int p = controlled ? HpPercent(*controlled) : 0;
    int c = -1;
    for (int j = 0; j < HitoNum; ++j) {
        Hito& h = units_[j];
        if (h.iState & HITO_FREE) {
            // The reward of map 75 starts once, when its guardian is gone, not on every step after.
            if (g_NowMap == 75 && h.CHN == 90 && !RewardScriptStarted) {
                // Set before the call and kept until Team_Init or TeamManeger_ResetState clears
                // it.
                RewardScriptStarted = 1;
                g_UpCalls.EventScriptStartMapReward();
            }
            // A freed unit passes here once. The flag set after the write-back stops a second one
            // and also lets Hito_PeekSlot hand the slot out again.
            if (h.iState & HITO_WRITTENBACK) continue;
            Hito_WriteBackRemoved(j);
            h.iState |= HITO_WRITTENBACK;
            Member_seiri();
            // h still holds the removed unit's group, as the slot is not reused before this point.
            // Groups outside 0 to 15 are left alone.
            if (h.iGroup >= 0 && h.iGroup <= 15) Group_FormationSet(h.iGroup, GetGroupPara(h.iGroup, 10));
        } else if (MyTeam >= 0 && h.iTeam == MyTeam && (h.iState & 0x07) == 0 && (h.iAct & 0x1000)) {
            const int q = HpPercent(h);
            if (q < p) {
                c = j;
                p = q;
            }
        }
    }
    // Control moves just to another unit of the same team, and not while the controlled unit has
    // 0x1000 itself. A chosen unit has that bit, so control does not jump on as long as it keeps
    // it.
    Hito* ctl = GetHitoSlot(Control_Hito);
    if (ctl && c >= 0 && PinchAutoChange && units_[c].iTeam == ctl->iTeam && c != Control_Hito &&
        !(ctl->iAct & 0x1000)) {
        Control_Hito = c;
        const Hito& n = units_[c];
        MapView_Follow(n.f_X * 16 + n.iSubX, n.f_Y * 16 + n.iSubY, true);
        g_UpCalls.OpenMemberCard(false);
    }
    FateBox_Next();
}

// Painting.

void TeamManeger::Hito_MarkVisible() {
    if (HitoNum == 0) return;
    VisibleCount = 0;
    for (int& v : VisibleList)
        v = -1;
    // A zoom of 0 or less would break the divisions below. The play area is turned into map
    // pixels: 800 wide at zoom 2 covers 400.
    const float zoom = g_fMapZoom > 0 ? g_fMapZoom : 1.0f;
    const float w = static_cast<float>(PlayAreaW) / zoom;
    const float hgt = static_cast<float>(PlayAreaH) / zoom;
    for (int i = 0; i < HitoNum; ++i) {
        Hito& h = units_[i];
        if (h.iState & HITO_FREE) continue;
        // Distance from the unit's position to the top left corner of its picture, by size. With
        // the default 16, cell 10, offset 4 and ScrollX 100 give 160 + 4 - 100 - 16 = 48.
        int ox = 16, oy = 16;
        switch (h.iSize) {
        case 1:
            ox = oy = 24;
            break;
        case 3:
            ox = oy = 8;
            break;
        case 4:
            ox = oy = 0;
            break;
        case 6:
            ox = 16, oy = 40;
            break;
        default:
            break;
        }
        h.iScrX = h.iSubX + static_cast<int>(h.f_X * 16) - ScrollX - ox;
        h.iScrY = h.iSubY + static_cast<int>(h.f_Y * 16) - ScrollY - oy;
        h.iState &= ~HITO_ONSCREEN;
        // Lets a unit that is partly past the left or top edge still count: with iViewMargin 0 the
        // limit is -16, so -15 is visible and -16 is not.
        const float m = -static_cast<float>(h.iViewMargin + 16);
        const float sx = static_cast<float>(h.iScrX);
        const float sy = static_cast<float>(h.iScrY);
        if (m < sx && sx < w && m < sy && sy < hgt) {
            h.iState |= HITO_ONSCREEN;
            // Cannot overrun the list: a unit is entered at most once and HitoNum stays within
            // HITO_MAX.
            VisibleList[VisibleCount++] = i;
        }
    }
}

// Repeatedly picks the smallest screen y, so units lower on the screen are painted later and cover
// those behind them. Equal keys keep the order of the unit indices.
void TeamManeger::Hito_SortVisible() {
    for (int& d : DrawOrder)
        d = -1;
    for (int k = 0; k < VisibleCount; ++k) {
        int best = 9999;
        int pick = -1;
        for (int e = 0; e < VisibleCount; ++e) {
            const int u = VisibleList[e];
            if (u < 0) continue;
            const Hito& h = units_[u];
            // Adding the screen height moves flagged units behind the others in the order, so they
            // are painted on top: y 50 on a height of 720 sorts as 770.
            const int key = h.iScrY + ((h.iHmFlag2 & 0x10) ? g_iLogicalH : 0);
            if (key < best) {
                best = key;
                pick = e;
            }
        }
        // Happens when no remaining key is below 9999. DrawOrder[k] then stays -1, which paint()
        // skips.
        if (pick < 0) {
            OutputDebugString("TeamManeger::paint() MIN_NUM error !!! \n");
            continue;
        }
        DrawOrder[k] = VisibleList[pick];
        // Marks the entry as used, so the next round cannot pick it again.
        VisibleList[pick] = -1;
    }
}

void TeamManeger::paint() {
    if (HitoNum == 0) return;
    Hito_MarkVisible();
    Hito_SortVisible();
    for (int k = 0; k < VisibleCount; ++k)
        if (DrawOrder[k] >= 0) units_[DrawOrder[k]].paint();
}

// Write-back.

void TeamManeger::Hito_WriteBack(int t) {
    if (t < 0) return;
    for (int i = 0; i < HitoNum; ++i) {
        Hito& h = units_[i];
        const int s = h.h_num;
        if (s < 0 || s > 448 || h.iTeam != t) continue;
        // A first value that the branches below replace for captured or fallen units. Captured is
        // tested first and so wins over the 0x07 bits.
        SetSoldierPara(s, 0, h.iGroup >= 16 ? 0x80 : 0);
        if (h.iState & HITO_CAPTURED) {
            SetSoldierPara(s, 0, STATUS_CAPTURED);
        } else if (h.iState & 0x07) {
            SetSoldierPara(s, 0, 0x40);
            SetSoldierPara(s, 19, h.iKillerClass);
            SetSoldierPara(s, 7, g_PlayMap);
            SetSoldierPara(s, 8, h.CHN);
        }
        SetSoldierPara(s, 7, g_PlayMap);
        if (h.CHN != 68) SetSoldierPara(s, 8, h.CHN);
        SetSoldierPara(s, 14, h.AT);
        SetSoldierPara(s, 15, h.DF);
        SetSoldierPara(s, 12, h.AR);
        SetSoldierPara(s, 13, h.DR);
        SetSoldierPara(s, 16, h.YD);
        SetSoldierPara(s, 17, h.MD);
        SetSoldierPara(s, 4, h.iEvade);
        SetSoldierPara(s, 11, h.HR);
        // A unit still standing keeps its full life: the record holds the one life value the next map
        // takes as the maximum too, so writing the wounded life lowered the soldier's life for good
        // (nothing restores it); and at least 8, or it would come back with 0, unable to act or fall.
        const bool standing = !(h.iState & 0x207) && h.HP > 0;
        // The record counts life in eighths: a standing unit with 30 of 100 stores 100 / 8 = 12,
        // and one with a maximum of 5 stores 1 instead of 0. A fallen unit stores its remaining HP
        // / 8.
        SetSoldierPara(s, 10, standing ? std::max(1, std::max(h.HP, h.iMaxHP) / 8) : h.HP / 8);
        SetSoldierPara(s, 3, h.iFatigue / 10);
        SetSoldierPara(s, 1, h.iTemper);
        SetSoldierPara(s, 9, h.LV);
        SetSoldierPara(s, 18, h.iExp);
        // Values from 256 up are stored as 0, among them the 320 that Team_Init gives to a lone
        // leader.
        SetSoldierPara(s, 2, h.iMoveStat < 256 ? h.iMoveStat : 0);
        SetSoldierPara(s, 5, h.ITEM);
        SetSoldierPara(s, 20, h.iSkill);
        SetSoldierPara16(s, 22, h.iKills);
        SetSoldierPara16(s, 24, h.iKills2);
        h.ReleaseOwnTexture();
        h.wTexReady &= 0x00FF;
    }
}

// The speech bubble and the fate box.

void TeamManeger::Fukidashi_Set(int n, int x, int y, int kind) {
    const int w = static_cast<int>(7 * g_fDrawScale);
    const int h = static_cast<int>(3 * g_fDrawScale);
    BubbleText = n;
    // x and y are scaled by the zoom and then moved by the view's origin and padding, which gives
    // screen positions.
    BubbleX = static_cast<int>(x * g_fMapZoom) + g_iMapViewX + g_iMapPadX;
    // Keeps the bubble's right end on the screen: with a width of 640 and w 112, x is at most 640
    // - 112 - 6 = 522.
    if (BubbleX > g_iLogicalW - w - 6) BubbleX = g_iLogicalW - w - 6;
    BubbleY = static_cast<int>(y * g_fMapZoom) + g_iMapViewY + g_iMapPadY;
    if (BubbleY > g_iLogicalH - h - 1) BubbleY = g_iLogicalH - h - 1;
    BubbleKind = kind;
    BubbleW = w;
    BubbleH = h;
}

// FateQueue codes of fallen soldiers: 101 + unit index.
constexpr int FATE_FALLEN = 101;

static void OpenFateBox(int unit, int hnum, int level, int chn) {
    FastForward = 0;
    // A nonzero TalkTimer marks the talk as busy, so later boxes wait in FateQueue until it is
    // back at 0.
    TalkTimer = 3;
    TalkIndex = 10000 + unit;
    TalkAnchorX = -1;
    TalkAnchorY = -1;
    FateUnit = unit;
    FateHnum = hnum;
    FateLevel = level;
    FateChn = chn;
    DragMember = -1;
}

void TeamManeger::Hito_RaiseFateBox(int i) {
    const Hito* h = GetHitoSlot(i);
    if (!h) return;
    if (TalkTimer == 0) {
        OpenFateBox(i, h->h_num, h->LV, h->CHN);
        return;
    }
    // The soldier's number, level and kind are copied into the entry because the slot may hold
    // another unit by the time the box opens. If the queue is full, the box is dropped with a log
    // line.
    if (FateQueue_Push(FATE_FALLEN + i, h->h_num, h->LV, h->CHN)) return;
    OutputDebugString("--- Hito_RaiseFateBox FateQueue full \n");
}

void TeamManeger::FateBox_Next() {
    if (TalkTimer != 0) return;
    for (FateEntry& e : FateQueue) {
        // Entries with other codes stay in the queue untouched. Unit 7 is queued as 108 and comes
        // back here as 108 - 101 = 7, which gives TalkIndex 10007.
        if (e.code < FATE_FALLEN || e.code >= FATE_FALLEN + HITO_MAX) continue;
        OpenFateBox(e.code - FATE_FALLEN, e.soldier, e.level, e.kind);
        // Clears the code so that the entry is not shown again. One box per call is enough, as
        // TalkTimer is now set and the rest must wait.
        e.code = -1;
        return;
    }
}
