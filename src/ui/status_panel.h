#pragma once
// Status panels, the member card and the roster of the map screen.

// The portrait cell of character CHN in the picture Allchara, -1 for none.
int KindToCharaCell(int chn);
