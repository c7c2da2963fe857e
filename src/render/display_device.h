#pragma once
// The display device: creation, present parameters, full-screen modes, render states, mode switches,
// window sizing and recovery after a lost device.

// Stand-ins for the display object and the device; non-null while they exist.
struct D3DObject;
struct D3DDevice;
extern D3DObject* g_pD3D;
extern D3DDevice* g_pd3dDevice;

enum : int {
    FMT_UNKNOWN = 0,
    FMT_A8R8G8B8 = 21,
    FMT_X8R8G8B8 = 22,
    FMT_D16 = 80,
};
enum : int {
    MULTISAMPLE_NONE = 0,
    MULTISAMPLE_NONMASKABLE = 1,
    MULTISAMPLE_4_SAMPLES = 4,
};
constexpr int SWAPEFFECT_DISCARD = 1;
constexpr unsigned PRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

struct PresentParams {
    int BackBufferWidth;
    int BackBufferHeight;
    int BackBufferFormat;
    int BackBufferCount;
    int MultiSampleType;
    int MultiSampleQuality;
    int SwapEffect;
    bool Windowed;
    bool EnableAutoDepthStencil;
    int AutoDepthStencilFormat;
    int FullScreen_RefreshRateInHz;
    unsigned PresentationInterval;
};

extern PresentParams g_d3dpp;
extern PresentParams g_d3dppWindowed;
extern PresentParams g_d3dppFull;
extern int g_bDeviceLost;

constexpr int FULL_SCREEN_MODE_MAX = 50;
struct FullScreenMode {
    int width;
    int height;
};
extern FullScreenMode g_FullScreenModes[FULL_SCREEN_MODE_MAX];
extern int g_nFullScreenModes;
extern char g_FullScreenModeNames[FULL_SCREEN_MODE_MAX][33];
extern unsigned g_dwWindowedStyle;

// Results of a device reset.
enum ResetResult : int {
    RESET_OK = 0,
    RESET_DEVICELOST = -1,
    RESET_OUTOFMEMORY = -2,
    RESET_OUTOFVIDEOMEMORY = -3,
    RESET_DRIVERINTERNALERROR = -4,
    RESET_INVALIDCALL = -5,
    RESET_OTHER = -6,
};

// One adapter mode as the display reports it.
struct AdapterMode {
    int width;
    int height;
    bool format32; // 32-bit X8R8G8B8
};
// Fills g_FullScreenModes, g_nFullScreenModes and the labels from the adapter's modes in order.
void BuildFullScreenModes(const AdapterMode* modes, int count);

int InitD3D();
int BuildPresentParams();
int SetRenderStates();
bool IsDeviceReady();
int ResizeDevice(int width, int height);
void ResetDevice();
void ChangeDisplayMode(int width, int height);
int SetWindowClientSize(int width, int height);
void ToggleFullScreen();
// Releases the device and the display object (shut-down, after the textures).
void ReleaseD3D();
