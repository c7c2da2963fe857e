/*
 * Sets the field's global state to a known blank start, lets a test add blocked cells and live
 * units, and later restores the globals. The restored values come from a snapshot taken when the
 * FieldGrid object is constructed, so construct it before changing any global it saves. Open comes
 * next, because Block and Unit work from the current map size and bounds. Close then clears the
 * unit slots and cell attributes rather than restoring them, and writes the snapshot back over
 * most of the rest.
 */
#pragma once
// A small hand-made field for unit tests: a free grid of w x h cells, blocked cells on demand and units
// written straight into the unit table. Close() puts back everything Open() and the helpers touched.

#include "mapplay/field_input.h"
#include "field/hito.h"
#include "field/hito_bits.h"
#include "field/map_route.h"
#include "field/magic_manager.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "sequence/logic_tick.h"
#include "story/event_script_entry.h"

#include <cstring>
#include <new>

class FieldGrid {
  public:
    void Open(int w, int h) {
        std::memset(mapatrdata, 0, sizeof mapatrdata);
        SetMapSize(w * 16, h * 16);
        for (int i = 0; i < HITO_MAX; ++i)
            ResetSlot(i);
        HitoNum = 0;
        Control_Hito = -1;
        Control_Team = 0;
        SubTeam = -1;
        for (int t = 0; t < TEAM_MAX; ++t)
            Team_Order[t] = Team_Flag[t] = 0;
        for (auto& e : LeaderTrail)
            e[0] = e[1] = -1;
        AutoMove = 1;
        MouseHold = 0;
        KeyNavMode = InputDecide = InputUsed = MouseSteer = ForceHold = 0;
        AttackRequest = ItemRequest = 0;
        FastForward = EventMode = g_bEventRun = 0;
        g_AnimClock2 = g_AnimClock3 = 0;
        ScrollX = ScrollY = 0;
        i_EventCameraNum = -1;
        TalkTimer = 0;
        Magic_Reset();
        // A fixed seed gives each opened field the same random sequence, so results don't depend
        // on the tests run before.
        RandSeed(7);
    }
    void Close() {
        for (int i = 0; i < HITO_MAX; ++i)
            ResetSlot(i);
        std::memset(mapatrdata, 0, sizeof mapatrdata);
        SetMapSize(saved_.mapW, saved_.mapH);
        HitoNum = saved_.hitoNum;
        Control_Hito = saved_.controlHito;
        Control_Team = saved_.controlTeam;
        SubTeam = saved_.subTeam;
        std::memcpy(Team_Order, saved_.order, sizeof Team_Order);
        std::memcpy(Team_Flag, saved_.flag, sizeof Team_Flag);
        std::memcpy(LeaderTrail, saved_.trail, sizeof LeaderTrail);
        AutoMove = saved_.autoMove;
        MouseHold = saved_.mouseHold;
        // These input and event flags aren't in the snapshot; they end at zero whatever they held
        // before Open.
        KeyNavMode = InputDecide = InputUsed = MouseSteer = ForceHold = 0;
        AttackRequest = ItemRequest = 0;
        FastForward = EventMode = g_bEventRun = 0;
        g_AnimClock2 = saved_.clock2;
        g_AnimClock3 = saved_.clock3;
        ScrollX = saved_.scrollX;
        ScrollY = saved_.scrollY;
        ScrollDirX = ScrollDirY = 0;
        i_EventCameraNum = saved_.eventCamera;
        TalkTimer = saved_.talkTimer;
        Magic_Reset();
        RandSeed(saved_.rand);
    }

    // Cells are stored row by row: with g_MapCellsX at 64, cell (3, 2) is entry 2 * 64 + 3 = 131.
    // The OR keeps the cell's other attribute bits. Coordinates aren't checked, so they must lie
    // inside the grid.
    static void Block(int x, int y) { mapatrdata[y * g_MapCellsX + x] |= 0x80; }
    // Blocks the cells of the rectangle x0..x1, y0..y1.
    static void Wall(int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Block(x, y);
    }

    // A live size-2 unit in slot i on cell (x, y): speed 3 (five ticks a cell), full HP, leading itself,
    // no team, no group, hostile to the other side of the player.
    static Hito& Unit(int i, int x, int y, int side = SIDE_PLAYER) {
        Hito& h = *TeamManeger::GetHitoSlot(i);
        // The slot is rebuilt in the same storage, so h stays valid and fields not set below hold
        // their defaults.
        ResetSlot(i);
        h.TOOSI_NUM = i;
        h.iState = 0;
        h.iSize = 2;
        // Target, previous and rest positions all equal the start cell, so the unit begins with no
        // movement pending.
        h.f_X = h.XMOKU = h.fPrevX = h.fPrev2X = h.fRestX = float(x);
        h.f_Y = h.YMOKU = h.fPrevY = h.fPrev2Y = h.fRestY = float(y);
        h.iMinX = MapLeft;
        h.iMinY = MapTop;
        // Leaves room for the two-cell body: with MapRight at 64 the largest x is 62.
        h.iMaxX = MapRight - 2;
        h.iMaxY = MapBottom - 2;
        h.iSide = side;
        h.iFoeSide = side == SIDE_PLAYER ? SIDE_ENEMY : SIDE_PLAYER;
        h.HP = h.iMaxHP = 100;
        h.iMove = MOVE_REST;
        h.iMoveStat = 192;
        h.iLeader = i;
        h.iRetreatDir = 4;
        // HitoNum only grows here: slot 5 on an empty field makes it 6, and filling slot 2
        // afterwards leaves it at 6.
        if (HitoNum <= i) HitoNum = i + 1;
        return h;
    }

    static void ResetSlot(int i) {
        Hito* h = TeamManeger::GetHitoSlot(i);
        h->~Hito();
        new (h) Hito();
    }

  private:
    // The initializers read the globals during construction; the arrays need the constructor
    // body's copies. A global newly changed by Open needs a field here and a matching line in
    // Close.
    struct Saved {
        int mapW = g_MapWidth, mapH = g_MapHeight, hitoNum = HitoNum, controlHito = Control_Hito;
        int controlTeam = Control_Team, subTeam = SubTeam, order[TEAM_MAX] = {}, flag[TEAM_MAX] = {};
        int trail[LEADER_TRAIL_MAX][2] = {};
        int autoMove = AutoMove, mouseHold = MouseHold, clock2 = g_AnimClock2, clock3 = g_AnimClock3;
        int scrollX = ScrollX, scrollY = ScrollY, eventCamera = i_EventCameraNum, talkTimer = TalkTimer;
        uint32_t rand = RandState();
        Saved() {
            std::memcpy(order, Team_Order, sizeof order);
            std::memcpy(flag, Team_Flag, sizeof flag);
            std::memcpy(trail, LeaderTrail, sizeof trail);
        }
    } saved_;
};
