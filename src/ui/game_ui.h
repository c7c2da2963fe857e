#pragma once
// The in-game user interface painter and tool bar.

#include <cstdint>

class GameUi {
  public:
    GameUi() = default;
    GameUi(const GameUi&) = delete;
    GameUi& operator=(const GameUi&) = delete;
};

// Tool-bar geometry, recomputed by ToolBar_Layout: entry 0 the button size, entry 2 the row's y,
// entries 14..33 each button's x.
constexpr int TOOLBAR_LAYOUT_MAX = 34;
constexpr int TB_WIDTH = 0, TB_HEIGHT = 1, TB_TOP = 2;
constexpr int TB_MANUAL = 14, TB_CAMPBAR1 = 15, TB_DISPLAY = 16, TB_CAMPBAR2 = 17, TB_MEMBERCOMMAND = 18,
              TB_CAMP = 19, TB_CAMPBAR3 = 20, TB_MYORDER = 21, TB_SUBORDER = 25, TB_PAUSE = 29,
              TB_SYSTEM = 30, TB_REINFORCE = 31, TB_LEADER = 32, TB_SWAP = 33;
extern int ToolbarLayout[TOOLBAR_LAYOUT_MAX];
extern int ToolbarLogoY;       // y + 4 of the logo on the top strip
extern uint8_t SwapButtonDown; // the swap button shows pressed this frame
constexpr int TOOLBAR_HINT_ROWS = 13;
extern const char* const ToolbarHintOpen[TOOLBAR_HINT_ROWS];
extern const char* const ToolbarHintClose[TOOLBAR_HINT_ROWS];

// Puts the painter's state back to its start values.
void GameUi_ResetState();

// The per-frame painter of the map screen.
void GameUi_Paint();
void ToolBar_Layout();
void ToolBar_Paint();
void ToolBar_PaintStrip();
void ToolBar_PaintEventPause();
void ToolBar_PaintEventManual();
void ToolBar_HoverHint(int x, int y, int index, bool open);
void ToolBar_PaintButton(int x, int y, int type);
void HintLine_Paint();
void InfoLine_Paint(bool camp);
void SkipButton_Paint();
void Fukidashi_Paint();
// A place's name with a shadow; a map of 60 to 170 takes its place's name, anything else draws nothing.
void DrawPlaceName(int place, int x, int y, int color, int size);
void DragName_Paint();
void YNPanel_Draw(int x, int y, int w, int h);
void SteamPanel_Draw(int x, int y, int w, int h);
void PanelFrame_Paint(int x, int y, int w, int h);
void GameUi_Reserved1();
void GameUi_Reserved2();

// Status panels and the member card.
extern float MemberCardPos[40][2]; // side-column card of each member: 0..19 my team, 20..39 the other
extern int StatusSlotMember[20];   // bottom strip: slot -> unit index of my team
extern int MemberCardX, MemberCardY, MemberCardW, MemberCardH;
// Places the member card of the controlled unit.
void MemberCard_Place();
