/*
 * Each report passes through Remember, which logs it and adds a new path to a fixed list; its
 * result decides whether the player hears of it. The text then goes to a message box at once, back
 * to the caller, or, while reports are held, waits in the list until the release builds one box
 * from the last FileNoticeQueued entries.
 */
#include "render/file_notice.h"

#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/app.h"

#include <cstdio>
#include <cstring>
#include <string>

char FileNoticeName[FILE_NOTICE_MAX][FILE_NOTICE_NAME_MAX];
const char* FileNoticeWhat[FILE_NOTICE_MAX];
int FileNoticeCount = 0;
int FileNoticeHeld = 0;
int FileNoticeQueued = 0;

namespace {

// The text of one file's line: "<what>（<path>）".
std::string Line(const char* what, const char* path) {
    return std::string(what ? what : "") + "（" + (path ? path : "") + "）";
}

void Show(const std::string& text) {
    PlatformMessageBox(true, text.c_str(), kAppName, MSGBOX_OK | MSGBOX_ICON_ERROR);
}

} // namespace

bool FileNotice_WasUnreadable(const char* path) {
    if (!path) return false;
    for (int i = 0; i < FileNoticeCount; ++i)
        if (std::strncmp(FileNoticeName[i], path, FILE_NOTICE_NAME_MAX) == 0) return true;
    return false;
}

namespace {

// Writes the debugger line; true when `path` is new and has been remembered.
bool Remember(const char* what, const char* path) {
    DebugPrintf("--- %s: cannot be read\n", path ? path : "");
    // A null path, a repeated one or a full list yields false, and the callers then show nothing.
    if (!path || FileNotice_WasUnreadable(path) || FileNoticeCount >= FILE_NOTICE_MAX) return false;
    std::snprintf(FileNoticeName[FileNoticeCount], FILE_NOTICE_NAME_MAX, "%s", path);
    FileNoticeWhat[FileNoticeCount] = what;
    ++FileNoticeCount;
    return true;
}

} // namespace

void FileNotice_Unreadable(const char* what, const char* path) {
    if (!Remember(what, path)) return;
    if (FileNoticeHeld) {
        ++FileNoticeQueued;
        return;
    }
    Show(Line(what, path) + "が読めません。");
}

std::string FileNotice_Text(const char* what, const char* path) {
    return Remember(what, path) ? Line(what, path) + "が読めません。" : std::string();
}

void FileNotice_Hold(bool hold) {
    if (hold) {
        FileNoticeHeld = 1;
        return;
    }
    FileNoticeHeld = 0;
    if (FileNoticeQueued == 0) return;
    std::string text;
    // The queued files are the tail of the list: with 5 remembered and 2 queued, entries 3 and 4
    // are joined, and the last one closes the sentence.
    for (int i = FileNoticeCount - FileNoticeQueued; i < FileNoticeCount; ++i) {
        text += Line(FileNoticeWhat[i], FileNoticeName[i]);
        text += i + 1 < FileNoticeCount ? "、\n" : "が読めません。";
    }
    FileNoticeQueued = 0;
    Show(text);
}

// Reports still queued are dropped without a box, and files told before count as new again.
void FileNotice_Reset() {
    std::memset(FileNoticeName, 0, sizeof FileNoticeName);
    for (const char*& w : FileNoticeWhat)
        w = nullptr;
    FileNoticeCount = 0;
    FileNoticeHeld = 0;
    FileNoticeQueued = 0;
}
