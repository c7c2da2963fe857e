#pragma once
// The game window and its events. Events are the game's own type; SDL stays inside the platform.
#include <cstdint>
#include <cstddef>

enum class WinMsg {
    None,
    Destroy,    // the window is going away
    Close,      // request to close (destroys the window)
    Size,       // client resized: w, h, kind (SIZE_*)
    Activate,   // active: 1 active, 0 inactive
    SetCursor,  // the pointer is over the client area
    KeyDown,    // key: KEY_* (scancode); kind 1 when the system repeats a held key
    KeyUp,      // key
    SysCommand, // command: SYSCMD_*
    Timer,      // the 100 ms timer
    MouseMove,  // x, y in back-buffer pixels
    LButtonDown,
    LButtonUp,
    RButtonDown,
    MouseWheel, // wheel: delta, 120 per notch, positive away from the user
    MouseLeave,
    Quit, // ends the loop; exitCode
};

enum : int { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
enum : int { SYSCMD_MAXIMIZE = 1, SYSCMD_RESTORE = 2, SYSCMD_CLOSE = 3 };

// Key codes are USB usage ids (the same numbers as SDL scancodes).
enum : int {
    KEY_A = 4,
    KEY_1 = 30,
    KEY_2 = 31,
    KEY_3 = 32,
    KEY_4 = 33,
    KEY_5 = 34,
    KEY_6 = 35,
    KEY_7 = 36,
    KEY_8 = 37,
    KEY_9 = 38,
    KEY_0 = 39,
    KEY_RETURN = 40,
    KEY_ESCAPE = 41,
    KEY_COUNT = 512,
};

struct WinEvent {
    WinMsg msg = WinMsg::None;
    int key = 0;
    int x = 0, y = 0;
    int w = 0, h = 0;
    int kind = 0;
    int active = 0;
    int command = 0;
    int wheel = 0;
    int exitCode = 0;
};

// Window style bits the game uses (sizing border, minimize and maximize boxes; caption).
enum : uint32_t {
    WSTYLE_CAPTION = 0x00C00000,
    WSTYLE_SIZEBOX = 0x00040000,
    WSTYLE_MINIMIZEBOX = 0x00020000,
    WSTYLE_MAXIMIZEBOX = 0x00010000,
    WSTYLE_VISIBLE = 0x10000000,
    WSTYLE_POPUP = 0x80000000,
};

struct PlatformRect {
    int left, top, right, bottom;
};

// Creates the hidden window with the given client size at (0, 0); CP932 title. False (with a log
// line) on failure. Headless: a window record without a real window.
bool PlatformCreateWindow(const char* titleCp932, int clientW, int clientH, uint32_t style);
// Tears the window down (after the Destroy message was handled).
void PlatformCloseWindow();
bool PlatformWindowExists();
void PlatformShowWindow();
void PlatformFocusWindow();
// Brings the window to the front (restoring it when minimized).
void PlatformRaiseWindow();
void PlatformSetWindowStyle(uint32_t style);
uint32_t PlatformGetWindowStyle();
// Outer size for a client size under a style (the frame the window manager adds is not ours: equal).
void PlatformAdjustWindowSize(int clientW, int clientH, uint32_t style, int* outerW, int* outerH);
void PlatformGetWindowRect(PlatformRect* outer);
void PlatformGetClientSize(int* w, int* h);
// Moves and sizes the window by its outer rectangle.
void PlatformMoveWindow(int x, int y, int outerW, int outerH);
// Full screen at the given size (the closest mode), or back to a window.
bool PlatformSetWindowFullScreen(bool on, int w, int h);
bool PlatformIsWindowFullScreen();
bool PlatformIsWindowMaximized();
void PlatformMaximizeWindow();
void PlatformRestoreWindow();
void PlatformShowCursor(bool show);
bool PlatformIsCursorShown();

// Desktop: the primary screen's size, its free area (without panels) and the maximized window size.
void PlatformGetDesktopSize(int* w, int* h);
void PlatformGetDesktopWorkArea(PlatformRect* area);

// Events. Posted events come first, then the system's, then the timer when due.
bool PlatformPeekEvent(WinEvent* out);
void PlatformPostEvent(const WinEvent& ev);
void PlatformPostQuit(int exitCode);
// True while posted or system events wait (the timer not counted).
bool PlatformHasQueuedEvents();
// Destroying the window from anywhere posts the Destroy message; the loop then shuts down.
void PlatformDestroyWindow();
// The loop-served timer: one Timer event per period while the queue is empty. 0 stops it.
void PlatformSetTimer(uint32_t periodMs);

// What the system does with a message the game passes on: maximize and restore commands, the
// arrow cursor, close. Returns the message's result.
intptr_t PlatformDefWindowProc(const WinEvent& ev);

// A pointer coordinate in window units to back-buffer pixels, the buffer being stretched over the window.
int PlatformScaleToBuffer(int v, int windowSize, int bufferSize);
