#include "shell/shell.h"

int g_bActive = 1;
uint8_t g_bInPoll = 0;
uint8_t g_bMouseInside = 0;
int g_AnimAccum = 0;

// Folders and the settings key stay: start-up finds them, shut-down closes the key.
void Shell_ResetState() {
    g_BGMVOL = 50;
    g_SOUNDVOL = 50;
    g_SCREEN_SIZE_X = 1280;
    g_SCREEN_SIZE_Y = 960;
    g_bWindowed = 1;
    g_dwWindowStyle = 0x80CF0000u;
    g_bActive = 1;
    g_MaximizeState = 0;
    g_DesktopW = 0;
    g_DesktopH = 0;
    g_bInPoll = 0;
    g_bMouseInside = 0;
    g_AnimAccum = 0;
}
