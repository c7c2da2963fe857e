// The group list window under the reinforcement button and what its choices do.
#include "ui/group_list.h"

#include <algorithm>

#include "game/input_latches.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "game/world_tables.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "game/sequence_state.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/screen_text.h"

// Draws the list of player groups and turns the pointer or the keys into a choice.
// GroupList_Choose rebuilds the list, draws it and reads input in one pass, so a caller runs it
// once per frame until it returns a group rather than -1. Reinforcement_Call and
// GroupList_ChooseCommand differ in the mode they pass and in what they do with the group; both
// then set UiState to UI_NONE. The highlighted row and the scroll knob outlive the call and are
// shared by all modes, so each pass fits them to the current list again.
int GroupListRow = 0;
int GroupListScroll = 0;

void GroupList_ResetState() {
    GroupListRow = 0;
    GroupListScroll = 0;
}

namespace {

constexpr char kHeaderShadow[] = "　全部隊　名  　LV  　数  Power";
constexpr char kHeader[] = "　全部隊　名 　 LV  　数  Power";
constexpr int kRowH = 32;
constexpr int kSoldierNames = 448;

bool Strictly(int v, int lo, int hi) {
    return v > lo && v < hi;
}

// Whether a group's place is one of the places the mode lists.
bool InPlaceSet(int place, int mode) {
    // The current place matches in every mode, before any neighbour is looked at.
    if (place == g_NowMap) return true;
    for (int k = 0; k < 4; ++k) {
        // Mode -1 passes both tests and takes all four neighbours; 0 takes only k 0 and 1, 2 only
        // k 2 and 3, and 5 none.
        const bool wanted = k < 2 ? mode <= 1 : (mode != 0 && mode != 5);
        if (wanted && NeighbourPlace[k] >= 0 && NeighbourPlace[k] == place) return true;
    }
    return false;
}

} // namespace

int GroupList_Choose(int mode) {
    int listed[PLAYER_GROUP_COUNT];
    int n = 0;
    // Rows index listed[], not the groups themselves, so a row must go through listed[] to give a
    // group number.
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        if (GetGroupPara(g, 1) > 0 && InPlaceSet(GetGroupPara(g, 0), mode)) listed[n++] = g;

    const int top = TopBarHeight;
    const int x0 = ToolbarLayout[TB_REINFORCE];
    // At least one row is kept however low the screen, which also keeps the scroll length below
    // above zero. With n = 3 and room for 10, the window has 5 rows, count is 3 and h is 196.
    const int fit = std::max(1, (g_iLogicalH - top - 64) / kRowH);
    const int rows = std::min(std::max(n, 5), fit);
    const int count = std::min(n, rows);
    const int h = rows * kRowH + 36;
    SetDrawColor(0, 0, 0, 0);
    FillCanvasRect(x0, top, GroupListW, h);
    if (g_lpUiTex[9] != nullptr) DrawUiTexture(9, x0, top, GroupListW, h, 0xFFFFFFFF, true);
    SetDrawColor(0, 0, 0, 255);
    DrawCanvasText(kHeaderShadow, x0 + 13, top + 10, 0, 20);
    SetDrawColor(250, 250, 0, 255);
    DrawCanvasText(kHeader, x0 + 12, top + 9, 0, 20);
    SetDrawColor(250, 250, 250, 255);
    const int y0 = top + 32;

    // Scroll bar; a click on it moves the list and chooses nothing.
    int first = 0;
    if (count < n) {
        const int length = count * kRowH - 16;
        const bool inBar = Strictly(CursorX, x0 + GroupListW - 32, x0 + GroupListW) &&
                           Strictly(CursorY, y0 - 16, y0 + count * kRowH - 16);
        // The bar's hit zone overlaps the right end of the rows, so the click is marked used here;
        // otherwise it would also choose the highlighted group below.
        if (inBar && InputDecide && !InputUsed) {
            GroupListScroll = CursorY - (y0 - 16);
            InputUsed = 1;
        }
        GroupListScroll = std::clamp(GroupListScroll, 0, length);
        // With n = 20 and count = 10 the length is 304: a knob at 152 gives first = 5, and at 304
        // it gives 10, the last full page.
        first = std::min((n - count) * GroupListScroll / length, n - count);
        DrawScrollBar(x0 + GroupListW - 16, y0, length, GroupListScroll, inBar);
    } else {
        GroupListScroll = 0;
    }

    if (Strictly(CursorX, x0 + 6, x0 + GroupListW - 6) && Strictly(CursorY, y0, y0 + count * kRowH)) {
        GroupListRow = first + (CursorY - y0) / kRowH;
        MouseOnList = 1;
    } else {
        MouseOnList = 0;
    }
    // Taken before the branches below set NavCode to -1, after which the move could no longer be
    // seen.
    const bool keyMoved = KeyNavMode && (NavCode == 2 || NavCode == 0);
    if (KeyNavMode) {
        if (NavCode == 2) {
            GroupListRow = std::min(GroupListRow + 1, n - 1);
            NavCode = -1;
        } else if (NavCode == 0) {
            GroupListRow = std::max(GroupListRow - 1, 0);
            NavCode = -1;
        } else if (NavCode == 1) {
            MenuFocus = 0;
        } else if (NavCode == 3) {
            MenuFocus = 1;
        }
    }
    // The list may be shorter than on the last pass, and a down key on an empty list leaves -1;
    // both come back into range here.
    GroupListRow = std::clamp(GroupListRow, 0, std::max(n - 1, 0));
    // Keys may move the highlight past the rows shown: the list follows it.
    if (keyMoved && count > 0 && count < n && (GroupListRow < first || GroupListRow >= first + count)) {
        const int length = count * kRowH - 16;
        first = GroupListRow < first ? GroupListRow : GroupListRow - count + 1;
        // Rounded up so that the division above finds the same first row on the next pass. With n
        // = 20, count = 10 and first = 1 the knob is 31, and 10 * 31 / 304 is 1; rounding down to
        // 30 would give 0.
        GroupListScroll = (first * length + (n - count) - 1) / (n - count);
    }

    int candidate = -1;
    for (int r = 0; r < count && first + r < n; ++r) {
        const int g = listed[first + r];
        const int y = y0 + r * kRowH;
        const int leader = GetGroupMember(g, 0);
        // A group without a valid leader leaves its row blank and cannot become the candidate.
        if (leader < 0 || leader >= kSoldierNames) continue;
        const bool current = g == g_NowGroup && mode != 5;
        DrawSuujiNumberI(g + 1, 1, x0 + 24, y + 4, 1.5f, 0);
        DrawSoldierName(leader, current ? 3 : 0, x0 + 40, y + 2, 8, false, 20);
        DrawSuujiNumberI(GetSoldierPara(leader, 9), 1, x0 + 168, y + 4, 1.5f, 0);
        DrawSuujiNumberI(GetGroupPara(g, 1), 4, x0 + 208, y + 4, 1.5f, 0);
        DrawSuujiNumberI(TeamManeger::Group_PowerFromGrBuf(g), 0, x0 + 260, y + 4, 1.5f, 0);
        DrawPlaceName(Dialog_PlaceOf(GetGroupPara(g, 0)), x0 + 276, y + 4, current ? 0xFF8000 : 0xFFFFFF, 16);
        if (first + r == GroupListRow) {
            DrawFrameRect(float(x0 + 6), float(y), 388.0f, 26.0f, 0xFFF0F0F0);
            candidate = g;
        }
    }
    // The highlight persists after the pointer leaves the list, so a decide counts only over the
    // list or in key mode. Outside mode 5 the current group is refused and the input stays unused.
    if (candidate >= 0 && (MouseOnList || KeyNavMode) && InputDecide && !InputUsed &&
        (mode == 5 || candidate != g_NowGroup)) {
        InputUsed = 1;
        return candidate;
    }
    return -1;
}

void Reinforcement_Call() {
    const int g = GroupList_Choose(-1);
    if (g < 0) return;
    // A refused join skips the layout and formation steps, but the window closes all the same.
    if (TeamManeger::Team_AllyJoin(g)) {
        SetLayout(true);
        TeamManeger::Group_FormationSet(SubGroup, GetGroupPara(SubGroup, 10));
        TeamManeger::Member_seiri();
    }
    UiState = UI_NONE;
}

void GroupList_ChooseCommand() {
    const int g = GroupList_Choose(5);
    if (g < 0) return;
    // Choosing the group already in play is accepted here too and also restarts the map.
    g_NowGroup = g;
    GameStep = STEP_RESTARTMAP;
    UiState = UI_NONE;
}
