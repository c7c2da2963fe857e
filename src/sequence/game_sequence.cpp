// The steps of the game sequence: GameSubStep (boot, title, map loading) and
// GameStep (map entry, play, camp, map change, game over, ending).
#include "audio/audio.h"
#include "mapplay/field_input.h"
#include "field/magic_manager.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/item_table.h"
#include "sequence/logic_tick.h"
#include "ui/map_pictures.h"
#include "story/map_trigger_entry.h"
#include "game/save.h"
#include "sequence/save_load.h"
#include "ui/screen_layout.h"
#include "sequence/vl_web.h"
#include "input/input.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "render/display_device.h"
#include "render/draw.h"
#include "render/movie.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "render/file_notice.h"
#include "shell/shell.h"
#include "ui/allmap_view.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/group_list.h"
#include "ui/map_overlay.h"
#include "ui/settings_menu.h"
#include "ui/title_menu.h"

// A movie that never started is always reported; one that did start is reported only when the
// player calls itself broken, so a skipped or finished movie passes silently. Only the opening
// movie is also told to the player; the others just go to the debug log.
void MovieTellUnplayed(int movieNo, bool started) {
    if (started && !g_MoviePlayer.IsBroken()) return;
    const char* file = MovieFileName(movieNo);
    DebugPrintf("--- movie %s could not be played\n", file);
    if (movieNo == MOVIE_OPENING) FileNotice_Unreadable("オープニングのムービー", file);
}

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kMovieStyleBits = 0x70000; // thick frame, minimise and maximise boxes

void CanvasClear(bool force) {
    BaseTextCls(0, force);
}

// Both the attribute grid and the map must be ready. The waiting steps poll this on each pass and
// do nothing until it holds.
bool MapIsReady() {
    return g_bMapAtrReady && g_bMapReady;
}

// Movies play in a window without the sizing frame and boxes.
void MovieWindowStyle(bool playing) {
    if (!g_bWindowed) return;
    const uint32_t style = PlatformGetWindowStyle();
    // Leaving a movie sets all three bits, whichever of them were set before it.
    PlatformSetWindowStyle(playing ? (style & ~kMovieStyleBits) : (style | kMovieStyleBits));
}

void LoadFailedNotice() {
    OutputDebugString("*Load failed: the save file could not be read. \n");
    PlatformMessageBox(true, "ロードできませんでした", kAppName, MSGBOX_OK | MSGBOX_ICON_ERROR);
}

// Restart on the map of the current group; with keepStep the step stays 0.
void Restart(bool keepStep) {
    OutputDebugString("---VLWEB_GameInitialize game restart! \n");
    SceneMode = SCENE_NONE;
    GameSubStep = SUB_MAPLOAD;
    // GameStep is written after the reset, so that STEP_RESTART stands whatever the reset leaves
    // there.
    GameState_Reset();
    if (!keepStep) GameStep = STEP_RESTART;
}

// Back to the title menu with the game reset, for a game that could not be loaded or made.
void BackToTitle() {
    GameState_Reset();
    SceneMode = SCENE_NONE;
    GameSubStep = SUB_TITLEMENU;
    InputUsed = 1;
}

// The new main-chapter game after the opening movie. The new-game file is
// required: when it is missing or corrupt the title menu comes back.
void StartNewHonpenGame() {
    // SubStep_MapLoadStart does nothing until this flag is 1 again, so no map is loaded from
    // half-read data. Nothing in this function raises it after a successful read.
    g_bGrbufValid = 0;
    if (!ParaReLoad_Honpen()) {
        g_bGrbufValid = 0;
        BackToTitle();
        return;
    }
    SceneMode = SCENE_NONE;
    GameSubStep = SUB_MAPLOAD;
    VLWEB_GameInitialize();
    // Written after VLWEB_GameInitialize, so the difficulty question stands whatever that call
    // does to UiState.
    UiState = UI_DIFFICULTY;
}

// A load chosen on the title menu; on failure the menu stays. The decide and
// the cancel code are used up so that the failure is told once.
void TitleLoad(bool ok) {
    if (!ok) {
        LoadFailedNotice();
        InputUsed = 1;
        NavCode = -1;
        return;
    }
    VLWEB_GameInitialize();
    GameSubStep = SUB_MAPLOAD;
}

// Runs on each update until the music settles. Any status other than 0, 2 or 3 sets both volumes
// and asks for track 10 again, and the next pass looks at the status anew.
void SubStep_TitleMusic() {
    DrawTitlePicture();
    // Audio off, music started, or music that failed to start: the title goes on.
    if (g_BgmStatus == 0 || g_BgmStatus == 2 || g_BgmStatus == 3) {
        if (g_BgmStatus == 3) OutputDebugString("*Title music failed: going on without it. \n");
        PlatformSleep(100);
        GameSubStep = SUB_TITLECOVER;
        return;
    }
    // The settings count in thirtieths: 30 gives a volume of 1.0 and 15 gives 0.5.
    SetBgmVolume(static_cast<float>(g_BGMVOL) / 30.0f);
    SetSeVolume(static_cast<float>(g_SOUNDVOL) / 30.0f);
    PlayBgmTrack(10);
}

void SubStep_TitleCover() {
    ++TitleFrames;
    CanvasClear(false);
    DrawTitlePicture();
    // The prompt appears once the count passes 200, but the press tested below is accepted before
    // that too.
    if (TitleFrames > 200) {
        SetDrawColor(250, 250, 0, 255);
        DrawJpText2Bmp(g_lpddsBaseTex[0], "---Push EnterKey--ver1.01--", 104, g_iLogicalH - 42, 32, false);
    }
    if (g_InputAction[0] || InputDecide) {
        InputUsed = 1;
        GameSubStep = SUB_TITLEMENU;
    }
}

// Acts on the menu's answer: -5 opens the sound screen, -1 starts a new game, 0 loads the
// automatic save and a positive number loads that slot. A slot without play time, or any other
// answer, leaves the menu up with no message. Answer 0 does not mean ParaLoad_Slot(0), which
// Step_GameOverReload reads.
void SubStep_TitleMenu() {
    CanvasClear(false);
    DrawTitlePicture();
    const int answer = SaveSlot_List(0);
    if (answer == -5) {
        GameSubStep = SUB_SOUNDSCREEN;
    } else if (answer == -1) {
        CanvasClear(true);
        DrawScreenBlack();
        GameSubStep = SUB_OPENINGSTART;
    } else if (answer == 0) {
        TitleLoad(ParaLoad_Auto());
    } else if (answer > 0 && answer < SAVE_SLOT_COUNT && SaveSlotPlayTime[answer] > 0) {
        TitleLoad(ParaLoad_Slot(answer));
    }
}

void SubStep_OpeningStart() {
    CanvasClear(true);
    DrawScreenBlack();
    g_MovieNo = 2;
    if (g_MovieQuad.StartMovie(g_pd3dDevice, 2) == MOVIE_OK) {
        g_MoviePlaying = 1;
        g_bMovieGoOn = 1;
        // The frame is changed only after the movie has really started, so the failure path below
        // has no window style to put back.
        MovieWindowStyle(true);
        GameSubStep = SUB_OPENINGPLAY;
        return;
    }
    // -1 is the idle value that Step_EndingMovieStart tests before it starts its own movie, so
    // each way out of a movie in these steps must restore it.
    g_MoviePlaying = -1;
    g_bMovieGoOn = 0;
    MovieTellUnplayed(MOVIE_OPENING, false);
    StartNewHonpenGame();
}

void SubStep_OpeningPlay() {
    g_MovieQuad.DrawMovie(g_pd3dDevice);
    // The movie goes on while the player has not reached the end and g_bMovieGoOn is still set;
    // clearing that flag breaks it off early, and both cases take the same clean-up below.
    if (!g_MoviePlayer.IsEnd() && g_bMovieGoOn) return;
    g_MoviePlaying = -1;
    g_MoviePlayer.Stop();
    MovieTellUnplayed(MOVIE_OPENING, true);
    ResetDevice();
    MovieWindowStyle(false);
    StartNewHonpenGame();
}

// Called again on each update until the game data is valid. Then it does the work that had to wait
// for that data, picks the map from the current group and starts loading it.
void SubStep_MapLoadStart() {
    CanvasClear(false);
    if (g_bGrbufValid != 1) return;
    if (AllmapLoaded < 0) Allmap_graphicload();
    // The setting is held in the pending flag until the game data is valid, and is then applied
    // once.
    if (PinchAutoChangePending) {
        PinchAutoChange = 1;
        PinchAutoChangePending = 0;
    }
    // The scattered groups gather once.
    if (!ItemBuffa_Get(1818) && ItemBuffa_Get(1819)) {
        // Items move to group 0 in a loop of their own before any dead are removed, so a group
        // that Group_RemoveDead empties has already handed over its stock.
        for (int g = 1; g < PLAYER_GROUP_COUNT; ++g)
            if (GetGroupPara(g, 1) > 0) ItemStock_MoveAll(g, 0, false);
        for (int g = 1; g < PLAYER_GROUP_COUNT; ++g) {
            Group_RemoveDead(g);
            // Parameter 1 is read again after the dead are gone, so an emptied group is not moved.
            // Parameter 0 is the group's map, which makes 140 the meeting place.
            if (GetGroupPara(g, 1) > 0) SetGroupPara(g, 0, 140);
        }
        // Flag 1819 asks for the gathering and 1818 records that it was done, so later map loads
        // skip both loops.
        ItemBuffa_Set(1818);
    }
    // Read after the gathering, which may have changed it: if the current group is 3 and was just
    // moved, map 140 is loaded and not its former map.
    g_NowMap = GetGroupPara(g_NowGroup, 0);
    g_PlayMap = g_NowMap;
    if (VLWEB_StartNewMap()) return;
    // A map whose picture or grid cannot be read is not entered: as after a failed load.
    LoadFailedNotice();
    BackToTitle();
}

void SubStep_AfterLoad() {
    if (!MapIsReady()) return;
    MapLoad_SetPara();
    g_PaintCount = 0;
    // The flags for maps 27 and 56 are set before MapStart_Init, so that it already finds them
    // set.
    if (g_NowMap == 27) ItemBuffa_Set(IsHonpen() ? 1895 : 1894);
    if (g_NowMap == 56) ItemBuffa_Set(1802);
    MapStart_Init();
}

// Ends the overview layout that Step_MapChange switched on. Both view flags are cleared before
// SetLayout is called, and the sub-step then becomes SUB_NONE, which lets GameStep_Update run the
// map play again.
void SubStep_LayoutFixup() {
    if (TravelView) {
        TravelView = 0;
        AllmapView = 0;
        SetLayout(true);
    }
    // As long as flag 1999 is not set, the difficulty question comes up after each map load that
    // passes through here in the main chapter.
    if (IsHonpen() && !ItemBuffa_Get(1999)) UiState = UI_DIFFICULTY;
    GameSubStep = SUB_NONE;
}

// Reloads the current map behind a white screen. The scroll position is kept across MapLoad so
// that the view does not jump when the picture returns.
void SubStep_WhiteReload() {
    SavedScrollX = ScrollX;
    SavedScrollY = ScrollY;
    MapLoad(false);
    ScrollX = SavedScrollX;
    ScrollY = SavedScrollY;
    WhiteOutLevel = 255;
    GameSubStep = SUB_WHITEWAIT;
}

void SubStep_WhiteWait() {
    // On map 46 the shake starts again each time its count has run out, so the ground keeps
    // shaking for as long as the load takes.
    if (g_NowMap == 46 && g_ShakeCount == 0) {
        g_ShakeAmp = 15;
        g_ShakeCount = 128;
    }
    if (!MapIsReady()) return;
    MapLoad_SetPara();
    WhiteInLevel = 255;
    GameSubStep = SUB_WHITEIN;
}

void SubStep_SoundScreen() {
    CanvasClear(false);
    DrawTitlePicture();
    if (SoundScreenMenu_Paint() != 0) GameSubStep = SUB_TITLEMENU;
}

void SubStep_WhiteIn() {
    if (WhiteInLevel == 0) GameSubStep = SUB_NONE;
}

// One handler runs per call. A handler that changes GameSubStep takes effect on the next update,
// not in the same one.
void SubStep_Update() {
    switch (GameSubStep) {
    case SUB_TITLEMUSIC:
        SubStep_TitleMusic();
        break;
    case SUB_TITLECOVER:
        SubStep_TitleCover();
        break;
    case SUB_TITLEMENU:
        SubStep_TitleMenu();
        break;
    case SUB_SOUNDSCREEN:
        SubStep_SoundScreen();
        break;
    case SUB_OPENINGSTART:
        SubStep_OpeningStart();
        break;
    case SUB_OPENINGPLAY:
        SubStep_OpeningPlay();
        break;
    case SUB_MAPLOAD:
        SubStep_MapLoadStart();
        break;
    case SUB_AFTERLOAD:
        SubStep_AfterLoad();
        break;
    case SUB_LAYOUTFIX:
        SubStep_LayoutFixup();
        break;
    case SUB_WHITERELOAD:
        SubStep_WhiteReload();
        break;
    case SUB_WHITEWAIT:
        SubStep_WhiteWait();
        break;
    case SUB_WHITEIN:
        SubStep_WhiteIn();
        break;
    case SUB_NONE:
        break;
    }
}

// The four teams back into their groups, the player teams into their records.
void TeamsBack() {
    // All four teams return to their groups, but only the two player teams are written back to
    // their records. Without a team manager just the put-aside group is cleared.
    if (g_pTeamManeger != nullptr) {
        g_pTeamManeger->Team_Back(g_NowGroup, MyTeam);
        g_pTeamManeger->Team_Back(SubGroup, SubTeam);
        g_pTeamManeger->Team_Back(OtherGroup, OtherTeam);
        g_pTeamManeger->Team_Back(ExtraGroup, ExtraTeam);
        g_pTeamManeger->Hito_WriteBack(MyTeam);
        g_pTeamManeger->Hito_WriteBack(SubTeam);
    }
    Group_Clear(GROUP_PUTASIDE);
}

void Step_MapChange() {
    TeamsBack();
    // Cleared before MapChange_DayCount, so that a value of 0 or more afterwards belongs to this
    // change and is not left over from an earlier one.
    EnemyPlace = -1;
    AppearGroup = -1;
    InvadeGroup = -1;
    const bool worldMove = MapChange_DayCount();
    AllmapView = 1;
    TravelView = 1;
    SetLayout(true);
    // Three cases in order of precedence. A group that appears stays at one place for TravelFrames
    // updates, an invading group moves from EnemyPlace to EnemyDestPlace, and otherwise the
    // player's own group arrives at once with a count of 0.
    if (worldMove && AppearGroup >= 0) {
        TravelGroup = AppearGroup;
        TravelFrom = TravelTo = EnemyPlace;
        TravelCount = TravelFrames;
        AllmapView_Enter(EnemyPlace);
        GameStep = STEP_TRAVEL;
    } else if (worldMove && InvadeGroup >= 0) {
        TravelGroup = InvadeGroup;
        TravelFrom = EnemyPlace;
        TravelTo = EnemyDestPlace;
        TravelCount = TravelFrames;
        AllmapView_Enter(EnemyDestPlace);
        GameStep = STEP_TRAVEL;
    } else {
        TravelGroup = g_NowGroup;
        TravelTo = g_NowMap;
        // Without a world move both ends are the same map, so no route is shown.
        TravelFrom = worldMove ? g_PlayMap : g_NowMap;
        TravelCount = 0;
        AllmapView_Enter(g_NowMap);
        GameStep = STEP_ARRIVE;
    }
}

// Counts the journey down and then decides where play continues. TravelFraction is the share still
// to go: were TravelFrames 4, the updates would give 0.75, 0.5, 0.25 and 0.
void Step_Travel() {
    MessageTimer_Tick();
    if (TravelCount > 0) --TravelCount;
    TravelFraction = static_cast<float>(TravelCount) / TravelFrames;
    if (TravelCount > 0) return;
    // When a player group was invaded, play switches to that group and its map. InvadedGroup goes
    // back to -1 so that the switch happens once.
    if (InvadedGroup >= 0) {
        g_NowGroup = InvadedGroup;
        TravelGroup = InvadedGroup;
        g_NowMap = InvadedMap;
        TravelFrom = TravelTo = g_NowMap;
        Allmap_CentreOnPlace(g_NowMap);
        InvadedGroup = -1;
        // Place 0 being reached ends the game. Otherwise the player chooses among the groups when
        // more than one stands on the map, and a single group, or a missing team manager, goes
        // straight on.
        if (EnemyDestPlace == 0)
            GameStep = STEP_GAMEOVER;
        else if (g_pTeamManeger != nullptr && g_pTeamManeger->Map_PlayerGroupCount(g_NowMap) > 1)
            GameStep = STEP_GROUPCHOICE;
        else
            GameStep = STEP_ARRIVE;
        return;
    }
    TravelGroup = g_NowGroup;
    TravelTo = g_NowMap;
    TravelFrom = g_PlayMap;
    Allmap_CentreOnPlace(g_NowMap);
    GameStep = STEP_ARRIVE;
}

void Step_ReloadAfterGameOver() {
    // The group is chosen before the restart because SubStep_MapLoadStart takes the map from
    // g_NowGroup.
    SelectGroupAtEnemy();
    Restart(false);
}

// Game over: the latest camp save, else the automatic save; when neither
// can be read the title menu comes back and no file is touched.
void Step_GameOverReload() {
    // Counted from 0, the picture stays for 256 updates and the 257th loads the save.
    if (GameOverFrames < 256) {
        ++GameOverFrames;
        return;
    }
    GameOverFrames = 0;
    g_bGrbufValid = 0;
    // The automatic save is read only when slot 0 fails. Success leads to STEP_RELOAD, whose
    // handler picks the group and restarts the map on the next update.
    if (ParaLoad_Slot(0) || ParaLoad_Auto()) {
        GameStep = STEP_RELOAD;
        return;
    }
    LoadFailedNotice();
    g_bGrbufValid = 1; // grbuf still holds the game that was played
    BackToTitle();
}

// A new game from the camp question or after the ending roll.
void Step_NewGame(bool fromCamp) {
    // Invalid while the new-game file is read, as in StartNewHonpenGame; here, though, a failed
    // read raises the flag again.
    g_bGrbufValid = 0;
    if (!ParaReLoad_Honpen()) {
        // grbuf is unchanged: the game goes on where it was, or back to the title after the ending.
        g_bGrbufValid = 1;
        if (fromCamp)
            Restart(false);
        else
            BackToTitle();
        return;
    }
    Restart(true);
    // Set after Restart, so that the state reset in there cannot undo it.
    if (fromCamp) UiState = UI_DIFFICULTY;
}

void Step_EndingMovieStart() {
    CanvasClear(true);
    FastForward = 0;
    PlayBgmTrack(0);
    PlatformSleep(10);
    g_MovieNo = 0;
    // StartMovie is tried only when no movie is marked as playing. Either refusal leads to the
    // written ending, so the ending never hangs on the movie.
    if (g_MoviePlaying < 0 && g_MovieQuad.StartMovie(g_pd3dDevice, 0) == MOVIE_OK) {
        g_MoviePlaying = 1;
        g_bMovieGoOn = 1;
        MovieWindowStyle(true);
        GameStep = STEP_ENDMOVIE;
        return;
    }
    g_MoviePlaying = -1;
    g_bMovieGoOn = 0;
    MovieTellUnplayed(MOVIE_ENDING, false);
    GameStep = STEP_ENDTEXT;
}

void Step_EndingMoviePlay() {
    g_MovieQuad.DrawMovie(g_pd3dDevice);
    if (!g_MoviePlayer.IsEnd() && g_bMovieGoOn) return;
    g_MoviePlaying = -1;
    g_MoviePlayer.Stop();
    MovieTellUnplayed(MOVIE_ENDING, true);
    StopBgm();
    ResetDevice();
    PlatformSleep(10);
    MovieWindowStyle(false);
    // A movie that ran is followed directly by the roll; STEP_ENDTEXT is entered only when the
    // movie did not start.
    GameStep = STEP_ENDROLLINIT;
}

// Called on each update of the final battle and of the fade wait, so the count is refilled to 31
// and the shake does not die away while those steps last.
void EndingShake() {
    g_ShakeAmp = 7;
    g_ShakeLen = 31;
    g_ShakeCount = 31;
}

void Step_Arrive() {
    // Step_Travel makes this test only for an invaded group. Arrivals by its other path, or
    // directly from Step_MapChange, are caught here.
    if (EnemyDestPlace == 0)
        GameStep = STEP_GAMEOVER;
    else
        Restart(false);
}

void Step_RestartMap() {
    Restart(false);
}

void Step_LeaderFallen() {
    // Must come before g_NowGroup becomes 0: the members of MyTeam go back into the group that
    // g_NowGroup names, and would otherwise land in group 0.
    TeamsBack();
    g_NowGroup = 0;
    g_NowMap = GetGroupPara(0, 0);
    ItemStock_Flush(0);
    Step_ReloadAfterGameOver();
}

void Step_GameOver() {
    // Picture 1 belongs to the loss of place 0 and picture 0 to any other defeat. The choice has
    // to be made here, since Step_GameOverShow sets EnemyDestPlace to -1 on the next update.
    EndPicture_Load(EnemyDestPlace == 0 ? 1 : 0);
    GameStep = STEP_GAMEOVERSHOW;
}

void Step_GameOverShow() {
    EnemyDestPlace = -1;
    GameStep = STEP_GAMEOVERWAIT;
}

void Step_CampNewGame() {
    DialogAnswer = 0;
    DialogOpen = 0;
    CampStep = CAMP_IDLE;
    // The dialog and camp states are closed before Step_NewGame, which opens the difficulty
    // question through UiState when it succeeds.
    UiState = UI_NONE;
    Step_NewGame(true);
}

void Step_Ending() {
    PlayBgmTrack(14);
    GameStep = STEP_ENDROLL;
}

// Has no exit of its own: Paint_EndingBattle moves on to STEP_FINALFADE once enough sprites have
// fallen.
void Step_FinalBattle() {
    Ending_Tick();
    EndingShake();
}

void Step_FinalFade() {
    FadeToBlackLevel = 255;
    FadeSpeed = 1;
    GameStep = STEP_FINALFADEWAIT;
}

void Step_FinalFadeWait() {
    EndingShake();
    // The level is lowered outside this function; the ending goes on when it has reached 1 or
    // less.
    if (FadeToBlackLevel < 2) {
        EndingText_Init();
        StopBgm();
        PlatformSleep(10);
        GameStep = STEP_ENDMOVIESTART;
    }
}

void Step_EndRollInit() {
    EndRollInit = 0;
    EndRollDone = 0;
    PointsSpent = 0;
    GameStep = STEP_ENDROLLMUSIC;
}

// Draws during the update, because GameStep_Paint has no case for STEP_ENDTEXT.
void Step_EndText() {
    CanvasClear(false);
    FastForward = 0;
    EndingText_Step();
}

void Step_EndRollMusic() {
    PlatformSleep(10);
    PlayBgmTrack(14);
    GameStep = STEP_ENDROLL;
}

// Only holds fast forward off. The roll itself advances in Paint_EndRoll, one step for each paint.
void Step_EndRoll() {
    FastForward = 0;
}

void Step_NewGameAfterEnd() {
    InputLock = 0;
    FadeToBlackLevel = 0;
    FadeFromBlackLevel = 0;
    g_DayCount = 0;
    UiState = UI_NONE;
    SceneMode = SCENE_NONE;
    // Set before Step_NewGame, because neither Restart(true) nor BackToTitle writes GameStep
    // itself and the ending's step would otherwise have nothing here to end it.
    GameStep = STEP_RESET;
    Step_NewGame(false);
}

// The phases from the map change on; the earlier ones run in GameStep_Update.
void Step_Update() {
    switch (GameStep) {
    case STEP_MAPCHANGE:
        Step_MapChange();
        break;
    case STEP_TRAVEL:
        Step_Travel();
        break;
    case STEP_ARRIVE:
        Step_Arrive();
        break;
    case STEP_RESTARTMAP:
        Step_RestartMap();
        break;
    case STEP_LEADERFALLEN:
        Step_LeaderFallen();
        break;
    case STEP_GAMEOVER:
        Step_GameOver();
        break;
    case STEP_GAMEOVERSHOW:
        Step_GameOverShow();
        break;
    case STEP_GAMEOVERWAIT:
        Step_GameOverReload();
        break;
    case STEP_RELOAD:
        Step_ReloadAfterGameOver();
        break;
    case STEP_CAMPNEWGAME:
        Step_CampNewGame();
        break;
    case STEP_ENDING:
        Step_Ending();
        break;
    case STEP_FINALBATTLE:
        Step_FinalBattle();
        break;
    case STEP_FINALFADE:
        Step_FinalFade();
        break;
    case STEP_FINALFADEWAIT:
        Step_FinalFadeWait();
        break;
    case STEP_ENDMOVIESTART:
        Step_EndingMovieStart();
        break;
    case STEP_ENDROLLINIT:
        Step_EndRollInit();
        break;
    case STEP_ENDTEXT:
        Step_EndText();
        break;
    case STEP_ENDMOVIE:
        Step_EndingMoviePlay();
        break;
    case STEP_ENDROLLMUSIC:
        Step_EndRollMusic();
        break;
    case STEP_ENDROLL:
        Step_EndRoll();
        break;
    case STEP_NEWGAMEAFTEREND:
        Step_NewGameAfterEnd();
        break;
    default:
        break; // the phases before the map change
    }
}

// Map, units and effects.
void PaintMapLayers() {
    // Drawn back to front: units cover the map and effects cover the units. A manager that does
    // not exist is skipped.
    MapView_Draw();
    if (g_pTeamManeger != nullptr) g_pTeamManeger->paint();
    if (g_pMagicManager != nullptr) g_pMagicManager->paint();
}

void PanelsOff() {
    BottomPanelH = 0;
    SidePanelLeftW = 0;
    SidePanelRightW = 0;
}

void PaintOverview() {
    MapView_DrawAllmap();
    Allmap_PaintPlaceNames();
}

// Paints black until the map is ready. The automatic save is made in the same pass that leaves
// STEP_MAPENTRY, so once per entry, and not while the day count is 0. A failed save is only logged
// and does not stop the entry.
void Paint_MapEntry() {
    CanvasClear(true);
    if (MapIsReady()) {
        if (g_DayCount > 0 && !ParaSave_Auto())
            OutputDebugString("*Automatic save failed: the previous automatic save is kept. \n");
        FocusFrames = 10;
        FadeFromBlackLevel = 255;
        FadeSpeed = 16;
        OutputDebugString("GameStep is 20! \n");
        GameStep = STEP_ENTRYFOCUS;
        return;
    }
    DrawScreenBlack();
    OutputDebugString("GameStep is 20! \n");
}

void Paint_EntryFocus() {
    CanvasClear(true);
    // The stick state is dropped on each of these paints, so that a direction held during the load
    // does not carry over into play.
    g_bJoyStick = 0;
    g_JoyStickDir = -1;
    g_JoyStickX = 0;
    g_JoyStickY = 0;
    SceneMode = SCENE_MAPPLAY;
    if (FocusFrames > 0) {
        // The position is cut to whole units before scaling: an f_X of 12.7 gives 12 * 16 = 192,
        // not 203.2. Without a controlled unit the view stays put, but the frames still count
        // down.
        if (const Hito* h = TeamManeger::GetHito(Control_Hito))
            MapView_Follow(static_cast<float>(static_cast<int>(h->f_X) * 16),
                           static_cast<float>(static_cast<int>(h->f_Y) * 16), true);
        --FocusFrames;
    }
    DrawScreenBlack();
    // With FocusFrames at 10 this is reached after ten black paints, which hide the view while it
    // settles on the unit.
    if (FocusFrames == 0) GameStep = STEP_MAPPLAY;
}

void Paint_MapPlay() {
    SceneMode = SCENE_MAPPLAY;
    CanvasClear(false);
    if (UiState == UI_ALLMAP) {
        BottomPanelH = 0;
        Allmap_ScrollByKeys();
        PaintOverview();
        Allmap_PaintGroups(-1);
        GameUi_Paint();
    } else {
        PaintMapLayers();
        MapOverlay_Paint();
        // The flashes are drawn before the interface and the event fade after it, so the fade also
        // covers the panels. Which white flash is due follows from the sub-step.
        DrawWhiteFlash(GameSubStep == SUB_WHITEWAIT, GameSubStep == SUB_WHITEIN);
        DrawColourFlash();
        GameUi_Paint();
        DrawEventFade();
    }
    ++g_PaintCount;
}

void Paint_Camp() {
    SceneMode = SCENE_CAMP;
    CanvasClear(false);
    // Chooses the background behind the camp menu. The plain overview comes first and gets the
    // whole width; the second form sets the scale anew and centres on the group's place at each
    // paint; otherwise the local map is shown.
    if (AllmapView) {
        PanelsOff();
        PaintOverview();
        Allmap_PaintGroups(-1);
    } else if (CampBackAllmap) {
        SetAllmapPara();
        Zoom_Fit();
        Allmap_CentreOnPlace(GetGroupPara(g_NowGroup, 0));
        PaintOverview();
        Allmap_PaintGroups(-1);
    } else {
        SetNowmapPara();
        Zoom_Fit();
        // The group's start points are set before MapView_Draw, so that the drawing can use the
        // current ones.
        if (g_pTeamManeger != nullptr) g_pTeamManeger->SyutugenPoint_FromGroup(g_NowGroup);
        MapView_Draw();
    }
    Camp_Paint();
    ++g_PaintCount;
}

void Paint_Travel() {
    if (!TravelView) {
        DrawScreenBlack();
        return;
    }
    CanvasClear(false);
    PanelsOff();
    PaintOverview();
    Allmap_PaintGroupsTravel(TravelGroup, TravelFrom, TravelTo, TravelFraction);
    Camp_PaintTopBar();
    Camp_PaintBottomBar();
    Camp_PaintConfirm();
}

void Paint_GroupChoice() {
    CanvasClear(false);
    PanelsOff();
    PaintOverview();
    Allmap_PaintGroups(-1);
    Camp_PaintTopBar();
    GroupList_ChooseCommand();
}

void Paint_GameOver() {
    CanvasClear(false);
    PaintMapLayers();
    MapOverlay_Paint();
    GameUi_Paint();
    ++g_PaintCount;
}

void Paint_EndingBattle() {
    PaintMapLayers();
    MapOverlay_Paint();
    DrawWhiteFlash(GameSubStep == SUB_WHITEWAIT, GameSubStep == SUB_WHITEIN);
    DrawColourFlash();
    FallingSprites_Run();
    // The step is tested because this function also paints the two fade steps; without the test
    // each paint would send them back to STEP_FINALFADE and the fade would start over.
    if (GameStep == STEP_FINALBATTLE && FallSpriteLevel > 10) GameStep = STEP_FINALFADE;
    GameUi_Paint();
    DrawEventFade();
    ++g_PaintCount;
    // True on one paint in 32: at counts 1, 33, 65 and so on.
    if ((g_PaintCount & 31) == 1) PlaySe6_Throttled();
}

void Paint_EntryBlack() {
    CanvasClear(true);
    // With no focus frames, Paint_EntryFocus adds a single black paint and goes on to play without
    // moving the view.
    FocusFrames = 0;
    DrawScreenBlack();
    GameStep = STEP_ENTRYFOCUS;
}

void Paint_TitleCover() {
    CanvasClear(true);
    DrawTitlePicture();
}

void Paint_EndRoll() {
    CanvasClear(false);
    EndingRoll_Step();
    ++g_PaintCount;
}

void BlackStep() {
    CanvasClear(true);
    DrawScreenBlack();
}

} // namespace

// The sub-step runs first, so the main step already sees the state it leaves in the same update.
void GameStep_Update() {
    SubStep_Update();
    if (GameStep < STEP_MAPENTRY) MessageTimer_Tick();
    if (GameStep == STEP_MAPLOADED) {
        SceneMode = SCENE_NONE;
        // Relies on the order of the sub-step constants: any value above SUB_AFTERLOAD means that
        // loading is over and the map can be entered.
        if (GameSubStep > SUB_AFTERLOAD) GameStep = STEP_MAPENTRY;
    }
    // Play advances only while no sub-step is active, so a white reload or a layout change freezes
    // the map. The range test relies on the step constants between STEP_ENTRYFOCUS and STEP_CAMP
    // being the play steps.
    if (GameSubStep == SUB_NONE && GameStep >= STEP_ENTRYFOCUS && GameStep < STEP_CAMP)
        MapPlay_Tick();
    else if (SceneMode == SCENE_CAMP)
        MessageTimer_Tick();
    Step_Update();
}

// Painting is part of the sequence: the entry painters and Paint_EndingBattle change GameStep, so
// without paints the game would not get past those steps. Title and loading steps lie below
// STEP_MAPENTRY and draw from their update handlers instead.
void GameStep_Paint() {
    if (GameStep < STEP_MAPENTRY) return;
    MouseToMapTile();
    switch (GameStep) {
    case STEP_MAPENTRY:
        Paint_MapEntry();
        break;
    case STEP_ENTRYBLACK:
        Paint_EntryBlack();
        break;
    case STEP_ENTRYFOCUS:
        Paint_EntryFocus();
        break;
    case STEP_MAPPLAY:
        Paint_MapPlay();
        break;
    case STEP_CAMP:
        Paint_Camp();
        break;
    case STEP_MAPCHANGE:
    case STEP_ARRIVE:
    case STEP_RESTARTMAP:
    case STEP_LEADERFALLEN:
        BlackStep();
        break;
    case STEP_TRAVEL:
        Paint_Travel();
        break;
    case STEP_GROUPCHOICE:
        Paint_GroupChoice();
        break;
    case STEP_GAMEOVER:
    case STEP_GAMEOVERSHOW:
    case STEP_GAMEOVERWAIT:
        Paint_GameOver();
        break;
    case STEP_RELOAD:
    case STEP_CAMPNEWGAME:
        Paint_TitleCover();
        break;
    case STEP_FINALBATTLE:
    case STEP_FINALFADE:
    case STEP_FINALFADEWAIT:
        Paint_EndingBattle();
        break;
    case STEP_ENDROLL:
        Paint_EndRoll();
        break;
    default:
        break; // the other phases paint nothing
    }
}
