#pragma once
// Dialogs, notices and talk windows of the map screen.

#include <cstdint>

// Which window, dialog or mode of the map screen is up; any value other
// than 0 stops the map-play tick.
extern int UiState;
constexpr int UI_NONE = 0;
constexpr int UI_PAUSE = 1;
constexpr int UI_MEMBERCARD = 2;
constexpr int UI_MANUAL = 16;
constexpr int UI_DIFFICULTY = 19;
constexpr int UI_ALLMAP = 20;

extern uint8_t DialogOpen;
extern int DialogCursor;
extern int DialogAnswer; // 1 yes, -1 no, 0 none yet

// One-line notice.
extern int NoticeCode;
extern int NoticeCode2;
extern int NoticeY;

// Soldiers lost, fallen or captured, announced one at a time.
struct FateEntry {
    int code = -1; // -1 free; 0..100 lost, 101..1000 defeated, above 1000 captured
    int soldier = -1;
    int level = 0;
    int kind = 0;
};
constexpr int FATE_QUEUE_MAX = 20;
extern FateEntry FateQueue[FATE_QUEUE_MAX];

// The per-frame dialog and message machine of the map screen.
void Dialog_Run();
