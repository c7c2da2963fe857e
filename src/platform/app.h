#pragma once
// Start-up options of the platform layer, including the headless mode used by tests.

// Window class name and title.
inline constexpr const char* kAppName = "VELMORA";
#include <cstdint>

struct PlatformMode {
    int width;
    int height;
};

// Fault injection for tests of the start-up paths.
enum PlatformFault : uint32_t {
    FAULT_NONE = 0,
    FAULT_CREATE_WINDOW = 1 << 0,  // window creation fails
    FAULT_CREATE_DISPLAY = 1 << 1, // no renderer can be created
    FAULT_AUDIO_DEVICE = 1 << 2,   // headless: no audio driver to open
};

struct AppOptions {
    // Headless: no window; a software renderer draws into a surface; dummy audio; fake clock.
    bool headless = false;
    // Headless desktop size and the full-screen modes the display reports (in that order).
    int desktopWidth = 1920;
    int desktopHeight = 1080;
    static constexpr int kMaxModes = 64;
    PlatformMode modes[kMaxModes] = {{1920, 1080}, {1280, 800}, {1280, 960}, {1600, 900}, {1024, 768}};
    int modeCount = 5;
    // Headless: replace the system clock with one the test advances (platform/clock.h).
    bool fakeClock = true;
    uint32_t faults = FAULT_NONE;
};

// Sets the options used by the next PlatformInit (tests call it before starting the game).
void AppSetOptions(const AppOptions& options);
const AppOptions& AppGetOptions();

// Brings up the platform's video and event services. False when there is no display: the reason is
// written to stderr. Safe to call again after PlatformShutdown.
bool PlatformInit();
void PlatformShutdown();
bool PlatformIsHeadless();
// True between a PlatformInit that succeeded and PlatformShutdown.
bool PlatformIsUp();
