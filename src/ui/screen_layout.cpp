/*
 * Turns a client size in pixels into a logical size by dividing by a scale, then derives the map
 * view, panel rows, talk limits and toolbar from it. InitScreenSize and SetScreenSize differ in
 * how they choose the scale and meet in ApplyScreenSize, which stores the logical size and then
 * calls SetLayout. SetLayout reads that stored size, so it can also run alone when panels change.
 */
#include "ui/screen_layout.h"

#include "field/team_maneger.h"
#include "game/tick_state.h"
#include "ui/map_pictures.h"
#include "game/save.h"
#include "game/sequence_state.h"
#include "ui/allmap_view.h"
#include "game/dialog_state.h"
#include "ui/game_ui.h"

namespace {

// Live members of team slot t (0 for no team).
int TeamMemberCount(int t) {
    if (t < 0 || t >= TEAM_MAX) return 0;
    int n = 0;
    for (int i = 0; i < HITO_MAX; ++i)
        if (const Hito* h = TeamManeger::GetHito(i); h && h->iTeam == t) ++n;
    return n;
}

// Members shown in the bottom strip: the larger of the controlled team and the second player team.
int LayoutMemberCount() {
    const int n = TeamMemberCount(Control_Team);
    const int sub = SubTeam >= 0 ? TeamMemberCount(SubTeam) : 0;
    // The larger count sets one column width at which either team fits.
    return n > sub ? n : sub;
}

void ApplyScreenSize(float w, float h, float scale) {
    // Never shrinks: a client height of 720 gives 720 / 960 = 0.75, raised to 1, so the logical
    // size equals the pixel size.
    if (scale < 1.0f) scale = 1.0f;
    g_fDrawScale = scale;
    g_fLogicalW = w / scale;
    g_fLogicalH = h / scale;
    g_iLogicalW = int(g_fLogicalW);
    g_iLogicalH = int(g_fLogicalH);
    ToolbarOn = 1;
    if (!EventMode) StatusShow = 1;

    const int W = g_iLogicalW, H = g_iLogicalH, S = H - BottomPanelH;
    ViewW = W;
    ViewH = H;
    PlayAreaW = W - SidePanelRightW - SidePanelLeftW;
    Team1Row1Y = S + 4;
    Team1Row2Y = S + 20;
    Team1Row3Y = S + 36;
    Team2Row1Y = S + 52;
    Team2Row2Y = S + 68;
    Team2Row3Y = S + 84;
    TalkTopLimit = TopBarHeight + 24;
    TalkBottomLimit = S - 24;
    TalkRightLimit = W - 24;
    TalkLeftLimit = 24;
    TalkOffsetX = 32;
    TalkOffsetY = 96;
    ScreenCols32 = W / 32 - 1;
    ScreenRows32 = H / 32 - 2;
    ViewCenterX = W / 2;
    PlayAreaH = S - TopBarHeight;
    ViewCenterY = PlayAreaH / 2 - 16;
    // Needed before SetLayout, which subtracts it when it divides the strip into member columns.
    StatusLeftW = 40;
    FollowMarginX = 32;
    FollowMarginY = 16;
    DragMember = DragSlot = -1; // a member drag does not survive a new layout
    SetLayout(true);
    if (GameStep == STEP_MAPPLAY) Zoom_Fit();
}

} // namespace

void InitScreenSize(int w, int h) {
    ApplyScreenSize(float(w), float(h), float(w) / g_fBaseWidth);
}

void SetScreenSize(int, int, int clientW, int clientH) {
    // A height of 1440 gives 1.33 and 1080 logical rows; below 1080 the divisor is 960, so 1000
    // gives about 1.04.
    float scale = clientH >= 1080 ? float(clientH) / 1080.0f : float(clientH) / 960.0f;
    ApplyScreenSize(float(clientW), float(clientH), scale);
    if (UiState == UI_ALLMAP) Allmap_CentreOnPlace(g_NowMap);
}

void SetLayout(bool sides) {
    const int W = g_iLogicalW, H = g_iLogicalH;
    // The toolbar's 60 rows come off the view only while it shows outside the travel view.
    const int T = (ToolbarOn && !TravelView) ? 60 : 0;
    TopBarHeight = T;
    ViewW = W;
    ViewH = H - T;
    PlayAreaW = sides ? W - SidePanelRightW - SidePanelLeftW : W;
    ViewCenterX = W / 2;
    PlayAreaH = H - BottomPanelH - T;
    ViewCenterY = PlayAreaH / 2 - 16;
    FollowMarginX = 32;
    FollowMarginY = 16;
    const int n = LayoutMemberCount();
    // With W 1280 and StatusLeftW 40, 20 members get 1232 / 20 = 61.6 each; 10 would get 123.2 and
    // are capped at 96. No members: a twentieth of the strip, which avoids dividing by zero.
    MemberColWidth = n > 0 ? float(W - StatusLeftW - 8) / float(n) : float(W - StatusLeftW) / 20.0f;
    if (MemberColWidth > 96.0f) MemberColWidth = 96.0f;
    ScreenCols32 = W / 32 - 1;
    ScreenRows32 = H / 32 - 2;
    TalkTopLimit = T + 24;
    TalkBottomLimit = H - BottomPanelH - 24;
    TalkRightLimit = W - 24;
    TalkLeftLimit = 24;
    g_iMapViewX = sides ? SidePanelLeftW : 0;
    g_iMapViewY = T;
    MapCenter();
    DialogCenterX = W / 2;
    DialogCenterY = (H - BottomPanelH / 2) / 2;
    ToolBar_Layout();
}
