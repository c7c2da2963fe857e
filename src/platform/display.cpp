/*
 * Draws each frame into a target texture, the back buffer, and copies that to the window on
 * present. A frame runs through DisplayBeginScene, the drawing, DisplayEndScene and
 * DisplayPresent. Loss is a small state machine: DisplaySimulateLoss or DisplayNotifyReset enters
 * it, DisplayTestCooperativeLevel reports and advances it, and a successful DisplayReset ends it.
 * The state sits in file-level variables without locks, so the calls belong on the thread that
 * owns the renderer.
 */
#include "platform/display.h"
#include "platform/clock.h"

#include "platform/display_internal.h"
#include "platform/log.h"
#include "platform/window.h"
#include "platform/test_hooks.h"

namespace {
// Ok allows drawing, Waiting refuses a reset, and Resettable accepts one.
enum class LossState { Ok, Waiting, Resettable };

SDL_Renderer* g_renderer = nullptr;
SDL_Surface* g_surface = nullptr; // headless screen
SDL_Texture* g_back = nullptr;
int g_backW = 0, g_backH = 0;
bool g_full = false;
LossState g_loss = LossState::Ok;
// Read while g_loss is not Ok: true when the textures went too, which makes the next successful
// reset count in g_resetCount.
bool g_lossIsDeviceReset = false;
int g_waitTests = 0;
// One-shot result for the next DisplayReset; DISPLAY_OK means none is set.
int g_failNextReset = DISPLAY_OK;
uint32_t g_resetCount = 0;
uint32_t g_presentCount = 0;
bool g_discardPixels = false;

// The old texture goes first, so after a failure g_back is null. DisplayReset tests for that and
// builds a buffer on the next try, even at an unchanged size.
bool MakeBackBuffer(int w, int h) {
    if (g_back) SDL_DestroyTexture(g_back);
    g_back = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!g_back) {
        DebugPrintf("Display: back buffer %dx%d: %s", w, h, SDL_GetError());
        return false;
    }
    // Without blending, the copy to the window replaces pixels whatever alpha the drawing left in
    // the buffer.
    SDL_SetTextureBlendMode(g_back, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(g_back, SDL_ScaleModeLinear);
    g_backW = w;
    g_backH = h;
    SDL_SetRenderTarget(g_renderer, g_back);
    return true;
}

// Each side is filled in separately: 0x480 over a 1024x768 client area gives 1024x480. The client
// size may itself be zero, so callers check the result again.
void ResolveSize(int* w, int* h) {
    if (*w <= 0 || *h <= 0) {
        int cw = 0, ch = 0;
        PlatformGetClientSize(&cw, &ch);
        if (*w <= 0) *w = cw;
        if (*h <= 0) *h = ch;
    }
}
} // namespace

SDL_Renderer* PlatformRenderer() {
    return g_renderer;
}

SDL_Texture* PlatformBackBuffer() {
    return g_back;
}

int DisplayCreate(int backW, int backH, bool fullScreen) {
    if (g_renderer) DisplayRelease();
    if (AppGetOptions().faults & FAULT_CREATE_DISPLAY) {
        DebugPrintf("Display: create failed: injected fault");
        return DISPLAY_FAIL;
    }
    ResolveSize(&backW, &backH);
    if (backW <= 0 || backH <= 0) return DISPLAY_INVALIDCALL;
    if (PlatformIsHeadless()) {
        // One pixel is enough: the surface just gives the software renderer something to stand on,
        // and the picture lives in g_back.
        g_surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (g_surface) g_renderer = SDL_CreateSoftwareRenderer(g_surface);
    } else {
        SDL_Window* win = PlatformWindow();
        if (!win) return DISPLAY_INVALIDCALL;
        g_renderer = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!g_renderer) {
            DebugPrintf("Display: accelerated renderer: %s; trying the software one", SDL_GetError());
            g_renderer = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!g_renderer) {
        DebugPrintf("Display: no renderer: %s", SDL_GetError());
        DisplayRelease();
        return DISPLAY_FAIL;
    }
    if (!MakeBackBuffer(backW, backH)) {
        DisplayRelease();
        return DISPLAY_OUTOFVIDEOMEMORY;
    }
    // Cleared before the switch, because DisplayRelease leaves it alone and a failed switch must
    // not keep an old true.
    g_full = false;
    if (fullScreen) {
        if (!PlatformSetWindowFullScreen(true, backW, backH)) {
            DisplayRelease();
            return DISPLAY_FAIL;
        }
        g_full = true;
    }
    g_loss = LossState::Ok;
    g_waitTests = 0;
    g_failNextReset = DISPLAY_OK;
    g_resetCount = 0;
    g_presentCount = 0;
    return DISPLAY_OK;
}

// The order follows dependency: the texture belongs to the renderer, and the renderer draws into
// the surface. Pointers are cleared, so this also works on a half-built display and when called
// twice.
void DisplayRelease() {
    if (g_back) SDL_DestroyTexture(g_back);
    g_back = nullptr;
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    if (g_surface) SDL_FreeSurface(g_surface);
    g_surface = nullptr;
    g_backW = g_backH = 0;
    g_loss = LossState::Ok;
}

bool DisplayExists() {
    return g_renderer != nullptr;
}

int DisplayReset(int backW, int backH, bool fullScreen) {
    if (!g_renderer) return DISPLAY_INVALIDCALL;
    // The injected failure is used up before anything else is looked at. If it is
    // DISPLAY_DEVICELOST on a working display, the display becomes lost as well.
    if (g_failNextReset != DISPLAY_OK) {
        int r = g_failNextReset;
        g_failNextReset = DISPLAY_OK;
        if (r == DISPLAY_DEVICELOST && g_loss == LossState::Ok) g_loss = LossState::Waiting;
        return r;
    }
    if (g_loss == LossState::Waiting) return DISPLAY_DEVICELOST;
    ResolveSize(&backW, &backH);
    if (backW <= 0 || backH <= 0) return DISPLAY_INVALIDCALL;
    // A failed mode switch returns before the back buffer and the loss state change, so a lost
    // display stays lost.
    if (fullScreen != g_full) {
        if (!PlatformSetWindowFullScreen(fullScreen, backW, backH)) return DISPLAY_INVALIDCALL;
        g_full = fullScreen;
    } else if (fullScreen && (backW != g_backW || backH != g_backH)) {
        PlatformSetWindowFullScreen(true, backW, backH);
    }
    // A back buffer of the size asked for is kept unless the renderer may have lost it: each frame
    // draws it anew.
    const bool keep = g_back && g_loss == LossState::Ok && backW == g_backW && backH == g_backH;
    if (!keep && !MakeBackBuffer(backW, backH)) return DISPLAY_OUTOFVIDEOMEMORY;
    // Must run before g_loss returns to Ok. A loss of render targets alone leaves the count as it
    // was, so textures are not taken for gone.
    if (g_loss != LossState::Ok && g_lossIsDeviceReset) ++g_resetCount;
    g_loss = LossState::Ok;
    return DISPLAY_OK;
}

// Polling drives the recovery: after DisplaySimulateLoss(2) two calls return DISPLAY_DEVICELOST,
// and the third and later ones DISPLAY_DEVICENOTRESET until a reset succeeds.
int DisplayTestCooperativeLevel() {
    switch (g_loss) {
    case LossState::Ok:
        return DISPLAY_OK;
    case LossState::Waiting:
        if (g_waitTests > 0) {
            --g_waitTests;
            return DISPLAY_DEVICELOST;
        }
        g_loss = LossState::Resettable;
        return DISPLAY_DEVICENOTRESET;
    case LossState::Resettable:
        return DISPLAY_DEVICENOTRESET;
    }
    return DISPLAY_FAIL;
}

uint32_t DisplayResetCount() {
    return g_resetCount;
}

void DisplayGetBackBufferSize(int* w, int* h) {
    *w = g_backW;
    *h = g_backH;
}

bool DisplayIsFullScreen() {
    return g_full;
}

void DisplayClear(uint32_t argb) {
    if (!g_renderer || g_loss != LossState::Ok || g_discardPixels) return;
    SDL_SetRenderTarget(g_renderer, g_back);
    // 0xFF204060 unpacks to red 0x20, green 0x40, blue 0x60, alpha 0xFF.
    SDL_SetRenderDrawColor(g_renderer, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24);
    SDL_RenderClear(g_renderer);
}

int DisplayBeginScene() {
    if (!g_renderer) return DISPLAY_INVALIDCALL;
    if (g_loss != LossState::Ok) return DISPLAY_DEVICELOST;
    SDL_SetRenderTarget(g_renderer, g_back);
    return DISPLAY_OK;
}

int DisplayEndScene() {
    if (!g_renderer) return DISPLAY_INVALIDCALL;
    SDL_RenderFlush(g_renderer);
    return DISPLAY_OK;
}

int DisplayPresent() {
    if (!g_renderer) return DISPLAY_INVALIDCALL;
    if (g_loss != LossState::Ok) return DISPLAY_DEVICELOST;
    ++g_presentCount;
    if (g_surface) {
        // Headless: the back buffer is the picture; nothing to show it on.
        SDL_RenderFlush(g_renderer);
        ClockPresentWaited();
        return DISPLAY_OK;
    }
    // A null target is the window. The copy without rectangles stretches the whole buffer over it,
    // and the target then goes back to g_back for later drawing.
    SDL_SetRenderTarget(g_renderer, nullptr);
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    SDL_RenderCopy(g_renderer, g_back, nullptr, nullptr);
    SDL_RenderPresent(g_renderer);
    SDL_SetRenderTarget(g_renderer, g_back);
    return DISPLAY_OK;
}

uint32_t DisplayPresentCount() {
    return g_presentCount;
}

bool DisplayReadPixels(std::vector<uint8_t>* rgba, int* w, int* h) {
    if (!g_renderer || !g_back) return false;
    if (g_discardPixels) {
        DebugPrintf("Display: read-back of a frame that was not painted");
        return false;
    }
    // The cast comes first so that the product is computed in size_t, not int.
    rgba->assign(static_cast<size_t>(g_backW) * g_backH * 4, 0);
    SDL_SetRenderTarget(g_renderer, g_back);
    if (SDL_RenderReadPixels(g_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba->data(), g_backW * 4) != 0) {
        DebugPrintf("Display: read-back failed: %s", SDL_GetError());
        return false;
    }
    *w = g_backW;
    *h = g_backH;
    return true;
}

int DisplayModeCount() {
    if (PlatformIsHeadless()) return AppGetOptions().modeCount;
    int n = SDL_GetNumDisplayModes(0);
    return n < 0 ? 0 : n;
}

bool DisplayGetMode(int index, PlatformMode* mode) {
    if (PlatformIsHeadless()) {
        const AppOptions& o = AppGetOptions();
        // Bounded by the array size too, since modeCount is a separate number.
        if (index < 0 || index >= o.modeCount || index >= AppOptions::kMaxModes) return false;
        *mode = o.modes[index];
        return true;
    }
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, index, &m) != 0) return false;
    *mode = {m.w, m.h};
    return true;
}

bool DisplayGetCurrentMode(PlatformMode* mode) {
    int w = 0, h = 0;
    PlatformGetDesktopSize(&w, &h);
    *mode = {w, h};
    return w > 0 && h > 0;
}

void DisplaySimulateLoss(int waitTests) {
    g_loss = LossState::Waiting;
    g_lossIsDeviceReset = true;
    g_waitTests = waitTests;
}

void DisplayDiscardPixels(bool on) {
    g_discardPixels = on;
}

bool DisplayPixelsDiscarded() {
    return g_discardPixels;
}

void DisplayFailNextReset(int resetResult) {
    g_failNextReset = resetResult;
}

void DisplayNotifyReset(bool deviceReset) {
    if (!g_renderer) return;
    // A device reset is remembered until the display recovers: if a targets-only report follows
    // it, the textures still count as gone.
    if (g_loss == LossState::Ok)
        g_lossIsDeviceReset = deviceReset;
    else
        g_lossIsDeviceReset = g_lossIsDeviceReset || deviceReset;
    g_loss = LossState::Resettable;
}
