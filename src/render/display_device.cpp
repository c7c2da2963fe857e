/*
 * Keeps the display device and g_d3dpp, the active present parameters, in step with each other.
 * InitD3D builds a windowed and a full-screen template, copies one into g_d3dpp and creates the
 * display from it. Later changes of size or mode edit g_d3dpp and go through Reset, after which
 * ResizeDevice, ResetDevice and ChangeDisplayMode report the new sizes to the layout. When one of
 * these three finds the device lost, it sets g_bDeviceLost and IsDeviceReady tries again later;
 * after any other reset failure they destroy the window.
 */
#include "render/display_device.h"

#include "platform/up_calls.h"

#include "render/screen_state.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "render/movie.h"
#include "render/texture.h"
#include "render/screen_state.h"

#include <algorithm>
#include <cstdio>

struct D3DObject {};
struct D3DDevice {};

D3DObject* g_pD3D;
// Set after DisplayCreate has succeeded and cleared by ReleaseD3D; the resize, reset and mode
// functions return early while it is null.
D3DDevice* g_pd3dDevice;
PresentParams g_d3dpp;
// The two templates carry the settings of each mode. ChangeDisplayMode copies one over g_d3dpp, so
// a setting that must survive a mode switch belongs in the templates.
PresentParams g_d3dppWindowed;
PresentParams g_d3dppFull;
int g_bDeviceLost;
FullScreenMode g_FullScreenModes[FULL_SCREEN_MODE_MAX];
int g_nFullScreenModes;
char g_FullScreenModeNames[FULL_SCREEN_MODE_MAX][33];
unsigned g_dwWindowedStyle = 0x90CF0000u;

namespace {

D3DObject g_object;
D3DDevice g_device;
// WSTYLE_POPUP | WSTYLE_VISIBLE: no caption and no sizing border.
constexpr unsigned kFullScreenStyle = 0x90000000u;
const char kSystemCaption[] = "システム";

// Codes without a case of their own fold into RESET_OTHER, which callers treat like any other
// failure that is not a lost device.
int ToResetResult(int display) {
    switch (display) {
    case DISPLAY_OK:
        return RESET_OK;
    case DISPLAY_DEVICELOST:
        return RESET_DEVICELOST;
    case DISPLAY_OUTOFMEMORY:
        return RESET_OUTOFMEMORY;
    case DISPLAY_OUTOFVIDEOMEMORY:
        return RESET_OUTOFVIDEOMEMORY;
    case DISPLAY_DRIVERINTERNALERROR:
        return RESET_DRIVERINTERNALERROR;
    case DISPLAY_INVALIDCALL:
        return RESET_INVALIDCALL;
    default:
        return RESET_OTHER;
    }
}

// Resets the device with g_d3dpp. Textures keep their renderer copies (they are made again only
// after the renderer really lost them, which the drawing device tells by the display's reset count).
int Reset() {
    const int r =
        ToResetResult(DisplayReset(g_d3dpp.BackBufferWidth, g_d3dpp.BackBufferHeight, !g_d3dpp.Windowed));
    // The display may settle on another size than the one asked for, so the real one is read back.
    // After a failure g_d3dpp keeps the requested size, ready for the next attempt.
    if (r == RESET_OK) DisplayGetBackBufferSize(&g_d3dpp.BackBufferWidth, &g_d3dpp.BackBufferHeight);
    return r;
}

// The layout follows the back buffer, which the window shows stretched to its client area.
void NotifyScreenSize() {
    PlatformRect outer{};
    PlatformGetWindowRect(&outer);
    int bw = 0, bh = 0;
    DisplayGetBackBufferSize(&bw, &bh);
    g_UpCalls.SetScreenSize(outer.right - outer.left, outer.bottom - outer.top, bw, bh);
}

// A lost device can come back, so it just raises the flag that IsDeviceReady polls; every other
// result destroys the window, which ends the game loop.
void ResetFailed(int r) {
    static const struct {
        int result;
        const char* line;
    } kLines[] = {
        {RESET_OUTOFMEMORY, "*ChangeDisplayMode E_OUTOFMEMORY! \n"},
        {RESET_OUTOFVIDEOMEMORY, "*ChangeDisplayMode D3DERR_OUTOFVIDEOMEMORY! \n"},
        {RESET_DRIVERINTERNALERROR, "*ChangeDisplayMode D3DERR_DRIVERINTERNALERROR! \n"},
        {RESET_DEVICELOST, "*ChangeDisplayMode D3DERR_DEVICELOST! \n"},
        {RESET_INVALIDCALL, "*ChangeDisplayMode D3DERR_INVALIDCALL! \n"},
    };
    // Stays in use for RESET_OTHER, which has no entry in the table.
    const char* line = "*ChangeDisplayMode ERROR! \n";
    for (const auto& l : kLines)
        if (l.result == r) line = l.line;
    OutputDebugString(line);
    if (r == RESET_DEVICELOST)
        g_bDeviceLost = 1;
    else
        PlatformDestroyWindow();
}

} // namespace

// Rebuilds the list from scratch, keeping the order of the adapter's modes; a null list leaves it
// empty. Modes that are not 32-bit, are below 1280x800 or come after the table is full are passed
// over.
void BuildFullScreenModes(const AdapterMode* modes, int count) {
    g_nFullScreenModes = 0;
    for (int i = 0; i < count && modes; ++i) {
        const AdapterMode& m = modes[i];
        if (!m.format32 || g_nFullScreenModes >= FULL_SCREEN_MODE_MAX) continue;
        if (m.width < 1280 || m.height < 800) continue;
        bool seen = false;
        // Adapters list a size once per refresh rate, so 1920x1080 at 60 and at 75 Hz must give
        // one entry; the first one stays.
        for (int k = 0; k < g_nFullScreenModes; ++k)
            seen = seen || (g_FullScreenModes[k].width == m.width && g_FullScreenModes[k].height == m.height);
        if (seen) continue;
        g_FullScreenModes[g_nFullScreenModes++] = {m.width, m.height};
    }
    for (int k = 0; k < g_nFullScreenModes; ++k) {
        std::snprintf(g_FullScreenModeNames[k], sizeof g_FullScreenModeNames[k], "%dx%d",
                      g_FullScreenModes[k].width, g_FullScreenModes[k].height);
        DebugPrintf("FULL SCREEN SIZE %d:: %dx%d \n", k, g_FullScreenModes[k].width,
                    g_FullScreenModes[k].height);
    }
}

// Returns -1 with both templates untouched when the current desktop mode cannot be read; the mode
// itself is not used further.
int BuildPresentParams() {
    PlatformMode desktop{};
    if (!DisplayGetCurrentMode(&desktop)) return -1;
    // Clearing also leaves the windowed width and height at 0. InitD3D passes that on to
    // DisplayCreate and learns the real size afterwards.
    g_d3dppWindowed = PresentParams{};
    g_d3dppFull = PresentParams{};
    for (PresentParams* p : {&g_d3dppWindowed, &g_d3dppFull}) {
        p->BackBufferCount = 1;
        p->SwapEffect = SWAPEFFECT_DISCARD;
        p->EnableAutoDepthStencil = true;
        p->AutoDepthStencilFormat = FMT_D16;
        p->PresentationInterval = PRESENT_INTERVAL_IMMEDIATE;
        // The renderer offers no multisampling.
        p->MultiSampleType = MULTISAMPLE_NONE;
    }
    g_d3dppWindowed.BackBufferFormat = FMT_UNKNOWN;
    g_d3dppWindowed.Windowed = true;
    g_d3dppFull.BackBufferFormat = FMT_A8R8G8B8;
    g_d3dppFull.BackBufferWidth = g_SCREEN_SIZE_X;
    g_d3dppFull.BackBufferHeight = g_SCREEN_SIZE_Y;
    g_d3dppFull.Windowed = false;
    return 0;
}

int SetRenderStates() {
    // Blending, the alpha test and the per-draw filter are fixed in the drawing device.
    return 0;
}

int InitD3D() {
    g_pD3D = &g_object;
    if (BuildPresentParams() != 0) {
        g_pD3D = nullptr;
        return -1;
    }
    std::vector<AdapterMode> modes;
    const int n = DisplayModeCount();
    for (int i = 0; i < n; ++i) {
        PlatformMode m{};
        // Each mode is passed on as 32-bit, so the format test in BuildFullScreenModes drops none
        // of them here.
        if (DisplayGetMode(i, &m)) modes.push_back({m.width, m.height, true});
    }
    BuildFullScreenModes(modes.data(), int(modes.size()));
    g_d3dppFull.BackBufferWidth = g_SCREEN_SIZE_X;
    g_d3dppFull.BackBufferHeight = g_SCREEN_SIZE_Y;
    g_d3dpp = g_bWindowed == 1 ? g_d3dppWindowed : g_d3dppFull;
    GfxDeviceReset(); // a renderer made anew takes nothing of an earlier one
    if (DisplayCreate(g_d3dpp.BackBufferWidth, g_d3dpp.BackBufferHeight, !g_d3dpp.Windowed) != DISPLAY_OK) {
        PlatformMessageBox(true, "ＤＤ初期化エラー : 終了します。", kSystemCaption, MSGBOX_ICON_ERROR);
        return -1;
    }
    g_pd3dDevice = &g_device;
    DisplayGetBackBufferSize(&g_d3dpp.BackBufferWidth, &g_d3dpp.BackBufferHeight);
    // Can be tested only now: a windowed start asks for 0x0, and the real size is known once it
    // has been read back from the display.
    if (g_d3dpp.BackBufferWidth < 1280 || g_d3dpp.BackBufferHeight < 800) {
        PlatformMessageBox(true, "横 1280 以上、縦 800 以上の画面サイズが必要です！", kSystemCaption,
                           MSGBOX_ICON_ERROR);
        return -1;
    }
    SetRenderStates();
    ClearTextureSlots();
    g_bDeviceLost = 0;
    return 0;
}

// The renderer is reset while the display still exists, and the pointers are cleared last, so
// later calls to the resize and mode functions do nothing.
void ReleaseD3D() {
    // The renderer's copies of the textures go with it.
    GfxDeviceReset();
    DisplayRelease();
    g_pd3dDevice = nullptr;
    g_pD3D = nullptr;
    g_bDeviceLost = 0;
}

// True also while the device is still lost; g_bDeviceLost then stays 1, and that flag tells the
// two cases apart.
bool IsDeviceReady() {
    if (!g_pD3D || !g_pd3dDevice) return false;
    // A loss reported by the system outside of a reset is noticed here too.
    if (!g_bDeviceLost && DisplayTestCooperativeLevel() != DISPLAY_OK) g_bDeviceLost = 1;
    if (!g_bDeviceLost) return true;
    // Keeps a loop that polls a lost device from spinning at full speed.
    PlatformSleep(100);
    const int level = DisplayTestCooperativeLevel();
    if (level == DISPLAY_DEVICELOST) return true;
    if (level != DISPLAY_OK) {
        // A reset is tried just in this state, with the sizes g_d3dpp holds from the last request.
        if (level != DISPLAY_DEVICENOTRESET) return false;
        const int r = Reset();
        // If the device is lost again during the reset, the flag stays set and the next call
        // starts over.
        if (r != RESET_OK) return r == RESET_DEVICELOST;
        SetRenderStates();
    }
    g_bDeviceLost = 0;
    return true;
}

// Returns 1 only after a successful reset. Windowed or full screen stays as it is, since just the
// size in g_d3dpp changes.
int ResizeDevice(int width, int height) {
    if (!g_pd3dDevice) return 0;
    g_d3dpp.BackBufferWidth = width;
    g_d3dpp.BackBufferHeight = height;
    const int r = Reset();
    if (r == RESET_OK) {
        SetRenderStates();
        NotifyScreenSize();
        return 1;
    }
    if (r == RESET_DEVICELOST) {
        g_bDeviceLost = 1;
        return 0;
    }
    PlatformDestroyWindow();
    return 0;
}

void ResetDevice() {
    if (!g_pd3dDevice) return;
    const int r = Reset();
    if (r != RESET_OK) {
        ResetFailed(r);
        return;
    }
    SetRenderStates();
    NotifyScreenSize();
}

void ChangeDisplayMode(int width, int height) {
    if (!g_pd3dDevice) return;
    // A maximized window is just restored and the requested size is dropped; the device is not
    // reset here.
    if (g_MaximizeState == 1) {
        g_bWindowed = 1;
        PlatformRestoreWindow();
        return;
    }
    // A negative width or height asks for the default: 1280x960 in a window, the desktop size in
    // full screen.
    if (width < 0 || height < 0) {
        if (g_bWindowed) {
            width = 1280;
            height = 960;
        } else {
            width = g_DesktopW;
            height = g_DesktopH;
        }
    }
    width = std::min(g_DesktopW, width);
    height = std::min(g_DesktopH, height);
    // The copy overwrites the whole of g_d3dpp, so the size has to be filled in after it.
    g_d3dpp = g_bWindowed ? g_d3dppWindowed : g_d3dppFull;
    g_d3dpp.BackBufferWidth = width;
    g_d3dpp.BackBufferHeight = height;
    const int r = Reset();
    if (r != RESET_OK) {
        ResetFailed(r);
        return;
    }
    SetRenderStates();
    // The window changes after the reset has succeeded; a failed switch leaves its style and place
    // alone.
    if (g_bWindowed) {
        PlatformSetWindowStyle(g_dwWindowedStyle);
        int ow = 0, oh = 0;
        PlatformAdjustWindowSize(width, height, g_dwWindowedStyle, &ow, &oh);
        PlatformRect rect{};
        PlatformGetWindowRect(&rect);
        PlatformMoveWindow(rect.left, rect.top, ow, oh);
        // Centres the outer rectangle: 1280x960 on a 1920x1080 desktop lands at (320, 60). A
        // window larger than the desktop starts at 0 on that axis.
        PlatformMoveWindow(std::max(0, (g_DesktopW - ow) / 2), std::max(0, (g_DesktopH - oh) / 2), ow, oh);
    } else {
        PlatformSetWindowStyle(kFullScreenStyle);
    }
    // Comes last because it reads the window's rectangle, which the moves above have just changed.
    NotifyScreenSize();
}

// Returns 1 on every path, also when the manual is open or when a maximized window is restored
// instead of sized.
int SetWindowClientSize(int width, int height) {
    if (g_UpCalls.ManualOpen()) return 1;
    if (g_MaximizeState == 1) {
        PlatformRestoreWindow();
        return 1;
    }
    const int cw = std::min(g_DesktopW, width), ch = std::min(g_DesktopH, height);
    int ow = 0, oh = 0;
    PlatformAdjustWindowSize(cw, ch, g_dwWindowStyle, &ow, &oh);
    int x = (g_DesktopW - ow) / 2, y = (g_DesktopH - oh) / 2;
    // If either coordinate is negative both go to 0, unlike ChangeDisplayMode, which limits each
    // axis by itself.
    if (x < 0 || y < 0) x = y = 0;
    PlatformMoveWindow(x, y, ow, oh);
    ResizeDevice(cw, ch);
    g_MaximizeState = 0;
    return 1;
}

void ToggleFullScreen() {
    // g_MoviePlaying is -1 when no movie runs, so movie number 0 blocks the switch in a window
    // too.
    if ((g_bWindowed && g_MoviePlaying >= 0) || g_UpCalls.ManualOpen()) return;
    if (g_bWindowed && g_MaximizeState == 1) {
        PlatformRestoreWindow();
        return;
    }
    // Must flip before the call: ChangeDisplayMode picks the template, the default size and the
    // window style by this flag.
    g_bWindowed = g_bWindowed ? 0 : 1;
    ChangeDisplayMode(-1, -1);
}
