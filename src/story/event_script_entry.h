#pragma once
// The event-script interpreter: story scenes, rewards and small map events as lists of commands.

#include <array>
#include <cstdint>

#include "game/story_state.h" // the run byte and the camera unit

class EventScript {
  public:
    EventScript() = default;
    EventScript(const EventScript&) = delete;
    EventScript& operator=(const EventScript&) = delete;
};

// Command numbers; the numbers are stored in the script table.
enum EventOp : int {
    EV_END = 0,
    EV_PLACE_TITLE = 1,
    EV_TALK = 2,
    EV_TEXT = 3,
    EV_TALK_TIME = 4,
    EV_TALK_CENTRE = 5,
    EV_TALK_X = 6,
    EV_TALK_Y = 7,
    EV_TALK_LOW = 8,
    EV_TALK_UNIT = 9,
    EV_UNIT_ZAKO = 10,
    EV_CONTROL_EVENTUNIT = 11,
    EV_UNIT = 12,
    EV_UNIT_X = 13,
    EV_UNIT_Y = 14,
    EV_UNIT_FACING = 15,
    EV_UNIT_FORCEMOVE = 16,
    EV_CONTROL = 17,
    EV_AUTOMOVE = 18,
    EV_FORCE_HOLD = 19,
    EV_UNIT_STEPS = 20,
    EV_UNIT_MOVEDIR = 21,
    EV_KEY_FRAMES = 22,
    EV_KEY_DIR = 23,
    EV_UNIT_SPEED = 24,
    EV_ORDER_CONTROL = 25,
    EV_ORDER_TEAM = 26,
    EV_UNIT_BOSS = 27,
    EV_AUTOMOVE_DEFAULT = 29,
    EV_UNIT_TURN = 30,
    EV_TEAM = 31,
    EV_TEAM_LOOK = 32,
    EV_UNIT_LOOK = 34,
    EV_UNIT_SCRIPTFLAG = 35,
    EV_TEAM_LOOKPOSE = 36,
    EV_FREEZE = 38,
    EV_UNFREEZE = 39,
    EV_CAMERA_UNIT = 40,
    EV_CAMERA_TO_UNIT = 42,
    EV_CAMERA_TO_ROW = 43,
    EV_CAM_CENTRE = 45,
    EV_CAM_MARGIN = 46,
    EV_CAMERA_DOUBLESTEP = 47,
    EV_EVENT_SPEED = 49,
    EV_UNIT_ATTR = 50,
    EV_ZAKO_ACTIVE = 52,
    EV_ZAKO_PASSIVE = 53,
    EV_TALK_AT_UNIT = 54,
    EV_MAP_PICTURE = 55,
    EV_MAP_RELOAD = 56,
    EV_HERO_CLASS = 57,
    EV_HERO_MARK = 58,
    EV_SCROLL_DOWN = 60,
    EV_SCROLL_RIGHT = 61,
    EV_SCROLL_UP = 62,
    EV_SCROLL_LEFT = 63,
    EV_SCROLL_STOP = 64,
    EV_CAMERA_LOCK = 65,
    EV_ZAKO_STOP = 70,
    EV_ZAKO_DELETE = 71,
    EV_ZAKO_RESET = 75,
    EV_ZAKO_RESET_FEARLESS = 76,
    EV_TEAM_RELEASE = 77,
    EV_SPAWN_ROW = 78,
    EV_SPAWN_TRIO = 79,
    EV_EVENTMODE = 80,
    EV_EVENTMODE_NOSTATUS = 81,
    EV_INPUT_LOCK = 82,
    EV_FLASH_RED = 83,
    EV_FLASH_YELLOW = 84,
    EV_GIFT_ITEM = 85,
    EV_ONCE = 90,
    EV_FLAG_SET = 91,
    EV_ENDING_ROLL = 95,
    EV_END_LAYOUT = 96,
    EV_STOP = 97,
    EV_PLAY_GROUP = 98,
    EV_EVENTMODE_END = 99,
    EV_WAIT = 100,
    EV_TALK_FONT = 101,
    EV_TALK_RISE = 102,
    EV_TALK_SHAKE = 103,
    EV_TALK_COLOUR = 105,
    EV_ZOOM = 110,
    EV_ZOOM_TARGET = 111,
    EV_ZOOM_FRAMES = 112,
    EV_ZOOM_FIT = 115,
    EV_FADE_TO_BLACK = 120,
    EV_FADE_FROM_BLACK = 121,
    EV_FADE_SPEED = 122,
    EV_SHAKE = 130,
    EV_SHAKE_AMP = 131,
    EV_WIND_X = 132,
    EV_WIND_Y = 133,
    EV_SKY_MODE = 134,
    EV_SKY_FADE = 135,
    EV_TOOLBAR_HINT = 140,
    EV_REWARD_POINTS = 145,
    EV_ACT_BLAST = 150,
    EV_ACT_PUSH_B = 151,
    EV_ACT_PUSH_A = 152,
    EV_ACT_KILL_CELL = 153,
    EV_ACT_EFFECT30 = 154,
    EV_MOVIE = 160,
    EV_MOVIE_WAIT = 161,
    EV_ASK_MOUSEUSE = 162,
};
constexpr int EVENT_OP_LAST = 162;

// One command: its number and its argument.
struct EventCmd {
    int32_t op;
    int32_t b;
};

// The script table: 45 scripts stored back to back, and where each starts and how long it is.
constexpr int EVENT_SCRIPT_COUNT = 45;
constexpr int EVENT_CMD_COUNT = 597;
extern const std::array<EventCmd, EVENT_CMD_COUNT> EventScriptTable;
extern const std::array<int, EVENT_SCRIPT_COUNT + 1>
    EventScriptStart; // script n starts at [n - 1]; [45] the end
// Script n (1..45), or nullptr.
const EventCmd* EventScript_Get(int n);
// Commands of script n, 0 for no such script.
int EventScript_Length(int n);

// Interpreter state.
extern const EventCmd* g_pEventCmd; // the script being run
extern int g_EventLen;              // its number of commands; a position past it ends the script
extern uint16_t g_EventPos;         // index of the next command (logic_tick.cpp)
extern int g_EventWait;             // ticks still to wait before the next command
extern int g_EventMsgTimer;         // countdown of the script's talk window
extern int g_EventTalkLinger;       // the same once its script has ended
extern float g_EventZoomTarget;     // scripted zoom: target, step per call and calls left
extern float g_EventZoomStep;
extern int g_EventZoomFrames;
extern int g_EventKeyFrames;       // calls the simulated direction key stays held
extern int g_EventKeyDir;          // its direction 0..3
extern int i_EventTooshiNum;       // unit the unit commands act on
extern int i_EventTeamNum;         // team slot the team commands act on
extern uint8_t g_bEventPlaceTitle; // the place title shows while the wait runs
extern uint8_t SceneNoSkip;        // the running scene cannot be skipped
extern int ToolbarGuide;           // 0 none, 1 only the pause button, 2 only the manual button

// Puts the interpreter state back to its start values.
void EventScript_ResetState();

// One step of the running script, once per logic tick.
void EventScript_Run();
// One command; true ends the script work of this tick.
bool EventScript_Command();
// Starts script n (1..45): position 0, run byte 1; false for no such script.
bool EventScript_Start(int n);
// Selects the script that starts on entering map m.
void EventScript_SelectMap(int m);
// Scripts started by the special actions: script 19 unless flag 1812 is set, script 1 unless 1925 is.
void StartEventScript1812();
void StartEventScript1925();
// The reward script of map 75 (script 4), started once when its guardian has left.
void EventScript_StartMapReward();
// The trigger script of zone number n (1000..1999) in row r of the event table.
void EventScript_SelectTrigger(int n, int row);
// The ambient scripts of map 145: a new one is drawn while none runs and flag 1856 is set.
void EventScript_Ambient145();
void EventScript_SelectRandom();
// The timers of a script back to start values.
void EventScript_Reset();

// Messages of a talk list: the first line of message n (0 none), and the lines of at least 2 bytes from
// a first line on (0..5).
int Message_FirstLine(const char* const* list, int n);
int Message_LineCount(const char* const* list, int first);
// Zoom clamped to 1.0..2.0 and the map centred again.
void ClampMapZoom();
