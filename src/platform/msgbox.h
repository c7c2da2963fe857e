#pragma once
// Message boxes: SDL's in a windowed run; headless they are logged and answered by a test policy.
#include <string>
#include <vector>

enum : unsigned {
    MSGBOX_OK = 0x0,
    MSGBOX_YESNO = 0x4,
    MSGBOX_ICON_ERROR = 0x10,
    MSGBOX_ICON_INFO = 0x40,
    MSGBOX_DEFAULT_2 = 0x100, // the second button (No) is the default
};

enum : int {
    MSGBOX_ANSWER_OK = 1,
    MSGBOX_ANSWER_YES = 6,
    MSGBOX_ANSWER_NO = 7,
};

// Shows a box with CP932 text and caption; `owned` ties it to the game window. Returns the answer.
int PlatformMessageBox(bool owned, const char* textCp932, const char* captionCp932, unsigned flags);

// Headless policy: returns the answer for a box (text and caption as given, CP932).
using MsgBoxPolicy = int (*)(const char* textCp932, const char* captionCp932, unsigned flags);
// Null restores the default policy: the default button.
void MsgBoxSetPolicy(MsgBoxPolicy policy);
// The default button's answer: No for MSGBOX_DEFAULT_2, else Yes or OK.
int MsgBoxDefaultAnswer(unsigned flags);

struct MsgBoxRecord {
    std::string text;    // CP932, as given
    std::string caption; // CP932, as given
    unsigned flags;
    bool owned;
    int answer;
};
// Every box shown since the last clear (headless and windowed).
const std::vector<MsgBoxRecord>& MsgBoxLog();
void MsgBoxClearLog();
