// Least definitions until the shell's real ones land.
#include "shell/shell.h"

int WinMain(int, char**) {
    return 0;
}
// Sets an exit code of 1 along with the false result. The pointer is written without a test, so it
// must not be null.
bool WinMain_Startup(int, char**, int* exitCode) {
    *exitCode = 1;
    return false;
}
// False on the first call, so a loop that runs while this is true ends at once.
bool WinMain_LoopOnce() {
    return false;
}
int WinMain_Exit() {
    return 0;
}
intptr_t WndProc(const WinEvent&) {
    return 0;
}
void RenderFrame() {}
void RenderEmptyFrame() {}
void ShutdownApp() {}
bool SetupFolders() {
    return false;
}
int InitGameObjects() {
    return 0;
}
void VolumeUp() {}
void VolumeDown() {}
// The rectangle must be valid; all four fields become 0.
int GetTaskbarRect(PlatformRect* rect) {
    *rect = {0, 0, 0, 0};
    return 0;
}
void ReadShellSettings(SettingsKey*) {}
void WriteShellSettings(SettingsKey*) {}
void ApplyWindowSizeRule(int, int*, int*) {}
