// The script table: 45 scripts stored back to back.
#include "story/event_script_entry.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// Each entry pairs a command with one int-like value, and 0 fills the slot when the command is
// given nothing more specific. Order is the script: EV_ONCE sits ahead of the shake, talk and
// flash. No two scripts in the table share an EV_ONCE number, so a script copied from this one
// needs a fresh number in place of 1925 to keep that true.
constexpr EventCmd S01[] = {
    {EV_EVENTMODE, 0}, {EV_ONCE, 1925}, {EV_SHAKE, 30},       {EV_TALK_CENTRE, 0},
    {EV_TALK, 7},      {EV_WAIT, 1},    {EV_FLASH_YELLOW, 0}, {EV_END, 0},
};
constexpr EventCmd S02[] = {
    {EV_EVENTMODE, 0}, {EV_TALK_LOW, 0}, {EV_TALK, 7}, {EV_WAIT, 1}, {EV_END, 0},
};
// The map reload and its wait of 10 come after EV_ONCE and before the first talk. S11, S19 and S27
// open the same way, and the four use the consecutive EV_ONCE numbers 1810 to 1813.
constexpr EventCmd S03[] = {
    {EV_EVENTMODE, 0}, {EV_ONCE, 1810}, {EV_MAP_RELOAD, 0}, {EV_WAIT, 10}, {EV_TALK_CENTRE, 0}, {EV_TALK, 7},
    {EV_WAIT, 1},      {EV_SHAKE, 20},  {EV_TALK, 8},       {EV_WAIT, 1},  {EV_END, 0},
};
// EV_UNIT 0 comes before the camera and talk commands that refer to a unit. EV_CAMERA_UNIT goes
// from 0 back to -1 before talk 9, and EV_UNFREEZE is held until the reward, the gift and the last
// talk are done. A step added to this scene belongs above EV_UNFREEZE if it should run under the
// freeze.
constexpr EventCmd S04[] = {
    {EV_EVENTMODE, 0},  {EV_FREEZE, 0},       {EV_UNIT, 0},  {EV_CAMERA_UNIT, 0}, {EV_CAMERA_TO_UNIT, 0},
    {EV_WAIT, 10},      {EV_TALK_UNIT, 0},    {EV_TALK, 7},  {EV_WAIT, 1},        {EV_SHAKE, 40},
    {EV_FLASH_RED, 0},  {EV_ACT_BLAST, 0},    {EV_WAIT, 20}, {EV_TALK_CENTRE, 0}, {EV_TALK, 8},
    {EV_WAIT, 1},       {EV_CAMERA_UNIT, -1}, {EV_TALK, 9},  {EV_WAIT, 1},        {EV_REWARD_POINTS, 200},
    {EV_GIFT_ITEM, 55}, {EV_TALK, 10},        {EV_WAIT, 1},  {EV_UNFREEZE, 0},    {EV_END, 0},
};
// Talks 7 and 8 lie between the two fades, and talk 9 follows the fade back. S06 repeats this
// pattern with talks 10 and 11, so its numbering carries on from here.
constexpr EventCmd S05[] = {
    {EV_EVENTMODE, 0},   {EV_FLAG_SET, 1882}, {EV_FADE_TO_BLACK, 128},
    {EV_TALK_CENTRE, 0}, {EV_TALK, 7},        {EV_WAIT, 1},
    {EV_TALK, 8},        {EV_WAIT, 1},        {EV_FADE_FROM_BLACK, 255},
    {EV_TALK, 9},        {EV_WAIT, 1},        {EV_END, 0},
};
constexpr EventCmd S06[] = {
    {EV_EVENTMODE, 0},         {EV_FADE_TO_BLACK, 128}, {EV_TALK_CENTRE, 0}, {EV_TALK, 10}, {EV_WAIT, 1},
    {EV_FADE_FROM_BLACK, 255}, {EV_TALK, 11},           {EV_WAIT, 1},        {EV_END, 0},
};
// Talk numbers run on through the neighbouring scripts: 7 to 9 here, 10 and 11 in S08, 12 to 16 in
// S09. They start again elsewhere, as in S10, so a talk number is not unique within the table.
constexpr EventCmd S07[] = {
    {EV_EVENTMODE, 0}, {EV_FLAG_SET, 1930}, {EV_TALK_LOW, 0}, {EV_TALK, 7}, {EV_WAIT, 1},
    {EV_TALK, 8},      {EV_WAIT, 1},        {EV_TALK, 9},     {EV_WAIT, 1}, {EV_END, 0},
};
constexpr EventCmd S08[] = {
    {EV_EVENTMODE, 0}, {EV_TALK_LOW, 0}, {EV_TALK, 10}, {EV_WAIT, 1},
    {EV_TALK, 11},     {EV_WAIT, 1},     {EV_END, 0},
};
constexpr EventCmd S09[] = {
    {EV_EVENTMODE, 0}, {EV_ONCE, 1800}, {EV_FREEZE, 0},   {EV_TALK_CENTRE, 0},  {EV_TALK, 12},
    {EV_WAIT, 1},      {EV_TALK, 13},   {EV_WAIT, 1},     {EV_FLASH_YELLOW, 0}, {EV_WAIT, 10},
    {EV_TALK, 14},     {EV_WAIT, 1},    {EV_TALK, 15},    {EV_WAIT, 1},         {EV_REWARD_POINTS, 150},
    {EV_TALK, 16},     {EV_WAIT, 1},    {EV_UNFREEZE, 0}, {EV_END, 0},
};
constexpr EventCmd S10[] = {
    {EV_TALK_LOW, 0},
    {EV_TALK, 7},
    {EV_WAIT, 1},
    {EV_END, 0},
};
constexpr EventCmd S11[] = {
    {EV_EVENTMODE, 0}, {EV_ONCE, 1811}, {EV_MAP_RELOAD, 0}, {EV_WAIT, 10}, {EV_TALK_CENTRE, 0},
    {EV_TALK, 7},      {EV_WAIT, 1},    {EV_TALK, 8},       {EV_WAIT, 1},  {EV_END, 0},
};
// The gift comes after talk 3 and is given a wait of 5 before talk 4, so the two do not follow
// each other directly.
constexpr EventCmd S12[] = {
    {EV_EVENTMODE, 0}, {EV_ONCE, 1801}, {EV_TALK_LOW, 0}, {EV_TALK, 1}, {EV_WAIT, 1}, {EV_TALK, 2},
    {EV_WAIT, 1},      {EV_SHAKE, 20},  {EV_WAIT, 10},    {EV_TALK, 3}, {EV_WAIT, 1}, {EV_GIFT_ITEM, 21},
    {EV_WAIT, 5},      {EV_TALK, 4},    {EV_WAIT, 1},     {EV_END, 0},
};
constexpr EventCmd S13[] = {
    {EV_EVENTMODE, 0},
    {EV_ONCE, 1802},
    {EV_FREEZE, 0},
    {EV_TALK_CENTRE, 0},
    {EV_TALK, 1},
    {EV_WAIT, 1},
    {EV_TALK, 2},
    {EV_WAIT, 1},
    {EV_FLASH_RED, 0},
    {EV_WAIT, 10},
    {EV_TALK, 3},
    {EV_WAIT, 1},
    {EV_REWARD_POINTS, 100},
    {EV_TALK, 4},
    {EV_WAIT, 1},
    {EV_UNFREEZE, 0},
    {EV_END, 0},
};
// S14, S15 and S16 are the same 21 steps with different values. Talks run 8 to 11, 12 to 15 and 16
// to 19; EV_HERO_CLASS takes 0, 0 and 21; the reward is 300, 300 and 500. A change to the order of
// steps in one normally has to be repeated in the other two.
constexpr EventCmd S14[] = {
    {EV_EVENTMODE, 0},
    {EV_FREEZE, 0},
    {EV_UNIT, 0},
    {EV_CAMERA_UNIT, 0},
    {EV_CAMERA_TO_UNIT, 0},
    {EV_TALK_CENTRE, 0},
    {EV_TALK, 8},
    {EV_WAIT, 1},
    {EV_TALK, 9},
    {EV_WAIT, 1},
    {EV_FLASH_YELLOW, 0},
    {EV_HERO_CLASS, 0},
    {EV_WAIT, 20},
    {EV_TALK_UNIT, 0},
    {EV_TALK, 10},
    {EV_WAIT, 1},
    {EV_REWARD_POINTS, 300},
    {EV_TALK, 11},
    {EV_WAIT, 1},
    {EV_UNFREEZE, 0},
    {EV_END, 0},
};
constexpr EventCmd S15[] = {
    {EV_EVENTMODE, 0},    {EV_FREEZE, 0},          {EV_UNIT, 0},  {EV_CAMERA_UNIT, 0}, {EV_CAMERA_TO_UNIT, 0},
    {EV_TALK_CENTRE, 0},  {EV_TALK, 12},           {EV_WAIT, 1},  {EV_TALK, 13},       {EV_WAIT, 1},
    {EV_FLASH_YELLOW, 0}, {EV_HERO_CLASS, 0},      {EV_WAIT, 20}, {EV_TALK_UNIT, 0},   {EV_TALK, 14},
    {EV_WAIT, 1},         {EV_REWARD_POINTS, 300}, {EV_TALK, 15}, {EV_WAIT, 1},        {EV_UNFREEZE, 0},
    {EV_END, 0},
};
constexpr EventCmd S16[] = {
    {EV_EVENTMODE, 0},    {EV_FREEZE, 0},          {EV_UNIT, 0},  {EV_CAMERA_UNIT, 0}, {EV_CAMERA_TO_UNIT, 0},
    {EV_TALK_CENTRE, 0},  {EV_TALK, 16},           {EV_WAIT, 1},  {EV_TALK, 17},       {EV_WAIT, 1},
    {EV_FLASH_YELLOW, 0}, {EV_HERO_CLASS, 21},     {EV_WAIT, 20}, {EV_TALK_UNIT, 0},   {EV_TALK, 18},
    {EV_WAIT, 1},         {EV_REWARD_POINTS, 500}, {EV_TALK, 19}, {EV_WAIT, 1},        {EV_UNFREEZE, 0},
    {EV_END, 0},
};
constexpr EventCmd S17[] = {
    {EV_TALK_LOW, 0},
    {EV_TALK, 1},
    {EV_WAIT, 1},
    {EV_END, 0},
};
constexpr EventCmd S18[] = {
    {EV_EVENTMODE, 0}, {EV_ONCE, 1803},    {EV_TALK_LOW, 0}, {EV_TALK, 1}, {EV_WAIT, 1}, {EV_TALK, 2},
    {EV_WAIT, 1},      {EV_GIFT_ITEM, 22}, {EV_TALK, 3},     {EV_WAIT, 1}, {EV_END, 0},
};
// The wait after the reload is 20, twice that of S03, S11 and S27. This is also the one script
// that gives EV_SHAKE a negative value.
constexpr EventCmd S19[] = {
    {EV_EVENTMODE, 0}, {EV_ONCE, 1812}, {EV_MAP_RELOAD, 0}, {EV_WAIT, 20},  {EV_TALK_CENTRE, 0}, {EV_TALK, 1},
    {EV_WAIT, 1},      {EV_TALK, 2},    {EV_WAIT, 1},       {EV_SHAKE, -1}, {EV_END, 0},
};
constexpr EventCmd S20[] = {
    {EV_EVENTMODE, 0}, {EV_TALK_LOW, 0}, {EV_TALK, 1}, {EV_WAIT, 1}, {EV_END, 0},
};
// Unlike most scripts this one sets neither an event mode nor a talk position, so it runs with
// whatever is in force when it starts. S23 does the same. Talks 7 to 21 are shared out in order
// over S21 to S25, so inserting a line here would shift the numbers used by the four after it.
constexpr EventCmd S21[] = {
    {EV_TALK, 7},
    {EV_WAIT, 1},
    {EV_END, 0},
};
constexpr EventCmd S22[] = {
    {EV_EVENTMODE, 0}, {EV_ONCE, 1805}, {EV_TALK_LOW, 0}, {EV_TALK, 8},
    {EV_WAIT, 1},      {EV_TALK, 9},    {EV_WAIT, 1},     {EV_END, 0},
};
constexpr EventCmd S23[] = {
    {EV_TALK, 10},
    {EV_WAIT, 1},
    {EV_END, 0},
};
constexpr EventCmd S24[] = {
    {EV_EVENTMODE, 0}, {EV_ONCE, 1806}, {EV_TALK_LOW, 0}, {EV_TALK, 11},
    {EV_WAIT, 1},      {EV_TALK, 12},   {EV_WAIT, 1},     {EV_END, 0},
};
// Settings changed for this scene are put back before it ends: event speed 2 to 0, zoom target 12
// to 10, camera unit 0 to -1, and the freeze is lifted. Each EV_ZOOM_FRAMES of 10 is matched by a
// wait of 10, so change both numbers together. EV_TEAM 1 is given once, ahead of both
// EV_ORDER_TEAM commands, and must stay above them. The reward comes after EV_UNFREEZE here,
// whereas S13 gives it before.
constexpr EventCmd S25[] = {
    {EV_EVENTMODE, 0},
    {EV_ONCE, 1804},
    {EV_FREEZE, 0},
    {EV_EVENT_SPEED, 2},
    {EV_CAMERA_TO_ROW, 10},
    {EV_WAIT, 30},
    {EV_TALK_CENTRE, 0},
    {EV_TALK, 13},
    {EV_WAIT, 1},
    {EV_TEAM, 1},
    {EV_ORDER_TEAM, 3},
    {EV_SHAKE, 60},
    {EV_SHAKE_AMP, 7},
    {EV_FLASH_RED, 0},
    {EV_ACT_PUSH_A, 0},
    {EV_WAIT, 20},
    {EV_TALK, 14},
    {EV_WAIT, 1},
    {EV_ACT_PUSH_B, 0},
    {EV_WAIT, 20},
    {EV_TALK, 15},
    {EV_WAIT, 1},
    {EV_UNIT, 0},
    {EV_CAMERA_UNIT, 0},
    {EV_CAMERA_TO_UNIT, 0},
    {EV_WAIT, 10},
    {EV_TALK_UNIT, 0},
    {EV_TALK, 16},
    {EV_WAIT, 1},
    {EV_ACT_KILL_CELL, 0},
    {EV_ACT_EFFECT30, 0},
    {EV_WAIT, 20},
    {EV_TALK_CENTRE, 0},
    {EV_TALK, 17},
    {EV_WAIT, 1},
    {EV_ORDER_TEAM, 1},
    {EV_TALK, 18},
    {EV_WAIT, 1},
    {EV_TALK, 19},
    {EV_WAIT, 1},
    {EV_TALK, 20},
    {EV_WAIT, 1},
    {EV_ZOOM_TARGET, 12},
    {EV_ZOOM_FRAMES, 10},
    {EV_WAIT, 10},
    {EV_TALK, 21},
    {EV_WAIT, 1},
    {EV_ZOOM_TARGET, 10},
    {EV_ZOOM_FRAMES, 10},
    {EV_WAIT, 10},
    {EV_CAMERA_UNIT, -1},
    {EV_EVENT_SPEED, 0},
    {EV_UNFREEZE, 0},
    {EV_REWARD_POINTS, 200},
    {EV_END, 0},
};
constexpr EventCmd S26[] = {
    {EV_TALK_LOW, 0},
    {EV_TALK, 1},
    {EV_WAIT, 1},
    {EV_END, 0},
};
constexpr EventCmd S27[] = {
    {EV_EVENTMODE, 0}, {EV_ONCE, 1813}, {EV_MAP_RELOAD, 0}, {EV_WAIT, 10}, {EV_TALK_CENTRE, 0},
    {EV_TALK, 2},      {EV_WAIT, 1},    {EV_TALK, 3},       {EV_WAIT, 1},  {EV_REWARD_POINTS, 100},
    {EV_END, 0},
};
constexpr EventCmd S28[] = {
    {EV_EVENTMODE, 0}, {EV_TALK_LOW, 0}, {EV_TALK, 1}, {EV_WAIT, 1}, {EV_END, 0},
};
// S29 to S31 take EV_ONCE numbers 1820 to 1822 and share talks 1 to 4 in order. Only this first
// one adds a shake and a reward to the flash.
constexpr EventCmd S29[] = {
    {EV_EVENTMODE, 0}, {EV_ONCE, 1820},         {EV_TALK_LOW, 0}, {EV_TALK, 1},
    {EV_WAIT, 1},      {EV_FLASH_YELLOW, 0},    {EV_SHAKE, 30},   {EV_TALK, 2},
    {EV_WAIT, 1},      {EV_REWARD_POINTS, 150}, {EV_END, 0},
};
constexpr EventCmd S30[] = {
    {EV_EVENTMODE, 0}, {EV_ONCE, 1821},      {EV_TALK_LOW, 0}, {EV_TALK, 3},
    {EV_WAIT, 1},      {EV_FLASH_YELLOW, 0}, {EV_END, 0},
};
constexpr EventCmd S31[] = {
    {EV_EVENTMODE, 0}, {EV_ONCE, 1822},      {EV_TALK_LOW, 0}, {EV_TALK, 4},
    {EV_WAIT, 1},      {EV_FLASH_YELLOW, 0}, {EV_END, 0},
};
constexpr EventCmd S32[] = {
    {EV_EVENTMODE, 0}, {EV_ONCE, 1959}, {EV_TALK_LOW, 0}, {EV_TALK, 1},
    {EV_WAIT, 1},      {EV_TALK, 2},    {EV_WAIT, 1},     {EV_END, 0},
};
constexpr EventCmd S33[] = {
    {EV_EVENTMODE, 0}, {EV_TALK_LOW, 0}, {EV_TALK, 3}, {EV_WAIT, 1}, {EV_END, 0},
};
constexpr EventCmd S34[] = {
    {EV_EVENTMODE, 0}, {EV_TALK_LOW, 0}, {EV_TALK, 4}, {EV_WAIT, 1}, {EV_END, 0},
};
// S35 and S36 hold the same five commands but fill separate slots. Dropping one as a duplicate
// would move every later script down by one index, for example S37 from 36 to 35, and change both
// array sizes.
constexpr EventCmd S35[] = {
    {EV_EVENTMODE, 0}, {EV_TALK_CENTRE, 0}, {EV_TALK, 7}, {EV_WAIT, 1}, {EV_END, 0},
};
constexpr EventCmd S36[] = {
    {EV_EVENTMODE, 0}, {EV_TALK_CENTRE, 0}, {EV_TALK, 7}, {EV_WAIT, 1}, {EV_END, 0},
};
// S37 and S38 set the same flag, 1853, and both place EV_SPAWN_ROW inside the freeze. They differ
// in their talks, 1 to 3 against 4 to 6, and in the flash and shake that S38 adds after the spawn.
constexpr EventCmd S37[] = {
    {EV_EVENTMODE, 0}, {EV_FLAG_SET, 1853}, {EV_FREEZE, 0}, {EV_TALK_CENTRE, 0}, {EV_TALK, 1},
    {EV_WAIT, 1},      {EV_TALK, 2},        {EV_WAIT, 1},   {EV_SPAWN_ROW, 0},   {EV_TALK, 3},
    {EV_WAIT, 1},      {EV_UNFREEZE, 0},    {EV_END, 0},
};
constexpr EventCmd S38[] = {
    {EV_EVENTMODE, 0}, {EV_FLAG_SET, 1853}, {EV_FREEZE, 0}, {EV_TALK_CENTRE, 0}, {EV_TALK, 4},
    {EV_WAIT, 1},      {EV_TALK, 5},        {EV_WAIT, 1},   {EV_SPAWN_ROW, 0},   {EV_FLASH_RED, 0},
    {EV_SHAKE, 30},    {EV_TALK, 6},        {EV_WAIT, 1},   {EV_UNFREEZE, 0},    {EV_END, 0},
};
// Two flags bracket the scene: 1855 is set near the start and 1856 only after the speed is back to
// 0 and the freeze is lifted. Anything that must be finished when 1856 is set has to stay above
// it. The font is switched to 1 for talk 1 alone.
constexpr EventCmd S39[] = {
    {EV_EVENTMODE, 0},
    {EV_FREEZE, 0},
    {EV_FLAG_SET, 1855},
    {EV_EVENT_SPEED, 2},
    {EV_FADE_TO_BLACK, 160},
    {EV_TALK_CENTRE, 0},
    {EV_TALK_FONT, 1},
    {EV_TALK, 1},
    {EV_WAIT, 1},
    {EV_TALK_FONT, 0},
    {EV_TALK, 2},
    {EV_WAIT, 1},
    {EV_FADE_FROM_BLACK, 255},
    {EV_TALK, 3},
    {EV_WAIT, 1},
    {EV_EVENT_SPEED, 0},
    {EV_UNFREEZE, 0},
    {EV_FLAG_SET, 1856},
    {EV_END, 0},
};
// S40 to S44 form a group: each opens with EV_SPAWN_TRIO, sets no event mode and ends with EV_END
// 1, where all the other scripts end with 0. Their talks run from 4 to 16 in order. The wind and
// sky values set here are not put back by this script.
constexpr EventCmd S40[] = {
    {EV_SPAWN_TRIO, 0}, {EV_TALK_LOW, 0}, {EV_TALK, 4},     {EV_WAIT, 1},
    {EV_WIND_X, 30},    {EV_WAIT, 120},   {EV_SKY_MODE, 1}, {EV_END, 1},
};
constexpr EventCmd S41[] = {
    {EV_SPAWN_TRIO, 0}, {EV_TALK_LOW, 0},  {EV_TALK, 5},  {EV_WAIT, 1},   {EV_TALK, 6},
    {EV_WAIT, 1},       {EV_SHAKE_AMP, 3}, {EV_WAIT, 90}, {EV_SHAKE, 20}, {EV_END, 1},
};
constexpr EventCmd S42[] = {
    {EV_SPAWN_TRIO, 0}, {EV_TALK_CENTRE, 0}, {EV_TALK, 7},  {EV_WAIT, 30},    {EV_FLASH_RED, 0},
    {EV_TALK, 8},       {EV_WAIT, 1},        {EV_WAIT, 90}, {EV_TALK_LOW, 0}, {EV_END, 1},
};
// Talk 12 is followed directly by a wait of 120 instead of the usual wait of 1. The wind and sky
// set here stay as they are at the end of the script; S44 opens by setting all three to 0.
constexpr EventCmd S43[] = {
    {EV_SPAWN_TRIO, 0}, {EV_SKY_MODE, 2},     {EV_SKY_FADE, 60}, {EV_WIND_X, -40}, {EV_WIND_Y, 20},
    {EV_TALK_LOW, 0},   {EV_TALK, 9},         {EV_WAIT, 1},      {EV_TALK, 10},    {EV_WAIT, 1},
    {EV_SHAKE, 40},     {EV_SHAKE_AMP, 7},    {EV_TALK, 11},     {EV_WAIT, 1},     {EV_TALK, 12},
    {EV_WAIT, 120},     {EV_FLASH_YELLOW, 0}, {EV_END, 1},
};
constexpr EventCmd S44[] = {
    {EV_SPAWN_TRIO, 0}, {EV_SKY_MODE, 0}, {EV_WIND_X, 0}, {EV_WIND_Y, 0}, {EV_TALK_CENTRE, 0},
    {EV_TALK, 13},      {EV_WAIT, 1},     {EV_TALK, 14},  {EV_WAIT, 1},   {EV_FLASH_RED, 0},
    {EV_SHAKE_AMP, 3},  {EV_TALK, 15},    {EV_WAIT, 1},   {EV_TALK, 16},  {EV_WAIT, 1},
    {EV_WAIT, 150},     {EV_SHAKE, 30},   {EV_END, 1},
};
// Many settings are changed for this scene and then put back, so an edit must keep both halves:
// event speed 2 to 0, camera margin -1 to 0, fade speed 2 to -1, font 1 to 0, zoom 15 to 10,
// toolbar hint 1, 2, then 0, camera unit 0 to -1. EV_UNFREEZE comes partway through, before the
// EV_KEY_DIR steps. Each of those has 12 frames and a wait of 14, so a longer key step needs a
// longer wait.
constexpr EventCmd S45[] = {
    {EV_EVENTMODE_NOSTATUS, 0},
    {EV_INPUT_LOCK, 0},
    {EV_FADE_FROM_BLACK, 255},
    {EV_FADE_SPEED, 2},
    {EV_ONCE, 2000},
    {EV_FLAG_SET, 2002},
    {EV_FLAG_SET, 2003},
    {EV_FREEZE, 0},
    {EV_EVENT_SPEED, 2},
    {EV_CAM_MARGIN, -1},
    {EV_UNIT, 0},
    {EV_CAMERA_UNIT, 0},
    {EV_CAMERA_TO_UNIT, 0},
    {EV_PLACE_TITLE, 60},
    {EV_WAIT, 20},
    {EV_TALK_CENTRE, 0},
    {EV_TALK_FONT, 1},
    {EV_TALK, 7},
    {EV_WAIT, 1},
    {EV_TALK, 8},
    {EV_WAIT, 1},
    {EV_TALK_FONT, 0},
    {EV_ZOOM_TARGET, 15},
    {EV_ZOOM_FRAMES, 20},
    {EV_WAIT, 20},
    {EV_TALK_UNIT, 0},
    {EV_TALK, 9},
    {EV_WAIT, 1},
    {EV_UNIT_FACING, 2},
    {EV_WAIT, 10},
    {EV_UNIT_FACING, -1},
    {EV_TALK, 10},
    {EV_WAIT, 1},
    {EV_ZOOM_TARGET, 10},
    {EV_ZOOM_FRAMES, 20},
    {EV_WAIT, 20},
    {EV_UNFREEZE, 0},
    {EV_TALK_LOW, 0},
    {EV_TALK, 11},
    {EV_WAIT, 1},
    {EV_KEY_DIR, 2},
    {EV_KEY_FRAMES, 12},
    {EV_WAIT, 14},
    {EV_KEY_DIR, 0},
    {EV_KEY_FRAMES, 12},
    {EV_WAIT, 14},
    {EV_TALK, 12},
    {EV_WAIT, 1},
    {EV_TALK, 13},
    {EV_WAIT, 1},
    {EV_TOOLBAR_HINT, 1},
    {EV_TALK, 14},
    {EV_WAIT, 1},
    {EV_TOOLBAR_HINT, 2},
    {EV_TALK, 15},
    {EV_WAIT, 1},
    {EV_TOOLBAR_HINT, 0},
    {EV_CAMERA_TO_ROW, 4},
    {EV_WAIT, 30},
    {EV_TALK, 16},
    {EV_WAIT, 1},
    {EV_CAMERA_TO_UNIT, 0},
    {EV_WAIT, 10},
    {EV_TALK_UNIT, 0},
    {EV_TALK, 17},
    {EV_WAIT, 1},
    {EV_FLASH_YELLOW, 0},
    {EV_HERO_MARK, 0},
    {EV_WAIT, 10},
    {EV_TALK_CENTRE, 0},
    {EV_TALK, 18},
    {EV_WAIT, 1},
    {EV_REWARD_POINTS, 100},
    {EV_WAIT, 10},
    {EV_TALK, 19},
    {EV_WAIT, 1},
    {EV_GIFT_ITEM, 54},
    {EV_WAIT, 10},
    {EV_TALK, 20},
    {EV_WAIT, 1},
    {EV_CAMERA_UNIT, -1},
    {EV_CAM_MARGIN, 0},
    {EV_EVENT_SPEED, 0},
    {EV_FADE_SPEED, -1},
    {EV_TALK, 21},
    {EV_WAIT, 1},
    {EV_SCROLL_STOP, 0},
    {EV_ASK_MOUSEUSE, 0},
    {EV_END, 0},
};

// Taking the arrays by reference keeps their lengths, so each N is deduced as an element count and
// their sum fixes the result's size at compile time. At least one array is needed, since a fold
// over + has no value for an empty pack.
template <std::size_t... N> constexpr std::array<EventCmd, (N + ...)> Join(const EventCmd (&... s)[N]) {
    // The braces give every element a value, which constant evaluation requires before C++20.
    std::array<EventCmd, (N + ...)> out{};
    // k is the index where the next script goes. The comma fold runs strictly left to right, so
    // each copy finishes before k grows by that script's length: S01 with 8 commands fills 0 to 7,
    // S02 with 5 fills 8 to 12, and S03 starts at 13.
    std::size_t k = 0;
    ((std::copy(s, s + N, out.begin() + static_cast<std::ptrdiff_t>(k)), k += N), ...);
    return out;
}

// Builds running totals of the script lengths, with one entry more than there are scripts. Only
// the array types matter; the commands are never read. Lengths 8, 5, 11 and 25 give 0, 8, 13, 24,
// 49.
template <std::size_t... N> constexpr std::array<int, sizeof...(N) + 1> Starts(const EventCmd (&... s)[N]) {
    // Zeroing matters here: the loop never writes out[0], and the first script must start at 0.
    std::array<int, sizeof...(N) + 1> out{};
    const std::size_t len[] = {N...};
    // Names the parameter pack, which is otherwise unused, to keep compilers from warning about
    // it. Nothing is evaluated.
    static_cast<void>(sizeof...(s));
    for (std::size_t i = 0; i < sizeof...(N); ++i)
        out[i + 1] = out[i] + static_cast<int>(len[i]);
    return out;
}

} // namespace

// EVENT_CMD_COUNT must equal the summed script lengths, because std::array objects of different
// sizes do not convert; adding or removing a single command without updating it stops the build.
// The object is const rather than constexpr, so where std::copy is not constexpr (before C++20) it
// is filled during dynamic initialisation, and static initialisers in other files must not rely on
// it.
const std::array<EventCmd, EVENT_CMD_COUNT> EventScriptTable =
    Join(S01, S02, S03, S04, S05, S06, S07, S08, S09, S10, S11, S12, S13, S14, S15, S16, S17, S18, S19, S20,
         S21, S22, S23, S24, S25, S26, S27, S28, S29, S30, S31, S32, S33, S34, S35, S36, S37, S38, S39, S40,
         S41, S42, S43, S44, S45);
// Script i, counted from 0, occupies table indices from EventScriptStart[i] up to but not
// including EventScriptStart[i + 1]; S02 is i = 1 and covers 8 to 12. The extra last entry equals
// the total command count, so the final script needs no special case. This list must name the
// scripts in the same order as the one above. The compiler checks only the sizes, so swapping two
// scripts in one list alone would build and yield wrong starts when their lengths differ.
const std::array<int, EVENT_SCRIPT_COUNT + 1> EventScriptStart =
    Starts(S01, S02, S03, S04, S05, S06, S07, S08, S09, S10, S11, S12, S13, S14, S15, S16, S17, S18, S19, S20,
           S21, S22, S23, S24, S25, S26, S27, S28, S29, S30, S31, S32, S33, S34, S35, S36, S37, S38, S39, S40,
           S41, S42, S43, S44, S45);
