// Questions, choices, notices, fate boxes and talk windows driven frame by frame through the input latches.
#include "mapplay/field_input.h"
#include "field/talk_lists.h"
#include "field/team_build.h"
#include "game/grbuf.h"
#include "game/item_stock.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "platform/window.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "sequence/logic_tick.h"
#include "support/gamedata_fixture.h"
#include "support/render_recorder.h"
#include "ui/dialog.h"
#include "ui/screen_text.h"

#include <gtest/gtest.h>

namespace {

class DialogFlow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { fonts = FontInit(); }
    static void TearDownTestSuite() { FontRelease(); }
    static inline bool fonts = false;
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
    CursorX = 640;
    CursorY = kYesY;
    Dialog_Run();
    EXPECT_EQ(DialogCursor, 0);
    Release();
    Key(2);
    Key(2); // clamped on the lower button
    EXPECT_EQ(DialogCursor, 1);
    EXPECT_EQ(UiState, UI_RECRUIT);
    Key(98);
    ExpectClean();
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
    Idle(3);
    EXPECT_EQ(UiState, UI_RECRUIT);
    EXPECT_EQ(DialogAnswer, 0);
}

TEST_F(DialogFlow, MainChapterStartChoicesThenMouseQuestion) {
    UiState = UI_DIFFICULTY;
    DialogCursor = 0;
    Idle(2);
    EXPECT_EQ(UiState, UI_DIFFICULTY);
    Click(640, 480 - 132 + 124 + 10); // second row
    EXPECT_EQ(g_Difficulty, 2);
    EXPECT_TRUE(ItemBuffa_Get(1999));
    EXPECT_EQ(UiState, UI_BATTLESTYLE);
    Click(640, 480 - 132 + 87 + 10); // first of two rows
    EXPECT_EQ(TwoTeamMode, 0);
    EXPECT_EQ(UiState, UI_MOUSEUSE);
    EXPECT_EQ(DialogOpen, 1);
    EXPECT_EQ(DialogCursor, 1);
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
    const struct {
        int code, kind;
    } cases[] = {{0, 0}, {100, 0}, {101, 1}, {999, 1}, {1000, 2}, {1001, 2}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(FateKindOfCode(c.code), c.kind) << c.code;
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
    EXPECT_EQ(TalkLines_Copy(TalkBuf_Map, 157), 3);
    EXPECT_EQ(TalkLines_Copy(TalkBuf_Map, 150), 5);
    TalkBuf_Map[158] = nullptr;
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
    EXPECT_EQ(QueuedTalk, 12);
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
    TalkWindow_Draw(2, 1270, 950, true); // pushed past the right and bottom limits
    EXPECT_EQ(TalkWindowX + TalkWindowW, TalkRightLimit);
    EXPECT_EQ(TalkWindowY + TalkWindowH, TalkBottomLimit);
    TalkWindow_Draw(2, -1, -2, false);
    EXPECT_EQ(TalkWindowX, 640 - TalkWindowW / 2);
    EXPECT_EQ(TalkWindowY, (960 / 5) * 3 - TalkWindowH / 2);
}

TEST_F(DialogFlow, ItemHolderCancelKeepsTheItemWhenTheBagIsFull) {
    constexpr int kItem = 5;
    ItemStock_Add(0, kItem, 99, false);
    while (ItemStock_Room(0, kItem) > 0)
        ASSERT_TRUE(ItemStock_Add(0, kItem, 1, false));
    const int before = ItemStock_CountStock(0, kItem);
    UiState = UI_ITEMHOLDER;
    ItemNoticeItem = kItem;
    Key(99);
    EXPECT_EQ(UiState, UI_ITEMHOLDER);
    EXPECT_EQ(ItemNoticeItem, kItem);
    EXPECT_EQ(NoticeCode, NOTICE_BAGFULL);
    EXPECT_EQ(ItemStock_CountStock(0, kItem), before);

    GdClear();
    NoticeCode = -1;
    Key(99);
    EXPECT_EQ(UiState, UI_NONE);
    EXPECT_EQ(ItemStock_CountStock(0, kItem), 1);
    EXPECT_EQ(ItemNoticeVerb, 6);
    EXPECT_EQ(ItemNoticeTimer, 5);
}

TEST_F(DialogFlow, NoticeTablesAreBounded) {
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
    ItemNoticeItem = 1;
    ItemNoticeVerb = 11;
    rec.Clear();
    Dialog_Run();
    EXPECT_TRUE(rec.quads.empty());
}

} // namespace
