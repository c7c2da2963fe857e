// Least forms of the grid reads that the unit drawing calls; their owner replaces them.
#include "field/map_route.h"
#include "game/map.h"

int MapAtr_Get(int x, int y) {
    if (x < MapLeft || x >= MapRight || y < MapTop || y >= MapBottom) return 0x80;
    const long i = long(y) * g_MapCellsX + x;
    return i >= 0 && i < MAPATR_SIZE ? mapatrdata[i] : 0x80;
}

bool IsAreaBlocked(int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (MapAtr_Get(x + i, y + j) & 0x80) return true;
    return false;
}
