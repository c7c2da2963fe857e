#include "app/app.h"

#include "audio/audio.h"
#include "ui/screen_layout.h"
#include "sequence/vl_web.h"
#include "input/input.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/instance_lock.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "render/display_device.h"
#include "render/text_canvas.h"
#include "render/texture.h"

#include <algorithm>
#include <memory>

namespace {
int g_quitCode = 0;

// Undoes what start-up did so far when it stops early.
void AbandonStartup() {
    DropSysPicturePrefetch();
    if (g_pd3dDevice) ReleaseD3D();
    PlatformCloseWindow();
    PlatformShutdown();
    InstanceLockRelease();
    SettingsCloseKey(g_hRegKey);
    g_hRegKey = nullptr;
}
} // namespace

namespace {
// Owners of the game object and the font object; the globals point into them.
std::unique_ptr<VL_WEB> g_GameObject;
std::unique_ptr<JpFont> g_FontObject;
} // namespace

void ReleaseGameObjects() {
    // The font object's destructor releases the fonts.
    g_pJpFont = nullptr;
    g_FontObject.reset();
    g_pVL_WEB = nullptr;
    g_GameObject.reset();
}

int InitGameObjects() {
    g_GameObject = std::make_unique<VL_WEB>();
    g_pVL_WEB = g_GameObject.get();
    g_FontObject = std::make_unique<JpFont>();
    g_pJpFont = g_FontObject.get();
    VLWEB_Start();
    InitScreenSize(g_SCREEN_SIZE_X, g_SCREEN_SIZE_Y);
    MakebaseTexture(0, 4096, 4096);
    return 0;
}

bool WinMain_Startup(int, char**, int* exitCode) {
    *exitCode = 1;
    g_quitCode = 0;
    g_bActive = 1;
    g_MaximizeState = 0;
    g_bInPoll = 0;
    g_bMouseInside = 0;
    g_AnimAccum = 0;

    // Settings; a key that cannot be opened keeps every default.
    g_hRegKey = SettingsOpenKey();
    ReadShellSettings(g_hRegKey);
    LoadJoybuttonOffsets();

    // One instance: a second start asks the first to come to the front and leaves quietly.
    if (!InstanceLockAcquire()) {
        SettingsCloseKey(g_hRegKey);
        g_hRegKey = nullptr;
        *exitCode = 0;
        return false;
    }

    if (!PlatformInit()) {
        InstanceLockRelease();
        SettingsCloseKey(g_hRegKey);
        g_hRegKey = nullptr;
        return false;
    }

    if (!SetupFolders()) {
        PlatformMessageBox(false, "セーブ場所の取得に失敗しました！\n終了します！", kAppName,
                           MSGBOX_ICON_ERROR);
        AbandonStartup();
        return false;
    }
    // The UI pictures decode and the font is looked for while the window and the renderer are made.
    PrefetchSysTextures(g_szDataDir);
    FontSearchAhead();

    PlatformGetDesktopSize(&g_DesktopW, &g_DesktopH);
    g_bWindowed = 1;

    // The window starts at the stored size, but never beyond the desktop: a display that is really
    // too small then ends start-up with the display device's message.
    int clientW = g_SCREEN_SIZE_X, clientH = g_SCREEN_SIZE_Y;
    if (g_DesktopW > 0) clientW = std::min(clientW, g_DesktopW);
    if (g_DesktopH > 0) clientH = std::min(clientH, g_DesktopH);
    if (!PlatformCreateWindow(kAppName, clientW, clientH, g_dwWindowStyle)) {
        DebugPrintf("WinMain: the game window could not be created");
        AbandonStartup();
        return false;
    }

    PlatformRect area, rect;
    PlatformGetDesktopWorkArea(&area);
    PlatformGetWindowRect(&rect);
    int x = ((area.right - area.left) + rect.left - rect.right) / 2;
    int y = ((area.bottom - area.top) + rect.top - rect.bottom) / 2;
    PlatformMoveWindow(x, y, rect.right - rect.left, rect.bottom - rect.top);

    if (InitD3D() != 0) {
        PlatformShowCursor(true);
        AbandonStartup();
        return false;
    }

    PlatformShowWindow();
    InitGameObjects();

    if (InitDirectInput() < 0) {
        OutputDebugString("InitDirectInput() failed.  通常のデバイスのみの動作になります！\n");
        PlatformMessageBox(false,
                           "入力装置の設定に失敗しました！\n通常のデバイスのみの動作になります！\nキーボード"
                           "とジョイパッドの接続をご確認ください。",
                           kAppName, MSGBOX_ICON_ERROR);
    }

    PlatformSetTimer(100);

    StartAudio();

    SetWindowClientSize(g_SCREEN_SIZE_X, g_SCREEN_SIZE_Y);
    PlatformFocusWindow();
    *exitCode = 0;
    return true;
}

bool WinMain_LoopOnce() {
    WinEvent ev;
    if (PlatformPeekEvent(&ev)) {
        if (ev.msg == WinMsg::Quit) {
            g_quitCode = ev.exitCode;
            return false;
        }
        WndProc(ev);
        return true;
    }
    if (IsDeviceReady() && g_bActive) {
        RenderFrame();
        UpdateXACT();
    } else {
        // Nothing to draw: do not spin the processor while inactive.
        PlatformSleep(1);
    }
    return true;
}

int WinMain_Exit() {
    ReleaseXACT();
    // The window is gone by now unless the loop was left without the destroy message.
    PlatformCloseWindow();
    PlatformShutdown();
    InstanceLockRelease();
    return g_quitCode;
}

int WinMain(int argc, char** argv) {
    int code = 0;
    if (!WinMain_Startup(argc, argv, &code)) return code;
    while (WinMain_LoopOnce()) {}
    return WinMain_Exit();
}

int VelmoraMain(int argc, char** argv) {
    return WinMain(argc, argv);
}
