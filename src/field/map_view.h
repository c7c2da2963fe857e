#pragma once
// Map view and camera.

#include <cstdint>

#include "render/screen_state.h" // the view, the zoom and the camera

extern int ScrollSaveX;
extern int ScrollSaveY;
extern int ScrollDirX; // drag scroll vector applied each tick: -1, 0 or 1
extern int ScrollDirY;
extern uint8_t CameraLock;
extern int FollowScrX;
extern int FollowScrY;

// Gimmick rows: {id, dst x, dst y, w, h, spare, src x, src y} in map pixels; src y -1 is the row just
// below the map picture and marks a gimmick without attribute copy. A negative id ends a table.
constexpr int GIMMICK_FIELDS = 8;
constexpr int GIMMICK_ROWS_MAX = 32;
enum GimmickField : int { GM_ID, GM_DSTX, GM_DSTY, GM_W, GM_H, GM_SPARE, GM_SRCX, GM_SRCY };
// Gimmick table of map m, or nullptr for a map without gimmicks.
const int (*MapGimmickTable(int map))[GIMMICK_FIELDS];

struct GfxTexture;

// Puts the camera values above back to their start values.
void MapView_Reset();

// A texture rectangle in the view (map pixels relative to the scroll).
void MapView_Blit(GfxTexture* tex, int x, int y, int w, int h, int tx, int ty, int tw, int th);
void MapView_BlitF(GfxTexture* tex, float x, float y, float w, float h, float tx, float ty, float tw,
                   float th);
// The same with sizes cut to the map picture size.
void MapView_BlitClipped(GfxTexture* tex, int x, int y, int w, int h, int tx, int ty, int tw, int th);
void MapView_BlitClippedF(GfxTexture* tex, float x, float y, float w, float h, float tx, float ty, float tw,
                          float th);
// Keeps the scroll inside the map, then recentres the map pads.
void MapView_Clamp();
// Camera centred on a point without margin.
void MapView_CenterOn(float px, float py);
// Scroll by keys: direction 0..3, n pixels.
void MapView_Scroll(int dir, int n);

// Draws the map and its gimmicks.
void MapView_Draw();
// The shown gimmicks of a table, copying each one's attribute block once.
void MapView_DrawGimmicks(const int (*table)[GIMMICK_FIELDS]);
// Row n of a table whatever its state; its attribute block is copied on every call.
void MapView_DrawGimmick(const int (*table)[GIMMICK_FIELDS], int n);
// The camera follows the pointer's cell while it lies inside the map.
void MapView_FollowMouse();
// The camera follows unit i (nothing for a unit that is not live).
void CenterViewOnUnit(int i);
// Draws the overview picture instead of the map.
void MapView_DrawAllmap();
// Camera toward a point in map pixels.
void MapView_Follow(float px, float py, bool record);
// The drag step of n pixels.
void MapView_ScrollStep(int n);
void MapView_ScrollStep2(int n);
