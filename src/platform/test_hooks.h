#pragma once
// The seams through which tests steer the platform layer: the fake clock, display loss, a draw
// recorder, the test keyboard and joypad, message-box answers and window events. Game code never
// includes this header.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx.h"

// Clock.
// Test seam: the fake clock starts at `startMs` and moves only by ClockAdvance and PlatformSleep.
void ClockUseFake(bool on, uint32_t startMs = 0);
bool ClockIsFake();
void ClockAdvance(uint32_t ms);
// Test seam: with the fake clock, each headless present waits `ms` as a real one waits for the display.
void ClockSetPresentWait(uint32_t ms);

// Display.
// Test seams. A simulated loss reports DISPLAY_DEVICELOST to `waitTests` cooperative tests, then
// DISPLAY_DEVICENOTRESET; the next reset may be made to fail with `resetResult`.
void DisplaySimulateLoss(int waitTests);
void DisplayFailNextReset(int resetResult);
// Test seam: while on, frames are not painted (no clear, no draw reaches the back buffer, no texture is
// uploaded for a draw) and the back buffer cannot be read; a draw recorder still gets every draw.
void DisplayDiscardPixels(bool on);

// Drawing.
// Test seam: while a recorder is set, every draw goes to it instead of the renderer.
struct GfxRecorder {
    virtual ~GfxRecorder() = default;
    virtual void Quad(GfxTexture* tex, bool linear, const GfxVertex v[4]) = 0;
    virtual void Line(const GfxVertex v[2]) = 0;
};
void GfxSetRecorder(GfxRecorder* recorder);
// Test seam: pretend the renderer's largest texture is `size` (0 restores the real limit).
void GfxSetMaxTextureSizeForTest(int size);
// Measuring seam: the texel rectangles held now, each as width and height: every texture the renderer
// holds (a piece each) and every CPU copy (of a copy that starts empty, only its blocks that may hold
// something, as one rectangle 64 texels wide).
struct GfxHeldRect {
    int width, height;
    bool renderer;
};
void GfxHeldRects(std::vector<GfxHeldRect>* out);

// Input.
// Test seams. With the test keyboard on, the keyboard reads the keys set here instead of SDL's state.
void PlatformInputTestKeyboard(bool on);
void PlatformInputTestSetKey(int key, bool down);
void PlatformInputTestClearKeys();
// Makes the next create of the keyboard (or the input system) fail.
void PlatformInputTestFailKeyboard(bool fail);
void PlatformInputTestFailSystem(bool fail);
// Sends the window focus change through SDL's event queue, as the window system would.
void PlatformInputTestSendFocus(bool gained);
// Attaches an SDL virtual joystick (6 axes, 1 hat, 10 buttons); false on failure. With triggers, it is
// SDL's virtual game controller, whose axes 4 and 5 are triggers resting at the low end.
bool PlatformInputTestAttachJoypad(bool withTriggers = false);
void PlatformInputTestDetachJoypad();
// Axis 0..5 = X, Y, Z, Rx, Ry, Rz, value -1000..1000; hat as SDL-style bits 1 up, 2 right, 4 down, 8 left.
void PlatformInputTestJoyAxis(int axis, int value);
void PlatformInputTestJoyButton(int button, bool down);
void PlatformInputTestJoyHat(int bits);

// Message boxes.
// Headless policy: returns the answer for a box (text and caption as given, CP932).
using MsgBoxPolicy = int (*)(const char* textCp932, const char* captionCp932, unsigned flags);
// Null restores the default policy: the default button.
void MsgBoxSetPolicy(MsgBoxPolicy policy);
// The default button's answer: No for MSGBOX_DEFAULT_2, else Yes or OK.
int MsgBoxDefaultAnswer(unsigned flags);

struct MsgBoxRecord {
    std::string text;    // CP932, as given
    std::string caption; // CP932, as given
    unsigned flags;
    bool owned;
    int answer;
};
// Every box shown since the last clear (headless and windowed).
const std::vector<MsgBoxRecord>& MsgBoxLog();
void MsgBoxClearLog();
// Test seams for a drawn box (a windowed run, e.g. on SDL's offscreen driver): events queued for the
// next box as the system would send them, and where the last drawn box had its buttons.
void MsgBoxTestQueueKey(int key, bool down);
void MsgBoxTestQueueClick(int x, int y);
void MsgBoxTestQueueQuit();
// Output pixels of button `index` of the last drawn box; false when it had none.
bool MsgBoxTestButtonRect(int index, int* x, int* y, int* w, int* h);

// Window.
// Test seam: the display reports an error, as when another program destroys the game window.
void PlatformTestDisplayError();
// How often the window was raised on another instance's request (test seam).
uint32_t PlatformRaiseCount();
// Test seams: a mouse event as the window system sends it, translated into the waiting events.
void PlatformWindowTestMouseMotion(int x, int y);
void PlatformWindowTestMouseButton(bool left, bool down, int x, int y);
void PlatformWindowTestMouseWheel(int dx, int dy, bool flipped);
