// Least member overlay: nothing to draw without units.
#include "ui/map_overlay.h"

void MapOverlay_Paint() {}
