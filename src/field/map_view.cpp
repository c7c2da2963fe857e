// Least map view: the camera state exists; drawing comes with the field.
#include "field/map_view.h"

int ScrollX = 0;
int ScrollY = 0;
int ScrollSaveX = 0;
int ScrollSaveY = 0;
uint8_t CameraLock = 0;
int FollowScrX = 0;
int FollowScrY = 0;

void MapView_Draw() {}
void MapView_DrawAllmap() {}
void MapView_Follow(float, float, bool) {}
void MapView_ScrollStep(int) {}
