/*
 * Shows a message box through SDL, or answers it without a window in a headless run, and logs
 * every call either way. PlatformMessageBox converts the text for display, gets the answer from
 * ShowSdlBox, the test policy or MsgBoxDefaultAnswer, and then records it. The policy and the log
 * are plain globals shared by all callers.
 */
#include "platform/msgbox.h"

#include "platform/app.h"
#include "platform/display_internal.h"
#include "platform/text.h"
#include "platform/test_hooks.h"

#include <cstdio>

namespace {
MsgBoxPolicy g_policy = nullptr;
std::vector<MsgBoxRecord> g_log;

// Returns 0 when SDL could not show the box.
int ShowSdlBox(bool owned, const std::string& text, const std::string& caption, unsigned flags) {
    SDL_MessageBoxButtonData buttons[2];
    int count = 0;
    bool defaultNo = (flags & MSGBOX_DEFAULT_2) != 0;
    // The low four bits choose the buttons, and the icon and default flags lie above them: 0x104 &
    // 0xF is 4, a Yes/No box.
    if ((flags & 0xF) == MSGBOX_YESNO) {
        buttons[0] = {defaultNo ? 0u : static_cast<Uint32>(SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT),
                      MSGBOX_ANSWER_YES, "はい"};
        // Escape means No in either case; Return moves here only when the second button is the
        // default.
        buttons[1] = {static_cast<Uint32>(SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT |
                                          (defaultNo ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0)),
                      MSGBOX_ANSWER_NO, "いいえ"};
        count = 2;
    } else {
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                      MSGBOX_ANSWER_OK, "OK"};
        count = 1;
    }
    Uint32 kind = (flags & MSGBOX_ICON_ERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    SDL_MessageBoxData data{};
    data.flags = kind | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = owned ? PlatformWindow() : nullptr;
    data.title = caption.c_str();
    data.message = text.c_str();
    data.numbuttons = count;
    data.buttons = buttons;
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        std::fprintf(stderr, "message box: %s\n", SDL_GetError());
        return 0;
    }
    // SDL reports -1 when the box is closed without a button. The button ids are 1, 6 and 7, so 0
    // stays free to mean failure.
    return pressed > 0 ? pressed : MsgBoxDefaultAnswer(flags);
}
} // namespace

int PlatformMessageBox(bool owned, const char* textCp932, const char* captionCp932, unsigned flags) {
    std::string text = Cp932ToUtf8(textCp932 ? textCp932 : "");
    std::string caption = Cp932ToUtf8(captionCp932 ? captionCp932 : "");
    int answer = 0;
    if (PlatformIsHeadless()) {
        // The policy gets the caller's own pointers, null included, not the converted strings.
        answer = g_policy ? g_policy(textCp932, captionCp932, flags) : MsgBoxDefaultAnswer(flags);
        std::fprintf(stderr, "[message box] %s: %s -> %d\n", caption.c_str(), text.c_str(), answer);
    } else {
        answer = ShowSdlBox(owned, text, caption, flags);
        if (answer == 0) {
            // No way to show it: say it on stderr and take the default button.
            answer = MsgBoxDefaultAnswer(flags);
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        }
    }
    // Logged after answering, with the original CP932 bytes and null stored as an empty string.
    g_log.push_back({textCp932 ? textCp932 : "", captionCp932 ? captionCp932 : "", flags, owned, answer});
    return answer;
}

int MsgBoxDefaultAnswer(unsigned flags) {
    if ((flags & 0xF) == MSGBOX_YESNO)
        return (flags & MSGBOX_DEFAULT_2) ? MSGBOX_ANSWER_NO : MSGBOX_ANSWER_YES;
    return MSGBOX_ANSWER_OK;
}

void MsgBoxSetPolicy(MsgBoxPolicy policy) {
    g_policy = policy;
}

// Refers to the live log, so later boxes and MsgBoxClearLog change what the caller sees.
const std::vector<MsgBoxRecord>& MsgBoxLog() {
    return g_log;
}

void MsgBoxClearLog() {
    g_log.clear();
}
