#include "newgame.h"

// Character numbers of the enemy kinds (their templates are the world's) and the leaders.
namespace {
constexpr int kEnemyA = 31, kEnemyB = 33, kEnemyC = 35, kEnemyD = 37, kEnemyE = 39;
constexpr int kLeaderA = 40, kLeaderB = 42, kLeaderC = 44, kBoss = 93;
constexpr int kSoldiers = -1;
} // namespace

// Groups 16..81 at the start. Active groups (state 3) are the enemies on their map; the others stand
// on their map as allies until a story event marks them or they join the player. Groups 24, 27, 28,
// 29 and 30 start empty and marked: they are the random appearances.
const NewGameGroup NewGameGroups[] = {
    {16, 5, 3, 0, 1, 2, 1, kLeaderA, 6, kEnemyA},
    {17, 8, 3, 2, 1, 3, 0, kLeaderA, 7, kEnemyA},
    {18, 10, 3, 0, 2, 1, 1, kLeaderA, 8, kEnemyB},
    {19, 13, 3, 2, 2, 4, 0, kLeaderB, 8, kEnemyB},
    {20, 16, 3, 3, 2, 2, 1, kLeaderB, 9, kEnemyB},
    {21, 19, 3, 2, 3, 5, 0, kLeaderB, 9, kEnemyC},
    {22, 22, 3, 3, 3, 3, 1, kLeaderB, 10, kEnemyC},
    {23, 51, 3, 1, 4, 6, 0, kBoss, 12, kEnemyD},
    {25, 9, 0, 1, 1, 2, 0, kLeaderA, 5, kEnemyA},
    {26, 12, 0, 1, 1, 3, 0, kLeaderA, 5, kEnemyB},
    {31, 32, 3, 2, 2, 2, 1, kLeaderB, 8, kEnemyC},
    {32, 34, 3, 3, 2, 3, 1, kLeaderB, 8, kEnemyC},
    {33, 35, 3, 2, 3, 4, 0, kLeaderB, 9, kEnemyC},
    {34, 37, 3, 3, 3, 5, 1, kLeaderC, 9, kEnemyD},
    {35, 38, 3, 4, 3, 6, 0, kLeaderC, 10, kEnemyD},
    {36, 39, 3, 0, 2, 1, 1, kLeaderB, 8, kEnemyC},
    {37, 42, 3, 3, 3, 7, 1, kLeaderC, 10, kEnemyD},
    {38, 46, 3, 4, 3, 8, 0, kLeaderC, 10, kEnemyD},
    {39, 47, 3, 1, 4, 2, 0, kLeaderC, 12, kEnemyE},
    {40, 48, 3, 4, 3, 3, 1, kLeaderC, 10, kEnemyE},
    {41, 50, 3, 1, 4, 4, 0, kLeaderC, 12, kEnemyE},
    {42, 52, 3, 1, 4, 5, 0, kLeaderC, 14, kEnemyE},
    {43, 54, 3, 4, 3, 6, 1, kLeaderC, 10, kEnemyD},
    {44, 55, 3, 4, 3, 7, 1, kLeaderC, 10, kEnemyE},
    {45, 56, 3, 1, 4, 8, 0, kLeaderC, 12, kEnemyE},
    {46, 57, 3, 1, 4, 1, 0, kLeaderC, 12, kEnemyE},
    {47, 58, 3, 1, 4, 2, 0, kLeaderC, 14, kEnemyE},
    {53, 59, 3, 1, 4, 3, 0, kBoss, 16, kEnemyE},
    {54, 59, 3, 1, 4, 4, 0, kLeaderC, 16, kEnemyE},
    // Story groups: they join the player or turn hostile by the story's choices.
    {70, 77, 0, 1, 1, 2, 0, 200, 8, kSoldiers},
    {77, 4, 0, 1, 1, 3, 0, 208, 8, kSoldiers},
    {71, 102, 0, 1, 2, 4, 0, 216, 8, kSoldiers},
    {78, 27, 0, 1, 2, 5, 0, 224, 8, kSoldiers},
    {72, 97, 0, 1, 2, 6, 0, 232, 8, kSoldiers},
    {79, 21, 0, 1, 2, 7, 0, 240, 8, kSoldiers},
    {73, 25, 0, 2, 3, 2, 1, kLeaderB, 8, kEnemyC},
    {74, 100, 0, 2, 3, 3, 1, kLeaderB, 8, kEnemyC},
    {75, 83, 0, 3, 3, 4, 1, kLeaderC, 9, kEnemyD},
    {76, 84, 0, 3, 3, 5, 1, kLeaderC, 9, kEnemyD},
    {80, 21, 0, 3, 3, 6, 1, kLeaderC, 10, kEnemyD},
    {81, 27, 0, 3, 3, 7, 1, kLeaderC, 10, kEnemyD},
};
const int NewGameGroupCount = sizeof NewGameGroups / sizeof NewGameGroups[0];
