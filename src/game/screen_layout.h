#pragma once
// Logical screen size, draw scale and the layout rectangles of the map screen.
#include <cstdint>

extern float g_fDrawScale; // logical-to-device scale, at least 1
extern int g_iLogicalW, g_iLogicalH;
extern float g_fLogicalW, g_fLogicalH;
extern float g_fBaseWidth; // 1280

// Panels, set by the screens that show them.
extern int BottomPanelH;
extern int BottomPanel2H; // second bottom strip (the second player team)
extern int SidePanelLeftW, SidePanelRightW;
extern uint8_t ToolbarOn;

// Derived by the layout functions.
extern int TopBarHeight;
extern int ViewW, ViewH;
extern int PlayAreaW, PlayAreaH;
extern int ViewCenterX, ViewCenterY;
extern int g_iMapViewX, g_iMapViewY;
extern int FollowMarginX, FollowMarginY;
extern float MemberColWidth;
extern int ScreenCols32, ScreenRows32;
extern int TalkLeftLimit, TalkTopLimit, TalkRightLimit, TalkBottomLimit;
extern int TalkOffsetX, TalkOffsetY;
extern int StatusLeftW;
extern int Team1Row1Y, Team1Row2Y, Team1Row3Y;
extern int Team2Row1Y, Team2Row2Y, Team2Row3Y;
extern int DialogCenterX, DialogCenterY;

// Start-up: scale from the screen width.
void InitScreenSize(int w, int h);
// After a display change: scale from the client height.
void SetScreenSize(int windowW, int windowH, int clientW, int clientH);
void SetLayout(bool sides);

// Puts the layout back to its start values (before the first SetLayout).
void ScreenLayout_ResetState();
