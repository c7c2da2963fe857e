// Least map input dispatch: the decide key (with the movie skip), the arrows and the mouse latches.
#include "field/field_input.h"

#include "sequence/logic_tick.h"
#include "story/map_trigger_entry.h"
#include "sequence/vl_web.h"
#include "game/screen_layout.h"
#include "input/input.h"
#include "render/movie.h"
#include "ui/dialog.h"

uint8_t InputDecide = 0;
uint8_t InputUsed = 0;
uint8_t KeyNavMode = 0;
int NavCode = -1;
uint8_t MouseOnList = 0;
uint8_t MouseSteer = 0;
int ClickIgnore = 0;
int ClickUnit = -1;
uint8_t ForceHold = 0;
uint8_t KeyPolled = 0;
uint8_t InputLock = 0;
uint8_t ClickHold = 0;
int CursorX = 0;
int CursorY = 0;
int g_iMouseDevX = 0;
int g_iMouseDevY = 0;

namespace {
constexpr int kActionReturn = 7;
constexpr int kActionLeft = 31;
constexpr int kActionRight = 32;
constexpr int kActionUp = 33;
constexpr int kActionDown = 34;

// Serves both the button release and the reset. NavCode, KeyPolled and ForceHold stay as they are;
// FieldInput_KeyRelease clears those.
void ClearPointerLatches() {
    InputDecide = 0;
    InputUsed = 0;
    KeyNavMode = 0;
    MouseSteer = 0;
    ClickUnit = -1;
}
} // namespace

int FieldInput_KeyCommand() {
    // While locked, Return sets no InputDecide and the arrows are ignored. NavCode keeps its last
    // value when Return is up, because the clearing to -1 comes after this return.
    if (InputLock) {
        if (g_InputAction[kActionReturn]) {
            NavCode = 98;
            KeyNavMode = 1;
            KeyPolled = 1;
            if (g_MoviePlaying >= 0) g_bMovieGoOn = 0;
            EventResult_Do(false);
        }
        return 0;
    }
    NavCode = -1;
    static const struct {
        int action;
        int code;
    } kArrows[] = {{kActionDown, 2}, {kActionUp, 0}, {kActionRight, 3}, {kActionLeft, 1}};
    // There is no break, so with several arrows held the last matching row wins: Down and Left
    // together give 2, then 1.
    for (const auto& a : kArrows) {
        if (!g_InputAction[a.action]) continue;
        NavCode = a.code;
        KeyNavMode = 1;
    }
    // Tested after the arrows so that 98 replaces a direction held at the same time.
    if (g_InputAction[kActionReturn] && UiState != UI_JOYPAD) {
        InputDecide = 1;
        NavCode = 98;
        KeyNavMode = 1;
        KeyPolled = 1;
        // The opening and event movies can be skipped; the ending cannot.
        if (g_MoviePlaying >= 0 && (g_MovieNo == 1 || g_MovieNo == 2)) g_bMovieGoOn = 0;
        if (UiState == UI_MEMBERCARD) UiState = UI_NONE;
        EventResult_Do(false);
        // Only shortens the count: 40 becomes 10, while 6 stays 6.
        if (TravelView && TravelCount > 10) TravelCount = 10;
    }
    return 0;
}

void FieldInput_KeyRelease() {
    InputDecide = 0;
    InputUsed = 0;
    KeyNavMode = 0;
    NavCode = -1;
    ForceHold = 0;
    FastForward = 0;
    KeyPolled = 0;
}

void FieldInput_MouseMove(int x, int y) {
    g_iMouseDevX = x;
    g_iMouseDevY = y;
    // A scale of zero or below falls back to 1, which keeps the divisions valid. At scale 2,
    // client x 301 becomes logical 150, the fraction being cut off.
    const float scale = g_fDrawScale > 0 ? g_fDrawScale : 1.0f;
    CursorX = static_cast<int>(static_cast<float>(x) / scale);
    CursorY = static_cast<int>(static_cast<float>(y) / scale);
}

void FieldInput_MouseClick(int x, int y) {
    // The position is updated before the latch, so a decide goes with the place of its own click.
    FieldInput_MouseMove(x, y);
    InputDecide = 1;
}

void FieldInput_MouseRelease(int x, int y) {
    FieldInput_MouseMove(x, y);
    ClearPointerLatches();
}

void FieldInput_MouseReset() {
    ClearPointerLatches();
}

void FieldInput_MouseWheel(uint32_t) {}
