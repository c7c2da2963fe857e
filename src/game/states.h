#pragma once
// The state numbers that decide what a frame runs: the game phase and its sub-step, the scene, the
// window of the map screen and the camp step. Every layer reads them; the sequence and the screens
// write them.
#include <compare>
#include <cstdint>

// The game phase. Phases of 20 and above are painted each frame.
enum GameStepValue : int {
    STEP_RESET = 0,             // reset value; the map loads through SUB_MAPLOAD
    STEP_RESTART = 3,           // restart value; waits for the map
    STEP_MAPLOADED = 10,        // after-load init ran; map entry follows
    STEP_MAPENTRY = 20,         // map entry with the automatic save
    STEP_ENTRYBLACK = 25,       // a chosen group enters the current map: one black frame
    STEP_ENTRYFOCUS = 30,       // entry fade and focus on the controlled unit
    STEP_MAPPLAY = 40,          // map play
    STEP_CAMP = 50,             // camp
    STEP_MAPCHANGE = 70,        // teams back into their groups, choice of the journey
    STEP_TRAVEL = 71,           // a group moves on the overview
    STEP_ARRIVE = 72,           // arrival: restart, or game over when the enemy reached place 0
    STEP_GROUPCHOICE = 73,      // choice of the player group that plays an attacked map
    STEP_RESTARTMAP = 75,       // restart on the map of the current group
    STEP_LEADERFALLEN = 77,     // my team's leader fell and no team takes over
    STEP_GAMEOVER = 80,         // game-over picture loaded
    STEP_GAMEOVERSHOW = 81,     // game-over picture, enemy destination cleared
    STEP_GAMEOVERWAIT = 82,     // 256 frames of the picture, then the reload
    STEP_RELOAD = 90,           // restart after a load
    STEP_CAMPNEWGAME = 92,      // new game from the camp question
    STEP_ENDING = 100,          // ending music, then the roll
    STEP_FINALBATTLE = 101,     // final foe fallen: the falling pieces
    STEP_FINALFADE = 102,       // fade to black starts
    STEP_FINALFADEWAIT = 103,   // until the fade ends
    STEP_ENDMOVIESTART = 104,   // ending movie starts
    STEP_ENDROLLINIT = 105,     // ending roll set up
    STEP_ENDTEXT = 106,         // scrolling ending text (no movie)
    STEP_ENDMOVIE = 107,        // ending movie plays
    STEP_ENDROLLMUSIC = 108,    // ending music, then the roll
    STEP_ENDROLL = 110,         // ending roll
    STEP_NEWGAMEAFTEREND = 120, // back to a new main-chapter game
};

// Boot, title, opening movie, map loading and the white-flash reload.
enum GameSubStepValue : int {
    SUB_OPENINGSTART = -8, // opening movie starts
    SUB_OPENINGPLAY = -7,  // opening movie plays
    SUB_TITLECOVER = -4,   // title cover waits for a key
    SUB_TITLEMUSIC = -3,   // title music starts (initial value)
    SUB_SOUNDSCREEN = -2,  // sound and screen window of the title
    SUB_TITLEMENU = -1,    // title menu
    SUB_NONE = 0,          // nothing: the phases of GameStep run
    SUB_MAPLOAD = 1,       // map-load start, waits for valid game data
    SUB_AFTERLOAD = 2,     // after-load init, waits for the map
    SUB_LAYOUTFIX = 3,     // layout fix-up
    SUB_WHITERELOAD = 5,   // map reload without reset under a white flash
    SUB_WHITEWAIT = 6,     // waits for the reloaded map
    SUB_WHITEIN = 7,       // waits for the white fade-in to end
};

// What the frame shows.
enum SceneModeValue : int {
    SCENE_NONE = 0,    // none
    SCENE_MAPPLAY = 3, // map play (set by the paint of the entry focus and of map play)
    SCENE_CAMP = 5,    // camp (set by the paint of the camp)
};

// Which window, dialog or mode of the map screen is up; any value other than UI_NONE stops the
// map-play tick. Values 3, 4, 7, 23 and 28 do not occur.
enum UiStateValue : int {
    UI_NONE = 0,           // nothing; map play runs
    UI_PAUSE = 1,          // game paused
    UI_MEMBERCARD = 2,     // card of the controlled member
    UI_LEAVEPLACE = 5,     // leave question at a map exit
    UI_LEAVERESULT = 6,    // member-fate boxes, then the hand-over
    UI_DISPLAYMENU = 8,    // display settings menu
    UI_MEMBERCOMMAND = 9,  // member command menu
    UI_ROUTE = 10,         // route choice between two next places
    UI_RECRUIT = 11,       // recruit question
    UI_CLASSCHANGE = 12,   // class change sequence
    UI_NEXTGROUP = 13,     // group that takes the leaving group's place
    UI_REINFORCECALL = 14, // groups that can be called in
    UI_SYSTEMMENU = 15,    // system settings menu
    UI_MANUAL = 16,        // manual topics or a manual page
    UI_USEITEM = 17,       // use-item question
    UI_RELOAD = 18,        // reload question
    UI_DIFFICULTY = 19,    // difficulty choice
    UI_ALLMAP = 20,        // whole-map view
    UI_REINFORCESWAP = 21, // the second player team becomes my team
    UI_SOUNDSCREEN = 22,   // sound and screen window
    UI_BATTLESTYLE = 24,   // battle-style choice
    UI_MOUSEUSE = 25,      // mouse-use question
    UI_ITEMHOLDER = 26,    // who holds a found item
    UI_JOYPAD = 27,        // joypad window
    UI_DISCARDITEM = 28,   // whether to leave a found item that nobody can hold
    UI_QUIT = 29,          // quit question
};

// The camp state; every other value does nothing.
enum CampStepValue : int {
    CAMP_IDLE = 0,               // entry: dismiss question or menu
    CAMP_DISMISS = 1,            // question on the soldiers put aside
    CAMP_MENU = 2,               // command menu
    CAMP_DEPLOY = 10,            // deploy a group: picks reset
    CAMP_DEPLOY_RUN = 11,        // deploy a group
    CAMP_EXCHANGE = 20,          // exchange soldiers: picks reset
    CAMP_EXCHANGE_RUN = 21,      // exchange soldiers
    CAMP_EXCHANGE_REDUCE = 22,   // question: the exchange empties a player group
    CAMP_NEWLEADER = 30,         // new group: picks reset
    CAMP_NEWLEADER_RUN = 31,     // new group
    CAMP_ITEMEXCHANGE = 40,      // exchange items: picks reset
    CAMP_ITEMEXCHANGE_RUN = 41,  // exchange items
    CAMP_SWITCHGROUP = 50,       // switch group: overview set up
    CAMP_SWITCHGROUP_WAIT = 51,  // switch group: waits for the overview
    CAMP_SWITCHGROUP_LIST = 52,  // switch group: group list
    CAMP_SWITCHGROUP_LOAD = 53,  // switch group: loads the group's map
    CAMP_SWITCHGROUP_PLACE = 54, // switch group: waits for the map, places the group
    CAMP_SAVELOAD = 60,          // save/load panel: row reset
    CAMP_SAVELOAD_PANEL = 61,    // save/load panel
    CAMP_RESTART_ASK2 = 62,      // second restart question
    CAMP_LOADLIST = 63,          // load list
    CAMP_SAVELIST = 64,          // save list
    CAMP_SAVE_ASK = 65,          // save question
    CAMP_RESTART_ASK = 66,       // first restart question
    CAMP_SETTINGS = 70,          // camp settings menu
    CAMP_QUIT = 75,              // quit question
    CAMP_MANUAL = 80,            // manual list or page
    CAMP_SOUNDSCREEN = 85,       // sound and screen window
    CAMP_POINTQUESTION = 91,     // point-exchange question
    CAMP_POINTEXCHANGE = 95,     // point exchange: list built
    CAMP_POINTEXCHANGE_RUN = 96, // point exchange list
};

// A state is compared with its named values only: a comparison with a bare number does not compile.
#define VELMORA_NAMED_STATE(E)                                                                               \
    bool operator==(E, int) = delete;                                                                        \
    std::strong_ordering operator<=>(E, int) = delete;
VELMORA_NAMED_STATE(GameStepValue)
VELMORA_NAMED_STATE(GameSubStepValue)
VELMORA_NAMED_STATE(SceneModeValue)
VELMORA_NAMED_STATE(UiStateValue)
VELMORA_NAMED_STATE(CampStepValue)
#undef VELMORA_NAMED_STATE

extern GameStepValue GameStep;       // the game phase
extern GameSubStepValue GameSubStep; // the boot, title and loading step
extern SceneModeValue SceneMode;     // what the frame shows
extern UiStateValue UiState;         // the window of the map screen
extern CampStepValue CampStep;       // the camp step
extern uint8_t AllmapView;           // the overview is shown instead of the map
extern uint8_t StatusShow;           // the status panels show

// True for the states the cancel key and the pause button act on.
bool UiState_IsCancelable();

// Back to the start values: phase reset, title music, no scene, no window, camp idle.
void States_ResetState();
