/*
 * Holds the input latches as shared globals and turns the pointer's offset from the screen centre
 * into a direction. FieldInput_PointerDir leaves InputUsed as it was, so repeated calls on the
 * same state agree. InputLatches_Reset repeats the initial values, so a new start value belongs in
 * both places.
 */
#include "game/input_latches.h"

#include "render/screen_state.h"

uint8_t InputDecide = 0;
uint8_t InputUsed = 0;
uint8_t KeyNavMode = 0;
int NavCode = -1;
uint8_t MouseOnList = 0;
uint8_t MouseSteer = 0;
int ClickIgnore = 0;
int ClickUnit = -1;
uint8_t AttackReady = 0;
uint8_t ItemReady = 0;
uint8_t AttackRequest = 0;
uint8_t ItemRequest = 0;
uint8_t ForceHold = 0;
uint8_t KeyPolled = 0;
int KeyWindowCycle = 0;
uint8_t InputLock = 0;
uint8_t ClickHold = 0;
int CursorX = 0;
int CursorY = 0;
int g_iMouseDevX = 0;
int g_iMouseDevY = 0;

int FieldInput_PointerDir(bool verticalOnly) {
    if (InputLock || !InputDecide || CursorY < TopBarHeight || InputUsed) return -1;
    const int dx = CursorX - g_iLogicalW / 2;
    const int dy = CursorY - g_iLogicalH / 2;
    if (verticalOnly) return dy < 0 ? 0 : dy > 0 ? 2 : -1;
    const int ax = dx < 0 ? -dx : dx;
    const int ay = dy < 0 ? -dy : dy;
    // The larger offset wins: dx 30, dy -50 gives 0, up. The centre and exact diagonals match no
    // test and give -1.
    if (dy > ax) return 2;
    if (dy < -ax) return 0;
    if (dx < -ay) return 1;
    if (dx > ay) return 3;
    return -1;
}

void InputLatches_Reset() {
    InputDecide = 0;
    InputUsed = 0;
    KeyNavMode = 0;
    // Not 0, which is the direction up.
    NavCode = -1;
    MouseOnList = 0;
    MouseSteer = 0;
    ClickIgnore = 0;
    ClickUnit = -1;
    AttackReady = 0;
    ItemReady = 0;
    AttackRequest = 0;
    ItemRequest = 0;
    ForceHold = 0;
    KeyPolled = 0;
    KeyWindowCycle = 0;
    InputLock = 0;
    ClickHold = 0;
    CursorX = 0;
    CursorY = 0;
    g_iMouseDevX = 0;
    g_iMouseDevY = 0;
}
