// Message boxes: answered by the policy wherever no display was brought up, and drawn with the
// game's font when one was (here SDL's offscreen driver, whatever DISPLAY says).
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/display.h"
#include "platform/msgbox.h"
#include "platform/test_hooks.h"
#include "platform/window.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int kKeyY = 28, kKeyN = 17, kKeyRight = 79, kKeyLeft = 80;
constexpr unsigned kQuitQuestion = MSGBOX_YESNO | MSGBOX_ICON_INFO | MSGBOX_DEFAULT_2;

int AnswerNo(const char*, const char*, unsigned) {
    return MSGBOX_ANSWER_NO;
}

// A windowed platform on SDL's offscreen driver; with `gameWindow`, the game's window and display
// show, so that boxes are drawn inside it.
class DrawnBox : public ::testing::Test {
  protected:
    void Up(bool gameWindow) {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        m_hadDriver = old != nullptr;
        if (old) m_oldDriver = old;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        AppOptions o;
        o.headless = false;
        AppSetOptions(o);
        ASSERT_TRUE(PlatformInit());
        if (gameWindow) {
            ASSERT_TRUE(PlatformCreateWindow("VELMORA", 1280, 800, WSTYLE_CAPTION));
            ASSERT_EQ(DisplayCreate(1280, 800, false), DISPLAY_OK);
            PlatformShowWindow();
        }
        MsgBoxClearLog();
    }
    void TearDown() override {
        DisplayRelease();
        PlatformCloseWindow();
        PlatformShutdown();
        if (m_hadDriver)
            setenv("SDL_VIDEODRIVER", m_oldDriver.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        AppSetOptions(AppOptions{});
        MsgBoxSetPolicy(nullptr);
        MsgBoxClearLog();
    }
    static void Press(int key) {
        MsgBoxTestQueueKey(key, true);
        MsgBoxTestQueueKey(key, false);
    }
    bool m_hadDriver = false;
    std::string m_oldDriver;
};

} // namespace

TEST(MsgBox, WithoutThePlatformUpThePolicyAnswersAndNothingWaits) {
    ASSERT_FALSE(PlatformIsUp());
    MsgBoxClearLog();
    MsgBoxSetPolicy(AnswerNo);
    EXPECT_EQ(PlatformMessageBox(true, "ゲームを終了しますか？", "VELMORA", MSGBOX_YESNO), MSGBOX_ANSWER_NO);
    MsgBoxSetPolicy(nullptr);
    EXPECT_EQ(PlatformMessageBox(true, "ゲームを終了しますか？", "VELMORA", kQuitQuestion), MSGBOX_ANSWER_NO);
    ASSERT_EQ(MsgBoxLog().size(), 2u);
    EXPECT_EQ(MsgBoxLog()[0].answer, MSGBOX_ANSWER_NO);
    MsgBoxClearLog();
}

TEST_F(DrawnBox, KeysAnswerTheQuestionInTheGameWindow) {
    Up(true);
    struct Case {
        const char* what;
        int keys[3];
        int answer;
    } const cases[] = {
        {"Return takes the default No", {KEY_RETURN}, MSGBOX_ANSWER_NO},
        {"Left then Return", {kKeyLeft, KEY_RETURN}, MSGBOX_ANSWER_YES},
        {"Left, Right, Return", {kKeyLeft, kKeyRight, KEY_RETURN}, MSGBOX_ANSWER_NO},
        {"Y", {kKeyY}, MSGBOX_ANSWER_YES},
        {"N after Left", {kKeyLeft, kKeyN}, MSGBOX_ANSWER_NO},
        {"Esc after Left", {kKeyLeft, KEY_ESCAPE}, MSGBOX_ANSWER_NO},
    };
    for (const Case& c : cases) {
        for (int key : c.keys)
            if (key) Press(key);
        EXPECT_EQ(PlatformMessageBox(true, "ゲームを終了しますか？", "VELMORA", kQuitQuestion), c.answer)
            << c.what;
    }
    // A key let go that was pressed before the box answers nothing.
    MsgBoxTestQueueKey(KEY_RETURN, false);
    Press(kKeyY);
    EXPECT_EQ(PlatformMessageBox(true, "ゲームを終了しますか？", "VELMORA", kQuitQuestion),
              MSGBOX_ANSWER_YES);
    EXPECT_EQ(MsgBoxLog().size(), 7u);
}

TEST_F(DrawnBox, AClickOnAButtonAnswers) {
    Up(true);
    Press(KEY_RETURN);
    ASSERT_EQ(PlatformMessageBox(true, "ゲームを終了しますか？", "VELMORA", kQuitQuestion), MSGBOX_ANSWER_NO);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(MsgBoxTestButtonRect(0, &x, &y, &w, &h));
    // Within the game window, in the middle, with room for the text.
    EXPECT_GT(x, 0);
    EXPECT_LT(x + w, 1280);
    EXPECT_GT(h, 20);
    MsgBoxTestQueueClick(x - 40, y + h / 2); // beside the buttons: nothing
    MsgBoxTestQueueClick(x + w / 2, y + h / 2);
    EXPECT_EQ(PlatformMessageBox(true, "ゲームを終了しますか？", "VELMORA", kQuitQuestion),
              MSGBOX_ANSWER_YES);
}

TEST_F(DrawnBox, AQuitRequestClosesTheBoxAndReachesTheGame) {
    Up(true);
    MsgBoxTestQueueQuit();
    EXPECT_EQ(PlatformMessageBox(true, "ゲームを終了しますか？", "VELMORA", kQuitQuestion), MSGBOX_ANSWER_NO);
    // The request is still there for the game's loop: it closes the window.
    WinEvent ev;
    bool closed = false;
    for (int i = 0; i < 100 && !closed; ++i)
        closed = PlatformPeekEvent(&ev) && ev.msg == WinMsg::Close;
    EXPECT_TRUE(closed);
}

TEST_F(DrawnBox, BeforeTheGameWindowABoxHasAWindowOfItsOwn) {
    Up(false);
    Press(KEY_RETURN);
    EXPECT_EQ(PlatformMessageBox(false, "セーブ場所の取得に失敗しました！\n終了します！", "VELMORA",
                                 MSGBOX_ICON_ERROR),
              MSGBOX_ANSWER_OK);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(MsgBoxTestButtonRect(0, &x, &y, &w, &h));
    EXPECT_GT(x, 0);
    EXPECT_FALSE(MsgBoxTestButtonRect(1, &x, &y, &w, &h));
    // A display error ends a box as Esc does.
    PlatformTestDisplayError();
    EXPECT_EQ(PlatformMessageBox(false, "ゲームを終了しますか？", "VELMORA", MSGBOX_YESNO), MSGBOX_ANSWER_NO);
}
