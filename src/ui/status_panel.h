#pragma once
// Status panels, the member card and the roster of the map screen.

#include <cstdint>

class StatusPanel {
  public:
    StatusPanel() = default;
    StatusPanel(const StatusPanel&) = delete;
    StatusPanel& operator=(const StatusPanel&) = delete;
};

constexpr int CampBarDefaultH = 56; // the camp bottom bar height

// Panel state (MemberCardPos, StatusSlotMember and the member card rectangle are in ui/game_ui.h).
extern int CampBarH;              // camp bottom bar height, reset with the panel space
extern int StatusSlotMember2[20]; // bottom strip: slot -> unit index of the second team
extern int StatusSlotSoldier[20]; // bottom strip: slot -> soldier number of my team
extern int StatusSlotSoldier2[20];
extern int ItemTooltipX; // tooltip of the hovered item icon, -1 none
extern int ItemTooltipY;
extern int ItemTooltipW;
extern int ItemTooltipH;
extern int ItemTooltipItem;

extern const char* const StatusColumnHint[6];
constexpr int ROSTER_COLUMNS = 13;
extern const char* const RosterHeaderHint[ROSTER_COLUMNS];
extern const int RosterHeaderSpan[ROSTER_COLUMNS][2]; // x offset and width of each header hint

// Puts the panel state back to its start values.
void StatusPanel_ResetState();

// The portrait cell of character CHN in the picture Allchara, -1 for none.
int KindToCharaCell(int chn);
// Status icon glyphs: the life class (5, 6, 8..11) and the action class (0..3) of a unit.
int Member_LifeClass(int unit);
int Member_ActionClass(int unit);

// The status panels of the teams (reserving their space), the member card of the controlled unit and
// the roster of a team at a side (0 left, 1 second left column, 2 right, 3 far right).
void StatusPanel_Paint();
void StatusPanel_ResetSpace();
void StatusPanel_PaintStrip();
void StatusPanel_Column(int side, int team);
void StatusPanel_Card(int unit, float x, float y, int height, bool focus);
void StatusPanel_Cell(int kind, int soldier, int unit, int x, int y, int slot);
void StatusPanel_Life(int unit, int x, int y);
void StatusPanel_Marks(int unit, int x, int y);
void StatusPanel_ItemIcon(int unit, int x, int y, int shadow);
void StatusPanel_Click(int unit, int slot, int x, int y);
void StatusPanel_RowHint(int y, int h, int row);
void ItemTooltip_SetHint();
void ItemTooltip_Paint();
void MemberCard_Paint();
int Roster_Paint(int team, int side);
void Roster_Row(int unit, int x, int top, int row, int rowHeight, int width, int hitHeight);
void RosterHeader_Hint(int x, int y);
