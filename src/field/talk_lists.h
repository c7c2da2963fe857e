#pragma once
// The two talk buffers units speak from, and the choice of a map's residents and talk list.

constexpr int TALK_BUF_LINES = 160;
// The common list, and the current map's list written over a copy of it.
extern const char* TalkBuf_Common[TALK_BUF_LINES];
extern const char* TalkBuf_Map[TALK_BUF_LINES];

// Puts both buffers back to empty.
void TalkBuf_ResetState();

// The resident table and the talk list of a map in the present situation; nullptr for none.
struct MapResidentChoice {
    const int* residents;
    const char* const* talk;
};
MapResidentChoice MapResident_Choose(int map);
