// The display device: the full-screen mode list, start-up checks, loss and recovery, mode changes.
#include "ui/screen_layout.h"
#include "platform/display.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "render/display_device.h"
#include "shell/shell.h"
#include "support/render_display.h"
#include "support/render_recorder.h"
#include "platform/gfx.h"
#include "platform/test_hooks.h"
#include "platform/image.h"
#include "render/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Drives the display device through its life on a test display: building the mode list, starting
// up, drawing, losing the device, resetting, resizing and switching to full screen. Results are
// read from the globals the device code keeps, from back buffer pixels and from the message box
// log. The texture tests follow where a picture's texels live: in memory until the renderer has
// them, then fetched again from a source or file after a reset or for a lock. Globals such as the
// lost mark, the maximize state and the source call counter outlive a test, so the tests set or
// restore them.
TEST(FullScreenModes, FloorDuplicatesFormatAndCount) {
    // The floor is 1280 x 800, inclusive: 1279 x 1000 fails on width and 1600 x 799 on height. The
    // 2560 x 1440 entry is dropped for its format flag. The last 1280 x 800 is not next to its
    // twins, so duplicates are looked up in the whole list.
    std::vector<AdapterMode> modes = {{1280, 800, true},   {1280, 800, true},  {1024, 768, true},
                                      {1920, 1080, true},  {1279, 1000, true}, {1600, 799, true},
                                      {2560, 1440, false}, {1280, 800, true}};
    BuildFullScreenModes(modes.data(), int(modes.size()));
    ASSERT_EQ(g_nFullScreenModes, 2);
    EXPECT_EQ(g_FullScreenModes[0].width, 1280);
    EXPECT_EQ(g_FullScreenModes[1].height, 1080);
    EXPECT_STREQ(g_FullScreenModeNames[0], "1280x800");
    EXPECT_STREQ(g_FullScreenModeNames[1], "1920x1080");

    modes.clear();
    // Sixty distinct widths, 1280 to 1339, overfill the list; entry 49 is 1280 + 49 = 1329.
    for (int i = 0; i < 60; ++i)
        modes.push_back({1280 + i, 800, true});
    BuildFullScreenModes(modes.data(), int(modes.size()));
    EXPECT_EQ(g_nFullScreenModes, FULL_SCREEN_MODE_MAX);
    EXPECT_EQ(g_FullScreenModes[49].width, 1329); // the 51st distinct size is ignored
    // An empty mode list may come as a null pointer and must clear what the previous call stored.
    BuildFullScreenModes(nullptr, 0);
    EXPECT_EQ(g_nFullScreenModes, 0);
}

TEST(DisplayDevice, StartsWindowedWithTheModeListAndLayout) {
    RenderDisplay display(1280, 960);
    ASSERT_TRUE(display.Ok());
    EXPECT_TRUE(g_d3dpp.Windowed);
    EXPECT_EQ(g_d3dpp.BackBufferWidth, 1280);
    EXPECT_EQ(g_d3dpp.BackBufferHeight, 960);
    EXPECT_EQ(g_d3dppFull.BackBufferFormat, FMT_A8R8G8B8);
    EXPECT_EQ(g_d3dppWindowed.BackBufferFormat, FMT_UNKNOWN);
    EXPECT_EQ(g_nFullScreenModes, 4); // the headless list without 1024 x 768
    EXPECT_EQ(SetWindowClientSize(1920, 1080), 1);
    int w = 0, h = 0;
    DisplayGetBackBufferSize(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    // At a scale of 1 the logical width equals the back buffer width, so a larger window shows
    // more rather than larger graphics.
    EXPECT_FLOAT_EQ(g_fDrawScale, 1.0f);
    EXPECT_EQ(g_iLogicalW, 1920);
    // Larger than the desktop: clipped to it.
    SetWindowClientSize(4000, 3000);
    // The size has to be read back, because the device may settle on less than was asked for.
    DisplayGetBackBufferSize(&w, &h);
    EXPECT_EQ(w, g_DesktopW);
    EXPECT_EQ(h, g_DesktopH);
}

TEST(DisplayDevice, TooSmallBackBufferEndsStartUp) {
    // The log is shared between tests, so it is emptied to keep an older message from satisfying
    // the check.
    MsgBoxClearLog();
    RenderDisplay display(1024, 768);
    EXPECT_NE(display.InitResult(), 0);
    // This has to stop the test, as calling back() on an empty log is undefined.
    ASSERT_FALSE(MsgBoxLog().empty());
    EXPECT_EQ(MsgBoxLog().back().text, std::string("横 1280 以上、縦 800 以上の画面サイズが必要です！"));
    EXPECT_EQ(MsgBoxLog().back().caption, std::string("システム"));
}

TEST(DisplayDevice, NoRendererShowsTheDeviceMessage) {
    MsgBoxClearLog();
    AppOptions o = RenderDisplay::Options();
    // The window size is acceptable here, so the start-up failure comes from the injected fault
    // alone.
    o.faults = FAULT_CREATE_DISPLAY;
    RenderDisplay display(1280, 960, o);
    EXPECT_NE(display.InitResult(), 0);
    ASSERT_FALSE(MsgBoxLog().empty());
    EXPECT_EQ(MsgBoxLog().back().text, std::string("ＤＤ初期化エラー : 終了します。"));
}

// ARGB of the back buffer's pixel (x, y); 0 when it cannot be read.
uint32_t BackPixel(int x, int y) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // A read failure and a pixel past the right or bottom edge both give 0. The tests expect
    // opaque colours, so 0 cannot pass for a match.
    if (!DisplayReadPixels(&rgba, &w, &h) || x >= w || y >= h) return 0;
    const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
    // The pixels are read as R, G, B, A bytes: 10 20 30 FF becomes 0xFF102030.
    return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

TEST(DisplayDevice, DiscardedPixelsLeaveTheBackBufferAndStillReachTheRecorder) {
    RenderDisplay display;
    ASSERT_TRUE(display.Ok());
    GfxVertex quad[4];
    // The corners run (0,0), (16,0), (0,16), (16,16), so the quad covers the probe at (4,4) and
    // leaves (40,40) to the clear colour.
    for (int i = 0; i < 4; ++i)
        quad[i] = GfxVertex{float(i % 2) * 16, float(i / 2) * 16, 0, 1, 0xFFFFFFFFu, 0, 0, 0};
    DisplayClear(0xFF102030u);
    ASSERT_EQ(BackPixel(4, 4), 0xFF102030u);

    DisplayDiscardPixels(true);
    DisplayClear(0xFFFF0000u);
    // Drawing still reports success while pixels are discarded, so callers need no special case.
    EXPECT_EQ(GfxDrawQuad(nullptr, false, quad), 0);
    {
        // The recorder exists only in this block. It counts the one quad drawn during its life,
        // not the one before it.
        RecordingDevice rec;
        GfxDrawQuad(nullptr, false, quad);
        EXPECT_EQ(rec.quads.size(), 1u);
    }
    EXPECT_EQ(DisplayPresent(), DISPLAY_OK);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_FALSE(DisplayReadPixels(&rgba, &w, &h)); // no stale picture passed off as the frame

    // Real pixels again: the back buffer is as the last painted frame left it, and paints anew.
    DisplayDiscardPixels(false);
    // Neither the red clear nor the white quad arrived. The second probe lies outside the quad, so
    // it tests the clear on its own.
    EXPECT_EQ(BackPixel(4, 4), 0xFF102030u);
    EXPECT_EQ(BackPixel(40, 40), 0xFF102030u);
    EXPECT_EQ(GfxDrawQuad(nullptr, false, quad), 0);
    GfxFlush();
    EXPECT_EQ(BackPixel(4, 4), 0xFFFFFFFFu);
    DisplayClear(0xFFFF0000u);
    EXPECT_EQ(BackPixel(40, 40), 0xFFFF0000u);
}

// A picture with a texel source is held once: its texels go once the renderer has them, and come back
// from the source for a renderer reset and for a lock.
int g_sourceCalls = 0;
bool FourColours(const std::string& from, int w, int h, std::vector<uint32_t>* argb) {
    // Counted before the name check, so refused calls show in the total too.
    ++g_sourceCalls;
    if (from != "four") return false;
    argb->assign(size_t(w) * size_t(h), 0xFF00FF00u);
    return true;
}

TEST(DisplayDevice, PictureWithASourceIsHeldOnceAndMadeAgainAfterAReset) {
    RenderDisplay display;
    ASSERT_TRUE(display.Ok());
    // Other tests share this counter, and the checks below depend on exact totals.
    g_sourceCalls = 0;
    GfxTexture* tex = GfxTakeTexels(8, 8, std::vector<uint32_t>(64, 0xFF00FF00u));
    ASSERT_NE(tex, nullptr);
    GfxSetTexelSource(tex, FourColours, "four");
    GfxVertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] =
            GfxVertex{float(i % 2) * 8, float(i / 2) * 8, 0, 1, 0xFFFFFFFFu, 0, float(i % 2), float(i / 2)};
    auto draw = [&] {
        // Black is painted first, so the colour read at the middle of the quad has to come from
        // the texture.
        DisplayClear(0xFF000000u);
        EXPECT_EQ(GfxDrawQuad(tex, false, quad), 0);
        GfxFlush();
        return BackPixel(4, 4);
    };
    EXPECT_TRUE(GfxTexelsHeld(tex));
    EXPECT_EQ(draw(), 0xFF00FF00u);
    EXPECT_FALSE(GfxTexelsHeld(tex)) << "the renderer's copy is the only one";
    // The first upload uses the texels handed over at creation, so the source is not asked.
    EXPECT_EQ(g_sourceCalls, 0);

    GfxDeviceReset(); // the renderer's copies are gone
    // With no texels held and the renderer's copy gone, this draw has to call the source, and the
    // texels are dropped again afterwards.
    EXPECT_EQ(draw(), 0xFF00FF00u);
    EXPECT_EQ(g_sourceCalls, 1);
    EXPECT_FALSE(GfxTexelsHeld(tex));

    // A lock gets the texels back and keeps them: what it writes is not the source's any more.
    uint32_t* texels = GfxLockTexture(tex);
    ASSERT_NE(texels, nullptr);
    EXPECT_EQ(texels[0], 0xFF00FF00u);
    // The texture now differs from its source, which would still deliver green.
    std::fill(texels, texels + 64, 0xFFFF0000u);
    GfxUnlockTexture(tex, 0, 0, 8, 8);
    EXPECT_EQ(draw(), 0xFFFF0000u);
    GfxDeviceReset();
    EXPECT_EQ(draw(), 0xFFFF0000u);
    // The written texels are the only record of the red content, so they stay in memory even after
    // the upload.
    EXPECT_TRUE(GfxTexelsHeld(tex));
    // One call was for the draw after the first reset and one for the lock. The draw after the
    // second reset used the held texels and added none.
    EXPECT_EQ(g_sourceCalls, 2);
    GfxReleaseTexture(tex);
}

// A mostly empty picture: two small patches far apart, the rest 0.
constexpr int kSparseSide = 700;
bool TwoPatches(const std::string& from, int w, int h, std::vector<uint32_t>* argb) {
    ++g_sourceCalls;
    // The patch positions are fixed, so any other size is refused before writing; a smaller
    // picture would be written out of bounds.
    if (from != "patches" || w != kSparseSide || h != kSparseSide) return false;
    argb->assign(size_t(w) * size_t(h), 0);
    // Red covers x and y from 10 to 29; blue covers x from 620 to 639 and y from 600 to 619.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            (*argb)[size_t(10 + y) * size_t(w) + size_t(10 + x)] = 0xFFFF0000u;
            (*argb)[size_t(600 + y) * size_t(w) + size_t(620 + x)] = 0xFF0000FFu;
        }
    return true;
}

TEST(DisplayDevice, MostlyEmptyPictureTakenAtLoadDrawsTheSameAfterAResetAndALock) {
    RenderDisplay display;
    ASSERT_TRUE(display.Ok());
    g_sourceCalls = 0;
    std::vector<uint32_t> argb;
    // This direct call counts as well, and it is the single call expected after the first draw.
    ASSERT_TRUE(TwoPatches("patches", kSparseSide, kSparseSide, &argb));
    GfxTexture* tex = GfxTakeTexels(kSparseSide, kSparseSide, std::move(argb));
    ASSERT_NE(tex, nullptr);
    GfxSetTexelSource(tex, TwoPatches, "patches");
    // Hands the texels to the renderer at once, so they are released without waiting for a draw.
    GfxUploadNow(tex);
    EXPECT_FALSE(GfxTexelsHeld(tex)) << "the renderer took it before any draw";
    GfxVertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] = GfxVertex{float(i % 2) * kSparseSide,
                            float(i / 2) * kSparseSide,
                            0,
                            1,
                            0xFFFFFFFFu,
                            0,
                            float(i % 2),
                            float(i / 2)};
    struct Probe {
        int x, y;
        uint32_t want;
    };
    auto expectFrame = [&](std::initializer_list<Probe> probes, const char* when) {
        // The clear colour is neither black nor one of the patch colours, so a texel of 0 can be
        // told from a painted one: the background must show through it.
        DisplayClear(0xFF102030u);
        EXPECT_EQ(GfxDrawQuad(tex, false, quad), 0);
        GfxFlush();
        for (const Probe& p : probes)
            EXPECT_EQ(BackPixel(p.x, p.y), p.want) << when << " at " << p.x << ", " << p.y;
    };
    const Probe red{15, 15, 0xFFFF0000u}, blue{630, 610, 0xFF0000FFu};
    // One probe lies between the patches and two near the other corners, so content drawn in the
    // wrong place or an empty area painted over would show there.
    const Probe empty1{300, 300, 0xFF102030u}, empty2{15, 650, 0xFF102030u}, empty3{650, 15, 0xFF102030u};
    expectFrame({red, blue, empty1, empty2, empty3}, "first draw");
    EXPECT_EQ(g_sourceCalls, 1);

    GfxDeviceReset();
    expectFrame({red, blue, empty1, empty2, empty3}, "after a reset");
    // One more call than before: the reset took the renderer's copy and the next draw fetched the
    // picture again.
    EXPECT_EQ(g_sourceCalls, 2);
    EXPECT_FALSE(GfxTexelsHeld(tex));

    // Content written where there was none shows, and nothing else changes.
    uint32_t* texels = GfxLockTexture(tex);
    ASSERT_NE(texels, nullptr);
    // The green block covers x from 5 to 24 and y from 640 to 659, around the second empty probe
    // at (15,650).
    for (int y = 640; y < 660; ++y)
        for (int x = 5; x < 25; ++x)
            texels[size_t(y) * kSparseSide + size_t(x)] = 0xFF00FF00u;
    // The rectangle is x, y, width and height, and matches exactly the area written above.
    GfxUnlockTexture(tex, 5, 640, 20, 20);
    expectFrame({red, blue, empty1, {15, 650, 0xFF00FF00u}, empty3}, "after a lock");
    // The source knows nothing of the green block, so it can survive the reset only if the locked
    // texels were kept.
    GfxDeviceReset();
    expectFrame({red, blue, empty1, {15, 650, 0xFF00FF00u}, empty3}, "after a lock and a reset");
    GfxReleaseTexture(tex);
}

// A picture loaded from a file and not drawn yet holds no copy of its texels: its first draw decodes
// it again from the file, and so does the first draw after a reset.
TEST(DisplayDevice, PictureNeverDrawnHoldsNoCopyAndDrawsTheSameFirstAndAfterAReset) {
    RenderDisplay display;
    ASSERT_TRUE(display.Ok());
    const fs::path dir = fs::path(::testing::TempDir()) / ("render_device_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "undrawn.png").string();
    // Four coloured quarters over 2 x 2 blocks, an empty band across the lower half and a lone texel.
    constexpr int kW = 130, kH = 140;
    std::vector<uint32_t> px(size_t(kW) * size_t(kH));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t quarter[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
            // The quarter number is 2 for the lower half plus 1 for the right half: (70,135) gives
            // 3, yellow. Rows 70 to 129 are empty, so the lower colours show only in the last ten
            // rows.
            px[size_t(y) * kW + size_t(x)] = y >= 70 && y < 130 ? 0u : quarter[(y >= 70) * 2 + (x >= 65)];
        }
    // A single texel at (20,100), alone inside the empty band, is easily lost if empty areas are
    // skipped too coarsely.
    px[size_t(100) * kW + 20] = 0xFF808080u;
    ASSERT_TRUE(ImageSavePng(path.c_str(), px.data(), kW, kH));

    GfxTexture* tex = nullptr;
    const TexSize s = LoadTexture(&tex, path.c_str());
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(s.x, kW);
    EXPECT_EQ(s.y, kH);
    EXPECT_FALSE(GfxTexelsHeld(tex)) << "not drawn yet: nothing held";

    GfxVertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] =
            GfxVertex{float(i % 2) * kW, float(i / 2) * kH, 0, 1, 0xFFFFFFFFu, 0, float(i % 2), float(i / 2)};
    auto frame = [&] {
        DisplayClear(0xFF102030u);
        EXPECT_EQ(GfxDrawQuad(tex, false, quad), 0);
        GfxFlush();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        std::vector<uint32_t> out(size_t(kW) * size_t(kH));
        // A failed read returns zeros. The expected picture contains none, so the comparison fails
        // instead of passing unnoticed.
        if (!DisplayReadPixels(&rgba, &w, &h) || w < kW || h < kH) return out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
                out[size_t(y) * kW + size_t(x)] =
                    (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            }
        return out;
    };
    std::vector<uint32_t> want(px.size());
    // Empty texels let the background through, so the frame shows the clear colour in their place.
    for (size_t i = 0; i < px.size(); ++i)
        want[i] = px[i] ? px[i] : 0xFF102030u;
    const std::vector<uint32_t> first = frame();
    EXPECT_TRUE(first == want) << "the first draw shows the file's texels";
    EXPECT_FALSE(GfxTexelsHeld(tex)) << "the renderer's copy is the only one";
    GfxDeviceReset();
    EXPECT_FALSE(GfxTexelsHeld(tex));
    EXPECT_TRUE(frame() == first) << "after a reset";
    EXPECT_FALSE(GfxTexelsHeld(tex));

    // A lock of a picture never drawn has its texels too.
    GfxTexture* other = nullptr;
    LoadTexture(&other, path.c_str());
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(GfxTexelsHeld(other));
    const uint32_t* texels = GfxLockTexture(other);
    ASSERT_NE(texels, nullptr);
    // A lock gives the texels as stored in the file, with 0 in the empty band, not the blended
    // colours of the frame.
    EXPECT_TRUE(std::equal(px.begin(), px.end(), texels));
    GfxUnlockTexture(other, 0, 0, 0, 0);
    // Both textures are released while the display still exists, and the file goes last because a
    // picture may be decoded from it again until its release.
    ReleaseTextureSlot(&other);
    ReleaseTextureSlot(&tex);
    fs::remove_all(dir);
}

TEST(DisplayDevice, LossWaitsThenResets) {
    RenderDisplay display;
    ASSERT_TRUE(display.Ok());
    DisplaySimulateLoss(3); // the first test notices the loss, two more wait
    // Still lost: frames run and their calls fail quietly, until a reset is possible.
    for (int i = 0; i < 2; ++i) {
        // A true result does not mean the device works: frames go on while it is lost, and
        // g_bDeviceLost tells the two apart.
        EXPECT_TRUE(IsDeviceReady());
        EXPECT_EQ(g_bDeviceLost, 1);
    }
    EXPECT_TRUE(IsDeviceReady());
    EXPECT_EQ(g_bDeviceLost, 0);
    EXPECT_EQ(DisplayTestCooperativeLevel(), DISPLAY_OK);
    // A reset that fails as lost keeps the mark; the next one recovers.
    DisplaySimulateLoss(0);
    // The failure applies to the next reset only. The device could be reset at once here, yet the
    // failed try has to leave the mark set for the following call.
    DisplayFailNextReset(DISPLAY_DEVICELOST);
    EXPECT_TRUE(IsDeviceReady());
    EXPECT_EQ(g_bDeviceLost, 1);
    EXPECT_TRUE(IsDeviceReady());
    EXPECT_EQ(g_bDeviceLost, 0);
}

TEST(DisplayDevice, ResizeLostMarksTheDevice) {
    RenderDisplay display;
    ASSERT_TRUE(display.Ok());
    DisplayFailNextReset(DISPLAY_DEVICELOST);
    // A resize that meets a lost device returns 0 and sets the mark; recovery is left to the later
    // readiness checks.
    EXPECT_EQ(ResizeDevice(1600, 900), 0);
    EXPECT_EQ(g_bDeviceLost, 1);
    EXPECT_TRUE(IsDeviceReady());
    EXPECT_TRUE(IsDeviceReady());
    EXPECT_EQ(g_bDeviceLost, 0);
    // The same size works once the device is back, so the failed attempt left nothing that blocks
    // a retry.
    EXPECT_EQ(ResizeDevice(1600, 900), 1);
    int w = 0, h = 0;
    DisplayGetBackBufferSize(&w, &h);
    EXPECT_EQ(w, 1600);
    EXPECT_FLOAT_EQ(g_fDrawScale, 1.0f);
}

bool DestroyPosted() {
    WinEvent ev;
    bool destroyed = false;
    // Reads the queue to its end instead of stopping at the first match, so no old Destroy event
    // reaches the next call.
    while (PlatformPeekEvent(&ev))
        destroyed = destroyed || ev.msg == WinMsg::Destroy;
    return destroyed;
}

TEST(DisplayDevice, ModeChangeFailuresOtherThanLossEndTheProgram) {
    struct Case {
        int result;
        bool destroys;
    } cases[] = {{DISPLAY_DEVICELOST, false},
                 {DISPLAY_OUTOFMEMORY, true},
                 {DISPLAY_INVALIDCALL, true},
                 {DISPLAY_FAIL, true}};
    for (const Case& c : cases) {
        // A new display for each case keeps one failed mode change from influencing the next.
        RenderDisplay display;
        ASSERT_TRUE(display.Ok());
        // Called only to empty the queue of events left from start-up; the result is not needed.
        DestroyPosted();
        // The first case leaves the mark set, which would spoil the later ones that expect 0.
        g_bDeviceLost = 0;
        DisplayFailNextReset(c.result);
        ChangeDisplayMode(1280, 800);
        EXPECT_EQ(DestroyPosted(), c.destroys) << c.result;
        // The two outcomes exclude each other: a loss sets the mark and the program goes on, while
        // other failures post Destroy and leave the mark alone.
        EXPECT_EQ(g_bDeviceLost, c.destroys ? 0 : 1) << c.result;
    }
}

TEST(DisplayDevice, ToggleGoesFullScreenAtDesktopSizeAndBack) {
    RenderDisplay display;
    ASSERT_TRUE(display.Ok());
    ToggleFullScreen();
    EXPECT_EQ(g_bWindowed, 0);
    EXPECT_FALSE(g_d3dpp.Windowed);
    EXPECT_TRUE(DisplayIsFullScreen());
    int w = 0, h = 0;
    DisplayGetBackBufferSize(&w, &h);
    // Full screen takes the desktop's size, not the window's 1280 x 960, which has to return with
    // the second toggle.
    EXPECT_EQ(w, g_DesktopW);
    EXPECT_EQ(h, g_DesktopH);
    ToggleFullScreen();
    EXPECT_EQ(g_bWindowed, 1);
    EXPECT_FALSE(DisplayIsFullScreen());
    DisplayGetBackBufferSize(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    // A maximized window is only restored.
    g_MaximizeState = 1;
    // With the maximize state set, this toggle must not enter full screen.
    ToggleFullScreen();
    EXPECT_EQ(g_bWindowed, 1);
    EXPECT_FALSE(DisplayIsFullScreen());
    // The state is global, so it is put back for the tests that follow.
    g_MaximizeState = 0;
}

} // namespace
