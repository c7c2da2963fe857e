// The steps of the game sequence: GameSubStep (boot, title, map loading) and
// GameStep (map entry, play, camp, map change, game over, ending).
#include "audio/audio.h"
#include "field/field_input.h"
#include "field/magic_manager.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/item_table.h"
#include "sequence/logic_tick.h"
#include "game/map.h"
#include "story/map_trigger_entry.h"
#include "game/save.h"
#include "game/screen_layout.h"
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
#include "shell/shell.h"
#include "ui/allmap_view.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/group_list.h"
#include "ui/map_overlay.h"
#include "ui/settings_menu.h"
#include "ui/title_menu.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kMovieStyleBits = 0x70000; // thick frame, minimise and maximise boxes

void CanvasClear(bool force) {
    BaseTextCls(0, force);
}

bool MapIsReady() {
    return g_bMapAtrReady && g_bMapReady;
}

// Movies play in a window without the sizing frame and boxes.
void MovieWindowStyle(bool playing) {
    if (!g_bWindowed) return;
    const uint32_t style = PlatformGetWindowStyle();
    PlatformSetWindowStyle(playing ? (style & ~kMovieStyleBits) : (style | kMovieStyleBits));
}

void LoadFailedNotice() {
    OutputDebugString("*Load failed: the save file could not be read. \n");
    PlatformMessageBox(true, "ロードできませんでした", kAppName, MSGBOX_OK | MSGBOX_ICON_ERROR);
}

// Restart on the map of the current group; with keepStep the step stays 0.
void Restart(bool keepStep) {
    OutputDebugString("---VLWEB_GameInitialize game restart! \n");
    SceneMode = 0;
    GameSubStep = 1;
    GameState_Reset();
    if (!keepStep) GameStep = 3;
}

// Back to the title menu with the game reset, for a game that could not be loaded or made.
void BackToTitle() {
    GameState_Reset();
    SceneMode = 0;
    GameSubStep = -1;
    InputUsed = 1;
}

// The new main-chapter game after the opening movie. The new-game file is
// required: when it is missing or corrupt the title menu comes back.
void StartNewHonpenGame() {
    g_bGrbufValid = 0;
    if (!ParaReLoad_Honpen()) {
        g_bGrbufValid = 0;
        BackToTitle();
        return;
    }
    SceneMode = 0;
    GameSubStep = 1;
    VLWEB_GameInitialize();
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
    GameSubStep = 1;
}

void SubStep_TitleMusic() {
    DrawTitlePicture();
    // Audio off, music started, or music that failed to start: the title goes on.
    if (g_BgmStatus == 0 || g_BgmStatus == 2 || g_BgmStatus == 3) {
        if (g_BgmStatus == 3) OutputDebugString("*Title music failed: going on without it. \n");
        PlatformSleep(100);
        GameSubStep = -4;
        return;
    }
    SetBgmVolume(static_cast<float>(g_BGMVOL) / 30.0f);
    SetSeVolume(static_cast<float>(g_SOUNDVOL) / 30.0f);
    PlayBgmTrack(10);
}

void SubStep_TitleCover() {
    ++TitleFrames;
    CanvasClear(false);
    DrawTitlePicture();
    if (TitleFrames > 200) {
        SetDrawColor(250, 250, 0, 255);
        DrawJpText2Bmp(g_lpddsBaseTex[0], "---Push EnterKey--ver1.01--", 104, g_iLogicalH - 42, 32, false);
    }
    if (g_InputAction[0] || InputDecide) {
        InputUsed = 1;
        GameSubStep = -1;
    }
}

void SubStep_TitleMenu() {
    CanvasClear(false);
    DrawTitlePicture();
    const int answer = SaveSlot_List(0);
    if (answer == -5) {
        GameSubStep = -2;
    } else if (answer == -1) {
        CanvasClear(true);
        DrawScreenBlack();
        GameSubStep = -8;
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
        MovieWindowStyle(true);
        GameSubStep = -7;
        return;
    }
    g_MoviePlaying = -1;
    g_bMovieGoOn = 0;
    StartNewHonpenGame();
}

void SubStep_OpeningPlay() {
    g_MovieQuad.DrawMovie(g_pd3dDevice);
    if (!g_MoviePlayer.IsEnd() && g_bMovieGoOn) return;
    g_MoviePlaying = -1;
    g_MoviePlayer.Stop();
    ResetDevice();
    MovieWindowStyle(false);
    StartNewHonpenGame();
}

void SubStep_MapLoadStart() {
    CanvasClear(false);
    if (g_bGrbufValid != 1) return;
    if (AllmapLoaded < 0) Allmap_graphicload();
    if (PinchAutoChangePending) {
        PinchAutoChange = 1;
        PinchAutoChangePending = 0;
    }
    // The scattered groups gather once.
    if (!ItemBuffa_Get(1818) && ItemBuffa_Get(1819)) {
        for (int g = 1; g < PLAYER_GROUP_COUNT; ++g)
            if (GetGroupPara(g, 1) > 0) ItemStock_MoveAll(g, 0, false);
        for (int g = 1; g < PLAYER_GROUP_COUNT; ++g) {
            Group_RemoveDead(g);
            if (GetGroupPara(g, 1) > 0) SetGroupPara(g, 0, 140);
        }
        ItemBuffa_Set(1818);
    }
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
    if (g_NowMap == 27) ItemBuffa_Set(IsHonpen() ? 1895 : 1894);
    if (g_NowMap == 56) ItemBuffa_Set(1802);
    MapStart_Init();
}

void SubStep_LayoutFixup() {
    if (TravelView) {
        TravelView = 0;
        AllmapView = 0;
        SetLayout(true);
    }
    if (IsHonpen() && !ItemBuffa_Get(1999)) UiState = UI_DIFFICULTY;
    GameSubStep = 0;
}

void SubStep_WhiteReload() {
    SavedScrollX = ScrollX;
    SavedScrollY = ScrollY;
    MapLoad(false);
    ScrollX = SavedScrollX;
    ScrollY = SavedScrollY;
    WhiteOutLevel = 255;
    GameSubStep = 6;
}

void SubStep_WhiteWait() {
    if (g_NowMap == 46 && g_ShakeCount == 0) {
        g_ShakeAmp = 15;
        g_ShakeCount = 128;
    }
    if (!MapIsReady()) return;
    MapLoad_SetPara();
    WhiteInLevel = 255;
    GameSubStep = 7;
}

void SubStep_Update() {
    switch (GameSubStep) {
    case -3:
        SubStep_TitleMusic();
        break;
    case -4:
        SubStep_TitleCover();
        break;
    case -1:
        SubStep_TitleMenu();
        break;
    case -2:
        CanvasClear(false);
        DrawTitlePicture();
        if (SoundScreenMenu_Paint() != 0) GameSubStep = -1;
        break;
    case -8:
        SubStep_OpeningStart();
        break;
    case -7:
        SubStep_OpeningPlay();
        break;
    case 1:
        SubStep_MapLoadStart();
        break;
    case 2:
        SubStep_AfterLoad();
        break;
    case 3:
        SubStep_LayoutFixup();
        break;
    case 5:
        SubStep_WhiteReload();
        break;
    case 6:
        SubStep_WhiteWait();
        break;
    case 7:
        if (WhiteInLevel == 0) GameSubStep = 0;
        break;
    default:
        break;
    }
}

// The four teams back into their groups, the player teams into their records.
void TeamsBack() {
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
    EnemyPlace = -1;
    AppearGroup = -1;
    InvadeGroup = -1;
    const bool worldMove = MapChange_DayCount();
    AllmapView = 1;
    TravelView = 1;
    SetLayout(true);
    if (worldMove && AppearGroup >= 0) {
        TravelGroup = AppearGroup;
        TravelFrom = TravelTo = EnemyPlace;
        TravelCount = TravelFrames;
        AllmapView_Enter(EnemyPlace);
        GameStep = 71;
    } else if (worldMove && InvadeGroup >= 0) {
        TravelGroup = InvadeGroup;
        TravelFrom = EnemyPlace;
        TravelTo = EnemyDestPlace;
        TravelCount = TravelFrames;
        AllmapView_Enter(EnemyDestPlace);
        GameStep = 71;
    } else {
        TravelGroup = g_NowGroup;
        TravelTo = g_NowMap;
        TravelFrom = worldMove ? g_PlayMap : g_NowMap;
        TravelCount = 0;
        AllmapView_Enter(g_NowMap);
        GameStep = 72;
    }
}

void Step_Travel() {
    MessageTimer_Tick();
    if (TravelCount > 0) --TravelCount;
    TravelFraction = static_cast<float>(TravelCount) / TravelFrames;
    if (TravelCount > 0) return;
    if (InvadedGroup >= 0) {
        g_NowGroup = InvadedGroup;
        TravelGroup = InvadedGroup;
        g_NowMap = InvadedMap;
        TravelFrom = TravelTo = g_NowMap;
        Allmap_CentreOnPlace(g_NowMap);
        InvadedGroup = -1;
        if (EnemyDestPlace == 0)
            GameStep = 80;
        else if (g_pTeamManeger != nullptr && g_pTeamManeger->Map_PlayerGroupCount(g_NowMap) > 1)
            GameStep = 73;
        else
            GameStep = 72;
        return;
    }
    TravelGroup = g_NowGroup;
    TravelTo = g_NowMap;
    TravelFrom = g_PlayMap;
    Allmap_CentreOnPlace(g_NowMap);
    GameStep = 72;
}

void Step_ReloadAfterGameOver() {
    SelectGroupAtEnemy();
    Restart(false);
}

// Game over: the latest camp save, else the automatic save; when neither
// can be read the title menu comes back and no file is touched.
void Step_GameOverReload() {
    if (GameOverFrames < 256) {
        ++GameOverFrames;
        return;
    }
    GameOverFrames = 0;
    g_bGrbufValid = 0;
    if (ParaLoad_Slot(0) || ParaLoad_Auto()) {
        GameStep = 90;
        return;
    }
    LoadFailedNotice();
    g_bGrbufValid = 1; // grbuf still holds the game that was played
    BackToTitle();
}

// A new game from the camp question or after the ending roll.
void Step_NewGame(bool fromCamp) {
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
    if (fromCamp) UiState = UI_DIFFICULTY;
}

void Step_EndingMovieStart() {
    CanvasClear(true);
    FastForward = 0;
    PlayBgmTrack(0);
    PlatformSleep(10);
    g_MovieNo = 0;
    if (g_MoviePlaying < 0 && g_MovieQuad.StartMovie(g_pd3dDevice, 0) == MOVIE_OK) {
        g_MoviePlaying = 1;
        g_bMovieGoOn = 1;
        MovieWindowStyle(true);
        GameStep = 107;
        return;
    }
    g_MoviePlaying = -1;
    g_bMovieGoOn = 0;
    GameStep = 106;
}

void Step_EndingMoviePlay() {
    g_MovieQuad.DrawMovie(g_pd3dDevice);
    if (!g_MoviePlayer.IsEnd() && g_bMovieGoOn) return;
    g_MoviePlaying = -1;
    g_MoviePlayer.Stop();
    StopBgm();
    ResetDevice();
    PlatformSleep(10);
    MovieWindowStyle(false);
    GameStep = 105;
}

void EndingShake() {
    g_ShakeAmp = 7;
    g_ShakeLen = 31;
    g_ShakeCount = 31;
}

void Step_Update() {
    switch (GameStep) {
    case 70:
        Step_MapChange();
        break;
    case 71:
        Step_Travel();
        break;
    case 72:
        if (EnemyDestPlace == 0)
            GameStep = 80;
        else
            Restart(false);
        break;
    case 75:
        Restart(false);
        break;
    case 77:
        TeamsBack();
        g_NowGroup = 0;
        g_NowMap = GetGroupPara(0, 0);
        ItemStock_Flush(0);
        Step_ReloadAfterGameOver();
        break;
    case 80:
        LaodSysBMP_TEXTURE(17, EnemyDestPlace == 0 ? "endgrph2" : "endgrph");
        GameStep = 81;
        break;
    case 81:
        EnemyDestPlace = -1;
        GameStep = 82;
        break;
    case 82:
        Step_GameOverReload();
        break;
    case 90:
        Step_ReloadAfterGameOver();
        break;
    case 92:
        DialogAnswer = 0;
        DialogOpen = 0;
        CampStep = 0;
        UiState = UI_NONE;
        Step_NewGame(true);
        break;
    case 100:
        PlayBgmTrack(14);
        GameStep = 110;
        break;
    case 101:
        Ending_Tick();
        EndingShake();
        break;
    case 102:
        FadeToBlackLevel = 255;
        FadeSpeed = 1;
        GameStep = 103;
        break;
    case 103:
        EndingShake();
        if (FadeToBlackLevel < 2) {
            EndingText_Init();
            StopBgm();
            PlatformSleep(10);
            GameStep = 104;
        }
        break;
    case 104:
        Step_EndingMovieStart();
        break;
    case 105:
        EndRollInit = 0;
        EndRollDone = 0;
        PointsSpent = 0;
        GameStep = 108;
        break;
    case 106:
        CanvasClear(false);
        FastForward = 0;
        EndingText_Step();
        break;
    case 107:
        Step_EndingMoviePlay();
        break;
    case 108:
        PlatformSleep(10);
        PlayBgmTrack(14);
        GameStep = 110;
        break;
    case 110:
        FastForward = 0;
        break;
    case 120:
        InputLock = 0;
        FadeToBlackLevel = 0;
        FadeFromBlackLevel = 0;
        g_DayCount = 0;
        UiState = UI_NONE;
        SceneMode = 0;
        GameStep = 0;
        Step_NewGame(false);
        break;
    default:
        break;
    }
}

// Map, units and effects.
void PaintMapLayers() {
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

void Paint_MapEntry() {
    CanvasClear(true);
    if (MapIsReady()) {
        if (g_DayCount > 0 && !ParaSave_Auto())
            OutputDebugString("*Automatic save failed: the previous automatic save is kept. \n");
        FocusFrames = 10;
        FadeFromBlackLevel = 255;
        FadeSpeed = 16;
        OutputDebugString("GameStep is 20! \n");
        GameStep = 30;
        return;
    }
    DrawScreenBlack();
    OutputDebugString("GameStep is 20! \n");
}

void Paint_EntryFocus() {
    CanvasClear(true);
    g_bJoyStick = 0;
    g_JoyStickDir = -1;
    g_JoyStickX = 0;
    g_JoyStickY = 0;
    SceneMode = 3;
    if (FocusFrames > 0) {
        if (const Hito* h = TeamManeger::GetHito(Control_Hito))
            MapView_Follow(static_cast<float>(static_cast<int>(h->f_X) * 16),
                           static_cast<float>(static_cast<int>(h->f_Y) * 16), true);
        --FocusFrames;
    }
    DrawScreenBlack();
    if (FocusFrames == 0) GameStep = 40;
}

void Paint_MapPlay() {
    SceneMode = 3;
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
        DrawWhiteFlash();
        DrawColourFlash();
        GameUi_Paint();
        DrawEventFade();
    }
    ++g_PaintCount;
}

void Paint_Camp() {
    SceneMode = 5;
    CanvasClear(false);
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
    DrawWhiteFlash();
    DrawColourFlash();
    FallingSprites_Run();
    if (GameStep == 101 && FallSpriteLevel > 10) GameStep = 102;
    GameUi_Paint();
    DrawEventFade();
    ++g_PaintCount;
    if ((g_PaintCount & 31) == 1) PlaySe6_Throttled();
}

void BlackStep() {
    CanvasClear(true);
    DrawScreenBlack();
}

} // namespace

void GameStep_Update() {
    SubStep_Update();
    if (GameStep < 20) MessageTimer_Tick();
    if (GameStep == 10) {
        SceneMode = 0;
        if (GameSubStep > 2) GameStep = 20;
    }
    if (GameSubStep == 0 && GameStep >= 30 && GameStep <= 49)
        MapPlay_Tick();
    else if (SceneMode == 5)
        MessageTimer_Tick();
    Step_Update();
}

void GameStep_Paint() {
    if (GameStep < 20) return;
    MouseToMapTile();
    switch (GameStep) {
    case 20:
        Paint_MapEntry();
        break;
    case 25:
        CanvasClear(true);
        FocusFrames = 0;
        DrawScreenBlack();
        GameStep = 30;
        break;
    case 30:
        Paint_EntryFocus();
        break;
    case 40:
        Paint_MapPlay();
        break;
    case 50:
        Paint_Camp();
        break;
    case 70:
    case 72:
    case 75:
    case 77:
        BlackStep();
        break;
    case 71:
        Paint_Travel();
        break;
    case 73:
        Paint_GroupChoice();
        break;
    case 80:
    case 81:
    case 82:
        Paint_GameOver();
        break;
    case 90:
    case 92:
        CanvasClear(true);
        DrawTitlePicture();
        break;
    case 101:
    case 102:
    case 103:
        Paint_EndingBattle();
        break;
    case 110:
        CanvasClear(false);
        EndingRoll_Step();
        ++g_PaintCount;
        break;
    default:
        break;
    }
}
