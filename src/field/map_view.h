#pragma once
// Map view and camera.

#include <cstdint>

extern int ScrollX; // camera scroll in map pixels
extern int ScrollY;
extern int ScrollSaveX;
extern int ScrollSaveY;
extern uint8_t CameraLock;
extern int FollowScrX;
extern int FollowScrY;

// Draws the map and its gimmicks.
void MapView_Draw();
// Draws the overview picture instead of the map.
void MapView_DrawAllmap();
// Camera toward a point in map pixels.
void MapView_Follow(float px, float py, bool record);
// The drag step of n pixels.
void MapView_ScrollStep(int n);
