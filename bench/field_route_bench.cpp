// Route finder worst cases: every builder runs before the answer is known.
#include "field/map_route.h"
#include "game/map.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void OpenMap(int w, int h) {
    std::memset(mapatrdata, 0, sizeof mapatrdata);
    SetMapSize(w * 16, h * 16);
}

void Block(int x, int y) {
    mapatrdata[y * g_MapCellsX + x] |= 0x80;
}

// A wall across the way from the start to the goal, open only at its far end.
void BM_RouteFind_LongWall(benchmark::State& state) {
    OpenMap(128, 128);
    for (int y = 0; y < 100; ++y)
        Block(64, y);
    int len = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(len = Route_Find(40, 20, 90, 20, 2));
    state.counters["len"] = len;
}
BENCHMARK(BM_RouteFind_LongWall);

// Into the centre of a square spiral.
void BM_RouteFind_Spiral(benchmark::State& state) {
    OpenMap(128, 128);
    const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    int x = 64, y = 64;
    for (int a = 0; a < 8; ++a)
        for (int k = 0; k < 3 * (a / 2 + 1); ++k) {
            Block(x, y);
            x += dx[a & 3];
            y += dy[a & 3];
        }
    Block(x, y);
    int len = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(len = Route_Find(40, 64, 64, 64, 2));
    state.counters["len"] = len;
}
BENCHMARK(BM_RouteFind_Spiral);

// A goal inside a closed box: every builder runs to its end.
void BM_RouteFind_Unreachable(benchmark::State& state) {
    OpenMap(128, 128);
    for (int i = 80; i <= 100; ++i) {
        Block(i, 50);
        Block(i, 70);
    }
    for (int j = 50; j <= 70; ++j) {
        Block(80, j);
        Block(100, j);
    }
    int len = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(len = Route_Find(10, 60, 90, 60, 2));
    state.counters["len"] = len;
}
BENCHMARK(BM_RouteFind_Unreachable);

// The common case: a free straight line.
void BM_RouteFind_Straight(benchmark::State& state) {
    OpenMap(128, 128);
    int len = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(len = Route_Find(10, 10, 60, 40, 2));
    state.counters["len"] = len;
}
BENCHMARK(BM_RouteFind_Straight);

} // namespace
