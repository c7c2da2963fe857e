#pragma once
// The manager objects and the state of the game sequence that the field, the story and the screens
// read: the journey of a map change, the map in play, the frame clock and the screen shake.

#include <cstdint>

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
extern ShoutText* g_pShoutText;       // the units' shouts
extern EventScript* g_pEventScript;   // the event-script interpreter
extern GameTables* g_pGameTables;     // the world tables
extern ScreenText* g_pScreenText;     // the sprite-font text
extern MagicManager* g_pMagicManager; // the effect pool
extern MapRoute* g_pMapRoute;         // the collision grid and route finder
extern TeamManeger* g_pTeamManeger;   // the units and team slots
extern GameUi* g_pGameUi;             // the in-game user interface
extern CampMenu* g_pCampMenu;         // the camp menu

extern int TitleFrames;    // frames the title picture has shown
extern int FocusFrames;    // frames left of the focus step of a map entry
extern int GameOverFrames; // frames of the game-over picture, up to 256
extern int g_PaintCount;   // frames painted since the map entry (the place title shows for 48)

// The journey of a map change.
extern int TravelGroup;      // the group drawn travelling on the overview, -1 none
extern int TravelFrom;       // the place it leaves
extern int TravelTo;         // the place it reaches
extern int TravelCount;      // frames of the journey so far
extern float TravelFraction; // TravelCount / TravelFrames
extern int AppearGroup;      // a group that appears on the overview after the journey, -1 none
extern int InvadeGroup;      // an enemy group that moves on the overview after the journey, -1 none
extern int EnemyPlace;       // the place an enemy group left
extern int EnemyDestPlace;   // the place it heads for
extern int InvadedGroup;     // the player group whose place an enemy took, -1 none
extern int InvadedMap;       // the map it is sent to
extern uint8_t TravelView;   // the overview is shown for a journey

extern int g_PlayMap;    // the map being played (g_NowMap at map load)
extern int SavedScrollX; // the camera kept while the whole-map view is up
extern int SavedScrollY;
extern uint8_t PinchAutoChangePending; // a pinch asked for a change of control at the next step

// Frame clock and screen shake.
extern int g_PrevTime;    // clock of the previous frame, ms
extern int g_NowTime;     // clock of this frame, ms
extern int g_FrameCount;  // frames since start
extern int g_ShakeCount;  // frames left of the screen shake
extern int g_ShakeLen;    // its length
extern int g_ShakeAmp;    // its amplitude in pixels
extern int g_ShakeOffset; // this frame's vertical offset of the map
extern int TextSkipCount; // frames since the text canvas was last laid over the frame
extern int AnimClock0;    // spare animation clock
