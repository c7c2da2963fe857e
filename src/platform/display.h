#pragma once
// The display device: a renderer over the game window (headless: a software renderer into a surface)
// drawing into a back buffer of its own size, presented stretched to the window.
#include <cstdint>
#include <vector>

#include "platform/app.h"

// HRESULT-style results: 0 success, negative failure.
enum : int {
    DISPLAY_OK = 0,
    DISPLAY_DEVICELOST = -1,     // lost; cannot be reset yet
    DISPLAY_DEVICENOTRESET = -2, // lost; a reset is possible now
    DISPLAY_OUTOFMEMORY = -3,
    DISPLAY_OUTOFVIDEOMEMORY = -4,
    DISPLAY_DRIVERINTERNALERROR = -5,
    DISPLAY_INVALIDCALL = -6,
    DISPLAY_FAIL = -7,
};

// Creates the renderer with a back buffer of the given size. Full screen switches the window too.
int DisplayCreate(int backW, int backH, bool fullScreen);
void DisplayRelease();
bool DisplayExists();
// New back buffer size and mode. After a device reset every texture has to be made again.
int DisplayReset(int backW, int backH, bool fullScreen);
// DISPLAY_OK, DISPLAY_DEVICELOST or DISPLAY_DEVICENOTRESET.
int DisplayTestCooperativeLevel();
// Counts device resets; textures created before the last one are gone.
uint32_t DisplayResetCount();
void DisplayGetBackBufferSize(int* w, int* h);
bool DisplayIsFullScreen();

void DisplayClear(uint32_t argb);
// Begin fails while the device is lost.
int DisplayBeginScene();
int DisplayEndScene();
int DisplayPresent();
uint32_t DisplayPresentCount();

// Back buffer pixels, RGBA rows from the top, width x height x 4 bytes.
bool DisplayReadPixels(std::vector<uint8_t>* rgba, int* w, int* h);

// Full-screen sizes the display offers, in its order (duplicates by refresh rate included).
int DisplayModeCount();
bool DisplayGetMode(int index, PlatformMode* mode);
// The current desktop mode.
bool DisplayGetCurrentMode(PlatformMode* mode);

// Called by the event pump when the system reports a reset of the render targets or the device.
void DisplayNotifyReset(bool deviceReset);
