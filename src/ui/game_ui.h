#pragma once
// The in-game user interface painter and tool bar.

#include <cstdint>

class GameUi {
  public:
    GameUi() = default;
    GameUi(const GameUi&) = delete;
    GameUi& operator=(const GameUi&) = delete;
};

extern uint8_t StatusShow;

// The per-frame painter of the map screen.
void GameUi_Paint();

// Tool-bar geometry: entry 0 the button size, entry 2 the row's y, entries 14..33 each button's x.
constexpr int TOOLBAR_LAYOUT_MAX = 34;
extern int ToolbarLayout[TOOLBAR_LAYOUT_MAX];
extern uint8_t SwapButtonDown; // the swap button is drawn pressed this frame

// Status panels and the member card.
extern float MemberCardPos[40][2]; // side-column card of each member: 0..19 my team, 20..39 the other
extern int StatusSlotMember[20];   // bottom strip: slot -> unit index of my team
extern int MemberCardX, MemberCardY, MemberCardW, MemberCardH;
// Places the member card of the controlled unit.
void MemberCard_Place();
