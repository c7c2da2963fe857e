/*
 * Draws 15-bit pseudo-random numbers from one shared 32-bit state, so the same seed repeats the
 * same sequence.
 */
#include "game/rand.h"

#include <ctime>

namespace {
uint32_t g_state = 1;
}

int RandNext() {
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

int RandN(int n) {
    // Zero returns 0 without advancing the state; otherwise 10 and -10 both give 0 to 9.
    if (n == 0) return 0;
    // |n| without overflow for the most negative n.
    uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    return static_cast<int>(static_cast<uint32_t>(RandNext()) % m);
}

void RandSeed(uint32_t seed) {
    g_state = seed;
}

void RandSeedFromTime() {
    RandSeed(static_cast<uint32_t>(std::time(nullptr)));
}

uint32_t RandState() {
    return g_state;
}
