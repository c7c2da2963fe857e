/*
 * A linear congruential generator over one global state, with ranged draws that tests can replace
 * by a script while the ranges asked for are logged.
 */
#include "platform/rand.h"

#include <ctime>

namespace {
uint32_t g_state = 1;
constexpr int kScriptLog = 256;
const int* g_script = nullptr; // scripted answers of the tests, nullptr none
int g_scriptCount = 0;
int g_scriptDraws = 0;
int g_scriptRange[kScriptLog] = {};
} // namespace

int RandNext() {
    // Wraps modulo 2^32; state 1 becomes 2745024, whose upper half gives 41.
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

// The result lies in 0..|n|-1, so -6 acts as 6; zero uses up no draw.
int RandN(int n) {
    if (n == 0) return 0;
    // |n| without overflow for the most negative n.
    uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    if (g_script != nullptr) {
        const int k = g_scriptDraws++;
        if (k < kScriptLog) g_scriptRange[k] = n;
        // Draws past the script's end, or with a negative entry, give 0; g_state stays untouched.
        const uint32_t v = k < g_scriptCount && g_script[k] > 0 ? static_cast<uint32_t>(g_script[k]) : 0u;
        return static_cast<int>(v % m);
    }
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

// Keeps the pointer, so the array must outlive its use; null returns to the generator.
void RandScript(const int* values, int count) {
    g_script = values;
    g_scriptCount = values != nullptr && count > 0 ? count : 0;
    g_scriptDraws = 0;
}

int RandScriptDraws() {
    return g_scriptDraws;
}

int RandScriptRange(int k) {
    return k >= 0 && k < kScriptLog && k < g_scriptDraws ? g_scriptRange[k] : 0;
}
