#pragma once
// Status panels, the member card and the roster of the map screen.

// The portrait cell of character CHN in the picture Allchara, -1 for none.
int KindToCharaCell(int chn);

// The status panels of the teams (reserving their space), the member card of the controlled unit and
// the roster of a team at a side (0 left, 1 second left column, 2 right, 3 far right).
void StatusPanel_Paint();
void MemberCard_Paint();
void Roster_Paint(int team, int side);
