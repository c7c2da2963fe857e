#include "app/app.h"

#include "sequence/vl_web.h"
#include "input/input.h"
#include "platform/settings.h"
#include "render/display_device.h"
#include "render/movie.h"
#include "render/text_canvas.h"
#include "render/texture.h"

void ShutdownApp() {
    ReleaseAllTextures();
    ReleaseGameObjects();
    // The movie's decoder and texture go before the device they draw with.
    g_MoviePlayer.Close();
    g_MovieQuad.Release();
    ReleaseD3D();
    PlatformSetTimer(0);
    ReleaseDirectInput();
    SaveJoybuttonOffsets();
    WriteShellSettings(g_hRegKey);
    SettingsCloseKey(g_hRegKey);
    g_hRegKey = nullptr;
    PlatformShowCursor(true);
}
