// The settings windows: sound and screen, the joypad buttons, and the manual page viewer.
#include <algorithm>
#include <cstdio>

#include "audio/audio.h"
#include "game/input_latches.h"
#include "game/map.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "input/input.h"
#include "platform/log.h"
#include "render/display_device.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "shell/shell.h"
#include "ui/settings_menu.h"

// Draws the two settings windows and the manual page, and handles their input in the same pass, so
// hit tests and drawing share the same coordinates. The two window functions return 1 when their
// window is to close and 0 while it stays open. A decide that triggers a button sets InputUsed so
// that the same press is not taken again, while the volume and scroll bars leave it unset so that
// a held decide keeps dragging. Sound and screen changes take effect at once and are written
// through Keep; the button map is edited in memory and written by its own save button.
int JoyAssignSlot = -1;
int ModeListScroll = 0;
int ModeListCurrent = -1;
uint8_t VolumeMoved = 0;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kFrame = 0xFFF0F0F0;
constexpr int kSlotTeam = 9;
constexpr int kSlotManual = 20;
constexpr int kActionSpace = 8;
// Rows visible at once. A list of at least this many modes gets the scroll bar.
constexpr int kModeRows = 5;

// The edges do not count as inside, so a cursor exactly on the border of two neighbouring boxes
// hits neither.
bool Inside(int x0, int y0, int x1, int y1) {
    return CursorX > x0 && CursorX < x1 && CursorY > y0 && CursorY < y1;
}

void Text(const char* text, int x, int y, int r, int g, int b, int size = 20) {
    SetDrawColor(r, g, b, 255);
    DrawCanvasText(text, x, y, 0, size);
}
void Yellow(const char* text, int x, int y) {
    Text(text, x, y, 250, 250, 0);
}
void White(const char* text, int x, int y, int size = 20) {
    Text(text, x, y, 250, 250, 250, size);
}

// The plate of a window, over a cleared canvas.
void Plate(int x, int y, int w, int h) {
    // The clearing has to come before the window's texts, since it would wipe whatever is already
    // written in this area of the canvas.
    SetDrawColor(0, 0, 0, 0);
    FillCanvasRect(x, y, w, h);
    DrawUiTexture(kSlotTeam, x, y, w, h, kWhite, true);
}

// A volume bar at (x, y), 240 long, with its cursor band; a decide in the band moves the knob.
void VolumeBar(int* volume, int x, int y, int bandTop) {
    const bool lit = Inside(x, bandTop, x + 240, bandTop + 24);
    // InputUsed is tested but not set, so the knob follows the cursor for as long as decide is
    // held inside the band.
    if (lit && InputDecide && !InputUsed) {
        // Pixels become a percentage by integer division: a cursor 121 pixels from the left gives
        // 121 * 100 / 240 = 50, and the knob is then drawn at 50 * 240 / 100 = 120.
        const int knob = std::clamp(CursorX - x, 0, 240);
        if (*volume != knob * 100 / 240) VolumeMoved = 1;
        *volume = knob * 100 / 240;
    }
    DrawScrollBarH(x, y, 240, *volume * 240 / 100, lit);
}

// Volumes and window size go to the settings file as soon as they are set, not only at quit.
void Keep() {
    // Clearing the flag afterwards keeps SoundScreenMenu_Paint from writing the file again on
    // every following frame.
    WriteShellSettings(g_hRegKey);
    VolumeMoved = 0;
}
int Close() {
    Keep();
    return 1;
}

// Switches to a window of the given size from either state. The stored size is capped by the
// desktop: on a desktop 1366 wide, choosing 1920 stores 1366.
void ChooseWindowSize(int w, int h) {
    // Kept as the windowed size now; the window's own size message confirms it.
    g_SCREEN_SIZE_X = std::min(g_DesktopW, w);
    g_SCREEN_SIZE_Y = std::min(g_DesktopH, h);
    if (g_bWindowed) {
        SetWindowClientSize(w, h);
    } else {
        // The flag changes before the mode does, here and in the full-screen choice, so that it
        // already tells the new state while ChangeDisplayMode runs.
        g_bWindowed = 1;
        ChangeDisplayMode(w, h);
    }
}

} // namespace

int SoundScreenMenu_Paint() {
    if (NavCode == 99) return Close();
    // A volume moved by a click or a drag is kept once the button is let go.
    if (VolumeMoved && !InputDecide) Keep();
    const int cx = g_iLogicalW / 2, t = TopBarHeight;
    Plate(cx - 150, t + 32, 300, 600);

    Yellow("音量調節", cx - 138, t + 44);
    White("ＢＧＭ音量", cx - 126, t + 80);
    VolumeBar(&g_BGMVOL, cx - 118, t + 112, t + 100);
    // Set on every frame, so a drag is heard while it goes on. The percentage is divided by 30: 60
    // gives 2.0.
    SetBgmVolume(static_cast<float>(g_BGMVOL / 30.0));
    White("効果音音量", cx - 126, t + 144);
    VolumeBar(&g_SOUNDVOL, cx - 118, t + 176, t + 164);
    SetSeVolume(static_cast<float>(g_SOUNDVOL / 30.0));

    Yellow("画面設定", cx - 138, t + 224);
    White("ウインドウモード", cx - 126, t + 256);
    White("1280 * 960", cx - 78, t + 292, 0);
    White("1920 * 1080", cx - 78, t + 324, 0);
    // One box covers both size rows, which are 32 high each and split at t + 320. A cursor exactly
    // on that line belongs to the second row.
    if (Inside(cx - 138, t + 288, cx + 62, t + 352)) {
        const bool second = CursorY >= t + 320;
        DrawFrameRect(float(cx - 138), float(second ? t + 320 : t + 288), 200, 24, kFrame);
        if (InputDecide && !InputUsed) {
            if (second)
                ChooseWindowSize(1920, 1080);
            else
                ChooseWindowSize(1280, 960);
            InputUsed = 1;
            // Close comes after the new size has been stored, so the settings file gets the new
            // values.
            return Close();
        }
    }

    // The count bounds every index into the mode tables below, so it is held to their capacity.
    const int count = std::clamp(g_nFullScreenModes, 0, FULL_SCREEN_MODE_MAX);
    // A list shorter than before leaves no row out of reach.
    ModeListScroll = count >= kModeRows ? std::clamp(ModeListScroll, 0, count - 4) : 0;
    if (count == 0) return 0;
    // Modes can be picked only from a window that is not in maximize state 1. Otherwise the rows
    // are grey and the click loop at the end is skipped.
    const bool choosable = g_bWindowed && g_MaximizeState != 1;
    // Searched anew on each frame, so a changed desktop size or mode list is followed. Of several
    // modes with the same size the first one is marked.
    ModeListCurrent = -1;
    for (int k = 0; k < count && ModeListCurrent < 0; ++k)
        if (g_FullScreenModes[k].width == g_DesktopW && g_FullScreenModes[k].height == g_DesktopH)
            ModeListCurrent = k;
    const bool barLit = count >= kModeRows && Inside(cx + 78, t + 416, cx + 102, t + 560);
    // Maps the 144 pixels of the track to 0..count - 4. With 12 modes, a cursor 72 pixels below
    // the top gives 8 * 72 / 144 = row 4. The clamp keeps the result in range.
    if (barLit && InputDecide) ModeListScroll = (count - 4) * std::clamp(CursorY - (t + 416), 0, 144) / 144;
    White("全画面モード", cx - 126, t + 384);
    for (int i = 0; i < kModeRows; ++i) {
        const int m = ModeListScroll + i;
        if (m >= count) break;
        if (!choosable)
            Text(g_FullScreenModeNames[m], cx - 78, t + 420 + 32 * i, 150, 150, 150, 0);
        else if (m == ModeListCurrent)
            Text(g_FullScreenModeNames[m], cx - 78, t + 420 + 32 * i, 250, 250, 0, 0);
        else
            White(g_FullScreenModeNames[m], cx - 78, t + 420 + 32 * i, 0);
    }

    // The reverse mapping: row 4 of 12 modes puts the knob at 4 * 144 / 8 = 72. The divisor is at
    // least 1 because the bar needs five modes.
    if (count >= kModeRows) DrawScrollBar(cx + 90, t + 416, 144, ModeListScroll * 144 / (count - 4), barLit);

    const bool back = Inside(cx + 90, t + 592, cx + 150, t + 624);
    if (back)
        White("戻る", cx + 90, t + 592);
    else
        Text("戻る", cx + 90, t + 592, 250, 150, 0);
    if (back && InputDecide && !InputUsed) {
        InputUsed = 1;
        return Close();
    }

    if (choosable) {
        for (int k = 0; k < kModeRows; ++k) {
            if (!Inside(cx - 138, t + 416 + 32 * k, cx + 62, t + 448 + 32 * k)) continue;
            DrawFrameRect(float(cx - 138), float(t + 416 + 32 * k), 200, 24, kFrame);
            const int m = ModeListScroll + k;
            // A row past the end of the list still gets its frame, but the test on m keeps a click
            // there from reading beyond the list.
            if (m < count && InputDecide && !InputUsed) {
                g_bWindowed = 0;
                ChangeDisplayMode(g_FullScreenModes[m].width, g_FullScreenModes[m].height);
                InputUsed = 1;
                return Close();
            }
        }
    }
    return 0;
}

int JoypadMenu_Paint() {
    // This way out does not call SaveJoybuttonOffsets. Assignments already made stay in
    // g_JoybuttonOffset, as nothing here puts them back.
    if (NavCode == 99) return 1;
    const int cx = g_iLogicalW / 2, t = TopBarHeight;
    Plate(cx - 200, t + 32, 400, 650);

    Yellow("キーボード設定", cx - 188, t + 44);
    Text("フリースクロール時の方向反転", cx - 176, t + 72, 150, 250, 150);
    Text("Sキーで切替", cx - 168, t + 96, 200, 200, 0);
    if (FreeScrollReverse) {
        Text("NORMAL", cx - 40, t + 96, 130, 130, 130);
        Text("REVARSE", cx + 60, t + 96, 250, 150, 0);
    } else {
        Text("NORMAL", cx - 40, t + 96, 250, 150, 0);
        Text("REVARSE", cx + 60, t + 96, 130, 130, 130);
    }
    Yellow("JOYPAD設定・10個のキーを対応させられます", cx - 188, t + 132);
    static const char* const kKeys[10] = {"K:   システムや援軍呼び出しなど設定ウインドウを出す",
                                          "RET: 決定・発射（キーボードではSPACEキーで発射）",
                                          "Back:キャンセル",
                                          "U:   アイテム使用",
                                          "Ctrl:押している間最速。日本語表示、通常回復なし。",
                                          "V:   チーム全員の一時的な逃げを行う",
                                          "Z:   ある程度までマップを拡大する",
                                          "X:   ある程度までマップを縮小する",
                                          "F9:  可能ならばキャンプモードにする",
                                          "P:   ２部隊いる場合、援軍と入れ替える"};
    for (int k = 0; k < 10; ++k)
        White(kKeys[k], cx - 176, t + 156 + 20 * k, 16);

    const int b = FirstPressedJoyButton();
    // The slot stays chosen over the following frames, so the joypad button and the key need not
    // be held together. Pressing another button moves on to that one.
    if (b >= 0 && b < kJoyButtonCount) JoyAssignSlot = b;
    // The slot indexes g_JoybuttonOffset below, so a value outside the table is turned into -1
    // first.
    if (JoyAssignSlot < 0 || JoyAssignSlot >= kJoyButtonCount) {
        JoyAssignSlot = -1;
        Text("設定したいJOYPADのボタンを押して下さい", cx - 188, t + 366, 150, 250, 150);
    } else {
        Text("ボタンと割り当てたいキーを押して下さい", cx - 188, t + 366, 150, 250, 250);
        const int a = FirstPressedAssignableAction();
        // The slot stays selected, so another key simply replaces the choice. Other buttons are
        // not checked, and two may share one action.
        if (a >= 0) g_JoybuttonOffset[JoyAssignSlot] = a;
    }
    // Comes after the assignment, so the default layout wins when both happen in one frame.
    if (g_InputAction[kActionSpace]) {
        ResetJoybuttonOffsets();
        JoyAssignSlot = -1;
    }
    for (int i = 0; i < kJoyButtonCount; ++i) {
        char label[16];
        std::snprintf(label, sizeof label, "BUTTON %2d", i + 1);
        const char* key = ActionKeyName(g_JoybuttonOffset[i]);
        const int y = t + 392 + 20 * i;
        if (i == JoyAssignSlot) {
            Yellow(label, cx - 176, y);
            if (key) White(key, cx - 56, y);
        } else {
            Text(label, cx - 176, y, 150, 150, 150);
            if (key) Text(key, cx - 56, y, 150, 150, 150);
        }
    }

    Text("SPACEキーで初期配置に戻します。", cx - 188, t + 598, 0, 200, 200);
    Text("設定中はJOYPADが使えません！", cx - 188, t + 622, 250, 100, 100);
    const bool save = Inside(cx + 40, t + 646, cx + 200, t + 678);
    if (save)
        White("PADセーブして戻る", cx + 40, t + 646);
    else
        Text("PADセーブして戻る", cx + 40, t + 646, 250, 150, 0);
    if (save && InputDecide && !InputUsed) {
        SaveJoybuttonOffsets();
        InputUsed = 1;
        return 1;
    }
    return 0;
}

// Draws the part of the page that fits below the top bar, centred across. ManualScroll is the
// first texture row shown, so it counts in texels of the page and not in screen pixels.
void Pait_manual() {
    GfxTexture* page = g_lpUiTex[kSlotManual];
    if (!page) return;
    int tw = 0, th = 0;
    if (!GfxGetTextureSize(page, &tw, &th) || tw <= 0 || th <= 0) {
        OutputDebugString("Pait_manual GetLevelDesc error \n");
        return;
    }
    const float W = static_cast<float>(g_iLogicalW);
    float s = g_fManualZoom * 0.5f;
    float dw = s * static_cast<float>(tw);
    // A page wider than the screen is scaled down to fit. With a zoom of 1 and a page 4000 wide,
    // 0.5 would give 2000 pixels; on a screen 1280 wide the scale becomes 0.32, and a view 640
    // high then shows about 2000 texel rows.
    if (dw > W) {
        dw = W;
        s = W / static_cast<float>(tw);
    }
    const float x = (W - dw) / 2, top = static_cast<float>(TopBarHeight);
    const float viewH = static_cast<float>(g_iLogicalH - TopBarHeight);
    const int vh = static_cast<int>(viewH / s);
    const int d = FieldInput_PointerDir(true);
    if (NavCode == 0 || d == 0) ManualScroll += 4;
    if (NavCode == 2 || d == 2) ManualScroll -= 4;
    // The lower bound is applied last on purpose: for a page shorter than the view th - vh is
    // negative, and the scroll must end at 0.
    ManualScroll = std::max(std::min(ManualScroll, th - vh), 0);
    // A page shorter than the view keeps its own height.
    const int rows = std::min(vh, th - ManualScroll);
    const float dh = rows < vh ? static_cast<float>(rows) * s : viewH;
    DrawTextureRectF(page, x, top, dw, dh, 0, static_cast<float>(ManualScroll), static_cast<float>(tw),
                     static_cast<float>(rows), kWhite, true);
}

void SettingsMenu_ResetState() {
    JoyAssignSlot = -1;
    ModeListScroll = 0;
    ModeListCurrent = -1;
    // Dropping the flag also drops the pending write of a volume that was moved but not yet kept.
    VolumeMoved = 0;
}
