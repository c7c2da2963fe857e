#include "newgame.h"

namespace {
constexpr int kSoldiers = -1;
// Character numbers of the world's kinds used here.
constexpr int kGoblin = 25, kSlime = 36, kWolf = 26, kBandit = 16, kOrc = 24, kRobber = 70;
constexpr int kLizard = 32, kZombie = 20, kSkeleton = 21, kHarpy = 33, kTroll = 30, kOgre = 31;
constexpr int kDarkElf = 38, kSorcerer = 39, kGargoyle = 84, kDarkKnight = 86, kGiant = 37, kDemon = 44;
constexpr int kDragon = 43, kFiend = 94, kBoss = 93, kMummy = 45, kSkull = 85;
constexpr int kFang = 88;
} // namespace

// Groups 16..81 at the start. Active groups (state 3) are the enemies of their map, one per place along
// and beside the story path and two on place 59 (the final battle); they stand six rows below the top
// edge (cell (2, 0)), away from the arriving party. The story groups stand on their maps without
// fighting until a story event marks them or they join the player. Groups 24, 27, 28, 29 and 30 start
// empty and marked: they are the random appearances; 60 is the group of soldiers put aside.
const NewGameGroup NewGameGroups[] = {
    // group, map, state, invasion, kind, formation, readiness, leader, count, members
    {16, 2, 3, 2, 2, 1, 0, kGoblin, 5, kSlime},
    {17, 5, 3, 2, 2, 2, 0, kBandit, 6, kGoblin},
    {18, 8, 3, 2, 2, 3, 1, kRobber, 2, kBandit},
    {19, 11, 3, 3, 2, 4, 0, kOrc, 2, kWolf},
    {20, 13, 3, 3, 2, 5, 1, kOrc, 7, kGoblin},
    {21, 15, 3, 3, 2, 6, 0, kRobber, 8, kBandit},
    {22, 17, 3, 3, 3, 7, 1, kOrc, 8, kWolf},
    {23, 51, 3, 1, 3, 8, 0, kBoss, 5, kSkull},
    {25, 18, 3, 3, 2, 1, 0, kTroll, 8, kOrc},
    {26, 20, 3, 3, 2, 2, 1, kTroll, 6, kLizard},
    {31, 22, 3, 4, 2, 3, 0, kOgre, 9, kOrc},
    {32, 24, 3, 4, 2, 4, 1, kTroll, 9, kZombie},
    {33, 26, 3, 4, 3, 5, 0, kTroll, 6, kSkeleton},
    {34, 28, 3, 4, 2, 6, 1, kTroll, 10, kLizard},
    {35, 29, 3, 4, 2, 7, 0, kOgre, 6, kHarpy},
    {36, 31, 3, 4, 3, 8, 1, kOgre, 10, kZombie},
    {37, 32, 3, 4, 2, 1, 0, kTroll, 7, kOrc},
    {38, 34, 3, 4, 2, 2, 1, kGiant, 11, kLizard},
    {39, 35, 3, 5, 3, 3, 0, kTroll, 5, kSkeleton},
    {40, 37, 3, 5, 2, 4, 1, kGiant, 7, kDarkElf},
    {41, 38, 3, 5, 2, 5, 0, kTroll, 5, kHarpy},
    {42, 40, 3, 5, 3, 6, 1, kGiant, 7, kSorcerer},
    {43, 41, 3, 5, 2, 7, 0, kTroll, 6, kMummy},
    {44, 43, 3, 5, 2, 8, 1, kDragon, 7, kGargoyle},
    {45, 44, 3, 5, 3, 1, 0, kTroll, 4, kSkull},
    {46, 45, 3, 5, 2, 2, 1, kGiant, 8, kSorcerer},
    {47, 46, 3, 5, 2, 3, 0, kDragon, 8, kGargoyle},
    {48, 47, 3, 1, 3, 4, 0, kTroll, 3, kGargoyle},
    {49, 48, 3, 5, 2, 5, 1, kDragon, 8, kDarkElf},
    {50, 49, 3, 5, 2, 6, 0, kDemon, 8, kSorcerer},
    {51, 50, 3, 5, 3, 7, 1, kDragon, 8, kGargoyle},
    {52, 52, 3, 1, 2, 8, 0, kFiend, 10, kFang},
    {53, 59, 3, 1, 3, 1, 0, kBoss, 8, kFang},
    {54, 59, 3, 1, 3, 2, 0, kFang, 8, kFang},
    {55, 53, 3, 5, 2, 3, 1, kFiend, 8, kSorcerer},
    {56, 54, 3, 5, 2, 4, 0, kFiend, 8, kFang},
    {57, 55, 3, 5, 3, 5, 1, kFiend, 8, kFang},
    {58, 56, 3, 5, 2, 6, 0, kFiend, 8, kFang},
    {59, 57, 3, 5, 2, 7, 1, kFiend, 8, kSorcerer},
    {61, 58, 3, 5, 3, 8, 0, kFiend, 9, kFang},
    {62, 9, 3, 3, 2, 1, 1, kOrc, 8, kWolf},
    {63, 30, 3, 4, 2, 2, 0, kOgre, 10, kZombie},
    {64, 36, 3, 5, 2, 3, 1, kGiant, 11, kSkeleton},
    // Story groups: they join the player or turn hostile by the story's choices.
    {70, 77, 0, 1, 1, 2, 0, 200, 8, kSoldiers},
    {77, 4, 0, 1, 1, 3, 0, 208, 8, kSoldiers},
    {71, 102, 0, 1, 2, 4, 0, 216, 8, kSoldiers},
    {78, 27, 0, 1, 2, 5, 0, 224, 8, kSoldiers},
    {72, 97, 0, 1, 2, 6, 0, 232, 8, kSoldiers},
    {79, 21, 0, 1, 2, 7, 0, 240, 8, kSoldiers},
    {73, 25, 0, 2, 3, 2, 1, kOgre, 8, kOrc},
    {74, 100, 0, 2, 3, 3, 1, kOgre, 8, kLizard},
    {75, 83, 0, 3, 3, 4, 1, kGiant, 9, kDarkElf},
    {76, 84, 0, 3, 3, 5, 1, kGiant, 9, kSorcerer},
    {80, 21, 0, 3, 3, 6, 1, kDemon, 10, kGargoyle},
    {81, 27, 0, 3, 3, 7, 1, kDemon, 10, kDarkKnight},
};
const int NewGameGroupCount = sizeof NewGameGroups / sizeof NewGameGroups[0];
