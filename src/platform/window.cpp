/*
 * Keeps the game's one window, either a real SDL window or a headless record, and hands its input
 * to the game as WinEvent values, one for each PlatformPeekEvent call. Translate turns SDL events
 * into entries of g_pending, while the game's own posts wait in g_posted and go out first. Raise
 * requests and the timer get their turn only when both queues are empty. Events passed on to
 * PlatformDefWindowProc get the default reaction, which may post further ones. Closing runs in
 * stages: the close command becomes Close, Close becomes Destroy, and the window itself goes only
 * in PlatformCloseWindow.
 */
#include "platform/window.h"

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_internal.h"
#include "platform/instance_lock.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/test_hooks.h"

#include <deque>

namespace {
SDL_Window* g_window = nullptr;
bool g_exists = false;
// Set once Destroy is posted and cleared by the next create, so one window gets at most one
// Destroy from PlatformDestroyWindow.
bool g_destroyPosted = false;

// Headless window record (also the fallback state of a real window).
struct {
    int x = 0, y = 0, w = 0, h = 0;
    // The size a headless restore returns to.
    int restoredW = 0, restoredH = 0;
    uint32_t style = 0;
    bool shown = false;
    bool full = false;
    // Turned on only for the headless window; a real one is asked through its SDL flags.
    bool maximized = false;
} g_rec;
bool g_cursorShown = true;

// Whether SDL will make the OpenGL renderer for a window, nothing asking for another: a window made
// without OpenGL is made again when that renderer comes (which takes long and loses its place).
bool RendererWantsOpenGl() {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && *asked && SDL_strcasecmp(asked, "opengl") != 0) return false;
    // With no driver asked for by name, the first entry in SDL's list decides.
    SDL_RendererInfo info{};
    return SDL_GetNumRenderDrivers() > 0 && SDL_GetRenderDriverInfo(0, &info) == 0 && info.name &&
           SDL_strcmp(info.name, "opengl") == 0;
}

std::deque<WinEvent> g_posted;  // posted by the game or a test
std::deque<WinEvent> g_pending; // translated from the system
uint32_t g_timerPeriod = 0;
uint32_t g_timerLast = 0;
uint32_t g_raiseCheckLast = 0;
uint32_t g_raiseCount = 0;

void Push(std::deque<WinEvent>& q, WinMsg msg) {
    WinEvent ev;
    ev.msg = msg;
    q.push_back(ev);
}

// The size is read when the event is queued, not when the game takes it, so several waiting Size
// events can each carry a different one.
void PushSize(std::deque<WinEvent>& q, int kind) {
    WinEvent ev;
    ev.msg = WinMsg::Size;
    ev.kind = kind;
    PlatformGetClientSize(&ev.w, &ev.h);
    q.push_back(ev);
}

void PushSysCommand(std::deque<WinEvent>& q, int command) {
    WinEvent ev;
    ev.msg = WinMsg::SysCommand;
    ev.command = command;
    q.push_back(ev);
}

void TranslateWindowEvent(const SDL_WindowEvent& we) {
    switch (we.event) {
    case SDL_WINDOWEVENT_CLOSE:
        PushSysCommand(g_pending, SYSCMD_CLOSE);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // The SDL event does not say whether the window is maximized, so the kind comes from the
        // window's flags.
        Uint32 flags = SDL_GetWindowFlags(g_window);
        PushSize(g_pending, (flags & SDL_WINDOW_MAXIMIZED) ? SIZE_MAXIMIZED : SIZE_RESTORED);
        break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
        PushSize(g_pending, SIZE_MINIMIZED);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        // The command goes in before the size, so the game meets them in that order. The window
        // has already changed by then, and PlatformDefWindowProc checks the state before it acts
        // on the command.
        PushSysCommand(g_pending, SYSCMD_MAXIMIZE);
        PushSize(g_pending, SIZE_MAXIMIZED);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        PushSysCommand(g_pending, SYSCMD_RESTORE);
        PushSize(g_pending, SIZE_RESTORED);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
        WinEvent ev;
        ev.msg = WinMsg::Activate;
        ev.active = we.event == SDL_WINDOWEVENT_FOCUS_GAINED ? 1 : 0;
        g_pending.push_back(ev);
        break;
    }
    case SDL_WINDOWEVENT_LEAVE:
        Push(g_pending, WinMsg::MouseLeave);
        break;
    default:
        break;
    }
}

// The pointer in back-buffer pixels: the back buffer is stretched over the whole window, whatever the
// window's size, its pixel density or full screen.
void PointerToBuffer(int x, int y, WinEvent* ev) {
    int winW = 0, winH = 0, backW = 0, backH = 0;
    PlatformGetClientSize(&winW, &winH);
    DisplayGetBackBufferSize(&backW, &backH);
    ev->x = PlatformScaleToBuffer(x, winW, backW);
    ev->y = PlatformScaleToBuffer(y, winH, backH);
}

void Translate(const SDL_Event& e) {
    WinEvent ev;
    switch (e.type) {
    case SDL_QUIT:
        // A signal from outside (the window's own close button arrives as a window event).
        Push(g_pending, WinMsg::Close);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        ev.msg = e.type == SDL_KEYDOWN ? WinMsg::KeyDown : WinMsg::KeyUp;
        // The key is SDL's scancode, a position on the keyboard that does not depend on the
        // layout. Key repeats are not filtered: a held key gives further KeyDown events.
        ev.key = static_cast<int>(e.key.keysym.scancode);
        g_pending.push_back(ev);
        break;
    case SDL_MOUSEMOTION:
        // SetCursor goes ahead of the move, so a hidden cursor can be dealt with before the game
        // handles the new position.
        Push(g_pending, WinMsg::SetCursor);
        ev.msg = WinMsg::MouseMove;
        PointerToBuffer(e.motion.x, e.motion.y, &ev);
        g_pending.push_back(ev);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        PointerToBuffer(e.button.x, e.button.y, &ev);
        if (e.button.button == SDL_BUTTON_LEFT)
            ev.msg = e.type == SDL_MOUSEBUTTONDOWN ? WinMsg::LButtonDown : WinMsg::LButtonUp;
        else if (e.button.button == SDL_BUTTON_RIGHT && e.type == SDL_MOUSEBUTTONDOWN)
            ev.msg = WinMsg::RButtonDown;
        // Other buttons and the release of the right button leave the message at None and are
        // dropped.
        if (ev.msg != WinMsg::None) g_pending.push_back(ev);
        break;
    case SDL_MOUSEWHEEL:
        ev.msg = WinMsg::MouseWheel;
        // A wheel turned only sideways has no vertical delta and is not passed on.
        ev.wheel = e.wheel.y * 120 * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
        if (ev.wheel != 0) g_pending.push_back(ev);
        break;
    case SDL_RENDER_TARGETS_RESET:
        // Renderer resets go straight to the display code and queue nothing for the game.
        DisplayNotifyReset(false);
        break;
    case SDL_RENDER_DEVICE_RESET:
        DisplayNotifyReset(true);
        break;
    default:
        break;
    }
}

void CheckRaiseRequest(uint32_t now) {
    // Looks for a request at most once in 100 ms. The unsigned difference stays right when the
    // clock wraps: from 4294967290 to 100 it is 106.
    if (now - g_raiseCheckLast < 100) return;
    g_raiseCheckLast = now;
    if (InstanceTakeRaiseRequest()) {
        ++g_raiseCount;
        PlatformRaiseWindow();
    }
}
} // namespace

int PlatformScaleToBuffer(int v, int windowSize, int bufferSize) {
    // An unknown size (zero or less) returns the value unscaled, which also keeps the division
    // from meeting zero.
    if (windowSize <= 0 || bufferSize <= 0 || windowSize == bufferSize) return v;
    // The product is formed in 64 bits so that it cannot overflow an int. At window width 1280 and
    // buffer width 640, 400 becomes 200. Nothing is clamped: a pointer at -10, outside the window,
    // becomes -5.
    return static_cast<int>(static_cast<long long>(v) * bufferSize / windowSize);
}

void PlatformWindowTestMouseMotion(int x, int y) {
    // The event is built by hand and given to Translate directly, past SDL's queue, so this works
    // headless too.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Translate(e);
}

void PlatformWindowTestMouseButton(bool left, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
    e.button.x = x;
    e.button.y = y;
    Translate(e);
}

void PlatformWindowTestMouseWheel(int dx, int dy, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = dx;
    e.wheel.y = dy;
    // A dy of 2 arrives as a wheel value of 240, or as -240 when flipped.
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    Translate(e);
}

SDL_Window* PlatformWindow() {
    return g_window;
}

bool PlatformCreateWindow(const char* titleCp932, int clientW, int clientH, uint32_t style) {
    if (AppGetOptions().faults & FAULT_CREATE_WINDOW) {
        DebugPrintf("CreateWindow failed: injected fault");
        return false;
    }
    // Everything left from an earlier window is reset, including its waiting events: an old
    // Destroy would otherwise reach the new window. The timer is off until PlatformSetTimer is
    // called again.
    g_rec = {};
    g_rec.w = g_rec.restoredW = clientW;
    g_rec.h = g_rec.restoredH = clientH;
    g_rec.style = style;
    g_posted.clear();
    g_pending.clear();
    g_destroyPosted = false;
    g_timerPeriod = 0;
    g_cursorShown = true;
    if (!PlatformIsHeadless()) {
        // The window manager's close button must ask first, not end the program.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // The window starts hidden and appears through PlatformShowWindow, or through
        // PlatformSetWindowStyle with WSTYLE_VISIBLE.
        Uint32 flags = SDL_WINDOW_HIDDEN;
        if (style & WSTYLE_SIZEBOX) flags |= SDL_WINDOW_RESIZABLE;
        std::string title = Cp932ToUtf8(titleCp932);
        g_window = RendererWantsOpenGl()
                       ? SDL_CreateWindow(title.c_str(), 0, 0, clientW, clientH, flags | SDL_WINDOW_OPENGL)
                       : nullptr;
        // Without OpenGL here the renderer makes the window again as it needs.
        if (!g_window) g_window = SDL_CreateWindow(title.c_str(), 0, 0, clientW, clientH, flags);
        if (!g_window) {
            DebugPrintf("CreateWindow failed: %s", SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(g_window, 320, 200);
        // Keys go to the game, not to an input method.
        SDL_StopTextInput();
    }
    g_exists = true;
    return true;
}

// Queues no event and leaves waiting ones in place. With g_exists false, the timer and the raise
// check stay quiet.
void PlatformCloseWindow() {
    if (g_window) SDL_DestroyWindow(g_window);
    g_window = nullptr;
    g_exists = false;
    g_timerPeriod = 0;
}

bool PlatformWindowExists() {
    return g_exists;
}

void PlatformShowWindow() {
    g_rec.shown = true;
    if (g_window) SDL_ShowWindow(g_window);
}

void PlatformFocusWindow() {
    if (g_window) SDL_SetWindowInputFocus(g_window);
}

void PlatformRaiseWindow() {
    if (!g_window) return;
    // A minimized window has to be restored before it can come to the front.
    if (SDL_GetWindowFlags(g_window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(g_window);
    SDL_RaiseWindow(g_window);
}

void PlatformSetWindowStyle(uint32_t style) {
    g_rec.style = style;
    // In full screen the style is only recorded. Leaving full screen does not apply it, so the
    // caller has to set it again afterwards.
    if (!g_window || g_rec.full) return;
    SDL_SetWindowResizable(g_window, (style & WSTYLE_SIZEBOX) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowBordered(g_window, (style & WSTYLE_CAPTION) ? SDL_TRUE : SDL_FALSE);
    if (style & WSTYLE_VISIBLE) SDL_ShowWindow(g_window);
}

uint32_t PlatformGetWindowStyle() {
    return g_rec.style;
}

void PlatformAdjustWindowSize(int clientW, int clientH, uint32_t, int* outerW, int* outerH) {
    // Window sizes here are client sizes: the frame belongs to the window manager.
    *outerW = clientW;
    *outerH = clientH;
}

void PlatformGetWindowRect(PlatformRect* outer) {
    int x = g_rec.x, y = g_rec.y, w = 0, h = 0;
    // In full screen the recorded position is used instead of SDL's. The right and bottom edges
    // are exclusive: x 100 with width 640 gives right 740.
    if (g_window && !g_rec.full) SDL_GetWindowPosition(g_window, &x, &y);
    PlatformGetClientSize(&w, &h);
    *outer = {x, y, x + w, y + h};
}

void PlatformGetClientSize(int* w, int* h) {
    if (g_window) {
        // SDL gives this size in the same units as its mouse positions, which PointerToBuffer
        // relies on.
        SDL_GetWindowSize(g_window, w, h);
    } else {
        *w = g_rec.w;
        *h = g_rec.h;
    }
}

void PlatformMoveWindow(int x, int y, int outerW, int outerH) {
    // Compared before the record is overwritten below; afterwards the old size is gone.
    bool changed = outerW != g_rec.w || outerH != g_rec.h;
    g_rec.x = x;
    g_rec.y = y;
    g_rec.w = outerW;
    g_rec.h = outerH;
    // While the headless window is maximized, a move must not replace the size it will be restored
    // to.
    if (!g_rec.maximized) {
        g_rec.restoredW = outerW;
        g_rec.restoredH = outerH;
    }
    if (g_window) {
        // In full screen only the record changes; the real window is left alone.
        if (g_rec.full) return;
        // Each change waits for the display server's answer: one to where the window already is
        // is left out.
        int nowX = 0, nowY = 0, nowW = 0, nowH = 0;
        SDL_GetWindowPosition(g_window, &nowX, &nowY);
        SDL_GetWindowSize(g_window, &nowW, &nowH);
        if (nowX != x || nowY != y) SDL_SetWindowPosition(g_window, x, y);
        if (nowW != outerW || nowH != outerH) SDL_SetWindowSize(g_window, outerW, outerH);
    } else if (changed && g_exists) {
        // A real window reports its new size; the headless one does the same.
        PushSize(g_pending, g_rec.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
    }
}

bool PlatformSetWindowFullScreen(bool on, int w, int h) {
    if (g_window) {
        if (on) {
            SDL_DisplayMode want{}, got{};
            want.w = w;
            want.h = h;
            int display = SDL_GetWindowDisplayIndex(g_window);
            // Takes the mode nearest to the wanted size that the display offers. When there is
            // none, the window keeps the display mode it had.
            if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &want, &got))
                SDL_SetWindowDisplayMode(g_window, &got);
            if (SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN) != 0) {
                DebugPrintf("SetWindowFullscreen failed: %s", SDL_GetError());
                return false;
            }
        } else if (SDL_SetWindowFullscreen(g_window, 0) != 0) {
            DebugPrintf("SetWindowFullscreen failed: %s", SDL_GetError());
            return false;
        }
    }
    // Reached only when SDL agreed or there is no real window, so after a failure the record still
    // tells the former state. Leaving full screen keeps the full-screen size in the record until
    // PlatformMoveWindow sets another.
    g_rec.full = on;
    if (on) {
        g_rec.w = w;
        g_rec.h = h;
        g_rec.x = g_rec.y = 0;
    }
    return true;
}

bool PlatformIsWindowFullScreen() {
    return g_rec.full;
}

bool PlatformIsWindowMaximized() {
    if (g_window) return (SDL_GetWindowFlags(g_window) & SDL_WINDOW_MAXIMIZED) != 0;
    return g_rec.maximized;
}

void PlatformMaximizeWindow() {
    if (g_window) {
        SDL_MaximizeWindow(g_window);
        return;
    }
    // Maximizing twice must do nothing, or the maximized size would be saved as the one to
    // restore.
    if (g_rec.maximized || !g_exists) return;
    PlatformRect area;
    PlatformGetDesktopWorkArea(&area);
    g_rec.restoredW = g_rec.w;
    g_rec.restoredH = g_rec.h;
    g_rec.maximized = true;
    g_rec.x = area.left;
    g_rec.y = area.top;
    g_rec.w = area.right - area.left;
    g_rec.h = area.bottom - area.top;
    PushSize(g_pending, SIZE_MAXIMIZED);
}

void PlatformRestoreWindow() {
    if (g_window) {
        SDL_RestoreWindow(g_window);
        return;
    }
    if (!g_rec.maximized || !g_exists) return;
    g_rec.maximized = false;
    g_rec.w = g_rec.restoredW;
    g_rec.h = g_rec.restoredH;
    // The flag is already cleared here, so when the default handling meets this command it does
    // not restore a second time.
    PushSysCommand(g_pending, SYSCMD_RESTORE);
    PushSize(g_pending, SIZE_RESTORED);
}

void PlatformShowCursor(bool show) {
    g_cursorShown = show;
    if (!PlatformIsHeadless()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool PlatformIsCursorShown() {
    return g_cursorShown;
}

// Headless runs take the size from the options, others from display 0. When SDL cannot tell, both
// values are 0.
void PlatformGetDesktopSize(int* w, int* h) {
    if (PlatformIsHeadless()) {
        *w = AppGetOptions().desktopWidth;
        *h = AppGetOptions().desktopHeight;
        return;
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        *w = mode.w;
        *h = mode.h;
    } else {
        *w = *h = 0;
    }
}

void PlatformGetDesktopWorkArea(PlatformRect* area) {
    int w = 0, h = 0;
    PlatformGetDesktopSize(&w, &h);
    *area = {0, 0, w, h};
    if (PlatformIsHeadless()) return;
    SDL_Rect r;
    // Without usable bounds from SDL, the area stays the whole desktop.
    if (SDL_GetDisplayUsableBounds(0, &r) == 0) *area = {r.x, r.y, r.x + r.w, r.y + r.h};
}

bool PlatformPeekEvent(WinEvent* out) {
    // A window the display failed under is shut down as if it had been closed.
    if (PlatformDisplayFailed() && g_exists) PlatformDestroyWindow();
    // Posted events overtake translated ones, even those that were waiting earlier.
    if (!g_posted.empty()) {
        *out = g_posted.front();
        g_posted.pop_front();
        return true;
    }
    if (g_pending.empty() && !PlatformIsHeadless()) {
        SDL_Event e;
        // Some SDL events translate to nothing, so the loop goes on until one queues something.
        // The rest stay with SDL for later calls.
        while (g_pending.empty() && SDL_PollEvent(&e))
            Translate(e);
    }
    if (!g_pending.empty()) {
        *out = g_pending.front();
        g_pending.pop_front();
        return true;
    }
    uint32_t now = PlatformTimeMs();
    if (g_exists) CheckRaiseRequest(now);
    // A busy queue delays the timer, and missed periods are not made up: with a period of 16, a
    // first look after 50 ms gives one Timer event, and the next is due 16 ms after that look.
    if (g_timerPeriod && g_exists && now - g_timerLast >= g_timerPeriod) {
        g_timerLast = now;
        *out = WinEvent{};
        out->msg = WinMsg::Timer;
        return true;
    }
    return false;
}

// The timer and raise requests do not count here. An SDL event counts even if Translate will drop
// it, so true may still be followed by a peek that finds nothing.
bool PlatformHasQueuedEvents() {
    if (!g_posted.empty() || !g_pending.empty()) return true;
    if (!PlatformIsHeadless() && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_PumpEvents();
        return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    }
    return false;
}

uint32_t PlatformRaiseCount() {
    return g_raiseCount;
}

void PlatformPostEvent(const WinEvent& ev) {
    g_posted.push_back(ev);
}

void PlatformPostQuit(int exitCode) {
    WinEvent ev;
    ev.msg = WinMsg::Quit;
    ev.exitCode = exitCode;
    g_posted.push_back(ev);
}

void PlatformDestroyWindow() {
    // PlatformPeekEvent calls this on each pass after a display failure, so repeats must be
    // ignored. The window still exists until PlatformCloseWindow.
    if (g_destroyPosted || !g_exists) return;
    g_destroyPosted = true;
    Push(g_posted, WinMsg::Destroy);
}

void PlatformSetTimer(uint32_t periodMs) {
    g_timerPeriod = periodMs;
    // Counting starts now, so the first Timer event comes a full period later. A period of 0 turns
    // the timer off.
    g_timerLast = PlatformTimeMs();
}

intptr_t PlatformDefWindowProc(const WinEvent& ev) {
    switch (ev.msg) {
    case WinMsg::SysCommand:
        if (ev.command == SYSCMD_MAXIMIZE && !PlatformIsWindowMaximized()) PlatformMaximizeWindow();
        if (ev.command == SYSCMD_RESTORE && PlatformIsWindowMaximized()) PlatformRestoreWindow();
        // Closing is posted as a separate Close event, so the game can answer it, for example with
        // a question, before anything is destroyed.
        if (ev.command == SYSCMD_CLOSE) Push(g_posted, WinMsg::Close);
        return 0;
    case WinMsg::SetCursor:
        // A game that wants the cursor to stay hidden must handle SetCursor itself, because the
        // default shows it again with the next mouse move.
        if (!g_cursorShown) PlatformShowCursor(true);
        return 1;
    case WinMsg::Close:
        PlatformDestroyWindow();
        return 0;
    default:
        return 0;
    }
}
