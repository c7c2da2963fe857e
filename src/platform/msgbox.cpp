#include "platform/msgbox.h"

#include "platform/app.h"
#include "platform/display_internal.h"
#include "platform/font.h"
#include "platform/text.h"
#include "platform/test_hooks.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>

namespace {
MsgBoxPolicy g_policy = nullptr;
std::vector<MsgBoxRecord> g_log;
SDL_Rect g_lastButtons[2];
int g_lastButtonCount = 0;

struct Button {
    const char* label; // UTF-8
    int answer;
    SDL_Rect rect{};
};

// A line of text as a texture of the box's renderer.
struct Label {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
};

// One box: its text, buttons and the pixels they are drawn with. `frame` is the game's last picture
// (drawn under the box in the game window) or null (a window of the box's own).
struct Box {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;
    bool error = false;
    Label caption;
    std::vector<Label> lines;
    Button buttons[2];
    Label buttonLabels[2];
    int count = 0;
    int focus = 0;
    int cancel = 0; // the button Esc and a close request answer
    int px = 20;    // font height
    SDL_Rect panel{};
};

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back().push_back(c);
    }
    return lines;
}

Label MakeLabel(SDL_Renderer* r, TTF_Font* font, const std::string& utf8, SDL_Color color) {
    Label label;
    if (utf8.empty()) {
        label.h = TTF_FontHeight(font);
        return label;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), color);
    if (!s) return label;
    label.tex = SDL_CreateTextureFromSurface(r, s);
    label.w = s->w;
    label.h = s->h;
    SDL_FreeSurface(s);
    return label;
}

void FreeLabels(Box* box) {
    auto drop = [](Label& l) {
        if (l.tex) SDL_DestroyTexture(l.tex);
        l = {};
    };
    drop(box->caption);
    for (Label& l : box->lines)
        drop(l);
    box->lines.clear();
    for (Label& l : box->buttonLabels)
        drop(l);
}

// Renders the text with the game's font at `px`; false when the font cannot be opened.
bool MakeLabels(Box* box, const std::string& text, const std::string& caption) {
    FreeLabels(box);
    TTF_Font* font = TTF_OpenFont(FontFilePath(), box->px);
    TTF_Font* small = TTF_OpenFont(FontFilePath(), std::max(12, box->px * 3 / 4));
    bool ok = font && small;
    if (ok) {
        const SDL_Color ink{240, 240, 232, 255};
        box->caption = MakeLabel(box->renderer, small, caption, SDL_Color{200, 208, 224, 255});
        for (const std::string& line : SplitLines(text))
            box->lines.push_back(MakeLabel(box->renderer, font, line, ink));
        for (int i = 0; i < box->count; ++i)
            box->buttonLabels[i] = MakeLabel(box->renderer, font, box->buttons[i].label, ink);
    }
    if (font) TTF_CloseFont(font);
    if (small) TTF_CloseFont(small);
    return ok;
}

// Places the panel in the middle of an output of w x h pixels, the buttons in a row under the text.
void Layout(Box* box, int w, int h) {
    const int pad = box->px;
    const int gap = box->px / 3;
    int textW = box->caption.w, textH = 0;
    for (const Label& l : box->lines) {
        textW = std::max(textW, l.w);
        textH += l.h + gap;
    }
    const int buttonH = box->px * 9 / 5;
    int buttonW = box->px * 5;
    for (int i = 0; i < box->count; ++i)
        buttonW = std::max(buttonW, box->buttonLabels[i].w + box->px * 2);
    const int rowW = buttonW * box->count + pad * (box->count - 1);
    const int panelW = std::max(textW, rowW) + pad * 2;
    const int panelH = pad / 2 + box->caption.h + gap * 2 + pad + textH + pad / 2 + buttonH + pad;
    box->panel = {(w - panelW) / 2, (h - panelH) / 2, panelW, panelH};
    int x = box->panel.x + (panelW - rowW) / 2;
    const int y = box->panel.y + panelH - pad - buttonH;
    for (int i = 0; i < box->count; ++i) {
        box->buttons[i].rect = {x, y, buttonW, buttonH};
        x += buttonW + pad;
    }
}

void DrawLabel(SDL_Renderer* r, const Label& l, int x, int y) {
    if (!l.tex) return;
    SDL_Rect dst{x, y, l.w, l.h};
    SDL_RenderCopy(r, l.tex, nullptr, &dst);
}

void Frame(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color fill, SDL_Color border) {
    SDL_SetRenderDrawColor(r, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRect(r, &rect);
    SDL_SetRenderDrawColor(r, border.r, border.g, border.b, border.a);
    SDL_RenderDrawRect(r, &rect);
}

void Draw(Box* box) {
    SDL_Renderer* r = box->renderer;
    SDL_Texture* target = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    Layout(box, w, h);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (box->frame) {
        // The game's last picture, darkened, under the question.
        SDL_RenderCopy(r, box->frame, nullptr, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 120);
        SDL_RenderFillRect(r, nullptr);
    }
    const SDL_Rect& p = box->panel;
    Frame(r, p, SDL_Color{14, 18, 30, 236}, SDL_Color{186, 196, 220, 255});
    const int pad = box->px;
    const int gap = box->px / 3;
    // A stripe under the caption: red for an error, blue for a question or a notice.
    int y = p.y + pad / 2;
    DrawLabel(r, box->caption, p.x + pad, y);
    y += box->caption.h + gap;
    const SDL_Color accent = box->error ? SDL_Color{196, 72, 60, 255} : SDL_Color{80, 128, 200, 255};
    SDL_SetRenderDrawColor(r, accent.r, accent.g, accent.b, accent.a);
    SDL_Rect stripe{p.x + 1, y, p.w - 2, std::max(2, box->px / 8)};
    SDL_RenderFillRect(r, &stripe);
    y += gap + pad;
    for (const Label& l : box->lines) {
        DrawLabel(r, l, p.x + pad, y);
        y += l.h + gap;
    }
    for (int i = 0; i < box->count; ++i) {
        const SDL_Rect& b = box->buttons[i].rect;
        const bool on = i == box->focus;
        Frame(r, b, on ? SDL_Color{66, 92, 150, 255} : SDL_Color{32, 38, 56, 255},
              on ? SDL_Color{236, 240, 250, 255} : SDL_Color{120, 130, 156, 255});
        const Label& l = box->buttonLabels[i];
        DrawLabel(r, l, b.x + (b.w - l.w) / 2, b.y + (b.h - l.h) / 2);
    }
    SDL_RenderPresent(r);
    SDL_SetRenderTarget(r, target);
}

int ButtonAt(const Box& box, int winX, int winY) {
    // Pointer in window units, the drawing in output pixels.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(box.window, &ww, &wh);
    SDL_GetRendererOutputSize(box.renderer, &ow, &oh);
    const SDL_Point pt{ww > 0 ? winX * ow / ww : winX, wh > 0 ? winY * oh / wh : winY};
    for (int i = 0; i < box.count; ++i)
        if (SDL_PointInRect(&pt, &box.buttons[i].rect)) return i;
    return -1;
}

// Runs the box until it is answered: keys answer when they are let go, so the key does not reach
// the game after the box. A quit request (SIGTERM) answers as Esc and is passed on to the game's loop.
int Run(Box* box) {
    const Uint32 own = SDL_GetWindowID(box->window);
    // Events queued by the test seams name no window.
    auto ours = [own](Uint32 window) { return window == own || window == 0; };
    std::vector<SDL_Event> passOn;
    SDL_Scancode armedKey = SDL_SCANCODE_UNKNOWN;
    int armedAnswer = -1;
    int pressed = -1; // button under a held mouse button
    int answer = -1;
    Draw(box);
    while (answer < 0) {
        if (PlatformDisplayFailed()) {
            answer = box->cancel;
            break;
        }
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, 200)) {
            Draw(box);
            continue;
        }
        switch (e.type) {
        case SDL_QUIT:
            passOn.push_back(e);
            answer = box->cancel;
            break;
        case SDL_WINDOWEVENT:
            if (!ours(e.window.windowID)) break;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                answer = box->cancel;
            } else {
                if (!box->frame) break;
                // The game's window changed under the box: the game hears of it afterwards.
                passOn.push_back(e);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) armedKey = SDL_SCANCODE_UNKNOWN;
            }
            break;
        case SDL_KEYDOWN: {
            if (!ours(e.key.windowID) || e.key.repeat) break;
            const SDL_Scancode key = e.key.keysym.scancode;
            int choice = -1;
            switch (key) {
            case SDL_SCANCODE_LEFT:
                box->focus = std::max(0, box->focus - 1);
                break;
            case SDL_SCANCODE_RIGHT:
            case SDL_SCANCODE_TAB:
                box->focus = std::min(box->count - 1, box->focus + 1);
                break;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
            case SDL_SCANCODE_SPACE:
                choice = box->focus;
                break;
            case SDL_SCANCODE_ESCAPE:
                choice = box->cancel;
                break;
            case SDL_SCANCODE_Y:
                if (box->count == 2) choice = 0;
                break;
            case SDL_SCANCODE_N:
                if (box->count == 2) choice = 1;
                break;
            default:
                break;
            }
            if (choice >= 0) {
                box->focus = choice;
                armedKey = key;
                armedAnswer = choice;
            }
            break;
        }
        case SDL_KEYUP:
            if (ours(e.key.windowID) && e.key.keysym.scancode == armedKey) answer = armedAnswer;
            break;
        case SDL_MOUSEMOTION:
            if (ours(e.motion.windowID)) {
                const int at = ButtonAt(*box, e.motion.x, e.motion.y);
                if (at >= 0) box->focus = at;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ours(e.button.windowID) && e.button.button == SDL_BUTTON_LEFT)
                pressed = ButtonAt(*box, e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (ours(e.button.windowID) && e.button.button == SDL_BUTTON_LEFT) {
                const int at = ButtonAt(*box, e.button.x, e.button.y);
                if (at >= 0 && at == pressed) answer = at;
                pressed = -1;
            }
            break;
        default:
            break;
        }
        Draw(box);
    }
    for (SDL_Event& e : passOn)
        SDL_PushEvent(&e);
    g_lastButtonCount = box->count;
    for (int i = 0; i < box->count; ++i)
        g_lastButtons[i] = box->buttons[i].rect;
    return box->buttons[answer].answer;
}

// Draws the box with the game's font: over the game's last picture while its window shows, else in a
// small window of its own. Returns 0 when it cannot be shown.
int ShowBox(const std::string& text, const std::string& caption, unsigned flags) {
    if (!*FontFilePath()) return 0;
    if (TTF_Init() != 0) return 0;
    Box box;
    box.error = (flags & MSGBOX_ICON_ERROR) != 0;
    if ((flags & 0xF) == MSGBOX_YESNO) {
        box.buttons[0] = {"はい", MSGBOX_ANSWER_YES};
        box.buttons[1] = {"いいえ", MSGBOX_ANSWER_NO};
        box.count = 2;
        box.cancel = 1;
        box.focus = (flags & MSGBOX_DEFAULT_2) ? 1 : 0;
    } else {
        box.buttons[0] = {"OK", MSGBOX_ANSWER_OK};
        box.count = 1;
    }
    SDL_Window* game = PlatformWindow();
    const bool inGame = game && PlatformRenderer() && PlatformBackBuffer() &&
                        (SDL_GetWindowFlags(game) & SDL_WINDOW_SHOWN) != 0;
    int answer = 0;
    if (inGame) {
        box.window = game;
        box.renderer = PlatformRenderer();
        box.frame = PlatformBackBuffer();
        int h = 0;
        SDL_GetRendererOutputSize(box.renderer, nullptr, &h);
        box.px = std::clamp(h / 34, 18, 40);
        if (MakeLabels(&box, text, caption)) answer = Run(&box);
    } else {
        // Measured first with a renderer of a one-pixel surface, then drawn in a window of the box's size.
        SDL_Surface* probe = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        box.renderer = probe ? SDL_CreateSoftwareRenderer(probe) : nullptr;
        box.px = 20;
        if (box.renderer && MakeLabels(&box, text, caption)) {
            Layout(&box, 0, 0);
            const int w = box.panel.w, h = box.panel.h;
            FreeLabels(&box);
            SDL_DestroyRenderer(box.renderer);
            box.renderer = nullptr;
            box.window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                          h, SDL_WINDOW_SHOWN);
            if (box.window) box.renderer = SDL_CreateRenderer(box.window, -1, 0);
            if (box.renderer && MakeLabels(&box, text, caption)) {
                SDL_RaiseWindow(box.window);
                answer = Run(&box);
            }
        }
        if (probe) SDL_FreeSurface(probe);
    }
    FreeLabels(&box);
    if (!inGame) {
        if (box.renderer) SDL_DestroyRenderer(box.renderer);
        if (box.window) SDL_DestroyWindow(box.window);
    }
    TTF_Quit();
    return answer;
}

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}
} // namespace

int PlatformMessageBox(bool owned, const char* textCp932, const char* captionCp932, unsigned flags) {
    std::string text = Cp932ToUtf8(textCp932 ? textCp932 : "");
    std::string caption = Cp932ToUtf8(captionCp932 ? captionCp932 : "");
    // Always said on stderr too, before the box waits for its answer.
    std::fprintf(stderr, "[message box] %s: %s\n", caption.c_str(), OneLine(text).c_str());
    int answer = 0;
    if (PlatformIsHeadless() || !PlatformIsUp()) {
        // Headless, or no display brought up (a test of code below the window): the policy answers.
        answer = g_policy ? g_policy(textCp932, captionCp932, flags) : MsgBoxDefaultAnswer(flags);
    } else {
        answer = ShowBox(text, caption, flags);
        if (answer == 0) {
            // No way to show it: take the default button.
            answer = MsgBoxDefaultAnswer(flags);
            std::fprintf(stderr, "[message box] (could not be shown: %s)\n", SDL_GetError());
        }
    }
    std::fprintf(stderr, "[message box] -> %d\n", answer);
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

void MsgBoxTestQueueKey(int key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(key);
    SDL_PushEvent(&e);
}

void MsgBoxTestQueueClick(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        e = SDL_Event{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

void MsgBoxTestQueueQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

bool MsgBoxTestButtonRect(int index, int* x, int* y, int* w, int* h) {
    if (index < 0 || index >= g_lastButtonCount) return false;
    const SDL_Rect& r = g_lastButtons[index];
    *x = r.x;
    *y = r.y;
    *w = r.w;
    *h = r.h;
    return true;
}
