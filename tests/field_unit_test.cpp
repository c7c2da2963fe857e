// Unit set-up, character pictures, frame choice and painting.
#include "dat_encode.h"
#include "mapplay/field_input.h"
#include "field/hito.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "game/world_tables.h"
#include "render/texture.h"
#include "sequence/logic_tick.h"
#include "sequence/vl_web.h"
#include "support/gamedata_fixture.h"
#include "support/render_recorder.h"
#include "ui/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The globals these tests touch, put back after each test.
struct SavedGlobals {
    // The initialisers read the globals when the struct is built. The fixture holds it as a
    // member, so the snapshot is taken before SetUp changes anything.
    int clock2 = g_AnimClock2, clock3 = g_AnimClock3, control = Control_Hito, click = ClickUnit;
    SceneModeValue scene = SceneMode;
    UiStateValue ui = UiState;
    int shake = g_ShakeOffset, difficulty = g_Difficulty;
    uint8_t twoTeam = TwoTeamMode, fast = FastForward;
    int mapW = g_MapWidth, mapH = g_MapHeight, nowMap = g_NowMap, cash = MapCashFlag;
    int scrollX = ScrollX, scrollY = ScrollY;
    // SetUp gives no value to SceneMode, g_Difficulty, TwoTeamMode, FastForward or MapCashFlag. A
    // test that depends on one of them sets it itself and relies on this call to undo the change.
    void Restore() const {
        g_AnimClock2 = clock2;
        g_AnimClock3 = clock3;
        Control_Hito = control;
        ClickUnit = click;
        SceneMode = scene;
        UiState = ui;
        g_ShakeOffset = shake;
        g_Difficulty = difficulty;
        TwoTeamMode = twoTeam;
        FastForward = fast;
        g_NowMap = nowMap;
        MapCashFlag = cash;
        ScrollX = scrollX;
        ScrollY = scrollY;
        SetMapSize(mapW, mapH);
    }
};

// Gives a test an empty working directory, an empty character stock, an open map of 40 x 40 cells
// and a fixed random seed. Sheets are written below the working directory, so a picture exists
// just when the test has written it.
class FieldUnit : public ::testing::Test {
  protected:
    SavedGlobals saved;
    fs::path oldCwd, dir;

    void SetUp() override {
        oldCwd = fs::current_path();
        // The process id keeps test programs that run side by side out of each other's directory.
        dir = fs::path(::testing::TempDir()) / ("field_unit_" + std::to_string(getpid()));
        // A directory left over from an earlier run with the same id could hold sheets, and the
        // missing-sheet test needs there to be none.
        fs::remove_all(dir);
        fs::create_directories(dir / "VLM_Chara");
        fs::current_path(dir);
        GdClear();
        CharStock_Reset();
        std::memset(mapatrdata, 0, sizeof mapatrdata);
        // The size is in pixels: 40 cells of 16 on both axes. The tests index mapatrdata as y * 40
        // + x and would hit other cells with another width.
        SetMapSize(40 * 16, 40 * 16);
        g_AnimClock2 = g_AnimClock3 = 0;
        // No unit number is -1 in these tests, so nothing counts as controlled or pressed until a
        // test says so.
        Control_Hito = -1;
        ClickUnit = -1;
        ScrollX = ScrollY = 0;
        g_NowMap = 1;
        g_ShakeOffset = 0;
        UiState = UI_NONE;
        RandSeed(1);
    }
    void TearDown() override {
        Hito_ReleaseOwnTextures();
        ReleaseAllTextures();
        CharStock_Reset();
        std::memset(mapatrdata, 0, sizeof mapatrdata);
        GdClear();
        saved.Restore();
        // Leave the directory before deleting it. Otherwise the next SetUp would ask for the
        // current path of a directory that is gone, and that call throws.
        fs::current_path(oldCwd);
        fs::remove_all(dir);
    }

    // A small sheet for character c (a few opaque texels are enough for the loader).
    static void WriteSheet(int c) {
        // A 2 x 2 picture whose four texels use palette entry 1. Frame rectangles are computed
        // from the frame number, so the sheet need not have its full size.
        const uint8_t idx[4] = {1, 1, 1, 1};
        uint32_t pal[256] = {0, 0x00FF8040};
        const std::vector<uint8_t> bytes = EncodeDat(idx, 2, 2, pal);
        char name[32];
        // The path is relative to the directory SetUp entered; character 1 becomes
        // VLM_Chara/C01.dat.
        std::snprintf(name, sizeof name, "VLM_Chara/C%02d.dat", c);
        FILE* f = std::fopen(name, "wb");
        // A failed assertion here leaves the helper, not the test, which then goes on without the
        // sheet.
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    // A template unit of character chn on cell (x, y), facing down, enemy side.
    static void Place(Hito& h, int chn, int x = 10, int y = 10, int sideType = 1, int group = -1) {
        // The fourth argument picks the source of the stats: 1000 + chn means the character's
        // template, while a small number such as 7 means that soldier's record. The seventh
        // argument is 0 for the exact cell (x, y); the placement tests pass -1 there to draw a
        // cell from a rectangle.
        h.Initialize(0, chn, 2, 1000 + chn, -1, 0, 0, x, y, 0, 0, sideType, 4, group, 2, 0, 0, 0, 0, 0);
    }
};

// ---- frame choice ----

struct FrameCase {
    // Fields a case does not name keep these defaults: facing down, phase 0, both clocks at 0,
    // character 1. A row therefore shows just what makes it special.
    const char* what;
    int dir = 2, phase = 0;
    uint32_t act = 0, move = 0, state = 0, flag2 = 0, flag6 = 0;
    int strike = 0, scriptDir = 0, status = 0, buff = 0, deathTime = 0, poseTime = 0, lookCell = 0;
    int clock2 = 0, clock3 = 0, chn = 1, coolDown = 0;
    int expected = 0;
};

// A frame is row * 5 + column. Columns 0 to 3 show down, up, left and right, so DIR 0, 1, 2, 3
// maps to column 1, 2, 0, 3; column 4 holds the special poses. Left in phase 2 gives 2 * 5 + 2 =
// 12.
TEST_F(FieldUnit, FrameChoiceByFacingPhaseAndPose) {
    // Walking backwards takes the opposite column and runs the rows in reverse: left in phase 1 is
    // row 3 - 1 = 2, column 3, so 13. Dying steps down column 4 from row 4 to row 7, which is 24,
    // 29, 34, 39. The scripted facing sits two bits up in iScriptDir, hence 3 << 2. The last frame
    // is 39, so a forced 77 falls back to the walk frame.
    const FrameCase cases[] = {
        {.what = "down, phase 0", .dir = 2, .expected = 0},
        {.what = "up, phase 1", .dir = 0, .phase = 1, .expected = 6},
        {.what = "left, phase 2", .dir = 1, .phase = 2, .expected = 12},
        {.what = "right, phase 3", .dir = 3, .phase = 3, .expected = 18},
        {.what = "phase wraps at 4", .dir = 3, .phase = 5, .expected = 8},
        {.what = "backwards up shows the down column", .dir = 0, .act = 0x4000, .expected = 15},
        {.what = "backwards left, phase 1", .dir = 1, .phase = 1, .act = 0x4000, .expected = 13},
        {.what = "backwards down, phase 2", .dir = 2, .phase = 2, .act = 0x4000, .expected = 6},
        {.what = "backwards right, phase 3", .dir = 3, .phase = 3, .act = 0x4000, .expected = 2},
        {.what = "looking round turns with the clock", .dir = 4, .clock3 = 1, .expected = 2},
        {.what = "looking round, clock 6", .dir = 4, .clock3 = 6, .expected = 0},
        {.what = "always animating follows the clock", .dir = 2, .flag2 = 0x01, .clock3 = 3, .expected = 15},
        {.what = "scripted facing", .dir = 0, .move = 0x100, .scriptDir = 3 << 2, .expected = 3},
        {.what = "strike starts in row 4", .dir = 2, .act = 0x04, .strike = 8, .expected = 20},
        {.what = "strike ends in row 7", .dir = 0, .act = 0x04, .strike = 2, .expected = 36},
        {.what = "melee without strike follows clock 2", .dir = 0, .act = 0x04, .clock2 = 5, .expected = 6},
        {.what = "cast pose", .act = 0x08, .expected = 4},
        {.what = "cast pose, odd clock", .act = 0x08, .clock3 = 1, .expected = 9},
        {.what = "sleeper's cast pose", .act = 0x08, .flag6 = 0x20, .clock3 = 1, .expected = 29},
        {.what = "song pose while cooling down", .chn = 74, .coolDown = 3, .expected = 4},
        {.what = "hit flash, bit 0x20 set", .state = 0x70, .expected = 19},
        {.what = "hit flash, bit 0x20 clear", .state = 0x40, .expected = 14},
        {.what = "hit flash of a 0x02 kind", .state = 0x40, .flag2 = 0x02, .expected = 4},
        {.what = "hit flash of a 0x04 kind facing up",
         .dir = 0,
         .state = 0x40,
         .flag2 = 0x04,
         .expected = 14},
        {.what = "hit flash of a 0x04 kind facing left",
         .dir = 1,
         .state = 0x30,
         .flag2 = 0x04,
         .expected = 9},
        {.what = "poison, clock bit 1 clear", .status = 1, .expected = 19},
        {.what = "poison, clock bit 1 set", .status = 1, .clock2 = 2, .expected = 14},
        {.what = "dying at 16", .state = HITO_DYING, .deathTime = 16, .expected = 24},
        {.what = "dying at 9", .state = HITO_DYING, .deathTime = 9, .expected = 29},
        {.what = "dying at 5", .state = HITO_DYING, .deathTime = 5, .expected = 34},
        {.what = "dead at 0", .state = HITO_DYING, .deathTime = 0, .expected = 39},
        {.what = "doom at 13", .state = HITO_DYING, .buff = 1, .deathTime = 13, .expected = 4},
        {.what = "doom at 0", .state = HITO_DYING, .buff = 1, .deathTime = 0, .expected = 19},
        {.what = "wake-up pose", .poseTime = 0x21, .expected = 14},
        {.what = "forced frame", .move = 0x800, .lookCell = 33, .expected = 33},
        {.what = "forced frame off the sheet is ignored",
         .dir = 3,
         .move = 0x800,
         .lookCell = 77,
         .expected = 3},
        {.what = "shiver, even clock: row 0", .dir = 1, .phase = 1, .move = 0x8000, .expected = 2},
        {.what = "shiver, odd clock: row 1",
         .dir = 1,
         .phase = 1,
         .move = 0x8000,
         .clock3 = 1,
         .expected = 7},
        {.what = "shiver keeps the column of row 2",
         .dir = 3,
         .phase = 2,
         .move = 0x8000,
         .clock3 = 1,
         .expected = 18},
    };
    for (const FrameCase& c : cases) {
        // A fresh unit for each row keeps fields the table does not cover, and the pose countdown
        // of SelectFrame, from leaking into the next row.
        Hito h;
        h.iState = c.state;
        h.DIR = c.dir;
        h.iWalkPhase = c.phase;
        h.iAct = c.act;
        h.iMove = c.move;
        h.iHmFlag2 = c.flag2;
        h.iHmFlag6 = c.flag6;
        h.iStrike = c.strike;
        h.iScriptDir = c.scriptDir;
        h.iStatus = c.status;
        h.iBuff = c.buff;
        h.iDeathTime = c.deathTime;
        h.iPoseTime = c.poseTime;
        h.iLookCell = c.lookCell;
        h.CHN = c.chn;
        h.iCoolDown = c.coolDown;
        // The clocks are globals and would keep the previous row's values, so they are written for
        // every case, zeros included.
        g_AnimClock2 = c.clock2;
        g_AnimClock3 = c.clock3;
        h.SelectFrame();
        EXPECT_EQ(h.iFrame, c.expected) << c.what;
    }
}

// Both Control_Hito and ClickUnit must equal the unit's number. Then clock 3 replaces the walk
// phase: clock 2 gives row 2, column 0, frame 10.
TEST_F(FieldUnit, ControlledUnitPressedByTheMouseAnimatesWithTheClock) {
    Hito h;
    h.iState = 0;
    h.TOOSI_NUM = 5;
    h.DIR = 2;
    g_AnimClock3 = 2;
    h.SelectFrame();
    EXPECT_EQ(h.iFrame, 0); // walk phase 0
    Control_Hito = 5;
    h.SelectFrame();
    EXPECT_EQ(h.iFrame, 0) << "controlled but not pressed";
    ClickUnit = 5;
    h.SelectFrame();
    EXPECT_EQ(h.iFrame, 10);
}

// SelectFrame lowers iPoseTime first and then takes the row from the bits above the low four. 0x11
// becomes 0x10, row 1, frame 9; the next call gives 0x0F, row 0, frame 4. The call that reaches 0
// still shows the pose, and the one after it returns to walking.
TEST_F(FieldUnit, WakeUpPoseCountsDown) {
    Hito h;
    h.iState = 0;
    h.iPoseTime = 0x11;
    h.SelectFrame();
    EXPECT_EQ(h.iPoseTime, 0x10);
    EXPECT_EQ(h.iFrame, 9);
    h.SelectFrame();
    EXPECT_EQ(h.iFrame, 4);
    h.iPoseTime = 1;
    h.SelectFrame();
    EXPECT_EQ(h.iPoseTime, 0);
    EXPECT_EQ(h.iFrame, 4);
    h.SelectFrame();
    EXPECT_EQ(h.iFrame, 0) << "pose over: the walk frame again";
}

// Frames of a large unit count down columns of three: frame 5 is column 1, row 2. The dying frames
// 6, 7 and 8 are column 2 from top to bottom.
TEST_F(FieldUnit, LargeFrameChoice) {
    // The rows are positional, so the order of these fields matters: act, state, strike, death
    // time, clock 2, clock 3, expected frame.
    struct {
        const char* what;
        uint32_t act, state;
        int strike, deathTime, clock2, clock3, expected;
    } cases[] = {
        {"idle follows clock 3", 0, 0, 0, 0, 0, 6, 2},
        {"strike", 0x04, 0, 4, 0, 3, 1, 5},
        {"cast", 0x08, 0, 0, 0, 0, 1, 7},
        {"hit flash set", 0, 0x70, 0, 0, 0, 0, 7},
        {"hit flash clear", 0, 0x40, 0, 0, 0, 0, 6},
        {"dying early", 0, HITO_DYING, 0, 14, 0, 0, 6},
        {"dying middle", 0, HITO_DYING, 0, 10, 0, 0, 7},
        {"dying late", 0, HITO_DYING, 0, 8, 0, 0, 8},
    };
    for (const auto& c : cases) {
        Hito h;
        h.iAct = c.act;
        h.iState = c.state;
        h.iStrike = c.strike;
        h.iDeathTime = c.deathTime;
        g_AnimClock2 = c.clock2;
        g_AnimClock3 = c.clock3;
        h.SelectFrameLarge();
        EXPECT_EQ(h.iFrame, c.expected) << c.what;
    }
}

// ---- set-up ----

TEST_F(FieldUnit, HeroFlagsAreAddedToTheTemplateBits) {
    // The added bits lie above the template byte: 0x1000 alone for 0 and 68, with 0x4000 for 74,
    // with 0x8000 for 79 and 83. Characters 1 and 84 show that their neighbours get nothing.
    struct {
        int chn;
        uint32_t added;
    } cases[] = {{0, 0x1000}, {68, 0x1000}, {74, 0x5000}, {79, 0x9000}, {83, 0x9000}, {1, 0}, {84, 0}};
    for (const auto& c : cases) {
        Hito h;
        h.CHN = c.chn;
        h.ApplyCharaFlags();
        EXPECT_EQ(h.iHmFlag2, uint32_t(GetHMBUF(c.chn, 2)) | c.added) << c.chn;
        // The other flag word must come through as the plain template byte.
        EXPECT_EQ(h.iHmFlag6, uint32_t(GetHMBUF(c.chn, 6))) << c.chn;
    }
    // Character 72 adds 0x3000 to its byte instead of setting bits: 0x10 becomes 0x3010.
    Hito whip;
    whip.CHN = 72;
    whip.ApplyCharaFlags();
    EXPECT_EQ(whip.iHmFlag2, uint32_t(GetHMBUF(72, 2)) + 0x3000u);
}

// Initialize is checked with both of its stat sources: first the CharaPara row of a template, then
// a soldier record filled in by hand.
TEST_F(FieldUnit, TemplateAndSoldierStats) {
    Hito t;
    Place(t, 1);
    EXPECT_EQ(t.AT, CharaPara[1][14]);
    EXPECT_EQ(t.DF, CharaPara[1][15]);
    // The table keeps HP in units of 8, and so does the soldier record below: byte 12 becomes 96.
    EXPECT_EQ(t.HP, CharaPara[1][10] * 8);
    EXPECT_EQ(t.iMaxHP, t.HP);
    EXPECT_EQ(t.LV, CharaPara[1][9]);
    EXPECT_EQ(t.iFatigue, 0);
    EXPECT_EQ(t.iSide, SIDE_ENEMY);
    EXPECT_EQ(t.iFoeSide, SIDE_PLAYER);
    EXPECT_EQ(t.f_X, 10);
    EXPECT_EQ(t.XMOKU, 10);
    // The body is two cells wide, so the last column it can stand on is 38 of 0 to 39.
    EXPECT_EQ(t.iMaxX, 40 - 2);

    // The record must be filled before Initialize, which reads it once to set up the unit's own
    // fields.
    uint8_t* s = GdSoldier(7);
    s[2] = 0;   // movement 0 counts 256
    s[3] = 200; // fatigue byte beyond 100
    s[5] = 200; // no such item
    s[10] = 12; // HP byte
    s[14] = 33; // AT
    s[18] = 9;  // experience
    // Kills take two bytes, low byte first, at offsets 22 and 23.
    PutU16LE(s, 22, 1234);
    Hito p;
    // Unit number 3 is built from soldier 7. The twelfth argument, 0, makes it a player's unit,
    // and the thirteenth is the order mode checked at the end.
    p.Initialize(3, 1, 0, 7, 2, 0, 0, 5, 6, 0, 0, 0, 1, 0, 2, 1, 0, 0, 0, 0);
    EXPECT_EQ(p.TOOSI_NUM, 3);
    EXPECT_EQ(p.iMemberNo, 3);
    EXPECT_EQ(p.AT, 33);
    EXPECT_EQ(p.HP, 96);
    EXPECT_EQ(p.iFatigue, 1000) << "fatigue stays in 0..1000";
    EXPECT_EQ(p.ITEM, 0) << "an item kind off the table is dropped";
    EXPECT_EQ(p.iExp, 9);
    EXPECT_EQ(p.iKills, 1234);
    EXPECT_EQ(p.iMoveStat, 256);
    EXPECT_EQ(p.iSide, SIDE_PLAYER);
    EXPECT_EQ(p.iMode & 0x04u, 0x04u) << "order mode 1 stops";
}

// Difficulty and team mode are set ahead of Place because HP, AT and side are worked out during
// Initialize; changing them afterwards would not show in the unit.
TEST_F(FieldUnit, SizeSideAndRangeRules) {
    g_Difficulty = 3;
    Hito big;
    Place(big, 91);
    EXPECT_EQ(big.iSize, HITO_SIZE_LARGE);
    EXPECT_EQ(big.iViewMargin, 96);
    EXPECT_EQ(big.iCellW, 112);
    EXPECT_EQ(big.iCellH, 144);
    EXPECT_EQ(big.HP, CharaPara[91][10] * 8 * 30);
    EXPECT_EQ(big.AT, CharaPara[91][14] + 10);

    TwoTeamMode = 1;
    Hito giant;
    // Side type 2 makes an ally, here in group 23 with team mode on. HP gains 240 and AT gains 20,
    // with 99 as the ceiling.
    Place(giant, 93, 10, 10, 2, 23);
    EXPECT_EQ(giant.iSize, HITO_SIZE_93);
    EXPECT_EQ(giant.iViewMargin, 48);
    EXPECT_EQ(giant.HP, CharaPara[93][10] * 8 + 240);
    EXPECT_EQ(giant.AT, std::min(CharaPara[93][14] + 20, 99));
    EXPECT_LE(giant.DF, 99);
    EXPECT_EQ(giant.iSide, SIDE_ALLY);

    Hito stray;
    // Group -2 turns side type 1 into a neutral unit whose foe is the enemy; the default group -1
    // gives an enemy.
    Place(stray, 1, 10, 10, 1, -2);
    EXPECT_EQ(stray.iSide, SIDE_NEUTRAL);
    EXPECT_EQ(stray.iFoeSide, SIDE_ENEMY);

    // A short-sighted enemy without group halves its ranges; a sleeper starts asleep.
    int shortSighted = -1, sleeper = -1;
    // The characters are looked up by their flag bytes instead of by number, so the test follows
    // the tables. If no character fits, the matching block below is skipped.
    for (int c = 0; c < CHARA_COUNT; ++c) {
        if (shortSighted < 0 && (GetHMBUF(c, 5) & 0x08) && GetHMBUF(c, 1) != 'y' && GetHMBUF(c, 1) != 'f')
            shortSighted = c;
        if (sleeper < 0 && (GetHMBUF(c, 6) & 0x20) && !(GetHMBUF(c, 6) & 0x80)) sleeper = c;
    }
    if (shortSighted >= 0) {
        Hito h;
        Place(h, shortSighted);
        EXPECT_EQ(h.iRangeNear, 8);
        EXPECT_EQ(h.iSight, 25);
        // The same object is set up again, this time in group 5. Sight goes from 25 back to 50, so
        // Initialize must rebuild the ranges rather than halve what is there.
        Place(h, shortSighted, 10, 10, 1, 5);
        EXPECT_EQ(h.iSight, 50) << "a group's unit keeps its ranges";
    }
    if (sleeper >= 0) {
        Hito h;
        Place(h, sleeper);
        EXPECT_TRUE(h.iMove & 0x10);
        // The first set-up left the sleep bit on; a second one as an ally has to clear it.
        Place(h, sleeper, 10, 10, 2);
        EXPECT_FALSE(h.iMove & 0x10) << "only enemies sleep";
    }
}

// ---- placement ----

TEST_F(FieldUnit, FlyingUnitTakesTheFirstRandomDraw) {
    // Every cell is blocked, so only a unit that ignores the ground can stand on its first draw.
    std::memset(mapatrdata, 0x80, sizeof mapatrdata);
    int flyer = -1;
    for (int c = 0; c < CHARA_COUNT && flyer < 0; ++c)
        if ((GetHMBUF(c, 2) & 0x10) && GetHMBUF(c, 1) != 'y' && GetHMBUF(c, 1) != 'f') flyer = c;
    // Without a match flyer stays -1, which must not reach Initialize as a character number.
    ASSERT_GE(flyer, 0);
    RandSeed(77);
    // This repeats the draw Initialize should make: x from 4 to 11 first, then y from 6 to 19. The
    // seed is then set again so that Initialize starts from the same point; an extra draw or a
    // swapped order would shift the result.
    const int ex = 4 + RandN(12 - 4), ey = 6 + RandN(20 - 6);
    RandSeed(77);
    Hito h;
    h.Initialize(0, flyer, 2, 1000 + flyer, -1, 0, -1, 4, 6, 12, 20, 1, 4, -1, 2, 0, 0, 0, 0, 0);
    EXPECT_EQ(h.f_X, ex);
    EXPECT_EQ(h.f_Y, ey);
    EXPECT_TRUE(h.iMode & 0x10) << "a random placement wanders";
}

TEST_F(FieldUnit, RandomPlacementAvoidsBlockedBodies) {
    // Only the left half of the rectangle is free.
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            mapatrdata[y * 40 + x] = 0x80;
    // One seed could land on free ground by luck, so 29 of them are tried.
    for (uint32_t seed = 1; seed < 30; ++seed) {
        RandSeed(seed);
        Hito h;
        h.Initialize(0, 1, 2, 1001, -1, 0, -1, 10, 10, 30, 30, 1, 4, -1, 2, 0, 0, 0, 0, 0);
        // The body covers f_X and f_X + 1. From column 19 it would reach blocked column 20, which
        // makes 18 the last valid place.
        EXPECT_LE(h.f_X, 18) << seed;
        EXPECT_GE(h.f_X, 10) << seed;
    }
}

TEST_F(FieldUnit, RandomPlacementInABlockedRectangleEndsOnTheNearestFreeCell) {
    std::memset(mapatrdata, 0x80, sizeof mapatrdata);
    // Both cells under the body must be free, so one cleared cell would not be enough.
    mapatrdata[21 * 40 + 30] = 0; // the one free body: cells (30, 21) and (31, 21)
    mapatrdata[21 * 40 + 31] = 0;
    Hito h;
    h.Initialize(0, 1, 2, 1001, -1, 0, -1, 5, 5, 8, 8, 1, 4, -1, 2, 0, 0, 0, 0, 0);
    EXPECT_EQ(h.f_X, 30);
    // The unit stands at row 20 although that row is blocked: it is the lower body row, f_Y + 1 =
    // 21, that has to be free.
    EXPECT_EQ(h.f_Y, 20);

    // No free cell at all: the unit is still set up, on its last draw inside the rectangle.
    std::memset(mapatrdata, 0x80, sizeof mapatrdata);
    Hito g;
    g.Initialize(0, 1, 2, 1001, -1, 0, -1, 5, 5, 8, 8, 1, 4, -1, 2, 0, 0, 0, 0, 0);
    // The rectangle runs from 5 up to but not including 8, so a draw gives 5, 6 or 7.
    EXPECT_GE(g.f_X, 5);
    EXPECT_LT(g.f_X, 8);
    EXPECT_EQ(g.iState, 0u);
}

// ---- pictures ----

TEST_F(FieldUnit, StockFillsFortyKindsThenFallsBackToAnOwnPicture) {
    // Collects 41 kinds, one more than the stock can hold. Character 95 and kinds flagged 0x80 or
    // 0x40 in byte 6 are left out, since they would upset the count of slots.
    std::vector<int> kinds;
    for (int c = 0; c < CHARA_COUNT && kinds.size() < 41; ++c)
        if (c != 95 && !(GetHMBUF(c, 6) & 0x80) && !(GetHMBUF(c, 6) & 0x40)) kinds.push_back(c);
    ASSERT_EQ(kinds.size(), 41u);
    for (int c : kinds)
        WriteSheet(c);
    // The units are held by pointer so that their addresses and the pictures they own stay put
    // while the vector grows.
    std::vector<std::unique_ptr<Hito>> units;
    for (int c : kinds) {
        units.push_back(std::make_unique<Hito>());
        Place(*units.back(), c);
    }
    for (int i = 0; i < 40; ++i) {
        // Slots are handed out in order of set-up, so unit i sits in slot i and draws from that
        // slot's texture.
        EXPECT_EQ(units[i]->CHN_D, i);
        EXPECT_EQ(units[i]->wTexReady, 0x101);
        EXPECT_FALSE(units[i]->iHmFlag6 & 0x80);
        EXPECT_EQ(units[i]->SheetTexture(), g_lpCharaTex[i]);
    }
    Hito& last = *units[40];
    EXPECT_TRUE(last.iHmFlag6 & 0x80);
    ASSERT_NE(last.pOwnTex, nullptr);
    EXPECT_EQ(last.SheetTexture(), last.pOwnTex);

    // The 41st kind still draws.
    SceneMode = SCENE_MAPPLAY;
    // paint skips a unit that is not marked on screen, and set-up does not leave that mark.
    last.iState |= HITO_ONSCREEN;
    RecordingDevice rec;
    last.paint();
    ASSERT_FALSE(rec.quads.empty());
    EXPECT_EQ(rec.quads[0].tex, last.pOwnTex);

    // A kind already held keeps its slot on the next map, even when its texture went.
    for (int& u : CharStockUsed)
        u = -1;
    // The slot loses its texture while its character stays recorded. Char_stock has to find the
    // slot by character and load the sheet from disk again.
    ReleaseTextureSlot(&g_lpCharaTex[7]);
    EXPECT_EQ(Char_stock(kinds[7]), 7);
    EXPECT_NE(g_lpCharaTex[7], nullptr);
    // Slot 7 has just been taken into use again, so the new kind goes to slot 0 and replaces the
    // kind recorded there.
    EXPECT_EQ(Char_stock(kinds[40]), 0) << "a new kind takes the first free slot";
}

TEST_F(FieldUnit, CharacterWithoutStockPictureAndMissingSheets) {
    // With the sheet on disk, the -1 below comes from the rule for character 95 and not from a
    // failed load.
    WriteSheet(95);
    EXPECT_EQ(Char_stock(95), -1);
    Hito h;
    Place(h, 95);
    EXPECT_EQ(CharStockChn[0], -1) << "character 95 never takes a stock slot";
    EXPECT_TRUE(h.iHmFlag6 & 0x80);
    EXPECT_NE(h.pOwnTex, nullptr);

    // No sheet on disk: the unit stands without a picture and draws nothing.
    Hito m;
    // No sheet for character 2 has been written in this test's directory, so the load fails.
    Place(m, 2);
    EXPECT_EQ(m.SheetTexture(), nullptr);
    EXPECT_EQ(CharStockChn[0], -1) << "a failed load records nothing";
    SceneMode = SCENE_MAPPLAY;
    m.iState |= HITO_ONSCREEN;
    RecordingDevice rec;
    m.paint();
    EXPECT_TRUE(rec.quads.empty());

    // A second set-up of an own picture reloads it; a marked load is kept.
    GfxTexture* first = h.pOwnTex;
    h.CharaLoadone();
    EXPECT_EQ(h.pOwnTex, first);
    Place(h, 95);
    // Just non-null is checked: the reload may or may not return the same address.
    EXPECT_NE(h.pOwnTex, nullptr);
}

// Units of one character with their own pictures hold one decoded sheet; it goes with the last of them.
TEST_F(FieldUnit, OwnPicturesOfOneCharacterAreOneSheet) {
    WriteSheet(95);
    Hito a, b, c;
    Place(a, 95);
    Place(b, 95);
    Place(c, 95, 14, 10);
    ASSERT_NE(a.pOwnTex, nullptr);
    EXPECT_EQ(b.pOwnTex, a.pOwnTex);
    EXPECT_EQ(c.SheetTexture(), a.SheetTexture());
    GfxTexture* sheet = a.pOwnTex;
    // Two of three holders let go. Each release must clear that unit's pointer and leave the
    // texture alive for the third.
    a.ReleaseOwnTexture();
    b.ReleaseOwnTexture();
    EXPECT_EQ(a.pOwnTex, nullptr);
    EXPECT_EQ(c.pOwnTex, sheet) << "the last unit keeps the sheet";
    int w = 0, h = 0;
    // Asks the texture itself for its size, because an unchanged pointer alone would not show that
    // the sheet still exists.
    EXPECT_TRUE(GfxGetTextureSize(c.pOwnTex, &w, &h));
    EXPECT_GT(w, 0);
    // Once the last one let it go, a new unit decodes the sheet anew.
    c.ReleaseOwnTexture();
    Hito d;
    Place(d, 95);
    // The new pointer is not compared with the old one, as a freed address can be handed out
    // again.
    EXPECT_NE(d.pOwnTex, nullptr);
}

// ---- painting ----

TEST_F(FieldUnit, VisibilityRules) {
    Hito h;
    Place(h, 1);
    SceneMode = SCENE_MAPPLAY;
    // A plain assignment drops the other state bits, so each check below has one cause.
    h.iState = HITO_ONSCREEN;
    EXPECT_TRUE(h.IsVisible());
    h.iState = 0;
    EXPECT_FALSE(h.IsVisible()) << "off screen";
    h.iState = HITO_ONSCREEN | HITO_DYING | HITO_FREE;
    EXPECT_FALSE(h.IsVisible());
    h.iState = HITO_ONSCREEN | HITO_DYING;
    EXPECT_TRUE(h.IsVisible());
    h.iMove |= 0x20;
    EXPECT_FALSE(h.IsVisible()) << "passive";
    h.iMove &= ~0x20u;
    SceneMode = SCENE_CAMP;
    EXPECT_FALSE(h.IsVisible()) << "camp";
    SceneMode = SCENE_MAPPLAY;
    // The sleep bit alone does not hide a unit; the 0x20 kind flag has to be set as well.
    h.iMove |= 0x10;
    EXPECT_TRUE(h.IsVisible()) << "asleep but no sleeper";
    h.iHmFlag6 |= 0x20;
    EXPECT_FALSE(h.IsVisible()) << "a sleeper hides while asleep";
    h.iMove &= ~0x10u;

    // The controlled unit blinks only while the member card is open.
    h.TOOSI_NUM = 4;
    Control_Hito = 4;
    g_AnimClock3 = 0;
    EXPECT_TRUE(h.IsVisible());
    // With the card open the unit is hidden at clock 0 and shown at clock 2, while with it closed
    // clock 0 shows it.
    UiState = UI_MEMBERCARD;
    EXPECT_FALSE(h.IsVisible());
    g_AnimClock3 = 2;
    EXPECT_TRUE(h.IsVisible());
}

TEST_F(FieldUnit, SpriteRectangleTintAndBindingMark) {
    WriteSheet(1);
    Hito h;
    Place(h, 1);
    SceneMode = SCENE_MAPPLAY;
    h.iState = HITO_ONSCREEN;
    h.iScrX = 100;
    h.iScrY = 50;
    // 13 = 2 * 5 + 3, so the source corner is (3 * 64, 2 * 64) = (192, 128).
    h.iFrame = 13; // row 2, column 3
    RecordingDevice rec;
    h.DrawSprite();
    ASSERT_EQ(rec.quads.size(), 1u);
    EXPECT_FLOAT_EQ(rec.quads[0].tx0, 3 * 64);
    EXPECT_FLOAT_EQ(rec.quads[0].ty0, 2 * 64);
    EXPECT_FLOAT_EQ(rec.quads[0].tx1 - rec.quads[0].tx0, 64);
    EXPECT_EQ(rec.quads[0].argb, 0xFFFFFFFFu);

    // The first bonus row also has stimulant time left and must still come out red, so the bonus
    // pulse wins over the stimulant tint.
    struct {
        const char* what;
        int buff, buffVal, buffTime, status, statusTime, stim, potion;
        uint32_t move, argb;
    } tints[] = {
        {"charm 3", 0, 0, 0, 3, 5, 0, 0, 0, 0xFFFFB2B2},
        {"charm 4", 0, 0, 0, 4, 5, 0, 0, 0, 0xFFB2B2FF},
        {"stimulant", 0, 0, 0, 0, 0, 5, 0, 0, 0xFF4CFF00},
        {"potion", 0, 0, 0, 0, 0, 0, 5, 0, 0xFF4CFFFF},
        {"cloaked", 0, 0, 0, 0, 0, 0, 0, 0x4000, 0x7FFFFFFF},
        {"bonus above 0 pulses red", 3, 5, 9, 0, 0, 5, 0, 0, 0xFFFF8787},
        {"bonus below 0 pulses blue", 3, -5, 9, 0, 0, 0, 0, 0, 0xFF8787FF},
    };
    for (const auto& t : tints) {
        h.iBuff = t.buff;
        h.iBuffVal = t.buffVal;
        h.iBuffTime = t.buffTime;
        h.iStatus = t.status;
        h.iStatusTime = t.statusTime;
        h.iStimTime = t.stim;
        h.iPotionTime = t.potion;
        h.iMove = t.move;
        // DrawSprite moves the pulse, so it is reset per row. One step of 0.02 gives 0.53, and
        // 0.53 * 255 is 135, the 0x87 in the two bonus colours.
        h.fAlpha = 0.51f;
        h.bAlphaUp = 1;
        rec.Clear();
        h.DrawSprite();
        ASSERT_FALSE(rec.quads.empty()) << t.what;
        EXPECT_EQ(rec.quads[0].argb, t.argb) << t.what;
        // The tint applies to one draw; the colour must be white again afterwards or it would
        // carry over to the next frame.
        EXPECT_EQ(h.dwColor, 0xFFFFFFFFu) << t.what;
    }

    // The pulse turns at 1.
    h.iBuff = 3;
    h.iBuffVal = 1;
    h.iBuffTime = 9;
    h.iStatus = h.iStimTime = h.iPotionTime = 0;
    h.fAlpha = 0.99f;
    h.bAlphaUp = 1;
    h.DrawSprite();
    // 0.99 + 0.02 would pass 1, so the value is held at 1 and the direction flips; the next draw
    // gives 0.98.
    EXPECT_FLOAT_EQ(h.fAlpha, 1.0f);
    EXPECT_EQ(h.bAlphaUp, 0);
    h.DrawSprite();
    EXPECT_FLOAT_EQ(h.fAlpha, 0.98f);

    // Bound: the binding sprite of the mark picture instead of the unit.
    h.iBuff = 0;
    h.iMarkTime = 100;
    g_AnimClock2 = 4;
    rec.Clear();
    h.DrawSprite();
    ASSERT_EQ(rec.quads.size(), 0u) << "no mark picture loaded: nothing drawn";
    // Loaded after the first check on purpose: a bound unit without the mark picture draws
    // nothing, not even its own sprite.
    g_lpUiTex[16] = GfxCreateTexture(512, 512);
    h.DrawSprite();
    ASSERT_EQ(rec.quads.size(), 1u);
    EXPECT_EQ(rec.quads[0].tex, g_lpUiTex[16]);
    EXPECT_FLOAT_EQ(rec.quads[0].tx0, 64 + 80);
    EXPECT_FLOAT_EQ(rec.quads[0].ty0, 352);
    h.iMarkTime = 64;
    g_AnimClock2 = 0;
    rec.Clear();
    h.DrawSprite();
    EXPECT_FLOAT_EQ(rec.quads[0].tx0, 208);
}

TEST_F(FieldUnit, LargeSpriteAndStatusMarks) {
    WriteSheet(91);
    WriteSheet(1);
    SceneMode = SCENE_MAPPLAY;
    g_lpUiTex[16] = GfxCreateTexture(512, 512);
    MapCashFlag = 0;
    MapUPtexBuf[0] = GfxCreateTexture(640, 640);
    // With this cell and the charm below, a normal unit would get a foreground redraw and a mark.
    // The single quad shows that a large unit gets neither.
    mapatrdata[11 * 40 + 10] = 3; // foreground under the body
    Hito big;
    Place(big, 91);
    big.iState = HITO_ONSCREEN;
    // Frames run down the columns here: 5 / 3 = 1 gives x = 112, and 5 % 3 = 2 gives y = 2 * 144 =
    // 288.
    big.iFrame = 5; // column 1, row 2 of three
    big.iStatus = 3;
    RecordingDevice rec;
    big.paint();
    ASSERT_EQ(rec.quads.size(), 1u) << "a large unit: its sprite alone";
    EXPECT_FLOAT_EQ(rec.quads[0].tx0, 112);
    EXPECT_FLOAT_EQ(rec.quads[0].ty0, 288);
    EXPECT_FLOAT_EQ(rec.quads[0].ty1 - rec.quads[0].ty0, 144);

    // Status marks over a normal unit: one for a charm, two for confusion.
    Hito h;
    Place(h, 1);
    g_AnimClock2 = 6 << 2 | 3; // shifted clock 6, unshifted 3
    // The pairs are source corners in the mark picture, in drawing order. Status 1, poison, has
    // none: it shows in the choice of frame instead.
    struct {
        int status;
        std::vector<std::pair<float, float>> marks;
    } cases[] = {{3, {{96, 64}}}, {4, {{96 + 48, 64}}}, {2, {{96, 64}, {3 * 96 + 48, 16}}}, {1, {}}};
    for (const auto& c : cases) {
        h.iStatus = c.status;
        rec.Clear();
        h.DrawSprite();
        std::vector<std::pair<float, float>> got;
        // The unit's own sprite is recorded too, so the quads are filtered by texture before
        // comparing.
        for (const RecordedQuad& q : rec.quads)
            if (q.tex == g_lpUiTex[16]) got.push_back({q.tx0, q.ty0});
        EXPECT_EQ(got, c.marks) << c.status;
    }
}

// The count drops from 2 to 1 with the text kept, and reaching 0 clears the text and both bubble
// bits of iMode. It runs even though this unit has no picture loaded.
TEST_F(FieldUnit, ShoutTimeRunsOutAndClearsTheBubble) {
    Hito h;
    Place(h, 1);
    h.iMode |= 0x400;
    h.iShout = 12;
    h.iShoutTime = 2;
    h.DrawSprite();
    EXPECT_EQ(h.iShoutTime, 1);
    EXPECT_EQ(h.iShout, 12);
    h.DrawSprite();
    EXPECT_EQ(h.iShoutTime, 0);
    EXPECT_EQ(h.iShout, 0);
    EXPECT_EQ(h.iMode & 0xC00u, 0u);
}

TEST_F(FieldUnit, ForegroundRedrawFollowsTheCellCodes) {
    WriteSheet(1);
    MapCashFlag = 0;
    MapUPtexBuf[0] = GfxCreateTexture(640, 640);
    SceneMode = SCENE_MAPPLAY;
    Hito h;
    // Side type 0 makes a player's unit, which is why the redraw is expected at half opacity,
    // 0x7F.
    Place(h, 1, 10, 10, 0);
    h.iState = HITO_ONSCREEN;
    // The 64 pixel sprite starts 16 pixels before cell 10, at 160 - 16 = 144. Scroll is 0, so
    // screen and map picture coordinates agree.
    h.iScrX = 144;
    h.iScrY = 144;
    RecordingDevice rec;
    // Paints once and returns only the quads taken from the map picture, leaving out the unit's
    // own sprite.
    auto redraws = [&] {
        rec.Clear();
        h.paint();
        std::vector<RecordedQuad> out;
        for (const RecordedQuad& q : rec.quads)
            if (q.tex == MapUPtexBuf[0]) out.push_back(q);
        return out;
    };
    EXPECT_TRUE(redraws().empty()) << "open ground";

    // Row y + 1 of the left half is foreground: the whole lower block of that half.
    mapatrdata[11 * 40 + 10] = 1;
    auto q = redraws();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].ty1 - q[0].ty0, 32);
    EXPECT_FLOAT_EQ(q[0].tx0, 144);
    EXPECT_FLOAT_EQ(q[0].ty0, 144 + 32);
    EXPECT_EQ(q[0].argb, 0x7FFFFFFFu);

    // Cover (code 2) below: only the lower 24 pixels.
    mapatrdata[11 * 40 + 10] = 2;
    q = redraws();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].ty1 - q[0].ty0, 24);

    // Both rows code 1, and code 3 in the right half's top: upper blocks too.
    mapatrdata[11 * 40 + 10] = 1;
    mapatrdata[10 * 40 + 10] = 1;
    mapatrdata[10 * 40 + 11] = 3;
    // The three blocks are the lower and upper left and the upper right.
    EXPECT_EQ(redraws().size(), 3u);

    // Moving right takes in the column beside the body.
    std::memset(mapatrdata, 0, sizeof mapatrdata);
    // Column 12 lies just right of the body's columns 10 and 11. It counts once the moving bit is
    // set with a step to the right.
    mapatrdata[11 * 40 + 12] = 1;
    EXPECT_TRUE(redraws().empty());
    h.iMode |= 0x08;
    h.iStepDX = 1;
    EXPECT_EQ(redraws().size(), 1u);

    // A flying unit is never covered; a stopped enemy is covered at full opacity.
    h.iHmFlag2 |= 0x10;
    EXPECT_TRUE(redraws().empty());
    h.iHmFlag2 &= ~0x10u;
    h.iSide = SIDE_ENEMY;
    h.iMode |= 0x04;
    q = redraws();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].argb, 0xFFFFFFFFu);
    EXPECT_EQ(h.dwColor, 0xFFFFFFFFu);
}

TEST_F(FieldUnit, ForegroundOfTheThreeCellBody) {
    WriteSheet(93);
    MapCashFlag = 0;
    MapUPtexBuf[0] = GfxCreateTexture(640, 640);
    SceneMode = SCENE_MAPPLAY;
    Hito h;
    Place(h, 93, 10, 10, 0);
    // The cell layout checked below depends on this size, so the test stops if set-up chose
    // another.
    ASSERT_EQ(h.iSize, HITO_SIZE_93);
    h.iState = HITO_ONSCREEN;
    h.iScrX = 100;
    h.iScrY = 100;
    mapatrdata[10 * 40 + 10] = 3; // top row, first column: the block 8 down
    mapatrdata[12 * 40 + 11] = 2; // bottom row, second column: cover, the lower 8 pixels
    mapatrdata[11 * 40 + 12] = 1; // middle row alone, third column: nothing
    RecordingDevice rec;
    h.paint();
    std::vector<std::array<float, 4>> got;
    for (const RecordedQuad& q : rec.quads)
        if (q.tex == MapUPtexBuf[0]) got.push_back({q.tx0, q.ty0, q.tx1 - q.tx0, q.ty1 - q.ty0});
    // The 16 pixel grid starts 8 pixels in from the sprite corner at 100. The first block is at
    // (108, 108). The second column starts at 124 and the third row at 140, where cover keeps the
    // lower 8 pixels, from 148.
    const std::vector<std::array<float, 4>> want = {{108, 108, 16, 16}, {124, 148, 16, 8}};
    EXPECT_EQ(got, want);
}

TEST_F(FieldUnit, ClippedBlitKeepsInsideTheMapPicture) {
    GfxTexture* tex = GfxCreateTexture(64, 64);
    Hito h;
    RecordingDevice rec;
    h.BlitClippedF(tex, 0, 0, 32, 32, 620, 630, 32, 32); // 20 x 10 texels left of the 640 x 640 picture
    ASSERT_EQ(rec.quads.size(), 1u);
    EXPECT_FLOAT_EQ(rec.quads[0].tx1, 640);
    EXPECT_FLOAT_EQ(rec.quads[0].ty1, 640);
    rec.Clear();
    // 700 lies past the 640 pixel edge, so nothing is left to draw and no empty quad may be sent.
    h.BlitClippedF(tex, 0, 0, 32, 32, 700, 0, 32, 32);
    EXPECT_TRUE(rec.quads.empty());
    h.BlitClipped(nullptr, 0, 0, 32, 32, 0, 0, 32, 32);
    EXPECT_TRUE(rec.quads.empty());
    // This texture sits in no slot, so the test releases it itself.
    GfxReleaseTexture(tex);
}

} // namespace
