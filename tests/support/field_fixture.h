#pragma once
// A small field for unit tests: an open map of w x h cells and units set by hand.
#include "field/team_maneger.h"
#include "game/map.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "field/map_view.h"
#include "sequence/logic_tick.h"
#include "ui/dialog.h"
#include "support/game_reset.h"

#include <gtest/gtest.h>

#include <cstring>

// Open map of w x h cells, nothing blocked.
inline void FieldMap(int w, int h) {
    std::memset(mapatrdata, 0, sizeof mapatrdata);
    g_MapCellsX = w;
    g_MapCellsY = h;
    MapLeft = MapTop = 0;
    MapRight = MapTilesW = w;
    MapBottom = MapTilesH = h;
}

inline void FieldBlock(int x, int y) {
    mapatrdata[x + y * g_MapCellsX] |= 0x80;
}

// Unit slot i live at (x, y) on a side, in a team; HitoNum grows to cover it.
inline Hito& FieldUnit(int i, float x, float y, int side = SIDE_PLAYER, int team = 0) {
    Hito& h = *TeamManeger::GetHitoSlot(i);
    h.iState = 0;
    h.TOOSI_NUM = i;
    h.f_X = x;
    h.f_Y = y;
    h.iSide = side;
    h.iFoeSide = side == SIDE_ENEMY ? SIDE_PLAYER : SIDE_ENEMY;
    h.iTeam = team;
    h.HP = h.iMaxHP = 100;
    if (HitoNum <= i) HitoNum = i + 1;
    return h;
}

// The small field the tests start from: the team manager reset, an open 64 x 64 map, no notice.
inline void FieldReset() {
    TeamManeger_ResetState();
    FieldMap(64, 64);
    for (FateEntry& e : FateQueue)
        e = FateEntry{};
    TalkTimer = 0;
    TalkIndex = 0;
    UiState = UI_NONE;
    NoticeCode = -1;
    NoticeTimer = 0;
    PinchAutoChange = 1;
    DirectChange = 1;
    ScrollX = ScrollY = 0;
    g_fMapZoom = 1.0f;
    PlayAreaW = 1280;
    PlayAreaH = 800;
    g_iLogicalH = 800;
    g_NowGroup = 0;
}

class FieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllGameState();
        FieldReset();
    }
    void TearDown() override { ResetAllGameState(); }
};
