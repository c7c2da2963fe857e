/*
 * Brings the platform, window and device up in that order and takes them down in reverse, with
 * textures released before the device.
 */
#include "support/render_display.h"

#include "platform/window.h"
#include "render/display_device.h"
#include "render/texture.h"
#include "shell/shell.h"

AppOptions RenderDisplay::Options() {
    AppOptions o;
    o.headless = true;
    return o;
}

RenderDisplay::RenderDisplay(int clientW, int clientH, AppOptions options) {
    AppSetOptions(options);
    // An early return leaves m_init at -1, so Ok() is false; the destructor still runs.
    if (!PlatformInit()) return;
    PlatformGetDesktopSize(&g_DesktopW, &g_DesktopH);
    g_bWindowed = 1;
    g_MaximizeState = 0;
    g_SCREEN_SIZE_X = clientW;
    g_SCREEN_SIZE_Y = clientH;
    if (!PlatformCreateWindow("VELMORA", clientW, clientH, g_dwWindowStyle)) return;
    m_init = InitD3D();
}

RenderDisplay::~RenderDisplay() {
    ReleaseAllTextures();
    if (g_pd3dDevice || g_pD3D) ReleaseD3D();
    PlatformCloseWindow();
    PlatformShutdown();
    // Drains leftover events so that a later display does not receive them.
    WinEvent ev;
    while (PlatformPeekEvent(&ev)) {}
}
