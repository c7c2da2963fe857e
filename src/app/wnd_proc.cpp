/*
 * Routes window events to the game; what WndProc does not answer itself goes on to the platform's
 * default procedure. Keyboard, mouse and timer input is passed on only while g_bActive is set, and
 * Activate switches that flag together with the music pause. Closing runs in steps: the system
 * command posts Close, after a question in windowed mode, Close destroys the window, and Destroy
 * shuts the application down and posts the quit that ends the message loop.
 */
#include "app/app.h"

#include "audio/audio.h"
#include "mapplay/field_input.h"
#include "input/input.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "render/display_device.h"
#include "render/movie.h"

#include <algorithm>
#include <mutex>

namespace {
// Set while OnSize moves the window, so a Size event delivered from inside that move does not
// resize again.
bool g_inSize = false;

bool MusicPlaying() {
    // The lock ends with this function; PlayBgm takes the same non-recursive mutex in
    // StartMusicCue and would hang if the caller still held it.
    std::lock_guard<std::mutex> hold(g_AudioState.lock);
    return g_AudioState.musicPlaying != 0;
}

void OnSize(const WinEvent& ev) {
    if (!g_pd3dDevice || !g_d3dpp.Windowed || ev.kind == SIZE_MINIMIZED || g_bDeviceLost) return;
    if (g_inSize) return;
    g_inSize = true;
    int w = ev.w, h = ev.h;
    ApplyWindowSizeRule(ev.kind, &w, &h);
    PlatformRect r;
    PlatformGetWindowRect(&r);
    int ow = 0, oh = 0;
    PlatformAdjustWindowSize(w, h, g_dwWindowStyle, &ow, &oh);
    PlatformMoveWindow(r.left, r.top, ow, oh);
    if (ev.kind == SIZE_RESTORED) {
        // Only a restored size is stored; maximizing resizes the device but keeps the last
        // windowed size in these globals.
        g_SCREEN_SIZE_X = w;
        g_SCREEN_SIZE_Y = h;
        ResizeDevice(w, h);
    } else if (ev.kind == SIZE_MAXIMIZED) {
        ResizeDevice(ev.w, ev.h);
    }
    g_inSize = false;
}

void OnKeyDown(int key) {
    switch (key) {
    case KEY_ESCAPE:
        ToggleFullScreen();
        break;
    case KEY_0:
        if (MusicPlaying())
            StopBgm();
        else
            PlayBgm(g_BgmNo);
        break;
    case KEY_1:
    case KEY_2:
    case KEY_3:
        if (g_bWindowed && g_MoviePlaying < 0) {
            static const int sizes[3][2] = {{1920, 1080}, {1280, 960}, {1280, 800}};
            // Relies on KEY_1 to KEY_3 being consecutive.
            const int* s = sizes[key - KEY_1];
            SetWindowClientSize(s[0], s[1]);
        }
        break;
    case KEY_5:
        VolumeUp();
        break;
    case KEY_6:
        VolumeDown();
        break;
    default:
        break;
    }
}

void OnCloseCommand() {
    WinEvent close;
    close.msg = WinMsg::Close;
    if (!g_bWindowed) {
        PlatformPostEvent(close);
        return;
    }
    // The second button, No, is the default, so a stray Return keeps the game running.
    int answer = PlatformMessageBox(true, "ゲームを終了しますか？", kAppName,
                                    MSGBOX_YESNO | MSGBOX_ICON_INFO | MSGBOX_DEFAULT_2);
    if (answer == MSGBOX_ANSWER_YES) {
        PlatformPostEvent(close);
        return;
    }
    // The Return that answered the box must not reach the game.
    while (PlatformAsyncKeyDown(PKEY_RETURN))
        PlatformSleep(15);
}
} // namespace

// Height is raised first for 16:9, then width for 4:3; the widening cannot break the first limit.
// 1920 x 800 becomes 1920 x 1080, and 1000 x 1000 becomes 1280 x 1000, then 1333 x 1000.
void ApplyWindowSizeRule(int kind, int* w, int* h) {
    if (kind == SIZE_MAXIMIZED) return;
    *w = std::max(*w, 1280);
    *h = std::max(*h, 800);
    *h = std::max(*h, *w * 9 / 16);
    *w = std::max(*w, *h * 4 / 3);
}

intptr_t WndProc(const WinEvent& ev) {
    const bool active = g_bActive != 0;
    switch (ev.msg) {
    case WinMsg::Destroy:
        ShutdownApp();
        PlatformCloseWindow();
        PlatformPostQuit(0);
        return 0;
    case WinMsg::Close:
        PlatformDestroyWindow();
        return 0;
    case WinMsg::Size:
        OnSize(ev);
        break;
    case WinMsg::Activate:
        if (ev.active) {
            AcquireJoypadDevice();
            AcquireKeyDevice();
        }
        g_bActive = ev.active ? 1 : 0;
        PauseBgm(!ev.active);
        break;
    case WinMsg::SetCursor:
        if (active && !g_bWindowed) {
            PlatformShowCursor(false);
            return 1;
        }
        break;
    case WinMsg::KeyDown:
        if (active) OnKeyDown(ev.key);
        if (active && ev.kind == 0 && IsDirectionKey(ev.key)) FieldInput_DirectionPressed();
        break;
    case WinMsg::SysCommand:
        if (ev.command == SYSCMD_MAXIMIZE) g_MaximizeState = 1;
        if (ev.command == SYSCMD_RESTORE) g_MaximizeState = 2;
        if (ev.command == SYSCMD_CLOSE) {
            OnCloseCommand();
            // Returned even after a No, so the default procedure never sees the close command.
            return 0;
        }
        break;
    case WinMsg::Timer:
        // A timer event that arrives while PollInput is still running is skipped, not nested.
        if (active && !g_bInPoll) {
            g_bInPoll = 1;
            PollInput();
            g_bInPoll = 0;
        }
        break;
    case WinMsg::MouseMove:
        if (active) {
            g_bMouseInside = 1;
            FieldInput_MouseMove(ev.x, ev.y);
        }
        break;
    case WinMsg::LButtonDown:
        if (active) FieldInput_MouseClick(ev.x, ev.y);
        break;
    case WinMsg::LButtonUp:
        if (active) FieldInput_MouseRelease(ev.x, ev.y);
        break;
    case WinMsg::RButtonDown:
        if (active) FieldInput_MouseReset();
        break;
    case WinMsg::MouseWheel:
        // The delta travels in the high word, as the field input expects.
        if (active) FieldInput_MouseWheel(static_cast<uint32_t>(static_cast<uint16_t>(ev.wheel)) << 16);
        break;
    case WinMsg::MouseLeave:
        if (active) {
            g_bMouseInside = 0;
            FieldInput_MouseReset();
        }
        return 0;
    default:
        break;
    }
    return PlatformDefWindowProc(ev);
}
