// A battle of 50 against 50 on an open map (support/battle_driver.h): melee, arrows, bolts, rings of missiles
// and falling arcs through the effect pool. Each iteration is one tick; the counters give the median and the
// 99th percentile.
#include "field/magic_manager.h"
#include "support/battle_driver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

// Wall time, and the thread's own CPU time (which leaves out the time other programs on the machine take).
double NowNs(clockid_t clock = CLOCK_MONOTONIC) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

void BM_FiftyAgainstFiftyBattle(benchmark::State& state) {
    Battle_Build();
    int tick = 0;
    for (; tick < 600; ++tick) // the lines meet
        Battle_Tick(tick);
    std::vector<double> ns, cpu;
    ns.reserve(static_cast<size_t>(state.max_iterations));
    cpu.reserve(static_cast<size_t>(state.max_iterations));
    long effects = 0;
    const long returns0 = Battle_Returns();
    for (auto _ : state) {
        const double start = NowNs(), startCpu = NowNs(CLOCK_THREAD_CPUTIME_ID);
        Battle_Tick(tick++);
        ns.push_back(NowNs() - start);
        cpu.push_back(NowNs(CLOCK_THREAD_CPUTIME_ID) - startCpu);
        for (const Magic& m : MagicPool)
            effects += m.life > 0;
    }
    std::sort(ns.begin(), ns.end());
    std::sort(cpu.begin(), cpu.end());
    if (ns.empty()) return;
    state.counters["cpu_median_ns"] = cpu[cpu.size() / 2];
    state.counters["cpu_p99_ns"] = cpu[std::min(cpu.size() - 1, cpu.size() * 99 / 100)];
    state.counters["median_ns"] = ns[ns.size() / 2];
    state.counters["p99_ns"] = ns[std::min(ns.size() - 1, ns.size() * 99 / 100)];
    state.counters["max_ns"] = ns.back();
    state.counters["effects_per_tick"] = double(effects) / double(ns.size());
    state.counters["falls_per_1000_ticks"] = 1000.0 * double(Battle_Returns() - returns0) / double(ns.size());
    Magic_Reset();
}

BENCHMARK(BM_FiftyAgainstFiftyBattle)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace
