// Questions, choices, notices, fate boxes and talk windows driven frame by frame through the input latches.
#include "mapplay/field_input.h"
#include "field/talk_lists.h"
#include "field/team_build.h"
#include "game/grbuf.h"
#include "game/item_stock.h"
#include "game/save.h"
#include "game/world_residents.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "platform/window.h"
#include "render/draw.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "sequence/logic_tick.h"
#include "field/team_maneger.h"
#include "story/event_script_entry.h"
#include "support/canvas_ink.h"
#include "support/field_fixture.h"
#include "support/gamedata_fixture.h"
#include "support/render_recorder.h"
#include "ui/dialog.h"
#include "ui/screen_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class DialogFlow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { fonts = FontInit(); }
    static void TearDownTestSuite() { FontRelease(); }
    // Kept so that a test which measures text can skip itself when no font was found.
    static inline bool fonts = false;
    // As a member it is built before SetUp and destroyed after TearDown, so it exists whenever
    // textures are created or released.
    RecordingDevice rec;

    void SetUp() override {
        States_ResetState();
        Dialog_ResetState();
        ScreenText_ResetState();
        TalkBuf_ResetState();
        GdClear();
        MakebaseTexture(0, CANVAS_SIZE, CANVAS_SIZE);
        for (int slot : {3, 4, 5, 8, 11, 12, 13, 15, 21})
            g_lpUiTex[slot] = GfxCreateTexture(64, 64);
        g_iLogicalW = 1280;
        g_iLogicalH = 960;
        DialogCenterX = 640;
        DialogCenterY = 480;
        TalkLeftLimit = 0;
        TalkTopLimit = 0;
        TalkRightLimit = 1280;
        TalkBottomLimit = 960;
        g_NowGroup = 0;
        g_NowMap = 60; // no place title
        TalkTimer = NoticeTimer = ItemNoticeTimer = PointNoticeTimer = 0;
        TalkFont = 0;
        TalkShake = TalkRise = TalkColor = 0;
        ItemNoticeItem = 0;
        NextPlace = -1;
        ChoicePlaceL = 3;
        ChoicePlaceR = 4;
        Release();
    }
    void TearDown() override {
        ReleaseAllTextures();
        g_Difficulty = 1;
        TwoTeamMode = 0;
        MouseUse = MouseHold = 0;
        NextPlace = NextEntry = -1;
        EntryX = EntryY = -1;
        ChoicePlaceL = ChoicePlaceR = ChoiceEntryL = ChoiceEntryR = -1;
        TalkTimer = TalkIndex = QueuedTalk = 0;
        NoticeTimer = ItemNoticeTimer = ItemNoticeItem = ItemNoticeVerb = 0;
        TalkFont = 0;
        g_NowMap = 0;
        g_NowGroup = 0;
        Dialog_ResetState();
        ScreenText_ResetState();
        TalkBuf_ResetState();
        States_ResetState();
        Release();
        GdClear();
    }
    static void Release() {
        InputDecide = InputUsed = KeyNavMode = MouseOnList = 0;
        NavCode = -1;
        CursorX = CursorY = 0;
        PointerMoved = 1;
    }
    // One frame with a click at (x, y), then the release.
    static void Click(int x, int y) {
        CursorX = x;
        CursorY = y;
        InputDecide = 1;
        Dialog_Run();
        Release();
    }
    static void Key(int code) {
        KeyNavMode = 1;
        NavCode = code;
        if (code == 98) InputDecide = 1;
        Dialog_Run();
        Release();
    }
    static void Idle(int frames) {
        for (int i = 0; i < frames; ++i)
            Dialog_Run();
    }
    static void ExpectClean() {
        EXPECT_EQ(UiState, UI_NONE);
        EXPECT_EQ(DialogOpen, 0);
        EXPECT_EQ(DialogAnswer, 0);
    }
};

// Upper and lower bands of the yes/no panel at the default centre.
constexpr int kYesY = 480 - 128 + 130;
constexpr int kNoY = 480 - 128 + 200;

TEST_F(DialogFlow, YesNoHoverKeysAndCleanLatches) {
    Dialog_Open(UI_RECRUIT, 0);
    DialogCursor = 1;
    Click(2000, kYesY); // outside both bands: neither moves nor answers
    EXPECT_EQ(DialogCursor, 1);
    EXPECT_EQ(UiState, UI_RECRUIT);
    // No decide is set, so hovering alone has to move the cursor to the upper button.
    CursorX = 640;
    CursorY = kYesY;
    Dialog_Run();
    EXPECT_EQ(DialogCursor, 0);
    Release();
    Key(2);
    Key(2); // clamped on the lower button
    EXPECT_EQ(DialogCursor, 1);
    EXPECT_EQ(UiState, UI_RECRUIT);
    // The cursor is on the lower button, so this answers no, and closing must leave no answer
    // behind.
    Key(98);
    ExpectClean();
}

// The difficulty question under a pointer that rests on its first row: the keys move the highlight and
// Return answers the keys' row.
TEST_F(DialogFlow, APointerAtRestLeavesTheQuestionToTheKeys) {
    UiState = UI_DIFFICULTY;
    DialogCursor = 0;
    Idle(2); // the picture is tried in the first frame
    CursorX = 640;
    CursorY = 480 - 132 + 68 + 10; // first row
    Dialog_Run();
    EXPECT_EQ(DialogCursor, 0);
    FieldInput_FrameEnd();
    KeyNavMode = 1;
    NavCode = 2;
    Dialog_Run();
    FieldInput_FrameEnd();
    NavCode = -1;
    Dialog_Run();
    FieldInput_FrameEnd();
    EXPECT_EQ(DialogCursor, 1);
    InputDecide = 1;
    Dialog_Run();
    EXPECT_EQ(g_Difficulty, 2);
    EXPECT_EQ(UiState, UI_BATTLESTYLE);
}

// The mouse question's line keeps a margin inside its 384-px panel; a one-line notice gets a box of one
// line's height.
TEST_F(DialogFlow, QuestionAndNoticeTextFitTheirBoxes) {
    if (!fonts) GTEST_SKIP() << "no Japanese font";
    const int left = 640 - 192, top = 480 - 128;
    BaseTextCls(0, true);
    Dialog_YesNo(DLG_MOUSEUSE);
    EXPECT_GT(CanvasInk(left + 16, top + 30, left + 384 - 16, top + 100), 100);
    EXPECT_EQ(CanvasInk(left, top + 30, left + 12, top + 100), 0);
    EXPECT_EQ(CanvasInk(left + 384 - 12, top + 30, left + 384, top + 100), 0);

    // Its explanation below keeps its lines off the box's sides: in the canvas row through the box, the
    // outline is the first and the last yellow texel, and no yellow lies within 10 px inside either.
    BaseTextCls(0, true);
    UiState = UI_MOUSEUSE;
    DialogOpen = 1;
    Dialog_Run();
    auto yellow = [](const uint32_t* t, int x, int y) {
        const uint32_t v = t[size_t(y) * CANVAS_SIZE + size_t(x)];
        return (v >> 24) > 128 && ((v >> 16) & 255) > 180 && ((v >> 8) & 255) > 180 && (v & 255) < 160;
    };
    const uint32_t* t = GfxLockTexture(g_lpddsBaseTex[0]);
    const int mid = 2 * (480 + 136 + 50);
    int bx0 = -1, bx1 = -1;
    for (int x = 0; x < 2 * 1280; ++x)
        if (yellow(t, x, mid)) {
            if (bx0 < 0) bx0 = x;
            bx1 = x;
        }
    ASSERT_GT(bx1 - bx0, 400);
    int nearSides = 0, inside = 0;
    for (int y = 2 * (480 + 136) + 6; y < 2 * (480 + 136 + 100); ++y)
        for (int x = bx0 + 6; x < bx1 - 5; ++x) {
            const bool ink = yellow(t, x, y);
            inside += ink;
            nearSides += ink && (x < bx0 + 20 || x > bx1 - 20);
        }
    GfxUnlockTexture(g_lpddsBaseTex[0], 0, 0, 0, 0);
    EXPECT_GT(inside, 200);
    EXPECT_EQ(nearSides, 0);
    UiState = UI_NONE;
    DialogOpen = 0;

    NoticeCode = 43; // "セーブしました"
    NoticeCode2 = -1;
    NoticeTimer = 16;
    NoticeY = 600;
    rec.Clear();
    Notice_Paint();
    float y0 = 1e9f, y1 = -1e9f;
    for (const RecordedQuad& q : rec.quads)
        if (q.tex == g_lpUiTex[UI_SLOT_ATLAS]) y0 = std::min(y0, q.y0), y1 = std::max(y1, q.y1);
    EXPECT_EQ(y0, 600.0f);
    GetJpTextWidth("セーブしました", 0, 0, 32);
    EXPECT_EQ(y1 - y0, float(g_JpTextH + 16)); // one line and its margins
    NoticeTimer = 0;
}

// The quit question of the system menu: No closes it and the game goes on; Yes asks the window to close.
TEST_F(DialogFlow, QuitQuestionClosesTheWindowOnlyOnYes) {
    auto closeAsked = [] {
        bool close = false;
        WinEvent ev;
        while (PlatformPeekEvent(&ev))
            close = close || ev.msg == WinMsg::Close;
        return close;
    };
    closeAsked(); // nothing left over
    Dialog_Open(UI_QUIT, 1);
    Idle(2);
    EXPECT_EQ(UiState, UI_QUIT);
    Key(98); // Return on No
    ExpectClean();
    EXPECT_FALSE(closeAsked());
    Dialog_Open(UI_QUIT, 1);
    Click(640, kYesY);
    ExpectClean();
    EXPECT_TRUE(closeAsked());
}

TEST_F(DialogFlow, StaleAnswerDoesNotAnswerTheNextQuestion) {
    DialogAnswer = 1; // left over from an earlier question
    Dialog_Open(UI_RECRUIT, 1);
    // Three frames without input give a leftover answer the chance to act; the question has to
    // stay open.
    Idle(3);
    EXPECT_EQ(UiState, UI_RECRUIT);
    EXPECT_EQ(DialogAnswer, 0);
}

TEST_F(DialogFlow, MainChapterStartChoicesThenMouseQuestion) {
    UiState = UI_DIFFICULTY;
    DialogCursor = 0;
    Idle(2);
    EXPECT_EQ(UiState, UI_DIFFICULTY);
    // The y is 480 - 132 + 124 + 10 = 482, which falls in the second row and gives difficulty 2.
    Click(640, 480 - 132 + 124 + 10); // second row
    EXPECT_EQ(g_Difficulty, 2);
    EXPECT_TRUE(ItemBuffa_Get(1999));
    EXPECT_EQ(UiState, UI_BATTLESTYLE);
    // With two rows the list starts at another height: 480 - 132 + 87 + 10 = 445 is in the first.
    Click(640, 480 - 132 + 87 + 10); // first of two rows
    EXPECT_EQ(TwoTeamMode, 0);
    EXPECT_EQ(UiState, UI_MOUSEUSE);
    EXPECT_EQ(DialogOpen, 1);
    // The question starts on no, so a decide key pressed without moving does not turn the mouse
    // on.
    EXPECT_EQ(DialogCursor, 1);
    // Set so that the yes answer can be seen to clear it.
    MouseHold = 1;
    Click(640, kYesY);
    EXPECT_EQ(MouseUse, 1);
    EXPECT_EQ(MouseHold, 0);
    ExpectClean();
}

TEST_F(DialogFlow, RouteClosesOnAClickOutsideAndChoosesByKeys) {
    UiState = UI_ROUTE;
    Click(100, 100);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(NextPlace, -1);
    UiState = UI_ROUTE;
    ChoiceEntryR = 0;
    // Code 3 moves to the right-hand choice, whose place SetUp made 4.
    Key(3);
    EXPECT_EQ(DialogCursor, 1);
    KeyNavMode = 1;
    InputDecide = 1;
    Dialog_Route();
    Release();
    EXPECT_EQ(NextPlace, 4);
    EXPECT_EQ(EntryX, -1);
}

TEST_F(DialogFlow, FateCodesAndQueueOrder) {
    // The cases sit on both sides of each limit: 100 and 101, then 999 and 1000. A negative code
    // has no kind, which is how an empty queue entry is told from code 0.
    const struct {
        int code, kind;
    } cases[] = {{0, 0}, {100, 0}, {101, 1}, {999, 1}, {1000, 2}, {1001, 2}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(FateKindOfCode(c.code), c.kind) << c.code;
    // The entries leave gaps on purpose: each click must use up just one, the lowest index still
    // filled, and pass over the empty ones.
    FateQueue[0] = {101, 5, 3, 1};
    FateQueue[2] = {1000, 6, 4, 2};
    FateQueue[5] = {0, 7, 5, 3};
    UiState = UI_LEAVERESULT;
    const int order[3] = {0, 2, 5};
    for (int i : order) {
        rec.Clear();
        EXPECT_EQ(FateQueue[i].code >= 0, true);
        Click(0, 0);
        EXPECT_EQ(FateQueue[i].code, -1) << i;
        // The state stays even after the last entry is used up; the click that empties the queue
        // does not leave it.
        EXPECT_EQ(UiState, UI_LEAVERESULT);
    }
    // A captured unit 0 gets the captured box (208 wide), not the defeated one.
    FateQueue[0] = {1000, 5, 3, 1};
    rec.Clear();
    Notice_FateQueue();
    bool wide = false;
    for (const RecordedLine& l : rec.lines)
        if (l.x1 - l.x0 >= 207.0f && l.x1 - l.x0 <= 209.0f) wide = true;
    EXPECT_TRUE(wide);
}

TEST_F(DialogFlow, TalkLinesStopAtTheBufferEndAndAtANullEntry) {
    for (int i = 150; i < TALK_BUF_LINES; ++i)
        TalkBuf_Map[i] = "あいう";
    // The buffer ends at index 159, so from 157 only three lines remain; from 150 the limit is the
    // window's five lines.
    EXPECT_EQ(TalkLines_Copy(TalkBuf_Map, 157), 3);
    EXPECT_EQ(TalkLines_Copy(TalkBuf_Map, 150), 5);
    TalkBuf_Map[158] = nullptr;
    // Copying stops at the null, so index 159 is not reached although it holds text.
    EXPECT_EQ(TalkLines_Copy(TalkBuf_Map, 157), 1);
    EXPECT_EQ(TalkLines_Copy(TalkBuf_Map, 159 + 1), 0);
    // Through the event text: a message at 157 shows and queues nothing past the end.
    TalkBuf_Map[158] = "えお";
    UseTalkBufMap = 1;
    TalkIndex = 157;
    TalkTimer = 5;
    QueuedTalk = 0;
    Dialog_Run();
    EXPECT_EQ(TalkLineCount, 3);
    EXPECT_EQ(QueuedTalk, 0);
}

TEST_F(DialogFlow, SpeakerMarkAfterShortMessageQueuesTheNext) {
    TalkBuf_Common[10] = "こんにちは";
    TalkBuf_Common[11] = "1";
    TalkBuf_Common[12] = "次の言葉";
    TalkIndex = 10;
    TalkTimer = 5;
    Dialog_Run();
    EXPECT_EQ(TalkLineCount, 1);
    // The window ends before the mark at 11, and the queue skips the mark itself: the next text is
    // at 12.
    EXPECT_EQ(QueuedTalk, 12);
}

// Every message of the talk data opens with its speaker mark: the event text and the script's talk
// window show its first line from their first frame, the hero's lines ("2") over the controlled unit.
TEST_F(DialogFlow, EveryMessageShowsItsTextFromTheFirstFrame) {
    std::vector<const char* const*> lists = {TalkList_Common};
    for (const MapTalkEntry* e = MapTalkLists; e->map >= 0; ++e)
        lists.push_back(e->list);
    int shown = 0;
    for (const char* const* list : lists) {
        TalkBuf_ResetState();
        TeamManeger::TalkList_CopyCommon(TalkList_Common);
        TeamManeger::TalkList_CopyMap(list);
        UseTalkBufMap = 1;
        for (int m = 1; m <= TalkList_MessageCount(list); ++m) {
            const int first = Message_FirstLine(TalkBuf_Map, m);
            if (first == 0) continue;
            int text = first;
            while (text < TALK_BUF_LINES && TalkBuf_Map[text] && std::strlen(TalkBuf_Map[text]) < 2)
                ++text;
            SCOPED_TRACE(testing::Message() << "message " << m << " " << TalkBuf_Map[text]);
            TalkIndex = first;
            TalkTimer = 3;
            Dialog_Run();
            ASSERT_GE(TalkLineCount, 1);
            EXPECT_EQ(TalkLines[0], TalkBuf_Map[text]);
            TalkTimer = 0;
            TalkWindowIndex = first;
            Dialog_Run();
            ASSERT_GE(TalkLineCount, 1);
            EXPECT_EQ(TalkLines[0], TalkBuf_Map[text]);
            EXPECT_GE(Message_LineCount(TalkBuf_Map, first), 1);
            TalkWindowIndex = 0;
            ++shown;
        }
    }
    EXPECT_GT(shown, 100);

    // Speaker 2 talks from the controlled unit, speaker 1 from the anchor.
    static const char* const lines[] = {"", "2", "主人公の言葉", "", "1", "相手の言葉", nullptr};
    FieldReset();
    TeamManeger::TalkList_CopyMap(lines);
    UseTalkBufMap = 1;
    Hito& hero = FieldUnit(0, 10, 10, SIDE_PLAYER, 0);
    hero.iDispX = 300;
    hero.iDispY = 200;
    Control_Hito = 0;
    TalkAnchorX = 900;
    TalkAnchorY = 100;
    TalkIndex = 1;
    TalkTimer = 3;
    Dialog_Run();
    ASSERT_EQ(TalkLineCount, 1);
    EXPECT_EQ(TalkWindowY, 200 + TalkOffsetY);
    TalkIndex = 4;
    Dialog_Run();
    ASSERT_EQ(TalkLineCount, 1);
    EXPECT_EQ(TalkWindowY, 100);
    FieldReset();
}

// A map's list copied over the common list ends where it ends: the sign north of the town reads its
// two lines and no line of the common list after them.
TEST_F(DialogFlow, MapTalkListEndsWhereItEnds) {
    int signs = 0;
    for (const MapTalkEntry* e = MapTalkLists; e->map >= 0; ++e) {
        TalkBuf_ResetState();
        TeamManeger::TalkList_CopyCommon(TalkList_Common);
        TeamManeger::TalkList_CopyMap(TalkList_Common);
        TeamManeger::TalkList_CopyMap(e->list);
        int n = 0;
        while (e->list[n])
            ++n;
        for (int i = n; i < TALK_BUF_LINES; ++i)
            ASSERT_EQ(TalkBuf_Map[i], nullptr) << "map " << e->map << " line " << i;
        for (int i = 0; i < n; ++i) {
            if (std::strcmp(e->list[i], "立て札がある。") != 0) continue;
            ++signs;
            UseTalkBufMap = 1;
            TalkIndex = i;
            TalkTimer = 3;
            Dialog_Run();
            EXPECT_EQ(TalkLineCount, 2) << "map " << e->map;
            TalkTimer = 0;
        }
    }
    EXPECT_GT(signs, 0);
}

TEST_F(DialogFlow, TalkWindowSizesAndLimits) {
    if (!fonts) GTEST_SKIP() << "no Japanese font";
    TalkBuf_Map[20] = "あいうえおかきくけこ";
    TalkBuf_Map[21] = "さしす";
    TalkLines_Copy(TalkBuf_Map, 20);
    int widths[4];
    for (int f = 0; f < 4; ++f) {
        TalkFont = f;
        TalkWindow_Draw(2, 640, 100, false);
        widths[f] = TalkWindowW;
    }
    EXPECT_EQ(widths[0], widths[2]); // 0 and 2 are both medium
    EXPECT_LT(widths[1], widths[0]);
    EXPECT_GT(widths[3], widths[0]);
    TalkFont = 0;
    // With the last argument true the window is moved back inside the talk limits, so its far
    // edges land on 1280 and 960.
    TalkWindow_Draw(2, 1270, 950, true); // pushed past the right and bottom limits
    EXPECT_EQ(TalkWindowX + TalkWindowW, TalkRightLimit);
    EXPECT_EQ(TalkWindowY + TalkWindowH, TalkBottomLimit);
    // Negative positions select defaults: -1 centres the window on x = 640, and -2 centres it at
    // three fifths of the height, 960 / 5 * 3 = 576.
    TalkWindow_Draw(2, -1, -2, false);
    EXPECT_EQ(TalkWindowX, 640 - TalkWindowW / 2);
    EXPECT_EQ(TalkWindowY, (960 / 5) * 3 - TalkWindowH / 2);
}

// A found item nobody can hold (every member holds one, the bag has no room): cancel asks whether to
// leave it; "no" and cancel go back to the holder question with the item, "yes" leaves it with a notice.
TEST_F(DialogFlow, ItemHolderWithAFullBagAsksWhetherToLeaveTheItem) {
    constexpr int kItem = 5;
    ItemStock_Add(0, kItem, 99, false);
    while (ItemStock_Room(0, kItem) > 0)
        ASSERT_TRUE(ItemStock_Add(0, kItem, 1, false));
    const int before = ItemStock_CountStock(0, kItem);
    UiState = UI_ITEMHOLDER;
    ItemNoticeItem = kItem;
    Key(99);
    EXPECT_EQ(UiState, UI_DISCARDITEM);
    EXPECT_EQ(NoticeCode, NOTICE_STOCKFULL); // "道具袋が一杯で入りません！"
    EXPECT_EQ(DialogCursor, 1);              // "no" is preset
    Key(98);                                 // no
    EXPECT_EQ(UiState, UI_ITEMHOLDER);
    EXPECT_EQ(ItemNoticeItem, kItem);
    Key(99);
    ASSERT_EQ(UiState, UI_DISCARDITEM);
    Key(99); // cancel is "no"
    EXPECT_EQ(UiState, UI_ITEMHOLDER);
    EXPECT_EQ(ItemNoticeItem, kItem);
    EXPECT_EQ(ItemStock_CountStock(0, kItem), before);

    Key(99);
    Key(0);
    Key(98); // yes
    ExpectClean();
    EXPECT_EQ(ItemNoticeItem, 0);
    EXPECT_EQ(NoticeCode, NOTICE_ITEMDISCARDED);
    EXPECT_EQ(ItemStock_CountStock(0, kItem), before);

    // With room the cancel puts the item into the bag.
    GdClear();
    NoticeCode = -1;
    UiState = UI_ITEMHOLDER;
    ItemNoticeItem = kItem;
    Key(99);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(ItemStock_CountStock(0, kItem), 1);
    EXPECT_EQ(ItemNoticeVerb, 6);
    EXPECT_EQ(ItemNoticeTimer, 5);
}

TEST_F(DialogFlow, NoticeTablesAreBounded) {
    // A running timer makes sure that only the code can be what stops the drawing.
    NoticeTimer = 8;
    for (int code : {-1, NOTICE_STOCKFULL + 1, 60, 1000}) {
        NoticeCode = code;
        rec.Clear();
        Dialog_Run();
        EXPECT_TRUE(rec.quads.empty()) << code;
    }
    NoticeTimer = 0;
    ItemNoticeTimer = 5;
    for (int item : {0, 98, 99}) {
        ItemNoticeItem = item;
        rec.Clear();
        Dialog_Run();
        EXPECT_TRUE(rec.quads.empty()) << item;
    }
    // Item 1 differs from the refused numbers above, so here the verb 11 is what must stop the
    // drawing.
    ItemNoticeItem = 1;
    ItemNoticeVerb = 11;
    rec.Clear();
    Dialog_Run();
    EXPECT_TRUE(rec.quads.empty());
}

} // namespace
