#pragma once
// The game object and the game sequence: boot steps, title, map loading,
// map play, camp, map change, game over and the ending.

#include <cstdint>

#include "game/sequence_state.h" // the managers, the journey, the frame clock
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

// Travel animation of a map change.
constexpr int TravelFrames = 300;

// The music of g_NowMap; kept when it already plays and keepIfSame.
void PlayMapBgm(bool keepIfSame);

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

// After movie `movieNo` could not be started (`started` false) or has stopped: a movie that could not
// be played whole is named in the debugger output, and the opening also to the player.
void MovieTellUnplayed(int movieNo, bool started);
