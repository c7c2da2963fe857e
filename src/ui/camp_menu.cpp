// Least camp: the camp returns to the map at once; the top and bottom bars are drawn.
#include "ui/camp_menu.h"

#include "game/screen_layout.h"
#include "sequence/vl_web.h"
#include "render/draw.h"
#include "render/texture.h"
#include "ui/allmap_view.h"

int CampChosenSlot = 1;

// Top of the logo in the bars (the tool bar keeps it 4 px lower).
constexpr int kToolbarLogoY = 20;

void Camp_Paint() {
    CampStep = CAMP_IDLE;
    GameStep = STEP_RESTARTMAP;
}
void Camp_PaintConfirm() {}
void Camp_PaintTopBar() {
    if (TopBarHeight < 1 || g_lpUiTex[1] == nullptr) return;
    DrawUiTextureRect(1, 0, 0, g_iLogicalW, TopBarHeight, 0, 80 - TopBarHeight, 512, TopBarHeight, 0xFFFFFFFF,
                      true);
    DrawUiTextureRect(1, g_iLogicalW > 1900 ? 50 : 20, kToolbarLogoY - 4, 180, 40, 2, 82, 178, 38, 0xFFFFFFFF,
                      true);
}

void Camp_PaintBottomBar() {
    if (AllmapView || g_lpUiTex[1] == nullptr) return;
    DrawUiTextureRect(1, 0, g_iLogicalH - 56, g_iLogicalW, 56, 0, 256, 512, 56, 0xFFFFFFFF, true);
}
