#pragma once
// An autopilot that plays the whole game headless through the player's inputs only: keys and the
// mouse go in through the platform layer's test hooks, the game's state is read to decide what to
// press. It walks the leader along routes of its own over the collision grid, answers questions and
// talks, fights by closing in and striking, and counts the frames and logic ticks it used.
#include <cstdint>
#include <string>
#include <vector>

#include "support/player_eye.h"
#include "support/shell_headless.h"

class CampaignPilot {
  public:
    // Lines on stderr of each map, rest and walk when VELMORA_PILOT_LOG is set.
    explicit CampaignPilot(ShellHeadless& shell);

    // From now on every frame is checked by the player's eye (PlayerEye): a failed check is a test
    // failure that prints the map, the tick, the frame and the check, writes the frame's capture into
    // build/shots and stops the game. In place of ShellHeadless::DiscardDraws.
    void Watch();
    const PlayerEye& Eye() const { return eye_; }
    bool EyeFailed() const { return eyeFailed_; }

    // One frame with the clock moved on so that a map-play frame runs one logic tick.
    void Frame();
    void Frames(int n);
    // Frames until done() or `limit` frames; true when done() holds.
    bool Until(bool (*done)(), int limit);
    // A key held for `frames` frames, then released for `after` frames.
    void Tap(int key, int frames = 3, int after = 3);

    // Answers what is open: talk texts, notices, questions. Returns true when something was open.
    bool Answer();
    // Frames until map play runs with nothing open (at most `limit`).
    bool Settle(int limit = 4000);
    // From the title cover, a new game by Return twice: true once map play runs with nothing open.
    bool NewGame();
    // The led group sent to cell (x, y) of `map` and the map entered again: true once map play runs
    // there with nothing open.
    bool EnterAt(int map, int x, int y);

    // Walks the leader to a cell for which goal(x, y) holds, avoiding the exits of the map other than
    // those for which goal holds; fights foes that block the way. False when no route was found or the
    // map changed on the way (then MapChanged() is true).
    using Goal = bool (*)(int x, int y, const void* arg);
    bool WalkTo(Goal goal, const void* arg, int frameLimit, bool survive = true);
    // Fights a foe close by, or rests when hurt and no foe is near; true when it took frames.
    bool Survive();
    // Leaves the current map: by the exit row whose destination is `map` or, on a place, by the side
    // whose links lead there (answering the questions on the way). True once the map changed to it.
    bool Leave(int map);
    // Frames until a map entry after the `entries`-th has led into map play.
    bool WaitEntry(int entries);
    int Entries() const { return entries_; }
    // Fights until no foe of the leader is left on the map (or the frame limit).
    bool ClearFoes(int frameLimit);
    // Closes in on the unit of character `chn` and fights it until the game leaves map play for the
    // final battle's end (true) or the frame limit.
    bool DefeatCharacter(int chn, int frameLimit);
    // Uses the item the controlled unit holds (U, then yes); true once the question was answered.
    bool UseHeldItem();
    // Strikes the nearest foe once when one stands close.
    bool FightNearby();

    // The controlled hero's spell: row `row` of the member command menu (R, arrows, decide).
    bool ChooseSkill(int row);
    // Camp: opens it (F9) on a map that allows it; saves into a slot and is back at the command menu;
    // loads a slot and is back in map play; leaves by the first command. False when a step did not come.
    bool OpenCamp();
    bool CampSave(int slot);
    bool CampLoad(int slot);
    bool LeaveCamp();
    // Soldier exchange between the group led and group `from` on this map: every soldier of `from`
    // but its last is moved into the led group's empty row by the arrow keys and the decide key, and
    // the camp is back at its command menu. Returns the number moved, -1 when a step did not come.
    int CampTakeSoldiers(int from);
    // Moves the highlighted row to `target` with the arrow keys and decides.
    bool PickRow(int* row, int target, int maxPresses = 12);

    // Whether the leader lost: the game left map play for a restart or the game-over picture.
    bool Lost() const;
    int64_t FramesUsed() const { return frames_; }
    int64_t TicksUsed() const { return ticks_; }
    const std::vector<int>& Path() const { return path_; }
    std::string PathText() const;
    // Records g_NowMap when it differs from the last recorded map.
    void NoteMap();

    // The side whose key answers `yes` to a yes/no question; the route choice's side by place.
    int routeWanted = -1;   // place to take in the route choice, -1 the first
    bool log = false;       // lines on stderr of the maps, steps and walks
    float fightRange = 7;   // a foe this near is fought, farther ones are passed by
    int maxLosses = 10;     // game overs (each reloads the map's entry) before Leave gives up
    int retreatBelow = 0;   // DefeatCharacter: tenths of life below which the hero backs off, 0 never
    int wantSkill = -1;     // the hero's spell row the pilot chooses once the hero leads, -1 none
    float restBelow = 0.7f; // with no foe near, the team rests while the leader's life is below this part
    int Losses() const { return losses_; }

  private:
    ShellHeadless& shell_;
    PlayerEye eye_;
    unsigned eyeChecks_ = 0; // the checks made, 0 while not watching
    bool eyeFailed_ = false;
    void LookAtFrame();
    int64_t frames_ = 0;
    int64_t ticks_ = 0;
    std::vector<int> path_;
    int heldKey_ = -1;
    int skillTries_ = 0;    // times the spell was chosen
    int losses_ = 0;        // game-over pictures seen
    bool lostSeen_ = false; // the last frame showed the game-over picture
    int entries_ = 0;       // map entries seen
    // The life (the leader's and his soldiers' mean) at which a rest brought nothing back, and its map.
    int restFailLife_ = -1;
    int restFailMap_ = -1;
    bool entering_ = false; // the last frame was in a map entry step
    void Hold(int key);
    void Release();
    // Walks the leader to a cell touching the body of `size` at (x, y), or more than `dist` cells away
    // from (x, y); with `clearOfExits` no cell of the leader's body lies on an exit row.
    bool CloseIn(int x, int y, int size, int frameLimit, bool survive, bool clearOfExits);
    bool BackOff(float x, float y, float dist, bool clearOfExits);
};

// Scancodes of the keys the pilot uses.
constexpr int PILOT_KEY_RIGHT = 79;
constexpr int PILOT_KEY_LEFT = 80;
constexpr int PILOT_KEY_DOWN = 81;
constexpr int PILOT_KEY_UP = 82;
constexpr int PILOT_KEY_RETURN = 40;
constexpr int PILOT_KEY_SPACE = 44;
constexpr int PILOT_KEY_ESCAPE = 41;
constexpr int PILOT_KEY_BACKSPACE = 42;
constexpr int PILOT_KEY_F9 = 66;
constexpr int PILOT_KEY_R = 21;
constexpr int PILOT_KEY_U = 24;
constexpr int PILOT_KEY_L = 15;
