// Map input dispatch, the mouse: pointer latches, the left button over the layout corner, the tool
// bar, the status panels and the map, the member drag and the resets.
#include "audio/audio.h"
#include "mapplay/field_input.h"
#include "field/map_route.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/map.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "input/input.h"
#include "game/sequence_state.h"
#include "story/map_trigger_entry.h"
#include "ui/camp_menu.h"
#include "game/dialog_state.h"
#include "ui/game_ui.h"
#include "mapplay/map_command_entry.h"

namespace {

constexpr int GROUP_FOLLOW = 10;

bool s_pressUnseen = false;    // a press that no frame has run with yet
bool s_releasePending = false; // its release, put off to the frame's end
// Kept in window coordinates, since Release scales them through StorePointer.
int s_releaseX = 0, s_releaseY = 0;
constexpr uint32_t MOVE_SELECTED_BITS = 0xA0; // iMove bits a selected or dragged unit loses
constexpr uint32_t HMFLAG_FLYING = 0x10;

bool MapPlay() {
    return SceneMode == SCENE_MAPPLAY;
}

bool Camp() {
    return SceneMode == SCENE_CAMP;
}

// Keeps the raw position and the one in logical pixels: at a scale of 1.5, x = 300 becomes 200. A
// scale of 0 or less counts as 1, which avoids a division by zero.
void StorePointer(int x, int y) {
    g_iMouseDevX = x;
    g_iMouseDevY = y;
    const float scale = g_fDrawScale > 0 ? g_fDrawScale : 1.0f;
    CursorX = static_cast<int>(static_cast<float>(x) / scale);
    CursorY = static_cast<int>(static_cast<float>(y) / scale);
}

bool OverSidePanel(int x) {
    return x < SidePanelLeftW || x > g_iLogicalW - SidePanelRightW;
}

// The bottom status strip, where the panels of the bottom-strip layout lie.
bool OnBottomStrip(int y) {
    return BottomPanelH > 0 && y >= g_iLogicalH - BottomPanelH;
}

bool CardHit(int entry, int x, int y) {
    if (entry < 0 || entry >= 40) return false;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float cx = MemberCardPos[entry][0], cy = MemberCardPos[entry][1];
    // The edges are excluded: for a card at x = 100 the columns 113 to 151 hit.
    return fx > cx + 12 && fx < cx + 52 && fy > cy + 12 && fy < cy + 52;
}

// Live unit of team t whose side-column card (entry base + member number) is under the pointer.
int CardUnitAt(int t, int base, int x, int y, int firstSlot) {
    if (t < 0 || t >= TEAM_MAX) return -1;
    for (int i = 0; i < HITO_MAX; ++i) {
        const Hito* h = TeamManeger::GetHito(i);
        if (h == nullptr || h->iTeam != t) continue;
        // Bounds the member number before it is added to the base. With base 20, member 3 is
        // looked up as entry 23.
        if (h->iMemberNo < firstSlot || h->iMemberNo >= TEAM_MEMBER_MAX) continue;
        if (CardHit(base + h->iMemberNo, x, y)) return i;
    }
    return -1;
}

// Entry 0 of the layout is the button size, the given entry its left edge. The right edge is
// excluded, so with a size of 40 a button at 200 covers 200 to 239 and does not overlap one at
// 240.
bool ToolbarButtonHit(int entry, int x) {
    const int bx = ToolbarLayout[entry];
    return x >= bx && x < bx + ToolbarLayout[0];
}

void TeamOrderButton(int team, int order) {
    if (team < 0 || team >= TEAM_MAX) return;
    Team_Order[team] = order;
    TeamManeger::Team_SetOrder(team, order);
    // Marks the press as used, which keeps FieldInput_MouseClick from passing it on to the side
    // panel or the map.
    InputUsed = 1;
    PlaySe_Decide();
}

// Tool-bar buttons in the order they are tested.
void ToolbarClick(int x) {
    const UiStateValue u = UiState;
    const bool map = MapPlay(), camp = Camp();
    if (ToolbarButtonHit(14, x) && map) {
        if (u == UI_ALLMAP) {
            if (!InputUsed) Cmd_Allmap();
        } else {
            Cmd_Manual();
        }
    }
    if (ToolbarButtonHit(15, x) && camp) Cmd_Manual();
    if (ToolbarButtonHit(30, x) && (map || camp)) Cmd_SystemSettings();
    if (ToolbarButtonHit(16, x) && map) Cmd_DisplaySettings();
    if (ToolbarButtonHit(17, x) && camp) Cmd_DisplaySettings();
    if (ToolbarButtonHit(18, x)) Cmd_MemberCommand();
    if (ToolbarButtonHit(31, x) && TwoTeamMode && SubTeam < 0 && !InputUsed) Cmd_ReinforceCall();
    if (ToolbarButtonHit(32, x) && UiState <= UI_MEMBERCARD && !InputUsed) {
        const int leader = MyTeam >= 0 && MyTeam < TEAM_MAX ? Team_Leader[MyTeam] : -1;
        // The first test is needed because leader is -1 for a team out of range and would then
        // equal a Control_Hito of -1. The button works as a switch: it drops control of the
        // leader, and otherwise selects the leader.
        if (Control_Hito >= 0 && Control_Hito == leader) {
            // The follow position is saved before control is dropped, so the view stays where it
            // was.
            ScrollSaveX = FollowScrX;
            ScrollSaveY = FollowScrY;
            Control_Hito = -1;
            InputUsed = 1;
            PlaySe_Decide();
        } else {
            Cmd_SelectLeader();
        }
    }
    for (int k = 0; k < 4; ++k)
        if (ToolbarButtonHit(21 + k, x) && map) TeamOrderButton(Control_Team, k);
    if (ToolbarButtonHit(33, x) && map && SubTeam >= 0 && UiState == UI_NONE && !InputUsed) {
        TeamManeger::Team_SwapMyTeam(0);
        InputUsed = 1;
        SwapButtonDown = 1;
        PlaySe_Decide();
    }
    for (int k = 0; k < 4; ++k)
        if (ToolbarButtonHit(25 + k, x) && map && SubTeam >= 0) TeamOrderButton(SubTeam, k);
    if (ToolbarButtonHit(29, x) && map && !InputUsed) Cmd_Cancel();
    if (ToolbarButtonHit(19, x) && map && UiState == UI_NONE && !InputUsed) {
        Cmd_Camp();
        InputUsed = 1;
        PlaySe_Decide();
    }
    if (ToolbarButtonHit(20, x) && camp && !InputUsed) {
        if (ManualPage >= 0 && CampStep == CAMP_MANUAL) {
            NavCode = 99;
            PlaySe_Decide();
        } else if (CampStep >= CAMP_DEPLOY) {
            NavCode = 99;
            if (!DialogOpen) PlaySe_Cancel();
        }
        // Set even when neither branch applied, so the press goes no further.
        InputUsed = 1;
    }
}

void SelectCard(int slot) {
    // Remembered before the selection, because the pinch change is cancelled only when control
    // really moved to another unit.
    const int before = Control_Hito;
    // A negative result means nobody was selected; view, window and latches then stay as they are.
    if (TeamManeger::SelectMember(slot) < 0) return;
    if (Control_Hito != before) CancelPinchAutoChange(before, Control_Hito);
    CenterViewOnUnit(Control_Hito);
    UiState = UI_MEMBERCARD;
    PlaySe_Decide();
    InputUsed = 1;
}

// Side-column status panel: drag a member's card, select it, or take over the other team.
void SidePanelClick(int x, int y) {
    const int unit = CardUnitAt(Control_Team, 0, x, y, 0);
    if (unit >= 0) {
        Hito* h = TeamManeger::GetHito(unit);
        const int slot = h->iMemberNo;
        // Slot 0 cannot be dragged, and a drag already under way is not replaced. The same press
        // may also select the card below.
        if (slot > 0 && DragMember < 0) {
            DragMember = unit;
            DragSlot = slot;
            h->iMove &= ~MOVE_SELECTED_BITS;
            InputUsed = 1;
            PlaySe_Decide();
        }
        if (UiState == UI_NONE || UiState == UI_MEMBERCARD) SelectCard(slot);
        // A press on a card of the controlled team ends here, whatever window is open, and never
        // reaches the takeover of the other team.
        return;
    }
    if (SubTeam < 0 || (UiState != UI_NONE && UiState != UI_MEMBERCARD)) return;
    const int other = CardUnitAt(SubTeam, 20, x, y, 0);
    if (other < 0) return;
    const int before = Control_Hito;
    // The clicked member's number is passed here, where the swap button passes 0.
    TeamManeger::Team_SwapMyTeam(TeamManeger::GetHito(other)->iMemberNo);
    if (Control_Hito != before) CancelPinchAutoChange(before, Control_Hito);
    CenterViewOnUnit(Control_Hito);
    InputUsed = 1;
}

// A click on the map that selects nobody: the controlled unit steers, or routes to the clicked cell.
void MapGroundClick(int x, int y) {
    MouseSteer = 1;
    // A press already used, or one on the status corner or bottom strip, sets the count to 1; the
    // next test takes it back to 0 and drops the click. A higher count swallows that many map
    // clicks.
    if (InputUsed || (x < StatusLeftW && y < 60) || OnBottomStrip(y)) ClickIgnore = 1;
    Hito* h = TeamManeger::GetHito(Control_Hito);
    if (ClickIgnore > 0) {
        --ClickIgnore;
        return;
    }
    if (!MouseUse || !MouseHold || h == nullptr) return;
    // A click beside the map aims at its nearest cell.
    const int gx = MouseTileX < MapLeft ? MapLeft : MouseTileX >= MapRight ? MapRight - 1 : MouseTileX;
    // The right and bottom limits are exclusive: with MapBottom at 50, a click on row 57 aims at
    // row 49.
    const int gy = MouseTileY < MapTop ? MapTop : MouseTileY >= MapBottom ? MapBottom - 1 : MouseTileY;
    // Leaves the reachable goal in g_RouteFreeGoalX and g_RouteFreeGoalY, so it has to run before
    // the lines that read them.
    Route_PullBackGoalF(h->f_X, h->f_Y, gx, gy, h->iHmFlag2, h->iSize);
    h->fClickX = static_cast<float>(g_RouteFreeGoalX);
    h->fClickY = static_cast<float>(g_RouteFreeGoalY);
    h->bRoute = 1;
    h->iPendDir = -1;
    h->iWantDir = -1;
    h->iRoutePatience = 0;
    // A flying unit gets only the goal and the bRoute mark; a path is set up for the others.
    if (!(h->iHmFlag2 & HMFLAG_FLYING))
        h->SetRoute(static_cast<int>(h->f_X), static_cast<int>(h->f_Y), g_RouteFreeGoalX, g_RouteFreeGoalY);
}

void MapAreaClick(int x, int y) {
    if (UiState == UI_MEMBERCARD) {
        // Placed before its rectangle is tested. A click on the card opens the item window only
        // when the unit has an item to use; otherwise the card closes and the click goes on to the
        // map.
        MemberCard_Place();
        Hito* h = TeamManeger::GetHito(Control_Hito);
        if (h != nullptr && x >= MemberCardX && x < MemberCardX + MemberCardW && y >= MemberCardY &&
            y < MemberCardY + MemberCardH && h->GetItemUse() >= 0) {
            UiState = UI_USEITEM;
            InputUsed = 1;
            PlaySe_Decide();
            return;
        }
    }
    // Windows up to the member card close on a map click; any later one stays open and stops the
    // click at the next line.
    if (UiState <= UI_MEMBERCARD) UiState = UI_NONE;
    if (OverSidePanel(x) || UiState != UI_NONE) return;
    // Has to come before SelectByClick, which takes the map position, and MapGroundClick, which
    // reads the tile.
    MouseToMapTile();
    // Cleared first, because a value still negative after SelectByClick is taken to mean that no
    // unit was hit.
    ClickUnit = -1;
    TeamManeger::SelectByClick(MouseMapX, MouseMapY);
    if (ClickUnit < 0) MapGroundClick(x, y);
}

// Two members of the controlled team change places after a drag.
void SwapDragged(int target, int slot) {
    Hito* a = TeamManeger::GetHito(DragMember);
    Hito* b = TeamManeger::GetHito(target);
    if (a == nullptr || b == nullptr) return;
    TeamManeger::Member_Swap(DragMember, target);
    // The formation is set again with its current value, follow mark included, now that the
    // members have changed places.
    TeamManeger::Group_FormationSet(g_NowGroup, GetGroupPara(g_NowGroup, GROUP_FOLLOW));
    a->iMove &= ~MOVE_SELECTED_BITS;
    b->iMove &= ~MOVE_SELECTED_BITS;
    TeamManeger::SelectMember(slot);
}

// With side columns the drop target is the card under the pointer; with the bottom strip it is
// worked out from the column width. Slot 0 is no target in either layout.
void EndDrag(int x, int y) {
    if (!StatusBottom) {
        if (!OverSidePanel(x)) return;
        for (int i = 0; i < HITO_MAX; ++i) {
            const Hito* h = TeamManeger::GetHito(i);
            if (h == nullptr || h->iTeam != Control_Team) continue;
            const int slot = h->iMemberNo;
            if (slot < 1 || slot >= TEAM_MEMBER_MAX || slot == DragSlot || !CardHit(slot, x, y)) continue;
            SwapDragged(i, slot);
            CenterViewOnUnit(Control_Hito);
            return;
        }
        return;
    }
    // The width test also protects the division below.
    if (x <= StatusLeftW || UiState > UI_MEMBERCARD || !OnBottomStrip(y) || MemberColWidth <= 0) return;
    if (DragSlot < 0 || DragSlot >= TEAM_MEMBER_MAX || Control_Team < 0 || Control_Team >= TEAM_MAX) return;
    const float along = static_cast<float>(x - StatusLeftW);
    const int c = static_cast<int>(along / MemberColWidth);
    // The left quarter of a column does not count. At a width of 80, 170 pixels along is column 2
    // with 10 left over, less than 20, so nothing happens; 200 leaves 40 and hits.
    if (along - static_cast<float>(c) * MemberColWidth < MemberColWidth / 4) return;
    if (c <= 0 || c >= Team_NINZU[Control_Team] || c >= TEAM_MEMBER_MAX) return;
    // The dragged unit must still be in the slot the drag started from, and dropping it on itself
    // does nothing.
    if (StatusSlotMember[DragSlot] != DragMember || StatusSlotMember[c] == DragMember) return;
    SwapDragged(StatusSlotMember[c], c);
}

void ClearPointerLatches() {
    InputUsed = 0;
    InputDecide = 0;
    MouseSteer = 0;
    KeyNavMode = 0;
    ClickUnit = -1;
    // With a unit under control the scroll direction is left alone.
    if (Control_Hito < 0) {
        ScrollDirX = 0;
        ScrollDirY = 0;
    }
}

void Release(int x, int y) {
    ClearPointerLatches();
    g_bJoyStick = 0;
    g_JoyStickDir = -1;
    g_JoyStickX = 0;
    g_JoyStickY = 0;
    AttackRequest = 0;
    ItemRequest = 0;
    // Stored before the drag ends, because EndDrag gets the scaled cursor position.
    StorePointer(x, y);
    if (InputLock) return;
    if (DragMember >= 0 && MapPlay()) EndDrag(CursorX, CursorY);
    DragMember = -1;
    DragSlot = -1;
}

} // namespace

void FieldInput_MouseMove(int x, int y) {
    // Ignored only when both coordinates are 0 or less; x = 0 with y = 5 is stored.
    if (x <= 0 && y <= 0) return;
    StorePointer(x, y);
}

void FieldInput_MouseClick(int x, int y) {
    // The put-off release of the previous click is finished first; run later, it would clear the
    // latches of this press. It also clears s_pressUnseen, so that flag is set afterwards.
    if (s_releasePending) FieldInput_FrameEnd();
    s_pressUnseen = true;
    StorePointer(x, y);
    InputDecide = 1;
    // EventResult_Do stands first so that it is called even while input is locked. Pointer and
    // InputDecide are already set by then, even if the click ends here.
    if (EventResult_Do(false) || InputLock) return;
    if (TravelView) {
        // Shortens the wait without ever lengthening it: 35 becomes 10, 7 stays.
        if (TravelCount > 10) TravelCount = 10;
        return;
    }
    const int cx = CursorX, cy = CursorY;
    // The layout corner switches the bottom strip to the side columns.
    if (UiState == UI_NONE && StatusBottom && !InputUsed && MapPlay() && cx >= 2 && cx <= StatusLeftW - 1 &&
        cy > g_iLogicalH - BottomPanel2H - 56 && cy < g_iLogicalH - 1) {
        StatusBottom = 0;
        SetLayout(true);
        InputUsed = 1;
        return;
    }
    // Tool bar, side panel and map are tried in this order, and the latter two only while
    // InputUsed is still 0. A press is thus not handled again by what lies below.
    if (ToolbarOn && cy >= ToolbarLayout[2] && cy < ToolbarLayout[2] + ToolbarLayout[0]) ToolbarClick(cx);
    if (!StatusBottom && OverSidePanel(cx) && MapPlay() && !InputUsed) SidePanelClick(cx, cy);
    if (MapPlay() && !InputUsed && cy >= TopBarHeight - 8 && cy < g_iLogicalH - BottomPanelH + 8)
        MapAreaClick(cx, cy);
}

void FieldInput_MouseRelease(int x, int y) {
    // A press no frame has seen yet keeps its latches until the frame's end: a quick click (press and
    // release in one pump) still reaches the screen under the pointer.
    if (s_pressUnseen) {
        s_releasePending = true;
        s_releaseX = x;
        s_releaseY = y;
        return;
    }
    // A frame has already run with this press, so the release can take effect at once.
    Release(x, y);
}

void FieldInput_ClickReset() {
    s_pressUnseen = s_releasePending = false;
    s_releaseX = s_releaseY = 0;
}

void FieldInput_FrameEnd() {
    // Cleared even with no release waiting, so that a button held beyond this frame is released
    // without delay.
    s_pressUnseen = false;
    if (!s_releasePending) return;
    s_releasePending = false;
    Release(s_releaseX, s_releaseY);
}

// Drops the press without ending a drag: unlike Release it swaps no members and leaves the pointer
// position, stick state and attack and item requests alone.
void FieldInput_MouseReset() {
    FieldInput_ClickReset();
    ClearPointerLatches();
}
