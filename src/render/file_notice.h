#pragma once
// Data files that could not be read: the player is told once per file in a message box, the
// debugger every time, and the game goes on without the file.
#include <string>

constexpr int FILE_NOTICE_MAX = 64;       // files remembered; past these only the debugger hears
constexpr int FILE_NOTICE_NAME_MAX = 160; // bytes of a remembered name, NUL included

extern char FileNoticeName[FILE_NOTICE_MAX][FILE_NOTICE_NAME_MAX]; // files told so far, in order
extern const char* FileNoticeWhat[FILE_NOTICE_MAX];                // what each file holds (a literal)
extern int FileNoticeCount;                                        // entries used in FileNoticeName
extern int FileNoticeHeld;   // 1 while reports are gathered for one box (start-up)
extern int FileNoticeQueued; // entries at the end of FileNoticeName not yet shown

// "<what>（<path>）が読めません。" the first time `path` is reported; a debugger line every time.
// `what` must outlive the game (a literal).
void FileNotice_Unreadable(const char* what, const char* path);
// The same report for a box of the caller's own: the line, or "" when `path` was told before.
std::string FileNotice_Text(const char* what, const char* path);
// True when `path` was reported unreadable before.
bool FileNotice_WasUnreadable(const char* path);
// While held, the reports are gathered; releasing shows them all in one box.
void FileNotice_Hold(bool hold);
void FileNotice_Reset();
