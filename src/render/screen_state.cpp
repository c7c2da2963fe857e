/*
 * Holds the single definitions of the screen, layout, map-view and window globals, with the values
 * they have at program start. Other code reads and writes them directly, so nothing here checks a
 * range or keeps related values in step. ScreenLayout_ResetState assigns start values to layout
 * globals again; the map padding, zoom, edit box, scroll and window settings defined after it keep
 * their current values.
 */
#include "render/screen_state.h"

float g_fDrawScale = 1.0f;
int g_iLogicalW = 1280, g_iLogicalH = 800;
// Float copies of the integer logical size; code that changes one pair must change the other too.
float g_fLogicalW = 1280.0f, g_fLogicalH = 800.0f;
float g_fBaseWidth = 1280.0f;

int BottomPanelH;
int BottomPanel2H;
int SidePanelLeftW, SidePanelRightW;
uint8_t ToolbarOn;

int TopBarHeight;
int ViewW, ViewH;
int PlayAreaW, PlayAreaH;
int ViewCenterX, ViewCenterY;
int g_iMapViewX, g_iMapViewY;
int FollowMarginX = 32, FollowMarginY = 16;
float MemberColWidth;
int ScreenCols32, ScreenRows32;
int TalkLeftLimit, TalkTopLimit, TalkRightLimit, TalkBottomLimit;
int TalkOffsetX = 32, TalkOffsetY = 96;
int StatusLeftW = 40;
int Team1Row1Y, Team1Row2Y, Team1Row3Y;
int Team2Row1Y, Team2Row2Y, Team2Row3Y;
int DialogCenterX, DialogCenterY;

void ScreenLayout_ResetState() {
    g_fDrawScale = 1.0f;
    g_iLogicalW = 1280;
    g_iLogicalH = 800;
    g_fLogicalW = 1280.0f;
    g_fLogicalH = 800.0f;
    g_fBaseWidth = 1280.0f;
    BottomPanelH = 0;
    SidePanelLeftW = 0;
    SidePanelRightW = 0;
    ToolbarOn = 0;
    TopBarHeight = 0;
    ViewW = 0;
    ViewH = 0;
    PlayAreaW = 0;
    PlayAreaH = 0;
    ViewCenterX = 0;
    ViewCenterY = 0;
    g_iMapViewX = 0;
    g_iMapViewY = 0;
    // The non-zero defaults repeat the initialisers above, so a changed default must be edited in
    // both places.
    FollowMarginX = 32;
    FollowMarginY = 16;
    MemberColWidth = 0;
    ScreenCols32 = 0;
    ScreenRows32 = 0;
    TalkLeftLimit = 0;
    TalkTopLimit = 0;
    TalkRightLimit = 0;
    TalkBottomLimit = 0;
    TalkOffsetX = 32;
    TalkOffsetY = 96;
    StatusLeftW = 40;
    Team1Row1Y = 0;
    Team1Row2Y = 0;
    Team1Row3Y = 0;
    Team2Row1Y = 0;
    Team2Row2Y = 0;
    Team2Row3Y = 0;
    DialogCenterX = 0;
    DialogCenterY = 0;
}
int g_iMapPadX, g_iMapPadY;
float g_fMapZoom = 1.0f;
// Starts at -1 because zero would read as a box on cell 0.
int EditBoxX0 = -1, EditBoxY0 = -1, EditBoxX1 = -1, EditBoxY1 = -1;
int ScrollX = 0;
int ScrollY = 0;
int g_SCREEN_SIZE_X = 1280;
int g_SCREEN_SIZE_Y = 960;
int g_bWindowed = 1;
uint32_t g_dwWindowStyle = 0x80CF0000u;
int g_MaximizeState = 0;
int g_DesktopW = 0, g_DesktopH = 0;
