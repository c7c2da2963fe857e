#pragma once
// Palette and 16 x 16 cell painting for the generated map pictures.
#include <cstdint>
#include <vector>

enum MapTerrain : uint8_t {
    TER_GRASS,
    TER_DIRT, // road, path
    TER_SAND,
    TER_FLOWER, // grass with flowers
    TER_BUSH,   // walkable cover
    TER_BRIDGE,
    TER_STONE, // paved street or plaza
    TER_WOOD,  // wooden floor
    TER_CARPET,
    TER_CAVE,   // cave floor
    TER_WATER,  // blocked, flat
    TER_FOREST, // blocked tree canopy
    TER_WALL,   // raised stone wall
    TER_ROCK,   // raised cave rock
    TER_ROOF_R, // house, red roof
    TER_ROOF_B, // house, blue roof
    TER_TABLE,  // furniture
    TER_PILLAR,
    TER_VOID, // outside an interior
    TER_SNOW,
    TER_COUNT
};

bool TerrainBlocked(int t);
bool TerrainRaised(int t);
// Attribute byte of a cell of this terrain (blocked bit, cover field, arrow field).
uint8_t TerrainAtr(int t);

// 256 colours 0x00RRGGBB; index 0 is reserved (transparent in the upper layer).
const uint32_t* MapPalette();

// A wooden door over the lower part of cell (x, y) of a picture with row stride `stride`.
void PaintDoor(uint8_t* pix, int stride, int x, int y);

// Picture of a cell grid: `ter` is cellsX x cellsY terrain codes; writes cellsX*16 x cellsY*16 indices
// into `pix` (row stride `stride`). `seed` varies the noise. Foreground pixels (tree tops, bush tops)
// are also written into `upper` (same stride) when it is not null; `fg` marks their cells
// (1 foreground, 2 cover) when not null.
void PaintTerrain(const uint8_t* ter, int cellsX, int cellsY, uint32_t seed, uint8_t* pix, int stride,
                  uint8_t* upper, uint8_t* fg);
