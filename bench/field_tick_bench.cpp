// Field ticks of 100 units: an idle formation walk, a congested map that keeps re-planning routes, and 50
// units chasing 50. Each iteration is one tick; the counters give the median and the 99th percentile.
// The growth case ticks a battle of 50 units and one of 100, interleaved, and gives the ratio.
#include "support/field_harness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

double NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

void RunTicks(benchmark::State& state, FieldMapKind map, FieldScenario scenario) {
    FieldHarness field;
    field.Build(map, scenario, 20261219, 100);
    for (int t = 0; t < 300; ++t) // past the opening moves
        field.Tick();
    std::vector<double> ns;
    ns.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const double start = NowNs();
        field.Tick();
        ns.push_back(NowNs() - start);
    }
    std::sort(ns.begin(), ns.end());
    if (ns.empty()) return;
    state.counters["median_ns"] = ns[ns.size() / 2];
    state.counters["p99_ns"] = ns[std::min(ns.size() - 1, ns.size() * 99 / 100)];
    state.counters["max_ns"] = ns.back();
    FieldHarness::Reset();
}

void BM_IdleFormationWalk(benchmark::State& state) {
    RunTicks(state, FieldMapKind::Open, FieldScenario::IdleWalk);
}
void BM_CongestedReplanning(benchmark::State& state) {
    RunTicks(state, FieldMapKind::Corridors, FieldScenario::Congested);
}
void BM_FiftyChaseFifty(benchmark::State& state) {
    RunTicks(state, FieldMapKind::Open, FieldScenario::Chase);
}

// A battle of 50 units against the same battle of 100, a tick of each in turn (two fields of the same
// seed: the harness holds one field at a time, so each is built anew for its tick run).
void BM_BattleGrowth50To100(benchmark::State& state) {
    std::vector<double> ns[2];
    const int units[2] = {50, 100};
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            state.PauseTiming();
            FieldHarness field;
            field.Build(FieldMapKind::Open, FieldScenario::Battle, 20261219, units[k]);
            for (int t = 0; t < 300; ++t)
                field.Tick();
            state.ResumeTiming();
            for (int t = 0; t < 200; ++t) {
                const double start = NowNs();
                field.Tick();
                ns[k].push_back(NowNs() - start);
            }
            state.PauseTiming();
            FieldHarness::Reset();
            state.ResumeTiming();
        }
    }
    double med[2], mins[2];
    for (int k = 0; k < 2; ++k) {
        std::sort(ns[k].begin(), ns[k].end());
        med[k] = ns[k].empty() ? 0 : ns[k][ns[k].size() / 2];
        mins[k] = ns[k].empty() ? 0 : ns[k].front();
    }
    state.counters["median_ns_50"] = med[0];
    state.counters["median_ns_100"] = med[1];
    state.counters["growth_median"] = med[0] > 0 ? med[1] / med[0] : 0;
    state.counters["growth_min"] = mins[0] > 0 ? mins[1] / mins[0] : 0;
}

BENCHMARK(BM_IdleFormationWalk)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CongestedReplanning)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiftyChaseFifty)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleGrowth50To100)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
