#pragma once
// Message boxes, drawn with the game's Japanese font: over the game's last picture while its window
// shows, else in a small window of their own; always also a line on stderr. Headless, or before the
// platform is up, they are answered by a test policy.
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
