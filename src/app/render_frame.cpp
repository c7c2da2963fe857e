#include "app/app.h"

#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "render/movie.h"

void RenderFrame() {
    uint32_t t0 = PlatformTimeMs();
    uint32_t t1 = PlatformTimeMs();
    // While a movie plays, at most one frame starts per millisecond.
    if (g_MoviePlaying >= 0) PlatformWaitAfter(t1);

    DisplayClear(0xFF000000u);
    if (DisplayBeginScene() == DISPLAY_OK) {
        GameFrame();
        GfxFlush();
        DisplayEndScene();
    }
    // A failed present is left to the device-ready test of the loop.
    DisplayPresent();
    PlatformSleep(1);

    int dt = static_cast<int>(PlatformTimeMs() - t0);
    g_AnimAccum += dt;
    if (g_AnimAccum > 32) {
        g_AnimAccum = 0;
        AnimClock_Tick(32, dt);
    }
}

void RenderEmptyFrame() {
    DisplayClear(0xFF000000u);
    if (DisplayBeginScene() == DISPLAY_OK) DisplayEndScene();
    DisplayPresent();
}
