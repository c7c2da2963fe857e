/*
 * Plays the campaign through a headless shell by pressing keys, reading the game's globals to
 * decide what to press. Game time advances through Frame, which also keeps the counters of losses,
 * map entries and ticks that the longer actions compare against. WalkTo is the centre: each pass
 * answers open questions, lets Survive fight or rest, then plans a fresh route and holds one
 * direction key. Survive itself walks through CloseIn and BackOff with survival switched off,
 * which keeps the two from calling each other without end. The camp methods drive menus by row and
 * check the camp step after each choice.
 */
#include "support/campaign_pilot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "mapplay/field_input.h"
#include "field/hito_bits.h"
#include "field/map_route.h"
#include "field/team_build.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/save.h"
#include "game/map.h"
#include "game/states.h"
#include "game/world_tables.h"
#include "platform/clock.h"
#include "platform/test_hooks.h"
#include "support/shots.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "story/event_script_entry.h"
#include "story/map_trigger_entry.h"
#include "ui/camp_groups.h"
#include "ui/camp_menu.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/screen_layout.h"
#include "ui/screen_text.h"
#include "ui/title_menu.h"

namespace {

constexpr int kShrineStone = 20; // the item the hero takes into the shrine of map 47

const Hito* Leader() {
    return TeamManeger::GetHito(Control_Hito);
}

bool Live(const Hito* h) {
    return h && !(h->iState & HITO_INACTIVE);
}

// The nearest live unit hostile to the leader, -1 none.
int NearestFoe(float* dist) {
    const Hito* l = Leader();
    // Without a leader *dist stays unwritten, so callers give theirs a value first. With a leader
    // but no foe it becomes 1e9.
    if (!l) return -1;
    int best = -1;
    float bd = 1e9f;
    for (int i = 0; i < HITO_MAX; ++i) {
        const Hito* h = TeamManeger::GetHito(i);
        if (!Live(h) || h->iFoeSide != l->iSide) continue;
        const float d = Distance(l->f_X, l->f_Y, h->f_X, h->f_Y);
        if (d < bd) {
            bd = d;
            best = i;
        }
    }
    if (dist) *dist = bd;
    return best;
}

// The life of the leader's team but the leader, in thousandths: the lowest and the mean (1000 when
// no member stands).
void MemberLife(int* lowest, int* mean) {
    const Hito* l = Leader();
    int n = 0, sum = 0;
    *lowest = 1000;
    // Without a leader the loop body doesn't run and both results stay 1000, which reads as
    // unhurt.
    for (int i = 0; l && i < HITO_MAX; ++i) {
        const Hito* h = TeamManeger::GetHito(i);
        // The iMaxHP test also guards the division below.
        if (h == l || !Live(h) || h->iTeam != l->iTeam || h->iMaxHP <= 0) continue;
        // Whole thousandths: 45 of 120 life gives 375.
        const int part = h->HP * 1000 / h->iMaxHP;
        *lowest = std::min(*lowest, part);
        sum += part;
        ++n;
    }
    *mean = n ? sum / n : 1000;
}

// Whether a unit hostile to the leader is on the map, falling ones included.
bool HostileLeft() {
    const Hito* l = Leader();
    // Looks at raw slots and passes over only free ones, so units that Live rejects still count
    // here. ClearFoes depends on that difference to wait for foes that are still falling.
    for (int i = 0; l && i < HITO_MAX; ++i) {
        const Hito* h = TeamManeger::GetHitoSlot(i);
        if (h && !(h->iState & HITO_FREE) && h->iFoeSide == l->iSide) return true;
    }
    return false;
}

// A row is x, y, width, height and target map, and a negative x ends the table. The ranges are
// half open: x 10 with width 4 covers 10 to 13. *map is written only on a hit.
bool InExitRow(int x, int y, int* map) {
    for (const auto& r : MapExitTable) {
        if (r[0] < 0) break;
        if (x >= r[0] && x < r[0] + r[2] && y >= r[1] && y < r[1] + r[3]) {
            if (map) *map = r[4];
            return true;
        }
    }
    return false;
}

// The three tables share one direction order, which is also that of the units' DIR: 0 up, 1 left,
// 2 down, 3 right.
constexpr int kDirKey[4] = {PILOT_KEY_UP, PILOT_KEY_LEFT, PILOT_KEY_DOWN, PILOT_KEY_RIGHT};
constexpr int kDx[4] = {0, -1, 0, 1};
constexpr int kDy[4] = {-1, 0, 1, 0};

// Breadth-first route of the leader's body over the grid to the nearest cell for which goal holds;
// the first step's direction, -1 none. Exit rows that goal does not accept are not crossed.
std::vector<int> g_prev;
// Each reached cell stores in g_prev the cell it was reached from, with -1 for unvisited. Once a
// goal cell is found, the chain is followed back to the cell next to the start, and that cell
// gives the direction. *steps is written only when a goal cell was found.
int RouteDir(int sx, int sy, int n, CampaignPilot::Goal goal, const void* arg, int* steps) {
    const int w = g_MapCellsX, h = MapBottom;
    if (w <= 0 || h <= 0) return -1;
    g_prev.assign(size_t(w) * h, -1);
    std::deque<int> q;
    auto idx = [w](int x, int y) { return y * w + x; };
    if (sx < 0 || sy < 0 || sx >= w || sy >= h) return -1;
    // The start is its own predecessor, which marks it visited and gives the walk back its end.
    g_prev[idx(sx, sy)] = idx(sx, sy);
    q.push_back(idx(sx, sy));
    int found = -1;
    while (!q.empty()) {
        const int c = q.front();
        q.pop_front();
        const int x = c % w, y = c / w;
        // The start cell is not accepted as a goal, since no first step could lead to it; callers
        // test for arrival themselves.
        if (goal(x, y, arg) && c != idx(sx, sy)) {
            found = c;
            break;
        }
        for (int d = 0; d < 4; ++d) {
            const int nx = x + kDx[d], ny = y + kDy[d];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            if (g_prev[idx(nx, ny)] >= 0) continue;
            if (IsPlaceBlocked(nx, ny, n, false)) continue;
            // Stepping on an exit row could change the map in the middle of a walk, so such cells
            // are open only when they are the goal.
            if (InExitRow(nx, ny, nullptr) && !goal(nx, ny, arg)) continue;
            g_prev[idx(nx, ny)] = c;
            q.push_back(idx(nx, ny));
        }
    }
    if (found < 0) return -1;
    int c = found, len = 0;
    // Stops at the cell whose predecessor is the start. For a goal three steps away it goes back
    // two cells, so len is 2 and *steps becomes 3.
    while (g_prev[c] != idx(sx, sy)) {
        c = g_prev[c];
        ++len;
    }
    if (steps) *steps = len + 1;
    const int x = c % w, y = c / w;
    for (int d = 0; d < 4; ++d)
        if (sx + kDx[d] == x && sy + kDy[d] == y) return d;
    return -1;
}

} // namespace

CampaignPilot::CampaignPilot(ShellHeadless& shell) : shell_(shell) {
    // The presence of the variable turns logging on, whatever its value.
    log = std::getenv("VELMORA_PILOT_LOG") != nullptr;
}

void CampaignPilot::Watch() {
    // A zero mask keeps the checks off, as Frame tests it before touching the eye.
    eyeChecks_ = PlayerEye::ChecksFromEnv();
    eye_.Watch();
}

void CampaignPilot::LookAtFrame() {
    const unsigned failed = eye_.CheckFrame(eyeChecks_);
    if (!failed) return;
    // Set before reporting, so that Frame doesn't check again and one run yields one failure with
    // its first bad frame.
    eyeFailed_ = true;
    char name[96];
    std::snprintf(name, sizeof name, "player_eye_%s_map%d_frame%lld.png", PlayerEye::Name(failed), g_NowMap,
                  (long long)frames_);
    const std::string shot = ShotPath(name);
    const bool written = eye_.WriteCapture(shot);
    const char* seed = std::getenv("VELMORA_PILOT_SEED");
    ADD_FAILURE() << "player's eye, check " << PlayerEye::Name(failed) << ": map " << g_NowMap << ", tick "
                  << ticks_ << ", frame " << frames_ << " (step " << int(GameStep) << ", ui " << int(UiState)
                  << ", seed " << (seed ? seed : "default") << "): " << eye_.Detail() << "\n  capture "
                  << (written ? shot : std::string("not written")) << "\n  path " << PathText();
    // ADD_FAILURE lets the test go on; stopping the shell is what ends the loops that ask
    // Running().
    shell_.Stop();
}

// Advances the game by one frame and then brings the pilot's records up to date. Losses and
// entries are counted on the change into their range of steps, so a state lasting many frames
// counts once.
void CampaignPilot::Frame() {
    if (eyeChecks_) eye_.Begin();
    // The test's clock: one logic tick's length per frame in map play, so every frame runs a tick.
    // The present waits the rest of the tick, as a real one waits for the display: the frame's own
    // time, which drives the animation clock, is then the tick's length.
    const int step = GameStep == STEP_MAPPLAY ? MapPlay_TickLength() : 16;
    // One millisecond is left for the frame itself: a step of 16 waits 15. The test for steps of 1
    // or less keeps the unsigned wait from wrapping.
    ClockSetPresentWait(uint32_t(step > 1 ? step - 1 : 0));
    shell_.RunFrames(1);
    ++frames_;
    const bool lost = GameStep >= STEP_GAMEOVER && GameStep <= STEP_GAMEOVERWAIT;
    if (lost && !lostSeen_) ++losses_;
    lostSeen_ = lost;
    // An empty time accumulator after a frame of map play is taken as a logic tick having just
    // run.
    if (GameStep == STEP_MAPPLAY && g_LogicTimeAcc == 0) ++ticks_;
    static int lastStep = -1;
    if (log && static_cast<int>(GameStep) != lastStep) {
        std::fprintf(stderr, "[pilot] step %d map %d frame %lld\n", int(GameStep), g_NowMap,
                     (long long)frames_);
        lastStep = GameStep;
    }
    // Counts the start of an entry, not its end, so WaitEntry also has to see map play before it
    // reports success.
    const bool entering = GameStep >= STEP_MAPENTRY && GameStep < STEP_MAPPLAY;
    if (entering && !entering_) ++entries_;
    entering_ = entering;
    NoteMap();
    // Comes last, so that a failure report carries the counters and path of the frame it
    // describes.
    if (eyeChecks_ && !eyeFailed_) LookAtFrame();
}

void CampaignPilot::Frames(int n) {
    for (int i = 0; i < n && shell_.Running(); ++i)
        Frame();
}

// Runs no frame when the condition already holds. The condition is a plain function pointer, so a
// lambda passed here can't capture anything.
bool CampaignPilot::Until(bool (*done)(), int limit) {
    for (int i = 0; i < limit && !done() && shell_.Running(); ++i)
        Frame();
    return done();
}

void CampaignPilot::Hold(int key) {
    // Holding the same key again sends nothing, so WalkTo can call this every pass and the key
    // stays down without a break.
    if (heldKey_ == key) return;
    Release();
    shell_.KeyDown(key);
    heldKey_ = key;
}

void CampaignPilot::Release() {
    if (heldKey_ < 0) return;
    shell_.KeyUp(heldKey_);
    heldKey_ = -1;
}

void CampaignPilot::Tap(int key, int frames, int after) {
    // Held and released for one input poll each (the poll runs on the 100 ms timer), and at least the
    // frames asked for.
    Release();
    shell_.KeyDown(key);
    const uint32_t t0 = PlatformTimeMs();
    // The wait of 110 ms outlasts one 100 ms poll, and the unsigned difference stays right when
    // the clock wraps. The limit of 1000 frames ends the loop if the clock stands still.
    for (int i = 0; (i < frames || PlatformTimeMs() - t0 < 110) && shell_.Running() && i < 1000; ++i)
        Frame();
    shell_.KeyUp(key);
    const uint32_t t1 = PlatformTimeMs();
    for (int i = 0; (i < after || PlatformTimeMs() - t1 < 110) && shell_.Running() && i < 1000; ++i)
        Frame();
}

void CampaignPilot::NoteMap() {
    // In other steps a change of g_NowMap is not recorded yet.
    if (GameStep != STEP_MAPPLAY && GameStep != STEP_CAMP) return;
    // Only changes are kept: frames on 12, 12, 47, 12 give the path 12 -> 47 -> 12.
    if (path_.empty() || path_.back() != g_NowMap) {
        path_.push_back(g_NowMap);
        if (log) {
            const Hito* l = Leader();
            std::fprintf(stderr, "[pilot] map %d (frame %lld) %dx%d at (%d, %d) chn %d hp %d lv %d\n",
                         g_NowMap, (long long)frames_, g_MapCellsX, MapBottom, l ? int(l->f_X) : -1,
                         l ? int(l->f_Y) : -1, l ? l->CHN : -1, l ? l->HP : -1, l ? l->LV : -1);
            for (const auto& r : MapExitTable) {
                if (r[0] < 0) break;
                std::fprintf(stderr, "[pilot]   exit (%d, %d) %dx%d -> %d\n", r[0], r[1], r[2], r[3], r[4]);
            }
            for (const auto& r : MapEventTable) {
                if (r[0] < 0) break;
                std::fprintf(stderr, "[pilot]   zone (%d, %d) %dx%d type %d number %d\n", r[0], r[1], r[2],
                             r[3], r[4], r[5]);
            }
        }
    }
}

std::string CampaignPilot::PathText() const {
    std::string s;
    for (size_t i = 0; i < path_.size(); ++i) {
        if (i) s += " -> ";
        s += std::to_string(path_[i]);
    }
    return s;
}

bool CampaignPilot::Lost() const {
    // Wider than the range Frame counts as a loss: the leader's fall is included here as well.
    return GameStep == STEP_LEADERFALLEN || (GameStep >= STEP_GAMEOVER && GameStep <= STEP_GAMEOVERWAIT);
}

// Deals with whatever question, talk or notice is open. True means that it handled something and
// the caller should look at the game afresh; false means nothing was open and no frame was run, so
// the caller has to advance the game itself.
bool CampaignPilot::Answer() {
    if (GameStep != STEP_MAPPLAY) return false;
    const UiStateValue ui = UiState;
    if (ui == UI_NONE && TalkTimer == 0 && ItemNoticeTimer == 0 && PointNoticeTimer == 0 &&
        NoticeTimer == 0 && !InputLock)
        return false;
    // A walking key still held would move the selection in the question.
    Release();
    switch (ui) {
    case UI_ITEMHOLDER:
        // The shrine's stone goes to the first row, the hero; any other item waiting (another find, or
        // what the hero held before) goes into the group's bag (cancel).
        Tap(ItemNoticeItem == kShrineStone ? PILOT_KEY_RETURN : PILOT_KEY_BACKSPACE, 2, 4);
        break;
    case UI_LEAVEPLACE:
    case UI_RECRUIT:
    case UI_USEITEM:
        // Yes is the upper row.
        Tap(PILOT_KEY_UP, 3, 2);
        Tap(PILOT_KEY_RETURN, 2, 4);
        break;
    case UI_ROUTE: {
        int key = PILOT_KEY_LEFT;
        // Leave sets routeWanted before it walks. The right-hand choice is taken only when it
        // names that map; in every other case the left one is.
        if (routeWanted >= 0 && ChoicePlaceR == routeWanted) key = PILOT_KEY_RIGHT;
        Tap(key, 3, 2);
        Tap(PILOT_KEY_RETURN, 2, 4);
        break;
    }
    case UI_NONE:
        // With no question, talk, item or point notice and no lock, only NoticeTimer can have
        // brought control here, and it needs no key.
        if (TalkTimer == 0 && ItemNoticeTimer == 0 && PointNoticeTimer == 0 && !InputLock) {
            Frame(); // a notice runs out by itself
            return true;
        }
        Tap(PILOT_KEY_RETURN, 2, 4);
        break;
    default:
        Tap(PILOT_KEY_RETURN, 2, 4);
        break;
    }
    return true;
}

bool CampaignPilot::Settle(int limit) {
    for (int i = 0; i < limit && shell_.Running(); ++i) {
        // Stricter than Answer about running events, but looser about NoticeTimer: a plain notice
        // still on screen doesn't hold this up.
        if (GameStep == STEP_MAPPLAY && UiState == UI_NONE && TalkTimer == 0 && ItemNoticeTimer == 0 &&
            PointNoticeTimer == 0 && !InputLock && !g_bEventRun)
            return true;
        // The limit counts passes, not frames, as one answer may run many frames through Tap.
        if (!Answer()) Frame();
    }
    std::fprintf(stderr, "[pilot] not settled: step %d ui %d talk %d notices %d %d lock %d event %d\n",
                 int(GameStep), int(UiState), int(TalkTimer), int(ItemNoticeTimer), int(PointNoticeTimer),
                 int(InputLock), int(g_bEventRun));
    return false;
}

bool CampaignPilot::NewGame() {
    if (!Until([] { return GameSubStep == SUB_TITLECOVER; }, 2000)) return false;
    Tap(PILOT_KEY_RETURN, 20, 60);
    Tap(PILOT_KEY_RETURN, 20, 60);
    return Until([] { return GameStep == STEP_MAPPLAY; }, 6000) && Settle();
}

bool CampaignPilot::EnterAt(int map, int x, int y) {
    // Group parameter 0 is the map; 2 and 3 hold x as low and high byte, 4 and 5 hold y. An x of
    // 300 is stored as 44 and 1.
    SetGroupPara(g_NowGroup, 0, map);
    SetGroupPara(g_NowGroup, 2, x & 0xFF);
    SetGroupPara(g_NowGroup, 3, x >> 8);
    SetGroupPara(g_NowGroup, 4, y & 0xFF);
    SetGroupPara(g_NowGroup, 5, y >> 8);
    g_NowMap = map;
    // Set after the parameters, so they are in place when the restart reads them. It also takes
    // the game out of map play, without which the wait below could end at once.
    GameStep = STEP_RESTARTMAP;
    // Static because the condition can't capture; assigned separately because an initialiser would
    // run only on the first call.
    static int s_map;
    s_map = map;
    return Until([] { return GameStep == STEP_MAPPLAY && g_NowMap == s_map; }, 6000) && Settle();
}

bool CampaignPilot::FightNearby() {
    float d = 0;
    const int f = NearestFoe(&d);
    const Hito* l = Leader();
    // False means that nothing was done, and the caller may walk instead.
    if (f < 0 || !l || d > 3.5f) return false;
    const Hito* h = TeamManeger::GetHito(f);
    // Face the foe, then strike.
    const float dx = h->f_X - l->f_X, dy = h->f_Y - l->f_Y;
    int dir;
    // Equal distances go to the vertical: dx 2, dy 2 gives 2, down.
    if (std::abs(dx) > std::abs(dy))
        dir = dx > 0 ? 3 : 1;
    else
        dir = dy > 0 ? 2 : 0;
    Release();
    // Closer than this the blow is struck in whatever direction the leader faces.
    if (l->DIR != dir && d > 2.5f) Tap(kDirKey[dir], 1, 0);
    Tap(PILOT_KEY_SPACE, 2, 2);
    return true;
}

// Decides whether this pass belongs to fighting or resting. True means that frames were spent on
// it; false hands the pass back to WalkTo, which goes on walking. The cases are tried in order:
// back off, close in, use the skill, stand, rest.
bool CampaignPilot::Survive() {
    const Hito* l = Leader();
    if (!l || l->iMaxHP <= 0) return false;
    float d = 0;
    const int foe = NearestFoe(&d);
    const float hp = float(l->HP) / float(l->iMaxHP);
    // Foes beyond fightRange count as absent for the fight, though d still holds their distance
    // for the rest test below.
    const Hito* f = foe >= 0 && d < fightRange ? TeamManeger::GetHito(foe) : nullptr;
    const bool alone = l->CHN != 0 && TeamManeger::Team_Count(MyTeam) == 1;
    // Backs off to rest when the fight goes badly: a fighter alone, or a leader whose soldiers can
    // carry the fight on.
    if (f && (alone || TeamManeger::Team_Count(MyTeam) >= 4) && hp < 0.4f && f->HP * 4 > f->iMaxHP) {
        BackOff(f->f_X, f->f_Y, 16.0f, true);
        return true;
    }
    if (f && hp > 0.2f) {
        // A fighter alone strikes by touching: he closes in on the foe rather than waiting for it.
        if (alone && ContactDir(l->f_X, l->f_Y, f->f_X, f->f_Y, l->iSize, f->iSize) < 0) {
            // Eight passes at most, so the choice is soon made again with fresh positions and
            // life.
            CloseIn(int(f->f_X), int(f->f_Y), f->iSize, 8, false, true);
            return true;
        }
        // The hero's skill when it is ready (with the summoning spell: while no summons stand), blows
        // when the foe is close.
        const bool summoning = l->CHN == 0 && l->iSkill == 5;
        bool summonsOut = false;
        for (int i = 0; summoning && i < HITO_MAX; ++i) {
            const Hito* u = TeamManeger::GetHitoSlot(i);
            if (u && !(u->iState & HITO_FREE) && u->iTeam == 7) summonsOut = true;
        }
        // At high fatigue the skill is left alone even when its cooldown is over.
        if (l->iCoolDown == 0 && !summonsOut && l->iFatigue < 650) {
            Release();
            const int uses = l->iSkillUses;
            Tap(PILOT_KEY_SPACE, 2, 1);
            // The leader is fetched again because Tap ran frames in which he may have fallen.
            if (log && Leader())
                std::fprintf(stderr, "[pilot]   skill: uses %d -> %d fatigue %d summons %d notice %d\n", uses,
                             Leader()->iSkillUses, Leader()->iFatigue,
                             SummonTeam >= 0 ? TeamManeger::Team_Count(SummonTeam) : -1, NoticeCode);
            return true;
        }
        if (d < 3.0f) {
            Release();
            Frame();
            return true;
        }
        // A foe within fightRange also rules out the rest below.
        return false;
    }
    // Rest when the leader or his soldiers are hurt and no foe is near: the standing units recover.
    // Not again at the same life when a rest brought nothing back (units without recovery).
    int lowest = 0, mean = 0;
    MemberLife(&lowest, &mean);
    const bool hurt = hp < restBelow || lowest < 500 || mean < 800;
    // One point of the leader's life weighs 1000 and the soldiers' mean adds up to 1000: 45 life
    // with a mean of 900 gives 45900.
    const int life = l->HP * 1000 + mean; // the leader's life, then the soldiers' mean
    if ((foe < 0 || d > 14.0f) && hurt && !(life == restFailLife_ && g_NowMap == restFailMap_)) {
        Release();
        if (log)
            std::fprintf(stderr, "[pilot]   rest at hp %d/%d, soldiers %d..%d\n", l->HP, l->iMaxHP, lowest,
                         mean);
        int now = life, best = life, since = 0;
        // Ends after 3000 passes, or after 600 in a row without a new best value.
        for (int i = 0; i < 3000 && since < 600 && shell_.Running() && GameStep == STEP_MAPPLAY; ++i) {
            Frame();
            if (Answer()) continue;
            const Hito* u = Leader();
            if (!u) break;
            MemberLife(&lowest, &mean);
            now = u->HP * 1000 + mean;
            // The soldiers' limits lie above those that start a rest (500 and 800), so a finished
            // rest doesn't begin again at the next small wound.
            if (u->HP >= u->iMaxHP * 95 / 100 && lowest >= 800 && mean >= 950) break;
            float fd = 0;
            if (NearestFoe(&fd) >= 0 && fd < 10.0f) break;
            since = now > best ? 0 : since + 1;
            best = std::max(best, now);
        }
        // Remembered together with the map: the same life elsewhere may be tried again.
        if (now <= life) {
            restFailLife_ = now;
            restFailMap_ = g_NowMap;
        }
        return true;
    }
    return false;
}

// Walks until the goal holds, planning anew on each pass because units move and block cells. False
// covers several ends: map changed, map play left, no route, passes used up or shell stopped.
// Callers that care, such as Leave and ClearFoes, look at the map and step afterwards to tell them
// apart.
bool CampaignPilot::WalkTo(Goal goal, const void* arg, int frameLimit, bool survive) {
    const int map0 = g_NowMap;
    // Only walks with survival on set the skill, and skillTries_ bounds the attempts, so a skill
    // that can't be chosen doesn't hold up the journey.
    if (wantSkill >= 0 && Leader() && Leader()->CHN == 0 && Leader()->iSkill != wantSkill && survive &&
        skillTries_ < 5) {
        ++skillTries_;
        ChooseSkill(wantSkill);
    }
    int stuck = 0, lastX = -1, lastY = -1, leaderTaps = 0;
    for (int f = 0; f < frameLimit && shell_.Running(); ++f) {
        // Tested first in each pass, because the goal describes cells of the old map.
        if (g_NowMap != map0 || GameStep != STEP_MAPPLAY) {
            Release();
            return false;
        }
        if (Answer()) continue;
        // Control moved to a member in a pinch: back to the leader (L, which turns that change off).
        if (MyTeam >= 0 && MyTeam < TEAM_MAX && Control_Hito != Team_Leader[MyTeam] &&
            TeamManeger::GetHito(Team_Leader[MyTeam]) && leaderTaps < 4) {
            ++leaderTaps;
            Release();
            Tap(PILOT_KEY_L, 2, 2);
            continue;
        }
        if (survive && Survive()) continue;
        const Hito* l = Leader();
        if (!l) {
            Frame();
            continue;
        }
        // Plan from the cell the leader is stepping to: the held key is read when that step ends.
        const bool moving = !(l->iMove & MOVE_REST);
        const int x = moving ? int(l->XMOKU) : int(l->f_X), y = moving ? int(l->YMOKU) : int(l->f_Y);
        // While a step is under way both the current cell and the one stepped to must satisfy the
        // goal; otherwise the leader would be reported as arrived while walking out of it.
        if (goal(int(l->f_X), int(l->f_Y), arg) && (!moving || goal(x, y, arg))) {
            Release();
            return true;
        }
        // The step under way ends on the goal: letting go of the key now keeps him from walking
        // past it.
        if (goal(x, y, arg)) {
            Release();
            Frame();
            continue;
        }
        // Counts passes in which the planning cell didn't change; a single new cell clears it.
        if (x == lastX && y == lastY)
            ++stuck;
        else
            stuck = 0;
        lastX = x;
        lastY = y;
        // A foe blocking the way is struck after 20 such passes, well before the side step further
        // down.
        if (stuck > 20 && FightNearby()) {
            stuck = 0;
            continue;
        }
        int steps = 0;
        const int d = RouteDir(x, y, l->iSize, goal, arg, &steps);
        if (d < 0) {
            Release();
            if (log) std::fprintf(stderr, "[pilot] no route on map %d from (%d, %d)\n", g_NowMap, x, y);
            return false;
        }
        if (log && f % 500 == 0 && Leader()) {
            float fd = 0;
            const int foe = NearestFoe(&fd);
            std::fprintf(
                stderr,
                "[pilot]   walk f %d unit %d at (%.1f, %.1f) hp %d move %x ui %d stuck %d foe %d at %.1f "
                "members %d d %d (%d, %d) status %d foe hp %d skill %d uses %d lv %d\n",
                f, Control_Hito, Leader()->f_X, Leader()->f_Y, Leader()->HP, Leader()->iMove, int(UiState),
                stuck, foe, fd, TeamManeger::Team_Count(MyTeam), d, x, y, Leader()->iStatus,
                foe >= 0 ? TeamManeger::GetHito(foe)->HP : -1, Leader()->iSkill, Leader()->iSkillUses,
                Leader()->LV);
        }
        if (stuck > 60) {
            // Something stands in the way: a side step.
            Tap(kDirKey[(d + 1 + (stuck / 60) % 2 * 2) % 4], 10, 0);
            continue;
        }
        // The key stays down from pass to pass, so consecutive steps in one direction run
        // together.
        Hold(kDirKey[d]);
        Frame();
    }
    Release();
    return false;
}

namespace {
struct LeaveArg {
    int map;
    int side; // -1: an exit row; 0 top edge, 2 bottom edge
};
bool LeaveGoal(int x, int y, const void* a) {
    const LeaveArg& la = *static_cast<const LeaveArg*>(a);
    if (la.side < 0) {
        int m = -1;
        // Rows leading to other maps don't count, so RouteDir walks around them.
        return InExitRow(x, y, &m) && m == la.map;
    }
    if (la.side == 0) return y <= MapTop;
    const Hito* l = Leader();
    const int n = l ? l->iSize : 2;
    // The body's top row is compared: with MapTop 0, 64 rows and size 2, y must reach 62 for the
    // body to cover the last row.
    return y >= MapTop + MapTilesH - n;
}
// The sides of the current map that its generated picture leaves open: bit 0 top, bit 2 bottom.
int OpenEdges() {
    static WorldRect rects[512];
    const int n = World_KeyRects(MapGraphicOf(g_NowMap), rects, 512);
    int bits = 0;
    // The second limit keeps the loop inside the buffer should the count exceed its 512 places.
    for (int i = 0; i < n && i < 512; ++i) {
        // One picture can hold the edges of several maps; only those of the current one matter.
        if (rects[i].map != g_NowMap) continue;
        if (rects[i].kind == WRECT_EDGE_TOP) bits |= 1;
        if (rects[i].kind == WRECT_EDGE_BOTTOM) bits |= 4;
    }
    return bits;
}
} // namespace

// Prefers an exit row to the wanted map. Without one it uses an open edge: the side given by the
// place links for a numbered place, otherwise top before bottom as the map's picture allows. True
// means that the wanted map was entered and is in play; ending up on another map is a failure.
bool CampaignPilot::Leave(int map) {
    const int from = g_NowMap;
    // Read before walking, as the entry may already begin during the walk.
    const int entries = entries_;
    LeaveArg a{map, -1};
    bool row = false;
    for (const auto& r : MapExitTable) {
        if (r[0] < 0) break;
        if (r[4] == map) row = true;
    }
    if (!row) {
        if (from < PLACE_COUNT) {
            a.side = -1;
            // A link row holds four pairs of map and flag; the first two belong to the top edge,
            // the last two to the bottom. Pair 2 is read from places 4 and 5, and a later match
            // replaces an earlier one.
            for (int k = 0; k < 4; ++k)
                if (PlaceLinkTable[from][k * 2] == map && PlaceLinkTable[from][k * 2 + 1] != 0)
                    a.side = k < 2 ? 0 : 2;
            routeWanted = map;
        } else {
            a.side = (OpenEdges() & 1) ? 0 : 2;
        }
        if (a.side < 0) {
            if (log) std::fprintf(stderr, "[pilot] no way from %d to %d\n", from, map);
            return false;
        }
    }
    const int losses = losses_;
    // Tries again after a failed walk, but gives up after 40 attempts or once maxLosses further
    // defeats were counted.
    for (int attempt = 0; attempt < 40 && g_NowMap == from && losses_ < losses + maxLosses; ++attempt) {
        WalkTo(LeaveGoal, &a, 20000);
        if (g_NowMap != from) break;
        // Rested before the next map when no foe is near.
        const float rest = restBelow;
        // Raised for this one call, so that even a light wound is rested off; the old value must
        // come back afterwards because Survive reads it on every walk.
        restBelow = 0.95f;
        Survive();
        restBelow = rest;
        // On the edge: step over it, answering the questions.
        if (a.side >= 0) {
            // WalkTo stops on the edge row, so crossing it takes a further push outward.
            Hold(kDirKey[a.side]);
            Frames(20);
            Release();
        }
        for (int i = 0; i < 200 && g_NowMap == from; ++i)
            if (!Answer()) Frame();
    }
    if (g_NowMap != map) {
        if (log)
            std::fprintf(stderr, "[pilot] did not leave %d for %d: now %d step %d ui %d\n", from, map,
                         g_NowMap, int(GameStep), int(UiState));
        return false;
    }
    return WaitEntry(entries);
}

bool CampaignPilot::WaitEntry(int entries) {
    for (int i = 0; i < 5000 && shell_.Running(); ++i) {
        // Needs both: map play alone could still be that of the old map. The caller must therefore
        // read entries_ before the action that leads away.
        if (entries_ > entries && GameStep == STEP_MAPPLAY) return true;
        Frame();
    }
    return false;
}

namespace {
// Whether no cell of a 2 x 2 body at (x, y) lies on an exit row.
bool BodyClearOfExits(int x, int y) {
    return !InExitRow(x, y, nullptr) && !InExitRow(x + 1, y, nullptr) && !InExitRow(x, y + 1, nullptr) &&
           !InExitRow(x + 1, y + 1, nullptr);
}
// A place to walk to or away from: a body of `size` at (x, y), or the `dist` to keep from it.
struct Spot {
    float x, y;
    int size;
    float dist;
    bool clearOfExits;
};
} // namespace

// Walks until a body of size 2 at the leader's cell would touch the target's body. The target goes
// through the void pointer because a goal can't capture, and the local Spot outlives its use since
// WalkTo returns first.
bool CampaignPilot::CloseIn(int x, int y, int size, int frameLimit, bool survive, bool clearOfExits) {
    const Spot spot{float(x), float(y), size, 0, clearOfExits};
    return WalkTo(
        [](int cx, int cy, const void* a) {
            const Spot& t = *static_cast<const Spot*>(a);
            return ContactDir(float(cx), float(cy), t.x, t.y, 2, t.size) >= 0 &&
                   (!t.clearOfExits || BodyClearOfExits(cx, cy));
        },
        &spot, frameLimit, survive);
}

bool CampaignPilot::BackOff(float x, float y, float dist, bool clearOfExits) {
    const Spot spot{x, y, 0, dist, clearOfExits};
    // Survival is off because Survive itself calls this; with it on, the retreat could start
    // another retreat. The 400 passes bound a retreat that finds no cell far enough away.
    return WalkTo(
        [](int cx, int cy, const void* a) {
            const Spot& t = *static_cast<const Spot*>(a);
            return Distance(float(cx), float(cy), t.x, t.y) > t.dist &&
                   (!t.clearOfExits || BodyClearOfExits(cx, cy));
        },
        &spot, 400, false);
}

// Fights until no hostile unit is left for a while. Each pass goes after the foe now nearest, in
// walks of at most 30 passes, so the target changes as foes move or fall.
bool CampaignPilot::ClearFoes(int frameLimit) {
    const int map0 = g_NowMap;
    int64_t nextNote = frames_;
    int quiet = 0; // frames with no hostile unit left, falling ones included
    for (int f = 0; f < frameLimit && shell_.Running(); ++f) {
        if (GameStep != STEP_MAPPLAY) return false;
        if (Answer()) continue;
        float d = 0;
        const int foe = NearestFoe(&d);
        if (foe < 0) {
            // Foes still falling, or replenished ones on their way in, keep the fight going.
            if (HostileLeft()) quiet = 0;
            // Needs 121 quiet passes in a row; a falling foe seen by HostileLeft starts the count
            // again, which leaves time for replacements to appear.
            if (++quiet > 120) return true;
            Frame();
            continue;
        }
        quiet = 0;
        if (log && frames_ >= nextNote && Leader()) {
            nextNote = frames_ + 1000;
            const Hito* by = TeamManeger::GetHito(Leader()->iAttacker);
            std::fprintf(
                stderr,
                "[pilot]   clear frame %lld foes %d added %d members %d hero hp %d lv %d, hit by chn %d "
                "hp %d\n",
                (long long)frames_, FoeUnitCount, ExtraUnitCount, TeamManeger::Team_Count(MyTeam),
                Leader()->HP, Leader()->LV, by ? by->CHN : -1, by ? by->HP : -1);
        }
        if (FightNearby()) continue;
        const Hito* h = TeamManeger::GetHito(foe);
        struct Near {
            // A copy of the position: the walk heads for where the foe stood, and the short limit
            // brings a new copy soon.
            int x, y;
        } target{int(h->f_X), int(h->f_Y)};
        const auto near = [](int x, int y, const void* a) {
            const Near& t = *static_cast<const Near*>(a);
            return std::abs(x - t.x) + std::abs(y - t.y) <= 2;
        };
        const bool route = WalkTo(near, &target, 30);
        const Hito* l = Leader();
        if (!route && l && g_NowMap == map0 && GameStep == STEP_MAPPLAY &&
            Distance(l->f_X, l->f_Y, h->f_X, h->f_Y) < 8 &&
            RouteDir(int(l->f_X), int(l->f_Y), l->iSize, near, &target, nullptr) < 0) {
            // No cell that near is free (the foe is wedged against a wall): a cell touching its body.
            const bool touch = CloseIn(target.x, target.y, h->iSize, 30, true, false);
            if (touch || g_NowMap != map0 || GameStep != STEP_MAPPLAY) continue;
        }
        if (!route && g_NowMap == map0 && GameStep == STEP_MAPPLAY) {
            // Out of reach (past the exits' rows): the team holds its ground until the foe comes.
            if (log && f % 200 == 0)
                std::fprintf(stderr, "[pilot]   foe %d out of reach at (%d, %d) size %d\n", foe, target.x,
                             target.y, h->iSize);
            Frames(10);
        }
    }
    // When the passes run out, success still depends on whether a live foe remains.
    return NearestFoe(nullptr) < 0;
}

bool CampaignPilot::PickRow(int* row, int target, int maxPresses) {
    // The row is the menu's own variable, read again after each tap: from row 0 to 3 it takes
    // three Down taps, then Return. If the row isn't reached, nothing is confirmed.
    for (int i = 0; i < maxPresses && *row != target; ++i)
        Tap(*row < target ? PILOT_KEY_DOWN : PILOT_KEY_UP, 2, 2);
    if (*row != target) return false;
    Tap(PILOT_KEY_RETURN, 2, 3);
    return true;
}

bool CampaignPilot::OpenCamp() {
    if (GameStep != STEP_MAPPLAY || !CampEnable) return false;
    Release();
    Tap(PILOT_KEY_F9, 2, 2);
    for (int i = 0; i < 600 && !(GameStep == STEP_CAMP && CampStep == CAMP_MENU) && shell_.Running(); ++i) {
        // The dismissal step is confirmed with Return, as the menu would not come up while it
        // waits.
        if (GameStep == STEP_CAMP && CampStep == CAMP_DISMISS) Tap(PILOT_KEY_RETURN, 2, 2);
        Frame();
    }
    return GameStep == STEP_CAMP && CampStep == CAMP_MENU;
}

namespace {
// Runs frames until the camp shows the wanted step; when it is already there none is run.
bool StepIs(CampStepValue s, int limit, CampaignPilot& p) {
    for (int i = 0; i < limit && CampStep != s; ++i)
        p.Frame();
    return CampStep == s;
}
} // namespace

// Goes from the camp menu through panel, list and question, and back to the menu by panel row 3. A
// false return leaves the camp at the step where it stopped.
bool CampaignPilot::CampSave(int slot) {
    if (!StepIs(CAMP_MENU, 100, *this)) return false;
    if (!PickRow(&CampMenuRow, 5)) return false;
    if (!StepIs(CAMP_SAVELOAD_PANEL, 100, *this)) return false;
    if (!PickRow(&CampPickRow, 0)) return false;
    if (!StepIs(CAMP_SAVELIST, 100, *this)) return false;
    Frames(2);
    if (!PickRow(&CampListRow, slot)) return false;
    if (!StepIs(CAMP_SAVE_ASK, 100, *this)) return false;
    Frames(2);
    // Yes is the upper row.
    Tap(PILOT_KEY_UP, 3, 2);
    Tap(PILOT_KEY_RETURN, 2, 3);
    if (!StepIs(CAMP_SAVELOAD_PANEL, 200, *this)) return false;
    Frames(2);
    if (!PickRow(&CampPickRow, 3)) return false;
    return StepIs(CAMP_MENU, 100, *this);
}

bool CampaignPilot::CampLoad(int slot) {
    if (!StepIs(CAMP_MENU, 100, *this)) return false;
    // A load ends in a map entry and not in the camp menu, so it is awaited by the entry count
    // taken here.
    const int entries = entries_;
    if (!PickRow(&CampMenuRow, 5)) return false;
    if (!StepIs(CAMP_SAVELOAD_PANEL, 100, *this)) return false;
    if (!PickRow(&CampPickRow, 1)) return false;
    if (!StepIs(CAMP_LOADLIST, 100, *this)) return false;
    Frames(2);
    if (!PickRow(&CampListRow, slot)) return false;
    return WaitEntry(entries);
}

namespace {
// The row of group g in the camp's group lists: the groups on this map in group order.
int CampListRowOf(int g) {
    int row = 0;
    for (int k = 0; k < PLAYER_GROUP_COUNT; ++k) {
        const int leader = GetGroupMember(k, 0);
        // Empty groups, groups on other maps and those whose leader is outside 0 to 447 take no
        // row. With groups 0, 3 and 5 listed, group 5 is at row 2.
        if (GetGroupPara(k, 1) <= 0 || GetGroupPara(k, 0) != g_NowMap || leader < 0 || leader > 447) continue;
        if (k == g) return row;
        ++row;
    }
    return -1;
}
} // namespace

int CampaignPilot::CampTakeSoldiers(int from) {
    if (!StepIs(CAMP_MENU, 100, *this)) return -1;
    const int to = g_NowGroup;
    // The number tells in the log which check failed; the result is -1 even when some soldiers
    // have already moved.
    auto Fail = [&](int at) {
        if (log)
            std::fprintf(stderr,
                         "pilot: exchange stopped at %d, camp step %d, picks %d %d soldier %d focus %d, rows "
                         "%d/%d %d/%d, members %d %d\n",
                         at, int(CampStep), CampPickGroupA, CampPickGroupB, CampPickSoldier, MenuFocus,
                         CampDetailRow[0], CampDetailRows[0], CampDetailRow[1], CampDetailRows[1],
                         GetGroupPara(to, 1), GetGroupPara(from, 1));
        return -1;
    };
    if (!PickRow(&CampMenuRow, 1)) return Fail(2);
    if (!StepIs(CAMP_EXCHANGE_RUN, 100, *this)) return Fail(3);
    Frames(2);
    // The led group first, then its partner.
    const auto rowOf = CampListRowOf;
    if (rowOf(to) < 0 || rowOf(from) < 0) return Fail(5);
    // The pick is checked as well as the row, so that a wrong partner is noticed before any
    // soldier moves.
    if (!PickRow(&CampListRow, rowOf(to)) || CampPickGroupA != to) return Fail(6);
    Frames(2);
    if (!PickRow(&CampListRow, rowOf(from)) || CampPickGroupB != from) return Fail(7);
    Frames(3);
    // The partner's panel is the left one (focus 0), the led group's the right one (focus 1).
    auto focus = [&](int side) {
        for (int i = 0; i < 4 && MenuFocus != side; ++i)
            Tap(side == 0 ? PILOT_KEY_LEFT : PILOT_KEY_RIGHT, 2, 2);
        return MenuFocus == side;
    };
    int moved = 0;
    // The partner keeps at least one member, and the led group stops at its last slot.
    while (GetGroupPara(from, 1) > 1 && GetGroupPara(to, 1) < GROUP_MEMBER_SLOTS) {
        int slot = -1;
        for (int k = 0; k < GetGroupPara(from, 1) && slot < 0; ++k)
            if (GetGroupMember(from, k) >= 0 && GetGroupMember(from, k) <= 447) slot = k;
        // A soldier without a row in the panel can't be picked, so the exchange ends with those
        // moved so far.
        if (slot < 0 || slot >= CampDetailRows[0]) break;
        if (!focus(0)) return Fail(8);
        if (!PickRow(&CampDetailRow[0], slot, 24)) return Fail(9);
        if (CampPickSoldier < 0) return Fail(10);
        // Kept for the check after the move, which compares the new member with it.
        const int h = CampPickSoldier;
        if (!focus(1)) return Fail(11);
        const int before = GetGroupPara(to, 1);
        for (int i = 0; i < GROUP_MEMBER_SLOTS + 2; ++i)
            Tap(PILOT_KEY_DOWN, 2, 2); // down to the empty row, scrolling the panel on
        Tap(PILOT_KEY_RETURN, 2, 3);
        // The newcomer must be appended at the end: with 4 members before, the count becomes 5 and
        // slot 4 holds the picked soldier.
        if (GetGroupPara(to, 1) != before + 1 || GetGroupMember(to, before) != h) return Fail(12);
        ++moved;
    }
    Tap(PILOT_KEY_BACKSPACE, 2, 3);
    if (!StepIs(CAMP_EXCHANGE_RUN, 100, *this)) return Fail(13);
    Tap(PILOT_KEY_BACKSPACE, 2, 3);
    // The number of levels to back out of may differ, so Backspace is repeated only while the menu
    // fails to appear.
    for (int i = 0; i < 4 && CampStep != CAMP_MENU; ++i)
        if (!StepIs(CAMP_MENU, 60, *this)) Tap(PILOT_KEY_BACKSPACE, 2, 3);
    if (log) std::fprintf(stderr, "pilot: %d soldiers from group %d to %d\n", moved, from, to);
    // Zero is a valid result, for instance when the partner had a single member.
    return CampStep == CAMP_MENU ? moved : -1;
}

bool CampaignPilot::LeaveCamp() {
    if (!StepIs(CAMP_MENU, 100, *this)) return false;
    const int entries = entries_;
    // Remembered before the menu choice, so the group led on arrival is the one deployed.
    const int group = g_NowGroup;
    if (!PickRow(&CampMenuRow, 0)) return false;
    for (int i = 0; i < 200 && GameStep == STEP_CAMP; ++i) {
        if (CampStep == CAMP_DEPLOY_RUN) {
            // More than one group here: the led one is deployed (rows in group order).
            Frames(2);
            if (!PickRow(&CampListRow, CampListRowOf(group))) return false;
        }
        Frame();
    }
    // The loop may have carried the game into map play already; otherwise the entry is still to
    // come.
    if (GameStep == STEP_MAPPLAY) return true;
    return WaitEntry(entries);
}

bool CampaignPilot::UseHeldItem() {
    if (GameStep != STEP_MAPPLAY || !Leader()) return false;
    Release();
    Tap(PILOT_KEY_U, 2, 2);
    if (UiState != UI_USEITEM) return false;
    Tap(PILOT_KEY_UP, 3, 2);
    Tap(PILOT_KEY_RETURN, 2, 4);
    // True says that the question was answered and closed, not that the item had an effect.
    return UiState != UI_USEITEM;
}

bool CampaignPilot::ChooseSkill(int row) {
    const Hito* l = Leader();
    if (!l || GameStep != STEP_MAPPLAY) return false;
    // Nothing is opened when the skill is already set, so repeated calls cost no frames.
    if (l->iSkill == row) return true;
    Release();
    Tap(PILOT_KEY_R, 2, 0);
    if (UiState != UI_MEMBERCOMMAND) {
        if (log)
            std::fprintf(stderr, "[pilot] no member commands: ui %d flags %x chn %d\n", int(UiState),
                         l->iHmFlag2, l->CHN);
        return false;
    }
    // The row is pointed at and clicked: rows of 28 under the tool bar, from the menu button.
    const int px = int((ToolbarLayout[TB_MEMBERCOMMAND] + 20) * g_fDrawScale);
    // Aims at the middle of the row: for row 2 that is 6 + 56 + 14 = 76 below the top bar, before
    // scaling to the drawn size.
    const int py = int((TopBarHeight + 6 + 28 * row + 14) * g_fDrawScale);
    shell_.MouseMove(px, py);
    Frames(3);
    WinEvent ev;
    ev.x = px;
    ev.y = py;
    ev.msg = WinMsg::LButtonDown;
    shell_.Post(ev);
    // Frames run between press and release so the game can see them as separate events.
    Frames(3);
    ev.msg = WinMsg::LButtonUp;
    shell_.Post(ev);
    Frames(3);
    shell_.MouseMove(4, 4);
    Frames(3);
    l = Leader();
    if (log) std::fprintf(stderr, "[pilot] skill %d ui %d\n", l ? l->iSkill : -1, int(UiState));
    // The leader was fetched again after the frames. Success needs the skill set and the menu
    // closed, since an open one would be taken for a question by Answer.
    return l && l->iSkill == row && UiState == UI_NONE;
}

bool CampaignPilot::DefeatCharacter(int chn, int frameLimit) {
    for (int f = 0; f < frameLimit && shell_.Running(); ++f) {
        // The final battle's steps up to the end roll count as victory; any other way out of map
        // play is a failure.
        if (GameStep != STEP_MAPPLAY) return GameStep >= STEP_FINALBATTLE && GameStep <= STEP_ENDROLL;
        if (Answer()) continue;
        // Looked up by CHN on each pass instead of keeping a slot. While the character is not on
        // the map, frames simply pass.
        int target = -1;
        for (int i = 0; i < HITO_MAX && target < 0; ++i)
            if (const Hito* h = TeamManeger::GetHito(i); h && h->CHN == chn) target = i;
        if (target < 0) {
            Frame();
            continue;
        }
        const Hito* l = Leader();
        const Hito* h = TeamManeger::GetHito(target);
        if (!l || !h) {
            Frame();
            continue;
        }
        if (log && f % 1000 == 0)
            std::fprintf(stderr, "[pilot]   foe %d hp %d at (%.0f, %.0f), hero hp %d at (%.0f, %.0f)\n", chn,
                         h->HP, h->f_X, h->f_Y, l->HP, l->f_X, l->f_Y);
        // Hurt: back off to the far side of the map and rest while the team fights on.
        if (retreatBelow > 0 && l->HP * 10 < l->iMaxHP * retreatBelow) {
            BackOff(h->f_X, h->f_Y, 24.0f, false);
            Release();
            for (int i = 0; i < 2000 && GameStep == STEP_MAPPLAY; ++i) {
                if (Answer()) continue;
                const Hito* u = Leader();
                // Returns to the fight at eight tenths, 96 of 120, or stops resting when there is
                // no leader.
                if (!u || u->HP * 10 >= u->iMaxHP * 8) break;
                Frame();
            }
            continue;
        }
        // Touching the foe's body (ContactDir), or near the top-left cell of a small one.
        const float d = Distance(l->f_X, l->f_Y, h->f_X, h->f_Y);
        if ((h->iSize <= 2 && d <= 3.5f) ||
            ContactDir(l->f_X, l->f_Y, h->f_X, h->f_Y, l->iSize, h->iSize) >= 0) {
            Release();
            if (l->iCoolDown == 0) {
                Tap(PILOT_KEY_SPACE, 2, 1);
            } else {
                Frame();
            }
            continue;
        }
        // Survival is off, so the retreat rule above alone decides about resting. Twenty passes at
        // most, then the foe's position is read again.
        CloseIn(int(h->f_X), int(h->f_Y), h->iSize, 20, false, false);
    }
    // The limit may run out on the very pass that won the battle, so the step is tested once more.
    return GameStep >= STEP_FINALBATTLE && GameStep <= STEP_ENDROLL;
}
