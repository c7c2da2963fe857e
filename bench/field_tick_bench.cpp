// Field ticks of 100 units: an idle formation walk, a congested map that keeps re-planning routes, and 50
// units chasing 50. Each iteration is one tick; the counters give the median and the 99th percentile.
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

BENCHMARK(BM_IdleFormationWalk)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CongestedReplanning)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiftyChaseFifty)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace
