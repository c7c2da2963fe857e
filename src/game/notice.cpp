/*
 * Holds the notice state and resets it to nothing shown.
 */
#include "game/notice.h"

int NoticeCode = -1;
int NoticeTimer = 0;
int PointGain = 0;
int PointNoticeTimer = 0;

void Notice_ResetState() {
    NoticeCode = -1;
    NoticeTimer = 0;
    PointGain = 0;
    PointNoticeTimer = 0;
}
