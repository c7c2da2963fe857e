#pragma once
// The screen the drawing layer works in: the window and display settings, the logical screen and its
// draw scale, the layout rectangles of the map screen, and the map's zoom, margins and camera.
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

// Puts the layout back to its start values (before the first SetLayout).
void ScreenLayout_ResetState();

// The map in the view: zoom, margins around a map smaller than the view, the camera, and the box of
// the attribute editor.
extern int g_iMapPadX, g_iMapPadY;                     // margin of a map smaller than the view
extern float g_fMapZoom;                               // map zoom, 1.0 .. 2.0
extern int EditBoxX0, EditBoxY0, EditBoxX1, EditBoxY1; // attribute editor box in cells, -1 none
extern int ScrollX;                                    // camera scroll in map pixels
extern int ScrollY;

// The window and the display.
extern int g_SCREEN_SIZE_X; // windowed client size, default 1280 x 960
extern int g_SCREEN_SIZE_Y;
extern int g_bWindowed;            // 1 windowed, 0 full screen
extern uint32_t g_dwWindowStyle;   // 0x80CF0000
extern int g_MaximizeState;        // 0 normal, 1 maximized, 2 restored
extern int g_DesktopW, g_DesktopH; // the free desktop area
