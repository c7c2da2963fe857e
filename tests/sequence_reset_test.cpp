// A game played a little and then reset is, subsystem by subsystem, the game of a fresh start.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "mapplay/field_input.h"
#include "field/hito.h"
#include "field/magic_manager.h"
#include "field/map_route.h"
#include "field/map_view.h"
#include "game/groups.h"
#include "game/notice.h"
#include "game/world_tables.h"
#include "render/draw.h"
#include "render/movie.h"
#include "render/text_canvas.h"
#include "render/file_notice.h"
#include "story/event_script_entry.h"
#include "story/maigo.h"
#include "story/map_trigger_entry.h"
#include "ui/camp_menu.h"
#include "ui/game_ui.h"
#include "ui/screen_text.h"
#include "ui/status_panel.h"
#include "ui/title_menu.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/item_stock.h"
#include "game/map.h"
#include "game/save.h"
#include "sequence/save_load.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "input/input.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "shell/shell.h"
#include "support/game_reset.h"
#include "support/shell_headless.h"
#include "ui/dialog.h"

namespace {

// Compares the raw bytes of a long table of global variables at three moments: before the tests
// run, after a game has been played, and after ResetAllGameState. The table gives each variable's
// name, address and size under a subsystem; one function copies the bytes of all entries in table
// order, and another takes a new copy and names the entries that differ from the first one. The
// single test needs no difference at its start, some after play, and none after the reset.
struct Var {
    const char* name;
    // Points at the live variable and owns nothing. The table is built once and read again for
    // each snapshot, so the variable has to stay at this address for the whole run.
    const void* address;
    size_t size;
};
// Takes the name, address and size from one expression, so the three cannot drift apart. An array
// is not turned into a pointer here, so sizeof covers all its elements, but for a pointer variable
// only the stored address is compared and not what it points to. A member such as
// g_AudioState.seCue works too and is reported under that full text. An array declared without its
// bound, or a bit field, cannot be listed this way.
#define V(x)                                                                                                 \
    Var {                                                                                                    \
#x, &(x), sizeof(x)                                                                                  \
    }

struct Subsystem {
    const char* name;
    // The order of the entries decides which place each variable gets in a snapshot. An empty
    // list, as for States, is allowed: it adds no bytes and can never show up in a report.
    std::vector<Var> vars;
};

// The state each reset function puts back.
const std::vector<Subsystem>& Subsystems() {
    // Built on the first call and constant afterwards, so each snapshot of a run has the same
    // length and order. A variable may stand under two subsystems: NoticeCode is under Dialog and
    // Notice, and NoticeTimer, PointGain and PointNoticeTimer are under LogicTick and Notice. If
    // one of these is not put back, it is reported once under each name. Global state that has no
    // entry here is not checked, so a new variable needs a line of its own.
    static const std::vector<Subsystem> kSubsystems = {
        {"Shell",
         {V(g_BGMVOL), V(g_SOUNDVOL), V(g_SCREEN_SIZE_X), V(g_SCREEN_SIZE_Y), V(g_bWindowed),
          V(g_dwWindowStyle), V(g_bActive), V(g_MaximizeState), V(g_DesktopW), V(g_DesktopH), V(g_bInPoll),
          V(g_bMouseInside), V(g_AnimAccum)}},
        {"States", {}},
        {"Sequence",
         {V(TitleFrames), V(FocusFrames),   V(GameOverFrames), V(g_PaintCount),   V(TravelGroup),
          V(TravelFrom),  V(TravelTo),      V(TravelCount),    V(TravelFraction), V(AppearGroup),
          V(InvadeGroup), V(EnemyPlace),    V(EnemyDestPlace), V(InvadedGroup),   V(InvadedMap),
          V(TravelView),  V(g_PlayMap),     V(SavedScrollX),   V(SavedScrollY),   V(PinchAutoChangePending),
          V(g_PrevTime),  V(g_NowTime),     V(g_FrameCount),   V(g_ShakeCount),   V(g_ShakeLen),
          V(g_ShakeAmp),  V(g_ShakeOffset), V(TextSkipCount),  V(AnimClock0)}},
        {"LogicTick",
         {V(g_LogicInterval), V(g_EventInterval),  V(g_FrameTime),  V(g_LogicTimeAcc),   V(FastForward),
          V(RosterPause),     V(g_bEventFreeze),   V(EventMode),    V(CameraDoubleStep), V(TalkTimer),
          V(ItemNoticeTimer), V(PointNoticeTimer), V(PointGain),    V(NoticeTimer),      V(GiftItem),
          V(GiftDelay),       V(GiftItemLater),    V(QueuedTalk),   V(TalkIndex),        V(ItemNoticeItem),
          V(ItemNoticeVerb),  V(MsgTickPhase),     V(g_AnimClock3), V(g_AnimClock2),     V(AnimPhase3),
          V(AnimPhase2),      V(GaugeLife),        V(GaugeStamina), V(GaugeEnemyOnly),   V(CameraScrollMode),
          V(CameraScrollOn),  V(TalkFont),         V(TalkRise),     V(TalkShake),        V(TalkColor),
          V(g_EventPos)}},
        {"GrBuf", {V(grbuf), V(IterGroup), V(IterMember), V(StockCount)}},
        {"ItemStock", {V(DropQueue)}},
        {"Save",
         {V(Points),
          V(PointsSpent),
          V(g_NowGroup),
          V(g_NowMap),
          V(AppearCountA),
          V(AppearCountB),
          V(g_Difficulty),
          V(TwoTeamMode),
          V(g_DayCount),
          V(g_HeroHnum),
          V(LvMax),
          V(MarkMode),
          V(PinchAutoChange),
          V(AutoMove),
          V(CampBackAllmap),
          V(FreeScrollReverse),
          V(DirectChange),
          V(SpareSettingFlag),
          V(GaugeMode),
          V(StatusField1),
          V(StatusField3),
          V(StatusField4),
          V(StatusField6),
          V(StatusSide),
          V(StatusBottom),
          V(StatusDetail),
          V(FollowKeep),
          V(MouseHold),
          V(MouseUse),
          V(FukidashiOff),
          V(StatusGaugeSet),
          V(StatusGauge),
          V(StatusGaugeName),
          V(g_PlayTimeTotal),
          V(g_PlayTimeSession),
          V(g_PlayTimeStart),
          V(g_bGrbufValid),
          V(SaveFileBuf),
          V(SaveWorkBuf),
          V(grbufDummy),
          V(SaveSlotYear),
          V(SaveSlotMonth),
          V(SaveSlotDay),
          V(SaveSlotHour),
          V(SaveSlotMinute),
          V(SaveSlotMode),
          V(SaveSlotPlayTime),
          V(SaveSlotMap)}},
        {"Map", {V(mapatrdata),     V(MapGraphicNo),   V(MapCashFlag),  V(MapCashNum),   V(MapCashSize),
                 V(g_MapWidth),     V(g_MapHeight),    V(g_fMapWidth),  V(g_fMapHeight), V(MapPixH2),
                 V(g_MapCellsX),    V(g_MapCellsY),    V(MapLeft),      V(MapTop),       V(MapRight),
                 V(MapBottom),      V(MapTilesW),      V(MapTilesH),    V(g_iMapPadX),   V(g_iMapPadY),
                 V(g_bMapReady),    V(g_bMapAtrReady), V(EventDone),    V(EventPicture), V(g_fMapZoom),
                 V(g_fMapZoomLast), V(g_fManualZoom),  V(MouseMapX),    V(MouseMapY),    V(MouseTileX),
                 V(MouseTileY),     V(AllmapKind),     V(AllmapLoaded), V(ManualPage),   V(ManualScroll),
                 V(EditMode),       V(EditBoxX0),      V(EditBoxY0),    V(EditBoxX1),    V(EditBoxY1)}},
        {"ScreenLayout",
         {V(g_fDrawScale),  V(g_iLogicalW),    V(g_iLogicalH),     V(g_fLogicalW),     V(g_fLogicalH),
          V(g_fBaseWidth),  V(BottomPanelH),   V(SidePanelLeftW),  V(SidePanelRightW), V(ToolbarOn),
          V(TopBarHeight),  V(ViewW),          V(ViewH),           V(PlayAreaW),       V(PlayAreaH),
          V(ViewCenterX),   V(ViewCenterY),    V(g_iMapViewX),     V(g_iMapViewY),     V(FollowMarginX),
          V(FollowMarginY), V(MemberColWidth), V(ScreenCols32),    V(ScreenRows32),    V(TalkLeftLimit),
          V(TalkTopLimit),  V(TalkRightLimit), V(TalkBottomLimit), V(TalkOffsetX),     V(TalkOffsetY),
          V(StatusLeftW),   V(Team1Row1Y),     V(Team1Row2Y),      V(Team1Row3Y),      V(Team2Row1Y),
          V(Team2Row2Y),    V(Team2Row3Y),     V(DialogCenterX),   V(DialogCenterY)}},
        {"Dialog", {V(DialogOpen),    V(DialogCursor),   V(DialogAnswer),  V(SaveDialogTop),   V(NoticeCode),
                    V(NoticeCode2),   V(NoticeY),        V(ExchangedItem), V(FateQueue),       V(FateUnit),
                    V(FateHnum),      V(FateLevel),      V(FateChn),       V(TalkAnchorX),     V(TalkAnchorY),
                    V(UseTalkBufMap), V(DragMember),     V(DragSlot),      V(TalkWindowIndex), V(TalkLines),
                    V(TalkLineCount), V(TalkShakePhase), V(TalkRiseStep),  V(TalkWindowX),     V(TalkWindowY),
                    V(TalkWindowW),   V(TalkWindowH),    V(ReloadChoice)}},
        {"Render", {V(FlashInLevel),       V(FlashOutLevel),  V(FlashInStep),     V(FlashOutStep),
                    V(FlashColor),         V(WhiteOutLevel),  V(WhiteInLevel),    V(FadeToBlackLevel),
                    V(FadeFromBlackLevel), V(FadeSpeed),      V(FallSpriteX),     V(FallSpriteY),
                    V(FallSpriteLife),     V(FallSpriteKind), V(FallSpriteScale), V(FallSpriteFrames),
                    V(FallSpriteLevel),    V(FallSpriteStep), V(g_FillColor),     V(g_FillAlpha),
                    V(g_TextColorR),       V(g_TextColorG),   V(g_TextColorB),    V(g_JpTextW),
                    V(g_JpTextH),          V(g_MovieNo),      V(g_MoviePlaying),  V(g_bMovieGoOn)}},
        {"Input",
         {V(g_DIKeyState), V(g_InputAction), V(g_JoypadAction), V(g_JoyButton), V(g_JoybuttonOffset),
          V(g_JoyStickDir), V(g_JoyStickX), V(g_JoyStickY), V(g_bJoyStick)}},
        {"Audio",
         {V(g_BgmNo), V(g_BgmStatus), V(SeGuardHit), V(SeGuardSel), V(g_AudioState.initialised),
          V(g_AudioState.musicPlaying), V(g_AudioState.pauseState), V(g_AudioState.musicCueStopped),
          V(g_AudioState.seCue), V(g_AudioState.bgmCue), V(g_AudioState.engine), V(g_AudioState.musicGain),
          V(g_AudioState.effectGain), V(g_AudioState.currentMusic), V(g_AudioState.musicInstance)}},
        {"Notice", {V(NoticeCode), V(NoticeTimer), V(PointGain), V(PointNoticeTimer)}},
        {"World",
         {V(NeighbourPlace), V(MapExitTable), V(MapEventTable), V(MAP_ITEM), V(MaigoMapList),
          V(MapStartCells), V(MapStartCellsOn), V(MapCampFlag)}},
        {"Groups", {V(SwapMemberA), V(SwapTeamA), V(SwapMemberB), V(SwapTeamB)}},
        {"Story",
         {V(g_pEventCmd),
          V(g_EventLen),
          V(g_bEventRun),
          V(g_bEventRun145),
          V(g_EventWait),
          V(g_EventMsgTimer),
          V(g_EventTalkLinger),
          V(g_EventZoomTarget),
          V(g_EventZoomStep),
          V(g_EventZoomFrames),
          V(g_EventKeyFrames),
          V(g_EventKeyDir),
          V(i_EventTooshiNum),
          V(i_EventTeamNum),
          V(i_EventCameraNum),
          V(g_bEventPlaceTitle),
          V(SceneNoSkip),
          V(ToolbarGuide),
          V(WeatherMode),
          V(WeatherFade),
          V(WindX),
          V(WindY),
          V(PendingAction),
          V(TalkTeamDelay),
          V(TalkTeam),
          V(EngageTimer),
          V(ExtraCallTimer),
          V(CampEnable),
          V(Map_MaigoTeamhito)}},
        {"FieldInput",
         {V(InputDecide), V(InputUsed),    V(KeyNavMode),     V(NavCode),   V(MouseOnList),   V(MouseSteer),
          V(ClickIgnore), V(ClickUnit),    V(AttackReady),    V(ItemReady), V(AttackRequest), V(ItemRequest),
          V(ForceHold),   V(KeyPolled),    V(KeyWindowCycle), V(InputLock), V(ClickHold),     V(CursorX),
          V(CursorY),     V(g_iMouseDevX), V(g_iMouseDevY)}},
        {"MapView",
         {V(ScrollX), V(ScrollY), V(ScrollSaveX), V(ScrollSaveY), V(ScrollDirX), V(ScrollDirY), V(CameraLock),
          V(FollowScrX), V(FollowScrY)}},
        {"Effects", {V(MagicPool), V(ReinforceCalled)}},
        {"Routes",
         {V(RouteBufX), V(RouteBufY), V(RouteBufLen), V(RouteWallX), V(RouteWallY), V(RouteWallBufLen),
          V(g_RouteLen), V(g_RouteSlot), V(g_RouteWallLen), V(g_RouteWallSlot), V(g_RouteFreeGoalX),
          V(g_RouteFreeGoalY), V(g_RouteSlide)}},
        {"CharStock", {V(CharStockChn), V(CharStockUsed)}},
        {"FileNotice",
         {V(FileNoticeName), V(FileNoticeWhat), V(FileNoticeCount), V(FileNoticeHeld), V(FileNoticeQueued)}},
        {"GameUi",
         {V(StatusShow), V(ToolbarLayout), V(ToolbarLogoY), V(SwapButtonDown), V(MemberCardPos),
          V(StatusSlotMember), V(MemberCardX), V(MemberCardY), V(MemberCardW), V(MemberCardH)}},
        {"StatusPanel",
         {V(CampBarH), V(StatusSlotMember2), V(StatusSlotSoldier), V(StatusSlotSoldier2), V(ItemTooltipX),
          V(ItemTooltipY), V(ItemTooltipW), V(ItemTooltipH), V(ItemTooltipItem), V(RosterHeaderSpan)}},
        {"ScreenText",
         {V(HintText), V(MenuFocus), V(MenuRow), V(PopupRow), V(CampPickRow), V(ShowPlaceNames)}},
        {"TitleMenu",
         {V(CampListRow), V(EndRollInit), V(EndRollDone), V(EndRollPictureTried), V(RollCounter),
          V(RollCount), V(RollBase), V(EndingTextX), V(EndingTextCounter)}},
        {"CampMenu",
         {V(CampChosenSlot), V(CampMenuRow), V(CampPickGroupA), V(CampPickGroupB), V(CampPickSoldier),
          V(CampPickSoldierGroup), V(CampPickItem), V(CampPickItemGroup), V(GridFirstColumn), V(CampScroll),
          V(GridScroll)}},
        {"TeamManeger", {V(HitoNum),         V(Control_Team),    V(Control_Hito),
                         V(Member_seiriReq), V(Team_X),          V(Team_Y),
                         V(Team_NINZU),      V(Team_Leader),     V(Team_Flag),
                         V(Team_DIR),        V(Team_Order),      V(Team_Member),
                         V(MyTeam),          V(SubTeam),         V(AllyTeam),
                         V(OtherTeam),       V(ExtraTeam),       V(EventTeam),
                         V(ZakoTeam),        V(SummonTeam),      V(SubGroup),
                         V(AllyGroup),       V(OtherGroup),      V(ExtraGroup),
                         V(EngageState),     V(ExitSide),        V(RewardScriptStarted),
                         V(FoeUnitCount),    V(FriendUnitCount), V(VisibleCount),
                         V(VisibleList),     V(DrawOrder),       V(BubbleText),
                         V(BubbleX),         V(BubbleY),         V(BubbleKind),
                         V(BubbleW),         V(BubbleH)}},
    };
    return kSubsystems;
}

// Flattens the table into one byte vector per variable, without subsystem names; the position
// alone tells which variable a vector belongs to.
std::vector<std::vector<unsigned char>> Snapshot() {
    std::vector<std::vector<unsigned char>> s;
    for (const Subsystem& sub : Subsystems())
        for (const Var& v : sub.vars) {
            // Any object may be read as unsigned char, so one loop serves numbers, arrays and
            // structs alike. The comparison is therefore stricter than ==: a float of -0.0 differs
            // from 0.0 by its sign bit, and padding bytes inside a struct count too.
            const auto* p = static_cast<const unsigned char*>(v.address);
            s.emplace_back(p, p + v.size);
        }
    return s;
}

// The start values, taken before any test runs.
std::vector<std::vector<unsigned char>> g_fresh;
// Googletest runs an environment's SetUp once, ahead of the first test and after the static
// objects of the program have been constructed. The baseline is thus what the initialisers left,
// before a test body could alter it.
struct FreshStart : ::testing::Environment {
    void SetUp() override { g_fresh = Snapshot(); }
};
// The registration has to happen before RUN_ALL_TESTS, and initialising a variable at namespace
// scope is a way to run it without a main function here. Googletest takes ownership of the object,
// so it must not be deleted. The variable only holds the returned pointer.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new FreshStart);

// The names whose bytes differ from the fresh start, by subsystem.
std::vector<std::string> Changed() {
    // Walks the table in the same order as Snapshot, with i as the running position in both flat
    // lists. An entry that differs gives a name such as Save.g_NowMap.
    const auto now = Snapshot();
    std::vector<std::string> changed;
    size_t i = 0;
    for (const Subsystem& sub : Subsystems())
        for (const Var& v : sub.vars) {
            if (now[i] != g_fresh[i]) changed.push_back(std::string(sub.name) + "." + v.name);
            // Has to advance for unchanged variables as well, otherwise every later name would be
            // paired with the bytes of another variable.
            ++i;
        }
    return changed;
}

// The condition is tested before each frame, so no frame runs when it already holds. It is tested
// once more after the loop, so a state reached in the very last allowed frame still counts as
// success. If the shell does not run the one frame asked for, the wait ends at once with false.
// Being a plain function pointer, done accepts only lambdas without captures.
bool RunUntil(ShellHeadless& shell, bool (*done)(), int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i)
        if (shell.RunFrames(1) != 1) return false;
    return done();
}

// The frames after the release are as necessary as those before it: two calls in a row with the
// same key then give two separate presses and not one long one.
void HoldKey(ShellHeadless& shell, int key) {
    shell.KeyDown(key);
    shell.RunFrames(150);
    shell.KeyUp(key);
    shell.RunFrames(150);
}

TEST(GameReset, PlayedThenResetEqualsAFreshStart) {
    // Guards the baseline: if an earlier test in the same program left a listed variable changed,
    // this one stops here and does not blame the reset for it.
    ASSERT_TRUE(Changed().empty());
    {
        // The inner block ends the shell's life before the reset, so its destructor cannot alter
        // the state between the reset and the final comparison.
        ShellHeadless shell;
        ASSERT_TRUE(shell.Start());
        ASSERT_TRUE(RunUntil(
            shell, [] { return GameSubStep == SUB_TITLECOVER; }, 600));
        HoldKey(shell, KEY_RETURN); // the title menu
        HoldKey(shell, KEY_RETURN); // a new game; the same key skips the opening
        ASSERT_TRUE(RunUntil(
            shell, [] { return GameStep == STEP_MAPPLAY; }, 3000));
        shell.RunFrames(100);
        // A load of the automatic save that the new game wrote, back into map play.
        g_bGrbufValid = 0;
        ASSERT_TRUE(ParaLoad_Auto());
        VLWEB_GameInitialize();
        GameSubStep = SUB_MAPLOAD;
        ASSERT_TRUE(RunUntil(
            shell, [] { return GameStep == STEP_MAPPLAY; }, 3000));
        shell.RunFrames(50);
        // Without this the test could pass for no reason: if play had changed none of the listed
        // variables, a reset that did nothing would look correct. It is an EXPECT, so the
        // comparison after the reset is still made when it fails.
        EXPECT_FALSE(Changed().empty());
        shell.Stop();
    }
    // Runs after Stop, so whatever stopping the shell changed in the listed variables has to be
    // put back as well.
    ResetAllGameState();
    const std::vector<std::string> changed = Changed();
    // Joins the names so that one failure message shows all the variables left over, for example
    // "Save.g_NowMap MapView.ScrollX", and not just the first.
    std::string list;
    for (const std::string& n : changed)
        list += n + " ";
    EXPECT_TRUE(changed.empty()) << list;
}

} // namespace
