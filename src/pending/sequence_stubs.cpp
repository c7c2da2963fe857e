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
VL_WEB::~VL_WEB() {
    Game_DeleteObjects();
}
ShoutText* g_pShoutText = nullptr;
EventScript* g_pEventScript = nullptr;
GameTables* g_pGameTables = nullptr;
ScreenText* g_pScreenText = nullptr;
MagicManager* g_pMagicManager = nullptr;
MapRoute* g_pMapRoute = nullptr;
TeamManeger* g_pTeamManeger = nullptr;
GameUi* g_pGameUi = nullptr;
CampMenu* g_pCampMenu = nullptr;
int GameSubStep = -3;
int GameStep = 0;
int SceneMode = 0;
int TitleFrames = 0;
int FocusFrames = 0;
int GameOverFrames = 0;
int g_PaintCount = 0;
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

// field/field_input.h
uint8_t InputDecide = 0;
uint8_t InputUsed = 0;
uint8_t KeyNavMode = 0;
int NavCode = -1;
uint8_t MouseOnList = 0;
uint8_t MouseSteer = 0;
int ClickIgnore = 0;
int ClickUnit = -1;
uint8_t ForceHold = 0;
uint8_t KeyPolled = 0;
uint8_t InputLock = 0;
uint8_t ClickHold = 0;
int CursorX = 0;
int CursorY = 0;
int g_iMouseDevX = 0;
int g_iMouseDevY = 0;
int FieldInput_KeyCommand() {
    return 0;
}
void FieldInput_KeyRelease() {}
void FieldInput_MouseMove(int, int) {}
void FieldInput_MouseClick(int, int) {}
void FieldInput_MouseRelease(int, int) {}
void FieldInput_MouseReset() {}
void FieldInput_MouseWheel(uint32_t) {}

// field/team_maneger.h, magic_manager.h, map_view.h
Hito* TeamManeger::GetHito(int) {
    return nullptr;
}
void TeamManeger::Team_Init() {}
void TeamManeger::move() {}
void TeamManeger::paint() {}
void TeamManeger::Team_Back(int, int) {}
void TeamManeger::Hito_WriteBack(int) {}
int TeamManeger::Map_PlayerGroupCount(int) {
    return 0;
}
void TeamManeger::SyutugenPoint_FromGroup(int) {}
int HitoNum = 0;
int Control_Team = 0;
int Control_Hito = -1;
int Team_Order[TEAM_MAX] = {};
int MyTeam = -1;
int SubTeam = -1;
int AllyTeam = -1;
int OtherTeam = -1;
int ExtraTeam = -1;
int EventTeam = -1;
int ZakoTeam = -1;
int SummonTeam = -1;
int SubGroup = -1;
int AllyGroup = -1;
int OtherGroup = -1;
int ExtraGroup = -1;
int EngageState = 0;
int CharStockUsed[40] = {};
int CharStockChn[40] = {};
void MagicManager::move() {}
void MagicManager::paint() {}
uint8_t CameraLock = 0;
int FollowScrX = 0;
int FollowScrY = 0;
void MapView_Draw() {}
void MapView_DrawAllmap() {}
int ScrollX = 0;
int ScrollY = 0;
int ScrollSaveX = 0;
int ScrollSaveY = 0;
void MapView_Follow(float, float, bool) {}
void MapView_ScrollStep(int) {}

// ui
int UiState = 0;
uint8_t DialogOpen = 0;
int DialogCursor = 0;
int DialogAnswer = 0;
int NoticeCode = -1;
int NoticeCode2 = -1;
int NoticeY = -1;
FateEntry FateQueue[FATE_QUEUE_MAX];
void Dialog_Run() {}
uint8_t StatusShow = 1;
void GameUi_Paint() {}
int CampStep = 0;
void Camp_Paint() {}
void Camp_PaintConfirm() {}
void Camp_PaintTopBar() {}
void Camp_PaintBottomBar() {}
void AllmapView_Enter(int) {}
void Allmap_CentreOnPlace(int) {}
void Allmap_ScrollByKeys() {}
uint8_t AllmapView = 0;
void Allmap_PaintPlaceNames() {}
void Allmap_PaintGroups(int) {}
void Allmap_PaintGroupsTravel(int, int, int, float) {}
int SaveSlot_List(int) {
    return -2;
}
void SaveSlot_ReadAll() {}
int EndRollInit = 0;
int EndRollDone = 0;
void EndingText_Init() {}
void EndingText_Step() {}
void EndingRoll_Step() {}
int SoundScreenMenu_Paint() {
    return 1;
}
void MapOverlay_Paint() {}
void GroupList_ChooseCommand() {}

// game entry points of the script, triggers and commands
uint8_t g_bEventRun = 0;
uint8_t SceneNoSkip = 0;
int i_EventCameraNum = -1;
void EventScript_Run() {}
void EventScript_Reset() {}
MapItemSpot MAP_ITEM[MAP_ITEM_MAX];
int MapExitTable[MAP_TABLE_ROWS][8] = {};
int MapEventTable[MAP_TABLE_ROWS][6] = {};
int PendingAction = 0;
int TalkTeamDelay = 0;
int EngageTimer = 0;
int ExtraCallTimer = 0;
uint8_t CampEnable = 0;
void MapTrigger_Check() {}
bool MapChange_DayCount() {
    return false;
}
bool EventResult_Do(bool) {
    return false;
}
void Cmd_Cancel() {}
void Cmd_Camp() {}
