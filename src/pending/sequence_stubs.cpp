// Least definitions until the real code lands.
#include "field/field_input.h"
#include "field/magic_manager.h"
#include "field/map_route.h"
#include "field/map_view.h"
#include "field/shout_text.h"
#include "field/team_maneger.h"
#include "game/event_script_entry.h"
#include "game/logic_tick.h"
#include "game/map_command_entry.h"
#include "game/map_trigger_entry.h"
#include "game/vl_web.h"
#include "ui/allmap_view.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/group_list.h"
#include "ui/map_overlay.h"
#include "ui/screen_text.h"
#include "ui/settings_menu.h"
#include "ui/title_menu.h"

// game/vl_web.h
VL_WEB* g_pVL_WEB = nullptr;
// Clean-up goes through a free function, so destroying the object and calling Game_DeleteObjects
// directly run the same code. That function must not delete the VL_WEB object itself, or this
// destructor would be entered again.
VL_WEB::~VL_WEB() {
    Game_DeleteObjects();
}
// These pointers stay null until something assigns them, so code that may run before that must
// test them.
ShoutText* g_pShoutText = nullptr;
EventScript* g_pEventScript = nullptr;
GameTables* g_pGameTables = nullptr;
ScreenText* g_pScreenText = nullptr;
MagicManager* g_pMagicManager = nullptr;
MapRoute* g_pMapRoute = nullptr;
TeamManeger* g_pTeamManeger = nullptr;
GameUi* g_pGameUi = nullptr;
CampMenu* g_pCampMenu = nullptr;
// Starts at -3 while GameStep starts at 0, so a test for sub-step 0 does not match until something
// moves it on.
int GameSubStep = -3;
int GameStep = 0;
int SceneMode = 0;
int TitleFrames = 0;
int FocusFrames = 0;
int GameOverFrames = 0;
int g_PaintCount = 0;
// -1 lies outside any index range, which leaves 0 free to be a real group or place.
int TravelGroup = -1;
int TravelFrom = -1;
int TravelTo = -1;
int TravelCount = 0;
float TravelFraction = 0;
int AppearGroup = -1;
int InvadeGroup = -1;
int EnemyPlace = -1;
int EnemyDestPlace = -1;
int InvadedGroup = -1;
int InvadedMap = -1;
uint8_t TravelView = 0;
int g_PlayMap = 0;
int SavedScrollX = 0;
int SavedScrollY = 0;
uint8_t PinchAutoChangePending = 0;
int g_PrevTime = 0;
int g_NowTime = 0;
int g_FrameCount = 0;
int g_ShakeCount = 0;
int g_ShakeLen = 0;
int g_ShakeAmp = 0;
int g_ShakeOffset = 0;
int TextSkipCount = 0;
int AnimClock0 = 0;
void VLWEB_Start() {}
void Game_DeleteObjects() {}
void GameFrame() {}
void GameStep_Update() {}
void GameStep_Paint() {}
void VLWEB_GameInitialize() {}
void GameState_Reset() {}
void MapStart_Init() {}
void EventMode_End() {}
void DrawTitlePicture() {}
void VLWEB_StartNewMap() {}
void LoadSysTextures() {}

// game/logic_tick.h
int g_LogicInterval = 14;
// Starts equal to g_LogicInterval but is a separate value; changing one does not change the other.
int g_EventInterval = 14;
int g_FrameTime = 0;
int g_LogicTimeAcc = 0;
uint8_t FastForward = 0;
uint8_t RosterPause = 0;
uint8_t g_bEventFreeze = 0;
uint8_t EventMode = 0;
uint8_t CameraDoubleStep = 0;
int TalkTimer = 0;
int ItemNoticeTimer = 0;
int PointNoticeTimer = 0;
int NoticeTimer = 0;
int GiftItem = 0;
int GiftDelay = 0;
// Starts at -1, unlike GiftItem, which starts at 0, so the two need different tests for their
// starting state.
int GiftItemLater = -1;
int QueuedTalk = 0;
int TalkIndex = 0;
int ItemNoticeItem = 0;
int ItemNoticeVerb = 0;
int MsgTickPhase = 0;
int g_AnimClock3 = 0;
int g_AnimClock2 = 0;
int AnimPhase3 = 0;
int AnimPhase2 = 0;
// Both gauge flags start on, and the enemy-only flag starts off.
uint8_t GaugeLife = 1;
uint8_t GaugeStamina = 1;
uint8_t GaugeEnemyOnly = 0;
uint8_t CameraScrollMode = 0;
uint8_t CameraScrollOn = 1;
int TalkFont = 0;
int TalkRise = 0;
int TalkShake = 0;
int TalkColor = 0;
uint16_t g_EventPos = 0;
// Reads the variable on each call, so a new g_LogicInterval takes effect at the next call. It
// starts at 14; g_EventInterval and FastForward play no part.
int MapPlay_TickLength() {
    return g_LogicInterval;
}
void MapPlay_Tick() {}
void Ending_Tick() {}
void MessageTimer_Tick() {}
void AnimClock_Tick(int, int) {}
void ApplyGaugeSetting() {}
void ResetPlayFlags() {}
void EventScript_Begin() {}
