#pragma once
// The two talk buffers units speak from, and the choice of a map's residents and talk list.

constexpr int TALK_BUF_LINES = 160;
// The common list, and the current map's list written over a copy of it.
extern const char* TalkBuf_Common[TALK_BUF_LINES];
extern const char* TalkBuf_Map[TALK_BUF_LINES];

// Puts both buffers back to empty.
void TalkBuf_ResetState();

// The speaker mark ('1' or '2') when line i of buf is a mark line, else 0. A message that opens with
// its mark shows from the line after it.
char TalkBuf_SpeakerMark(const char* const* buf, int i);

// The resident table and the talk list of a map in the present situation; nullptr for none.
struct MapResidentChoice {
    const int* residents;
    const char* const* talk;
};
MapResidentChoice MapResident_Choose(int map);

// Messages of a talk list: the first line of message n (0 none), and the lines of at least 2 bytes from
// a first line on (0..5).
int Message_FirstLine(const char* const* list, int n);
int Message_LineCount(const char* const* list, int first);
