// Soak of the field: 100,000 logic ticks of a battle of full teams on a generated map, fallen units
// coming back near their team's ground so that the fighting never stops. The field harness's
// invariants are checked every few ticks, together with the team counts; the first one broken ends
// the run with exit code 1. Prints ticks per second and the peak memory.
//
//   field_soak [ticks] [seed] [open|rooms|corridors]
#include "support/field_harness.h"

#include "field/magic_manager.h"
#include "field/team_maneger.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/world_tables.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr int kCheckEvery = 10;   // ticks between invariant checks
constexpr int kRefillEvery = 50;  // ticks between looks for thinned teams
constexpr int kStallTicks = 5000; // ticks without a fall that mean the fighting stopped

// The teams of the harness's battle: slot, planned strength, side type, group, home, order, formation.
struct Plan {
    int team, count, sideType, group, home;
    int order; // -1: formation with wandering units
    int formation;
};
constexpr Plan kPlans[] = {
    {0, 20, 0, 0, 0, TEAM_ORDER_ATTACK, 1},
    {2, 20, 2, -1, 1, TEAM_ORDER_ATTACK, 2},
    {3, 20, 1, 16, 2, -1, 3},
    {5, 20, 1, -1, 3, 0, 4},
    {6, 20, 0, -2, 4, -1, 0},
};

int g_W = 0, g_H = 0; // map size in cells

void Home(int home, int* x, int* y) {
    static const int kHome[5][2] = {{1, 2}, {1, 1}, {3, 2}, {3, 3}, {2, 2}}; // quarters of the map
    *x = kHome[home][0] * g_W / 4;
    *y = kHome[home][1] * g_H / 4;
}

int PickCharacter() {
    for (;;) {
        const int c = 1 + RandN(60);
        const int code = GetHMBUF(c, 1);
        if (c != 93 && code != 'y' && code != 'f') return c;
    }
}

long g_Spawned = 0;

// Brings a thinned team back to its planned strength near its home; a team without a live leader
// gets the first new unit as leader. Fallen units keep their places in the roster until their slots
// are free, so they count against the strength.
void Refill(const Plan& p) {
    if (TeamManeger::Team_Count(p.team) > p.count / 4) return;
    int x = 0, y = 0;
    Home(p.home, &x, &y);
    int leader = Team_Leader[p.team];
    if (TeamManeger::GetHito(leader) == nullptr || TeamManeger::GetHito(leader)->iTeam != p.team) leader = -1;
    bool used[TEAM_MEMBER_MAX] = {};
    int inTeam = 0;
    for (int i = 0; i < HitoNum; ++i) {
        const Hito* h = TeamManeger::GetHitoSlot(i);
        if ((h->iState & HITO_FREE) || h->iTeam != p.team) continue;
        ++inTeam;
        if (h->iMemberNo >= 0 && h->iMemberNo < TEAM_MEMBER_MAX) used[h->iMemberNo] = true;
    }
    int made = 0;
    for (int m = leader < 0 ? 0 : 1; m < TEAM_MEMBER_MAX && inTeam + made < p.count; ++m) {
        if (leader >= 0 && used[m]) continue;
        const int slot = TeamManeger::Hito_PeekSlot();
        if (slot < 0) break;
        const int k = m - 1; // Initialize numbers the member k + 1; the leader is 0
        const int fx = k < 0 ? 0 : FormationTable[p.formation][k][0];
        const int fy = k < 0 ? 0 : FormationTable[p.formation][k][1];
        if (const Hito* lead = TeamManeger::GetHito(leader)) {
            x = static_cast<int>(lead->f_X);
            y = static_cast<int>(lead->f_Y);
        }
        // The search reads the slot's size and flight: those of its last unit until it is made anew.
        Hito* h = TeamManeger::GetHitoSlot(slot);
        h->iSize = HITO_SIZE_NORMAL;
        h->iHmFlag2 &= ~0x10;
        // Near the leader in formation, else at the team's home; nowhere free: no unit this time.
        if (TeamManeger::Team_FindFreePoint(x + fx, y + fy, slot) != 0) {
            int hx = 0, hy = 0;
            Home(p.home, &hx, &hy);
            if (TeamManeger::Team_FindFreePoint(hx, hy, slot) != 0) break;
        }
        TeamManeger::Hito_NewSlot();
        const int c = PickCharacter();
        h->Initialize(slot, c, p.team, 1000 + c, k, leader < 0 ? slot : leader, 0, FreePointX, FreePointY, 0,
                      0, p.sideType, 2, p.group, 2, p.order < 0 ? -1 : 0, 0, 0, 0, 0);
        h->iFormX = fx;
        h->iFormY = fy;
        if (leader < 0) {
            leader = slot;
            Team_Leader[p.team] = slot;
            Team_X[p.team] = FreePointX;
            Team_Y[p.team] = FreePointY;
            Team_Flag[p.team] &= ~TEAMFLAG_LEADERDIED;
            Team_Order[p.team] = p.order < 0 ? TEAM_ORDER_FORMATION : p.order;
        }
        ++made;
        ++g_Spawned;
    }
    if (made == 0) return;
    if (p.team != MyTeam) Team_NINZU[p.team] += made;
    if (p.team == MyTeam) {
        Control_Team = MyTeam;
        if (TeamManeger::GetHito(Control_Hito) == nullptr) Control_Hito = Team_Leader[MyTeam];
        TeamManeger::Member_seiri();
        if (const Hito* l = TeamManeger::GetHito(Team_Leader[MyTeam]))
            TeamManeger::LeaderTrail_Reset(static_cast<int>(l->f_X), static_cast<int>(l->f_Y), p.formation);
    }
}

// Invariants of the soak beyond the harness's own: a team counts at least its live units and at most
// its used ones (the player's roster keeps fallen units until their slots are free).
std::string CheckTeams(int tick) {
    for (const Plan& p : kPlans) {
        int live = 0, used = 0;
        for (int i = 0; i < HitoNum; ++i) {
            const Hito* h = TeamManeger::GetHitoSlot(i);
            if ((h->iState & HITO_FREE) || h->iTeam != p.team) continue;
            ++used;
            live += (h->iState & HITO_INACTIVE) == 0;
        }
        if (Team_NINZU[p.team] < live || Team_NINZU[p.team] > used) {
            char why[160];
            std::snprintf(why, sizeof why, "tick %d team %d: count %d, %d live and %d used units", tick,
                          p.team, Team_NINZU[p.team], live, used);
            return why;
        }
    }
    return {};
}

double NowSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Character pictures are read from the data folder next to the program, as the game does.
void EnterDataFolder() {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return;
    exe[n] = 0;
    std::string dir(exe);
    dir.resize(dir.rfind('/') + 1);
    dir += "data";
    if (chdir(dir.c_str()) != 0) std::fprintf(stderr, "field_soak: no data folder at %s\n", dir.c_str());
}

} // namespace

int main(int argc, char** argv) {
    const long ticks = argc > 1 ? std::atol(argv[1]) : 100000;
    const uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 20261219u;
    FieldMapKind map = FieldMapKind::Open;
    if (argc > 3 && std::strcmp(argv[3], "rooms") == 0) map = FieldMapKind::Rooms;
    if (argc > 3 && std::strcmp(argv[3], "corridors") == 0) map = FieldMapKind::Corridors;
    EnterDataFolder();

    FieldHarness field;
    field.Build(map, FieldScenario::Battle, seed, 100);
    g_W = MapRight - MapLeft;
    g_H = MapBottom - MapTop;

    long falls = 0, effects = 0, lastFall = 0;
    bool wasLive[HITO_MAX] = {};
    int failures = 0;
    double longest = 0;
    long longestAt = -1, overMs = 0;
    const double start = NowSeconds();
    for (long t = 0; t < ticks; ++t) {
        if (t % kRefillEvery == 0)
            for (const Plan& p : kPlans)
                Refill(p);
        const double t0 = NowSeconds();
        field.Tick();
        const double took = NowSeconds() - t0;
        overMs += took > 1e-3;
        if (took > longest) longest = took, longestAt = t;
        for (int i = 0; i < HITO_MAX; ++i) {
            const bool live = TeamManeger::GetHito(i) != nullptr;
            if (wasLive[i] && !live) ++falls, lastFall = t;
            wasLive[i] = live;
        }
        for (const Magic& m : MagicPool)
            effects += m.life > 0;
        if (t % kCheckEvery == 0 || t == ticks - 1) {
            std::string why = field.Check();
            if (why.empty()) why = CheckTeams(field.Ticks());
            if (why.empty() && t - lastFall > kStallTicks) why = "the fighting stopped";
            if (!why.empty()) {
                std::fprintf(stderr, "field_soak: invariant broken: %s\n", why.c_str());
                failures = 1;
                break;
            }
        }
    }
    const double secs = NowSeconds() - start;
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf(
        "field_soak: %d ticks in %.2f s, %.0f ticks/s; %ld falls, %ld units back, %.1f effects a tick; "
        "peak memory %.1f MiB\n",
        field.Ticks(), secs, secs > 0 ? field.Ticks() / secs : 0.0, falls, g_Spawned,
        field.Ticks() > 0 ? double(effects) / field.Ticks() : 0.0, double(ru.ru_maxrss) / 1024.0);
    std::printf("field_soak: longest tick %.3f ms (tick %ld); %ld ticks over 1 ms\n", longest * 1e3,
                longestAt, overMs);
    FieldHarness::Reset();
    return failures;
}
