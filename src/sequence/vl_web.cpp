/*
 * Owns the manager objects, drives one frame of the game and holds the resets for game start, map
 * start and the end of an event scene. VLWEB_Start makes the managers before it loads pictures and
 * resets the state. GameFrame measures the frame time, runs update and paint between the begin and
 * end of the text canvas, then draws the base texture and the cursor on top. The resets choose
 * what follows by setting GameStep, which the sequence goes by.
 */
#include "sequence/vl_web.h"

#include "audio/audio.h"
#include "mapplay/field_input.h"
#include "field/magic_manager.h"
#include "field/map_route.h"
#include "field/map_view.h"
#include "field/shout_text.h"
#include "field/team_maneger.h"
#include "story/event_script_entry.h"
#include "game/item_stock.h"
#include "sequence/logic_tick.h"
#include "ui/map_pictures.h"
#include "story/map_trigger_entry.h"
#include "platform/rand.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/world_tables.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/window.h"
#include "render/draw.h"
#include "render/movie.h"
#include "render/text_canvas.h"
#include "render/texture.h"
#include "render/file_notice.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/screen_text.h"
#include "ui/settings_menu.h"
#include "ui/title_menu.h"

#include <iterator>
#include <memory>

VL_WEB* g_pVL_WEB = nullptr;
// The managers live in g_managers, not in this object, so destroying a VL_WEB ends them for the
// whole program. Doing so twice is harmless, because releasing an empty owner does nothing.
VL_WEB::~VL_WEB() {
    Game_DeleteObjects();
}

// Indices and places go to -1 for none, since 0 is a valid group number; counters and clocks go to
// 0.
void Sequence_ResetState() {
    TitleFrames = 0;
    FocusFrames = 0;
    GameOverFrames = 0;
    g_PaintCount = 0;
    TravelGroup = -1;
    TravelFrom = -1;
    TravelTo = -1;
    TravelCount = 0;
    TravelFraction = 0;
    AppearGroup = -1;
    InvadeGroup = -1;
    EnemyPlace = -1;
    EnemyDestPlace = -1;
    InvadedGroup = -1;
    InvadedMap = -1;
    TravelView = 0;
    g_PlayMap = 0;
    SavedScrollX = 0;
    SavedScrollY = 0;
    PinchAutoChangePending = 0;
    g_PrevTime = 0;
    // The next GameFrame measures from 0 and gets the whole clock value as its frame time. The
    // logic ticks still run just once, as they drop the remainder.
    g_NowTime = 0;
    g_FrameCount = 0;
    g_ShakeCount = 0;
    g_ShakeLen = 0;
    g_ShakeAmp = 0;
    g_ShakeOffset = 0;
    TextSkipCount = 0;
    AnimClock0 = 0;
}

namespace {

// The manager objects, made once at game start and released in reverse order.
struct Managers {
    // Members stand in creation order, so destroying the struct itself also releases them in
    // reverse.
    std::unique_ptr<ShoutText> shoutText;
    std::unique_ptr<EventScript> eventScript;
    std::unique_ptr<GameTables> gameTables;
    std::unique_ptr<ScreenText> screenText;
    std::unique_ptr<MagicManager> magicManager;
    std::unique_ptr<MapRoute> mapRoute;
    std::unique_ptr<TeamManeger> teamManeger;
    std::unique_ptr<GameUi> gameUi;
    std::unique_ptr<CampMenu> campMenu;
};
Managers g_managers;

// The global pointer is set only after the constructor has returned. A constructor can use
// managers made before it, but cannot reach itself through its own global.
template <typename T> void Make(std::unique_ptr<T>& owner, T*& pointer) {
    owner = std::make_unique<T>();
    pointer = owner.get();
}

template <typename T> void Release(std::unique_ptr<T>& owner, T*& pointer) {
    // The global is cleared before the object is deleted, so code called from the destructor finds
    // null there and not a half-destroyed object.
    pointer = nullptr;
    owner.reset();
}

void MakeManagers() {
    Managers& m = g_managers;
    Make(m.shoutText, g_pShoutText);
    Make(m.eventScript, g_pEventScript);
    Make(m.gameTables, g_pGameTables);
    Make(m.screenText, g_pScreenText);
    Make(m.magicManager, g_pMagicManager);
    Make(m.mapRoute, g_pMapRoute);
    Make(m.teamManeger, g_pTeamManeger);
    Make(m.gameUi, g_pGameUi);
    Make(m.campMenu, g_pCampMenu);
}

void DeleteManagers() {
    Managers& m = g_managers;
    Release(m.campMenu, g_pCampMenu);
    Release(m.gameUi, g_pGameUi);
    Release(m.teamManeger, g_pTeamManeger);
    Release(m.mapRoute, g_pMapRoute);
    Release(m.magicManager, g_pMagicManager);
    Release(m.screenText, g_pScreenText);
    Release(m.gameTables, g_pGameTables);
    Release(m.eventScript, g_pEventScript);
    Release(m.shoutText, g_pShoutText);
}

} // namespace

void VLWEB_Start() {
    RandSeedFromTime();
    OutputDebugString("VL WEB start ! \n");
    MakeManagers();
    LoadSysTextures();
    for (int i = 0; i < 40; ++i) {
        CharStockUsed[i] = -1;
        CharStockChn[i] = -1;
    }
    GameState_Reset();
    MapCashNum[0] = -1;
    MapCashNum[1] = -1;
    ScrollX = 0;
    ScrollY = 0;
    ScrollSaveX = 0;
    ScrollSaveY = 0;
    SaveSlot_ReadAll();
}

void Game_DeleteObjects() {
    DeleteManagers();
}

namespace {
// The number is the slot a picture goes to, not its place in the list: 14, 17 and 20 have no
// entry. Prefetching and loading share this table, so an entry added here reaches both.
const SysPicture kSysPictures[] = {
    {0, "VL_hyousi", true}, {1, "VLtitel"},   {2, "Skip"},       {3, "VL_icon2"},     {4, "suuji1024"},
    {5, "smember2"},        {6, "mini_st"},   {7, "menu"},       {8, "steam"},        {9, "team"},
    {10, "save_load"},      {11, "YN_panel"}, {12, "gamelevel"}, {13, "gamelevel_2"}, {15, "koutai"},
    {16, "magic2"},         {19, "WHITE"},    {18, "EFFECT1"},   {21, "Allchara"},    {22, "AllcharaUra"},
    {23, "AllcharaEnd"},
};
} // namespace

void PrefetchSysTextures(const char* dataDir) {
    PrefetchSysPictures(kSysPictures, int(std::size(kSysPictures)), dataDir);
}

void LoadSysTextures() {
    // Pictures that cannot be read are told in one box.
    FileNotice_Hold(true);
    LoadSysPictures(kSysPictures, int(std::size(kSysPictures)));
    FileNotice_Hold(false);
}

// Screen shake mask by the part of the shake left.
static void ShakeStep() {
    // The mask shrinks as the count runs down. With g_ShakeLen 64, g_ShakeAmp 8 and a count
    // starting at 64, it is 8 for counts 63 to 33, 4 down to 17, 2 down to 9, and 1 from there to
    // the end.
    if (g_ShakeCount <= 0) return;
    if (--g_ShakeCount == 0) {
        g_ShakeOffset = 0;
        return;
    }
    int mask = 1;
    if (g_ShakeCount > g_ShakeLen / 2)
        mask = g_ShakeAmp;
    else if (g_ShakeCount > g_ShakeLen / 4)
        mask = g_ShakeAmp >> 1;
    else if (g_ShakeCount > g_ShakeLen / 8)
        mask = g_ShakeAmp >> 2;
    else if (g_ShakeCount > g_ShakeLen / 16)
        mask = g_ShakeAmp >> 3;
    // Twice the frame count is always even, so a mask of 1 gives offset 0 and the shake ends at
    // rest. A mask of 8 switches between 0 and 8 every four frames.
    g_ShakeOffset = (g_FrameCount * 2) & mask;
}

// The canvas is cleared only every third frame at the fastest speed.
static void TextSkipStep() {
    if (SceneMode != SCENE_MAPPLAY) {
        TextSkipCount = 0;
        return;
    }
    ++TextSkipCount;
    // While skipping, the count runs 1, 2, 0; CanvasSkipped in g_UpCalls takes a count other than
    // 0 as a skipped frame. Event scenes and the whole-map view always reset it.
    const bool skip = !EventMode && UiState != UI_ALLMAP && (g_LogicInterval <= 2 || UiState == UI_MANUAL) &&
                      TextSkipCount <= 2;
    if (!skip) TextSkipCount = 0;
}

void GameFrame() {
    // The old time must be kept before the clock is read, or the difference would be 0.
    g_PrevTime = g_NowTime;
    g_NowTime = static_cast<int>(PlatformTimeMs());
    // The millisecond clock wraps like a 32-bit counter: take the difference unsigned.
    g_FrameTime = static_cast<int>(static_cast<uint32_t>(g_NowTime) - static_cast<uint32_t>(g_PrevTime));
    if (SeGuardHit > 0) --SeGuardHit;
    if (SeGuardSel > 0) --SeGuardSel;
    ++g_FrameCount;
    ShakeStep();
    TextCanvas_FrameBegin();
    GameStep_Update();
    GameStep_Paint();
    TextCanvas_FrameEnd();
    FieldInput_FrameEnd();
    // Runs after the canvas has ended, so the count set here applies to the next frame.
    TextSkipStep();
    if (!FastForward) {
        // The inner cast cuts the size to whole pixels: a scale of 0.3 gives 614.4 and draws 614.
        const float size = static_cast<float>(static_cast<int>(4096 * g_fDrawScale * 0.5f));
        DrawTexturedQuad(0, 0, size, size, g_lpddsBaseTex[0], true, 0, 0, 1, 1, 0xFFFFFFFF);
    }
    // The game draws its own cursor only while the platform hides its one and no movie plays;
    // g_MoviePlaying is negative when there is none.
    if (!PlatformIsCursorShown() && g_MoviePlaying < 0)
        DrawUiAtlas(CursorX, CursorY, 24, 24, InputDecide ? 32 : 16, 0, 16, 16, 0xFFFFFFFF, true);
}

void VLWEB_GameInitialize() {
    OutputDebugString("---VLWEB_GameInitialize game restart! \n");
    GameState_Reset();
}

void GameState_Reset() {
    InputLock = 0;
    GameStep = STEP_RESET;
    SceneMode = SCENE_NONE;
    ApplyGaugeSetting();
    MouseSteer = 0;
    InputUsed = 0;
    InputDecide = 0;
    ClickHold = 0;
    KeyNavMode = 0;
    CameraLock = 0;
    ForceHold = 0;
    // DirectChange is a saved setting: the save data and the settings menu set it, not a reset.
    SetLayout(true);
    UiState = UI_NONE;
    MessageTimers_Reset();
    DialogOpen = 0;
    DialogAnswer = 0;
    NoticeTimer = 0;
    TalkTeamDelay = 0;
    PendingAction = 0;
    NoticeY = -1;
    // The same empty values that MessageTimer_Tick writes once NoticeTimer is 0.
    NoticeCode = -1;
    NoticeCode2 = -1;
    Control_Team = 0;
    Control_Hito = 0;
    i_EventCameraNum = -1;
    NavCode = -1;
    KeyPolled = 0;
    FollowScrX = 0;
    FollowScrY = 0;
    ClickUnit = -1;
    HitoNum = 0;
    ItemStock_ResetState();
    MapTables_Clear();
    for (auto& f : FateQueue)
        f.code = -1;
    g_PaintCount = 0;
    GameOverFrames = 0;
    AnimClock0 = 0;
    EngageState = 0;
    EngageTimer = 0;
    ExtraCallTimer = 0;
    // A load or a restart starts on a clear screen and a clear sky.
    Render_ResetFades();
    EventScript_ResetWeather();
    EventScript_Begin();
}

void MapStart_Init() {
    for (int& c : CharStockUsed)
        c = -1;
    Grand_init();
    OutputDebugString("*Grand_init end! \n");
    // Effects, fades and weather of the map left behind end here.
    Magic_Reset();
    Render_ResetFades();
    EventScript_ResetWeather();
    // Character sheets that cannot be read are told in one box.
    FileNotice_Hold(true);
    if (g_pTeamManeger != nullptr) g_pTeamManeger->Team_Init();
    FileNotice_Hold(false);
    OutputDebugString("*Team_Init end! \n");
    GameSubStep = SUB_LAYOUTFIX;
    ApplyGaugeSetting();
    // Until SceneMode is SCENE_MAPPLAY again, TextSkipStep holds its count at 0.
    SceneMode = SCENE_NONE;
    GameStep = STEP_MAPLOADED;
}

void EventMode_End() {
    CameraLock = 0;
    EventMode = 0;
    SceneNoSkip = 0;
    InputLock = 0;
    g_bEventRun = 0;
    ForceHold = 0;
    KeyNavMode = 0;
    NavCode = -1;
    EventScript_Reset();
    CameraScrollMode = 0;
    CameraScrollOn = 1;
    CameraDoubleStep = 0;
    TalkColor = 0;
    ApplyGaugeSetting();
    ToolbarOn = 1;
    StatusShow = 1;
    SetLayout(true);
    // Map 60 with group 0 is the same pair a new game starts on. Nothing is loaded here;
    // STEP_RESTARTMAP leaves that to the sequence.
    g_NowMap = 60;
    TalkFont = 0;
    FadeFromBlackLevel = 255;
    FadeToBlackLevel = 0;
    i_EventCameraNum = -1;
    g_NowGroup = 0;
    GameStep = STEP_RESTARTMAP;
}

void DrawTitlePicture() {
    if (g_lpUiTex[0] == nullptr) return;
    const float w = g_fLogicalW;
    const float h = g_fLogicalH;
    // Guards the divisions below, as a height of 0 would make the ratio meaningless.
    if (w <= 0 || h <= 0) return;
    const float wide = 1.7777778f;
    const float r = w / h;
    const float k = wide / r;
    // An exact match is not required for a good picture: a ratio that misses by rounding takes a
    // branch below and gets bars of almost no width.
    if (r == wide) {
        DrawUiTextureF(0, 0, 0, w, h, 0xFFFFFFFF, true);
    } else if (r < wide) {
        // On a 1024 by 768 screen r is 1.333 and k is 1.333, so the picture is 576 high and starts
        // 96 from the top.
        const float ph = h / k;
        DrawUiTextureF(0, 0, (h - ph) * 0.5f, w, ph, 0xFFFFFFFF, true);
    } else {
        // On a 2000 by 900 screen k is 0.8, so the picture is 1600 wide with 200 free on each
        // side.
        const float pw = w * k;
        DrawUiTextureF(0, (w - pw) * 0.5f, 0, pw, h, 0xFFFFFFFF, true);
    }
}

bool VLWEB_StartNewMap() {
    // On failure GameSubStep and the music stay as they are, so the caller must act on the result.
    if (!MapLoad(true)) return false;
    PlayMapBgm(true);
    GameSubStep = SUB_AFTERLOAD;
    return true;
}

// Reads g_NowMap at the time of the call, so the map number must be set first.
void PlayMapBgm(bool keepIfSame) {
    PlayMapTrack(GetMapBgm(g_NowMap), keepIfSame);
}
