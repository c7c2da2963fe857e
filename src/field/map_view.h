#pragma once
// Map view and camera.

#include <cstdint>

extern int ScrollX; // camera scroll in map pixels
extern int ScrollY;
extern int ScrollSaveX;
extern int ScrollSaveY;
extern int ScrollDirX; // drag scroll vector applied each tick: -1, 0 or 1
extern int ScrollDirY;
extern uint8_t CameraLock;
extern int FollowScrX;
extern int FollowScrY;

struct GfxTexture;

// A texture rectangle in the view (map pixels relative to the scroll).
void MapView_BlitF(GfxTexture* tex, float x, float y, float w, float h, float tx, float ty, float tw,
                   float th);
// The same with sizes cut to the map picture size.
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
// Draws the overview picture instead of the map.
void MapView_DrawAllmap();
// Camera toward a point in map pixels.
void MapView_Follow(float px, float py, bool record);
// The drag step of n pixels.
void MapView_ScrollStep(int n);
