#pragma once
// The game object and the game sequence: boot steps, title, map loading,
// map play, camp, map change, game over and the ending.

#include <cstdint>

#include "game/states.h"

// The game object carries no data: the game's state lives in the globals below.
class VL_WEB {
  public:
    VL_WEB() = default;
    ~VL_WEB();
    VL_WEB(const VL_WEB&) = delete;
    VL_WEB& operator=(const VL_WEB&) = delete;
};

extern VL_WEB* g_pVL_WEB;

// Manager objects made by VLWEB_Start, deleted by Game_DeleteObjects.
class ShoutText;
class EventScript;
class GameTables;
class ScreenText;
class MagicManager;
class MapRoute;
class TeamManeger;
class GameUi;
class CampMenu;
extern ShoutText* g_pShoutText;
extern EventScript* g_pEventScript;
extern GameTables* g_pGameTables;
extern ScreenText* g_pScreenText;
extern MagicManager* g_pMagicManager;
extern MapRoute* g_pMapRoute;
extern TeamManeger* g_pTeamManeger;
extern GameUi* g_pGameUi;
extern CampMenu* g_pCampMenu;

// Sequence counters.
extern int TitleFrames;
extern int FocusFrames;
extern int GameOverFrames;
extern int g_PaintCount;

// Travel animation of a map change.
constexpr int TravelFrames = 300;
extern int TravelGroup;
extern int TravelFrom;
extern int TravelTo;
extern int TravelCount;
extern float TravelFraction;
extern int AppearGroup;
extern int InvadeGroup;
extern int EnemyPlace;
extern int EnemyDestPlace;
extern int InvadedGroup;
extern int InvadedMap;
extern uint8_t TravelView; // the overview is shown for a journey

extern int g_PlayMap; // the map being played (g_NowMap at map load)

extern int SavedScrollX;
extern int SavedScrollY;
extern uint8_t PinchAutoChangePending;

// Frame clock and screen shake.
extern int g_PrevTime;
extern int g_NowTime;
extern int g_FrameCount;
extern int g_ShakeCount;
extern int g_ShakeLen;
extern int g_ShakeAmp;
extern int g_ShakeOffset;
extern int TextSkipCount;
extern int AnimClock0;

// Game start: managers, system pictures, reset, slot summaries.
void VLWEB_Start();
// Deletes the manager objects in reverse order of creation.
void Game_DeleteObjects();
// One frame: logic, paint, then the text canvas over the screen.
void GameFrame();
void GameStep_Update();
void GameStep_Paint();
// Logs the restart and runs GameState_Reset.
void VLWEB_GameInitialize();
// Run-time reset of the play state.
void GameState_Reset();
// After a map has loaded (GameSubStep 2).
void MapStart_Init();
// Ends an event scene and restarts on the map of group 0.
void EventMode_End();
// Title cover, letterboxed to the logical screen.
void DrawTitlePicture();
// Loads the current map and continues with the after-load init.
// Loads g_NowMap and starts its music; false (nothing started) when the map cannot be shown.
bool VLWEB_StartNewMap();
// UI picture slots loaded at game start.
void LoadSysTextures();
// Starts decoding those pictures from the data folder `dataDir` ahead of LoadSysTextures.
void PrefetchSysTextures(const char* dataDir);

// Puts the sequence counters, the journey and the frame clock back to their start values.
void Sequence_ResetState();
