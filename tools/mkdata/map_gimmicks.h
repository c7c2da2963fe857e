#pragma once
// Where the map view takes each map's gimmick pictures from: the generator draws them there.
#include "map_gen.h"

#include <vector>

// Gimmick pictures of every map that is drawn with the graphic map (its own and story-override maps).
std::vector<MapGimmickArt> MapGimmicksOfGraphic(int graphic);
