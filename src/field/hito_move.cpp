// Unit movement: cell moves, step tests with sliding, routes, walking with detour memory and the
// behaviours the unit step chooses from.
#include "game/input_latches.h"
#include "field/hito.h"
#include "field/hito_bits.h"
#include "field/map_route.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "game/map.h"
#include "platform/rand.h"
#include "game/save.h"
#include "input/input.h"
#include "platform/log.h"
#include "game/dialog_state.h"

#include <algorithm>

namespace {

// Indexed by direction: 0 up, 1 left, 2 down, 3 right, with y growing downward. DIR can also be 4,
// which must not index these tables, hence the IsDir tests.
constexpr int kStepDX[4] = {0, -1, 0, 1};
constexpr int kStepDY[4] = {-1, 0, 1, 0};

bool IsDir(int d) {
    return d >= 0 && d <= 3;
}

bool SameCell(float ax, float ay, float bx, float by) {
    // Truncates to whole cells, so 3.0 and 3.9 count as the same one.
    return int(ax) == int(bx) && int(ay) == int(by);
}

// No limit on melee blows for the searches of the behaviours.
constexpr int kAnyCrowd = 9999;

} // namespace

// ---- Speed and the cell move -------------------------------------------------------------------------

int Hito::UpdateSpeed() {
    const bool engaged = iAct & ACT_ENGAGED;
    const bool fleeing = iAct & ACT_FLEEING;
    const bool sprint = (engaged && (iHmFlag4 & 0x20)) || (fleeing && (iHmFlag4 & 0x10));
    // A stat of 256 gives speed 4 and 128 gives 2. Below 64 it gives 0, which the clamp further
    // down raises to 1 so that the division by iSpeed is defined.
    int s = iMoveStat * 4 / 256;
    if (sprint) s = std::max(s, 4) + ((iHmFlag4 & 0x08) ? 1 : 0);
    // The slow walks apply to units without a group that are neither chasing nor fleeing.
    if (iGroup == -1 && !engaged && !fleeing && !sprint) {
        if (iHmFlag6 & 0x08)
            s = 1;
        else if (iHmFlag6 & 0x04)
            s = 2;
    }
    const int kind = TeamManeger::MapKind_Speed(TOOSI_NUM);
    if (kind < 0) s = std::min(s, 2);
    if (kind > 0) s = std::max(s, 4);
    // Comes after the map limits on purpose of order: a neutral unit's speed replaces whatever was
    // worked out above.
    if (iSide == SIDE_NEUTRAL) s = (iMove & MOVE_SCRIPTMOVE) ? 4 : (CHN == 25 ? 2 : 1);
    iSpeed = std::clamp(s, 1, 8);
    // The frames a cell takes: speed 4 needs 4, and speed 5 needs 3 because the division drops the
    // remainder.
    iStepFrames = 16 / iSpeed;
    return iStepFrames;
}

void Hito::SetStepVector(int d) {
    iStepDX = IsDir(d) ? kStepDX[d] : 0;
    iStepDY = IsDir(d) ? kStepDY[d] : 0;
}

bool Hito::SetNextCell(int d) {
    // XMOKU and YMOKU are the cell being headed for. They start as the current cell, so a refused
    // step leaves the unit aiming at its own place. Only the bounds are tested here, not terrain
    // or units.
    XMOKU = f_X;
    YMOKU = f_Y;
    if (!IsDir(d)) return false;
    const int nx = int(f_X) + kStepDX[d];
    const int ny = int(f_Y) + kStepDY[d];
    if (nx < iMinX || nx > iMaxX || ny < iMinY || ny > iMaxY) return false;
    XMOKU = float(nx);
    YMOKU = float(ny);
    return true;
}

bool Hito::TestTerrainStep(int d, int x, int y) {
    // True means that the terrain blocks the step.
    return TeamManeger::Hito_TerrainCheck(d, x, y, TOOSI_NUM);
}

bool Hito::TestTerrainStepF(int d, float x, float y) {
    return TestTerrainStep(d, int(x), int(y));
}

int Hito::SubStep() {
    if (!IsDir(DIR)) return 0;
    // iSubStep is read here, not advanced. At speed 4 the values 1, 2 and 3 draw the unit 4, 8 and
    // 12 pixels along, and 0 then commits the whole 16-pixel cell.
    const int n = iSubStep;
    if (n >= 1 && n <= 10) {
        SetStepVector(DIR);
    } else if (TestTerrainStepF(DIR, f_X, f_Y)) {
        iStepDX = 0;
        iStepDY = 0;
    }
    iSubX = iSpeed * iStepDX * n;
    iSubY = iSpeed * iStepDY * n;
    if (n != 0) {
        iMode |= MODE_MOVING;
    } else {
        iMode &= ~MODE_MOVING;
        CommitStep(iStepDX, iStepDY);
    }
    return 1;
}

void Hito::CommitStep(int dx, int dy) {
    // Keeps the last two positions for StepBack, so the older one must be shifted before fPrevX
    // and fPrevY are overwritten.
    fPrev2X = fPrevX;
    fPrev2Y = fPrevY;
    fPrevX = f_X;
    fPrevY = f_Y;
    const float nx = f_X + float(dx);
    const float ny = f_Y + float(dy);
    f_X = std::clamp(nx, float(iMinX), float(iMaxX));
    f_Y = std::clamp(ny, float(iMinY), float(iMaxY));
    // Being clamped at the bounds ends a side walk, which could get no further that way.
    if (f_X != nx || f_Y != ny) iSideSteps = 0;
    XMOKU = f_X;
    YMOKU = f_Y;
    iSubX = iSubY = 0;
    // SubStep reuses this vector at count 0, so a leftover one would move the unit another cell.
    iStepDX = iStepDY = 0;
    // The legs move on when the cell really changed, or when the unit turns on the spot with DIR
    // 4.
    if (f_X != fPrevX || f_Y != fPrevY || DIR == 4) iWalkPhase = (iWalkPhase + 1) & 3;
}

int Hito::StopFace(int d) {
    iMove |= MOVE_REST;
    // Bits 0x10 and 0x20 of iRand choose between left and right in the step code, so counting
    // stops varies that choice over time.
    ++iRand;
    XMOKU = f_X;
    YMOKU = f_Y;
    iSubX = iSubY = 0;
    iStepDX = iStepDY = 0;
    // A move cut short is over: a sub-step count left behind would never advance at rest.
    iSubStep = 0;
    iMode &= ~MODE_MOVING;
    DIR = d;
    return d;
}

bool Hito::FinishMove() {
    // False means there was no move to finish and the unit is free to do something else.
    if (iSubStep == 0 && !(iMode & MODE_MOVING)) return false;
    SubStep();
    return true;
}

bool Hito::FinishStepFace(int d) {
    if (FinishMove()) return true;
    StopFace(IsDir(d) ? d : DIR);
    return false;
}

bool Hito::StepPrologue(bool* ran) {
    // In the middle of a cell the sub-step uses up the tick, and true tells the behaviour to
    // return.
    if (iSubStep != 0) {
        SubStep();
        if (ran) *ran = true;
        return true;
    }
    // Count 0 with the moving bit set means the cell is complete. It is committed and false is
    // returned, so the caller can start the next cell in the same tick; *ran tells it that a move
    // did happen.
    if (iMode & MODE_MOVING) {
        SubStep();
        if (ran) *ran = true;
    }
    iMove |= MOVE_REST;
    return false;
}

void Hito::DropRoute() {
    // iIDOCOUNT is the steps left and iIDOROUTEMAX the length. The detour memory in iPendDir and
    // iWantDir is not cleared here.
    bRoute = 0;
    iIDOCOUNT = 0;
    iIDOROUTEMAX = 0;
}

// ---- Step starts -------------------------------------------------------------------------------------

int Hito::StartStep(int d) {
    // Returns 0 when the step has started, -1 for no direction or blocked terrain, -2 at the
    // bounds and -3 for a unit in the way. Callers that return a direction do not pass this result
    // on.
    if (!IsDir(d)) return -1;
    iMove &= ~MOVE_REST;
    const int old = DIR;
    DIR = d;
    // Holds for neutral units and for target distances 0 to 41; a negative distance does not
    // count.
    const bool ownBlocks = iSide == SIDE_NEUTRAL || (iTargetDist >= 0 && iTargetDist <= 41);
    const int b = TeamManeger::Hito_BlockAhead(TOOSI_NUM, f_X, f_Y, DIR, !ownBlocks);
    if (b >= 0) {
        DropRoute();
        const Hito* o = TeamManeger::GetHitoSlot(b);
        // If the unit ahead is already turning aside and is not in melee, this one waits with its
        // old facing, so that the two do not swerve at once.
        if (o && !(o->iAct & ACT_MELEE) && o->iTurnSteps > 0) {
            StopFace(old);
            // iMoveResult keeps the direction in its low two bits: d + 4 means blocked and d + 8
            // the bounds. So 6 is blocked going down.
            iMoveResult = d + 4;
            return -3;
        }
        // Remembers the way wanted before the swerve. While a swerve is running it is left alone,
        // so that Chase still steers around the first direction.
        if (iTurnSteps <= 0) iPrefDir = DIR;
        DIR = (iRand & 0x20) ? DirTurnLeft(DIR) : DirTurnRight(DIR);
        if (TeamManeger::Hito_BlockAhead(TOOSI_NUM, f_X, f_Y, DIR, !ownBlocks) >= 0) {
            StopFace(old);
            iMoveResult = d + 4;
            return -3;
        }
        iTurnSteps = RandN(2) + 1;
    }
    if (TestTerrainStepF(DIR, f_X, f_Y) && (iMoveResult & 0x04)) {
        iTurnSteps = 0;
        StopFace(old);
        return -1;
    }
    if (SetNextCell(DIR)) return 0;
    iMove |= MOVE_REST;
    iMoveResult = DIR + 8;
    iTurnSteps = 0;
    return -2;
}

int Hito::StartRouteStep(int d) {
    if (!IsDir(d)) return -1;
    iMove &= ~MOVE_REST;
    // Unlike StartStep this never swerves, since a sidestep would leave the planned cells.
    DIR = d;
    if (SetNextCell(d)) {
        if (TeamManeger::Hito_BlockAheadFoe(TOOSI_NUM, f_X, f_Y, d, true) < 0) return 0;
        StopFace(d);
        // When RouteMove made the call and the entry is a neighbouring cell, it takes one more off
        // this count, which falls to -1 and drops the route.
        iIDOCOUNT = 0;
        iIDOROUTEMAX = 0;
        iPendDir = -1;
        iWantDir = -1;
        return -1;
    }
    iMove |= MOVE_REST;
    iMoveResult = d + 8;
    DropRoute();
    iPendDir = -1;
    iWantDir = -1;
    iRoutePatience = 0;
    return -1;
}

bool Hito::TryStep(int d) {
    // The test may answer with another direction that slides past the obstacle. Codes other than
    // those below leave iMoveResult as it was, so a caller that reads it must clear it first.
    const int r = Route_TestDirF(d, f_X, f_Y, iHmFlag2, iSize);
    if (IsDir(r)) return StartStep(r) == 0;
    if (r == -1 || r == -2)
        iMoveResult = d + 4;
    else if (r < -9)
        iMoveResult = d + 8;
    return false;
}

bool Hito::TryStepAround(int d) {
    const int r = NextStepDirection(d, int(f_X), int(f_Y), (iRand & 0x20) ? 1 : 0, iHmFlag2);
    if (!IsDir(r)) {
        iMoveResult = DirWrap(d) + 8;
        return false;
    }
    return StartStep(r) == 0;
}

bool Hito::IsStepBlocked(int d) {
    return TestTerrainStepF(d, f_X, f_Y) || TeamManeger::Hito_BlockAhead(TOOSI_NUM, f_X, f_Y, d, false) >= 0;
}

void Hito::StepBack() {
    // Undoes the last committed cell. A second call goes back one cell more and a third stays
    // there, because fPrev2X and fPrev2Y are not refilled.
    f_X = std::clamp(fPrevX, float(iMinX), float(iMaxX));
    f_Y = std::clamp(fPrevY, float(iMinY), float(iMaxY));
    fPrevX = fPrev2X;
    fPrevY = fPrev2Y;
    XMOKU = f_X;
    YMOKU = f_Y;
    iSubX = iSubY = 0;
    iStepDX = iStepDY = 0;
    iSubStep = 0;
    iMode &= ~MODE_MOVING;
}

// ---- Toward and away ---------------------------------------------------------------------------------

void Hito::RouteToGoal(float gx, float gy) {
    // The controlled unit, units without a group and flyers get no route from here; MoveToward
    // then simply fails to advance them.
    if (TOOSI_NUM == Control_Hito || iGroup == -1 || (iHmFlag2 & HM2_FLYING)) return;
    SetRoute(int(f_X), int(f_Y), int(gx), int(gy));
    if (iIDOCOUNT > 0) bRoute = 1;
}

int Hito::MoveToward(float gx, float gy) {
    if (SameCell(f_X, f_Y, gx, gy)) {
        iSideSteps = 0;
        iTurnSteps = 0;
        iStuck = 0;
        return -1;
    }
    // The last step slid sideways. The direct way is tried again before anything else, and a route
    // is computed if it is still closed.
    if (iSideSteps > 0) {
        const int r = Route_TestDirF(iPrefDir, f_X, f_Y, iHmFlag2, iSize);
        iSideSteps = 0;
        if (IsDir(r)) {
            StartStep(r);
            return r;
        }
        RouteToGoal(gx, gy);
        return -1;
    }
    const int d = DirectionToNearF(f_X, f_Y, gx, gy, (iRand & 0x10) ? 1 : 0);
    if (!IsDir(d)) return -1;
    if (!TestTerrainStepF(d, f_X, f_Y)) {
        StartStep(d);
        // Returns the direction tried, even if StartStep refused it because of a unit ahead.
        return d;
    }
    iPrefDir = d;
    const int r = Route_TestDirF(d, f_X, f_Y, iHmFlag2, iSize);
    if (IsDir(r)) {
        // g_RouteSlide is a global read right after the route test, so no other route test may
        // come between the two.
        if (g_RouteSlide < 0) return -1;
        iSideSteps = g_RouteSlide + iSize;
        StartStep(r);
        return r;
    }
    RouteToGoal(gx, gy);
    return -1;
}

int Hito::MoveAway(float px, float py) {
    int d;
    // Here the side steps are counted down one by one, while MoveToward drops them after a single
    // step. There is also no fallback to a route.
    if (iSideSteps > 0) {
        d = Route_TestDirF(iPrefDir, f_X, f_Y, iHmFlag2, iSize);
        --iSideSteps;
        if (!IsDir(d)) return -1;
    } else {
        d = DirectionAwayF(f_X, f_Y, px, py, 1);
        if (TestTerrainStepF(d, f_X, f_Y)) {
            iPrefDir = d;
            const int r = Route_TestDirF(d, f_X, f_Y, iHmFlag2, iSize);
            if (!IsDir(r) || g_RouteSlide < 0) return -1;
            iSideSteps = g_RouteSlide + iSize;
            d = r;
        }
    }
    StartStep(d);
    return d;
}

// ---- Routes and walks --------------------------------------------------------------------------------

bool Hito::RouteMove() {
    // A time that reaches 0 drops the route; a route whose time was 0 from the start has no limit.
    if (iRouteTime > 0 && --iRouteTime == 0) {
        DropRoute();
        return false;
    }
    // With a length of 5, counts 5 to 0 give entries 0 to 5. So count 0 is still a step, and the
    // route ends when the count goes below zero.
    const int e = iIDOROUTEMAX - iIDOCOUNT;
    // The range tests must come before the footprint test, which reads the arrays at e. That test
    // also drops a route whose next cell has become blocked.
    if (iIDOCOUNT < 0 || e < 0 || e > iIDOROUTEMAX || e >= HITO_ROUTE_MAX ||
        IsFootprintBlocked(iRoute_X[e], iRoute_Y[e], iSize)) {
        DropRoute();
        return false;
    }
    const int tx = iRoute_X[e];
    const int ty = iRoute_Y[e];
    // Already on this entry: it is used up without a move.
    if (int(f_X) == tx && int(f_Y) == ty) {
        StopFace(DIR);
        --iIDOCOUNT;
    } else {
        const int d = DirectionToNearF(f_X, f_Y, float(tx), float(ty), 0);
        if (!IsDir(d)) {
            DebugPrintf(
                "---RouteMove Nerai_xy error!!!  TOOSI_NUM:%d, step:%d, iIDOROUTEMAX:%d - iIDOCOUNT:%d, "
                "iRoute_X:%d, iRoute_Y:%d f_X:%d, f_Y:%d \n",
                TOOSI_NUM, e, iIDOROUTEMAX, iIDOCOUNT, tx, ty, int(f_X), int(f_Y));
            DropRoute();
            return false;
        }
        StartRouteStep(d);
        const int dx = tx - int(f_X);
        const int dy = ty - int(f_Y);
        // A unit more than one cell off its route does not use up the entry, so it heads for the
        // same one next time.
        if (AbsInt(dx) > 1 || AbsInt(dy) > 1) {
            DebugPrintf("---RouteMove Step over!!  TOOSI_NUM:%d, step:%d, iIDOROUTEMAX:%d - iIDOCOUNT:%d, "
                        "iRoute_X:%d, iRoute_Y:%d f_X:%d, f_Y:%d  dx:%d, dy:%d, d:%d \n",
                        TOOSI_NUM, e, iIDOROUTEMAX, iIDOCOUNT, tx, ty, int(f_X), int(f_Y), dx, dy, d);
        } else {
            --iIDOCOUNT;
        }
    }
    if (iIDOCOUNT < 0) DropRoute();
    return true;
}

bool Hito::RouteStep() {
    if (StepPrologue()) return true;
    // The result is ignored: even a dropped route uses up this tick.
    RouteMove();
    return true;
}

int Hito::WalkDir(int d, int routeStep) {
    // Route steps hold the exact direction, while plain steps may swerve around units.
    auto start = [&](int dir) { return routeStep ? StartRouteStep(dir) : StartStep(dir); };
    auto dropWalk = [&] {
        iStuck = 0;
        DropRoute();
        iPendDir = -1;
        iWantDir = -1;
        iRoutePatience = 0;
    };
    if (iStuck >= 9) {
        StopFace(d);
        dropWalk();
        return -1;
    }
    // Patience is spent only while a detour or its wanted direction is remembered on a route; when
    // it runs out the walk is given up.
    if ((iPendDir >= 0 || iWantDir >= 0) && bRoute) {
        if (--iRoutePatience <= 0) {
            dropWalk();
            StopFace(d);
            return -1;
        }
    }
    if (iPendDir >= 0) {
        const int want = (iPendDir >> 2) & 3;
        const int taken = iPendDir & 3;
        // The way first wanted is open again, so the detour ends. iWantDir keeps that direction
        // for the callers, which pass it to DirectionToKeepF.
        if (Route_TestDirF(want, f_X, f_Y, iHmFlag2, iSize) == want) {
            iPendDir = -1;
            iWantDir = want;
            return start(want);
        }
        // Keep to the detour while it stays open; a closed one is chosen again below.
        if (Route_TestDirF(taken, f_X, f_Y, iHmFlag2, iSize) == taken) return start(taken);
        iPendDir = -1;
    }
    const int r = Route_TestDirF(d, f_X, f_Y, iHmFlag2, iSize);
    if (!IsDir(r)) {
        iPendDir = -1;
        StopFace(d);
        return -1;
    }
    // Packs the detour as taken + wanted * 4. Wanting down (2) but going left (1) stores 9, which
    // unpacks above as 9 >> 2 = 2 and 9 & 3 = 1.
    if (r != d) iPendDir = r + d * 4;
    return start(r);
}

bool Hito::WalkToClick() {
    if (StepPrologue()) return true;
    auto clearWalk = [&] {
        DropRoute();
        iPendDir = -1;
        iWantDir = -1;
        iRoutePatience = 0;
    };
    // Unlike in RouteMove, a time of 0 ends the walk at once. A time of 3 allows two more passes
    // and ends on the third.
    if (iRouteTime <= 0 || --iRouteTime == 0) {
        clearWalk();
        return false;
    }
    const int d = DirectionToKeepF(f_X, f_Y, fClickX, fClickY, iWantDir);
    // No direction left to go ends the walk and clears the detour memory with it.
    if (!IsDir(d)) {
        clearWalk();
        return false;
    }
    WalkDir(d, 0);
    return true;
}

// ---- Player steering ---------------------------------------------------------------------------------

namespace {
bool g_InControlledPoll = false; // guards the poll inside the controlled unit's step against re-entry
} // namespace

bool Hito::ControlledStep() {
    // Requests wait until the cell is finished, since nothing below runs in the middle of a move.
    if (StepPrologue()) return true;
    // With keys the requests are set afresh on each pass, so an earlier one does not linger.
    if (KeyNavMode) {
        ItemRequest = (g_InputAction[10] && ItemReady) ? 1 : 0;
        AttackRequest = (g_InputAction[8] && AttackReady) ? 1 : 0;
    }
    if (ItemRequest) {
        const bool open = iCoolDown == 0 && UiState == UI_NONE;
        if (open) {
            UiState = UI_USEITEM;
            DialogAnswer = 0;
            DialogOpen = 1;
        }
        // Cleared even when the dialog could not open, so that the request does not fire later by
        // surprise.
        ItemRequest = 0;
        if (open) return true;
    }
    if (AttackRequest) {
        const bool started = Attack(false);
        AttackRequest = 0;
        if (started) return true;
    }
    // A route under way goes before direct steering.
    if (bRoute && iIDOROUTEMAX >= 1) {
        RouteMove();
        return true;
    }
    if (InputUsed) return false;
    if (InputDecide && !KeyNavMode) {
        float ax = float(MouseTileX);
        float ay = float(MouseTileY);
        // A held button on a route keeps heading for the clicked cell. Otherwise the target is the
        // tile under the mouse, and the old detour no longer applies.
        if (MouseHold && bRoute) {
            ax = fClickX;
            ay = fClickY;
        } else {
            iPendDir = -1;
            iWantDir = -1;
        }
        const int d = DirectionToKeepF(f_X, f_Y, ax, ay, iWantDir);
        if (IsDir(d)) {
            WalkDir(d, 1);
            return true;
        }
        iPendDir = -1;
        iWantDir = -1;
        iRoutePatience = 0;
        DropRoute();
        // The target gives no direction to walk in, so a mouse-steered unit tries to attack
        // instead.
        return MouseSteer && Attack(false);
    }
    if (!KeyNavMode && !g_bJoyStick) return false;
    if (!g_InControlledPoll) {
        g_InControlledPoll = true;
        PollInput();
        g_InControlledPoll = false;
    }
    // With several keys held the last test wins: right over down over left over up.
    int d = -1;
    if (g_InputAction[33]) d = 0;
    if (g_InputAction[31]) d = 1;
    if (g_InputAction[34]) d = 2;
    if (g_InputAction[32]) d = 3;
    if (d < 0) return g_InputAction[8] && Attack(false);
    // If the way is closed and no slide is found, the unit still turns to face the key's
    // direction.
    const int r = Route_TestDirF(d, f_X, f_Y, iHmFlag2, iSize);
    if (IsDir(r))
        StartRouteStep(r);
    else
        StopFace(d);
    return true;
}

// ---- Behaviours --------------------------------------------------------------------------------------

bool Hito::FollowFormation() {
    // Member 0 has no place to keep and just completes a move already begun.
    if (iMemberNo == 0) return FinishMove();
    if (iGroup > 16 && iFormX == 0 && iFormY == 0) return true;
    bool ran = false;
    if (StepPrologue(&ran)) return true;
    if (TeamManeger::Hito_FindTouchingFoe(TOOSI_NUM) >= 0) {
        StopFace(DIR);
        return true;
    }
    const int follow = GetGroupPara(iGroup, 10);
    float sx = TeamManeger::Hito_XMOKU(iLeader) + float(iFormX);
    float sy = TeamManeger::Hito_YMOKU(iLeader) + float(iFormY);
    // Members of the controlled team can follow the leader's trail instead of a fixed offset:
    // member 2 takes entry 6. Negative entries are skipped, and the offset place is used.
    const int trail = 3 * iMemberNo;
    if (iTeam == Control_Team && SubTeam < 0 && follow > 20 && trail >= 0 && trail < LEADER_TRAIL_USED &&
        LeaderTrail[trail][0] >= 0 && LeaderTrail[trail][1] >= 0) {
        sx = float(LeaderTrail[trail][0]);
        sy = float(LeaderTrail[trail][1]);
    }
    Route_PullBackGoalF(f_X, f_Y, int(sx), int(sy), iHmFlag2, iSize);
    const float gx = float(g_RouteFreeGoalX);
    const float gy = float(g_RouteFreeGoalY);
    if (!SameCell(f_X, f_Y, gx, gy)) {
        MoveToward(gx, gy);
        // True if a move was finished or begun. StartStep clears MOVE_REST, so the bit shows
        // whether a step is under way.
        return ran || !(iMove & MOVE_REST);
    }
    // The unit is on its place, so this call only resets the side, turn and stuck counters.
    MoveToward(gx, gy);
    if (follow < 20) {
        if (!(iTargetDist >= 0 && iTargetDist < iRangeMid + 5)) StopFace(TeamManeger::Hito_DIR(iLeader));
        return true;
    }
    return ran;
}

bool Hito::RepeatSteps() {
    if (iForcedSteps <= 0) return false;
    if (iSubStep != 0) {
        SubStep();
        return true;
    }
    if (iMode & MODE_MOVING) {
        SubStep();
        // Counts when a cell is committed, not when it starts, so a refused step costs nothing and
        // is tried again.
        --iForcedSteps;
    }
    iMove |= MOVE_REST;
    if (iForcedSteps > 0) TryStep(iScriptDir & 3);
    return true;
}

bool Hito::Wander() {
    bool ran = false;
    // iSideSteps has two uses here: ticks of a pause while DIR is 4, otherwise steps left in the
    // chosen direction.
    if (DIR == 4 && iSideSteps > 0) {
        if (--iSideSteps > 0) return true;
    } else {
        if (StepPrologue(&ran)) return true;
        if (TeamManeger::Hito_FindTouchingFoe(TOOSI_NUM) >= 0) {
            StopFace(DIR);
            return true;
        }
    }
    if (iSideSteps <= 0) {
        const int d = RandN(5);
        if (d == 4) {
            StopFace(4);
            // A pause is set to 8, 16, 24 or 32 ticks.
            iSideSteps = RandN(4) * 8 + 8;
            return true;
        }
        DIR = d;
        iSideSteps = (RandN(5) + 3) * iSpeed;
    }
    if (StartStep(DIR) == 0) {
        --iSideSteps;
        return true;
    }
    // A refused step makes the next call choose a new direction.
    iSideSteps = 0;
    return ran;
}

bool Hito::IsLurker() const {
    // Full HP is required, so a unit that has lost HP no longer counts and Chase keeps it 10 cells
    // away, not 5.
    return HP == iMaxHP && (iHmFlag6 & 0x01) && (iState & HITO_ONSCREEN) && iGroup == -1 &&
           iSide == SIDE_ENEMY;
}

// Nearest foe of kind `hostile` (hostile to this unit, else of another side) around the next cell and its
// distance from there; the distance from the current cell in *before.
int Hito::FoeAroundNext(bool hostile, int r, float* after, float* before) {
    // Must run after a step was started, since XMOKU and YMOKU hold the next cell only then; at
    // rest both distances come out equal. On -1 neither output is written.
    const int f = hostile ? TeamManeger::Hito_FindNearestHostile(TOOSI_NUM, XMOKU, YMOKU, r, false, kAnyCrowd)
                          : TeamManeger::Hito_FindNearestFoe(TOOSI_NUM, XMOKU, YMOKU, r, false, kAnyCrowd);
    const Hito* o = TeamManeger::GetHitoSlot(f);
    if (f < 0 || !o) return -1;
    *after = Distance(XMOKU, YMOKU, o->f_X, o->f_Y);
    *before = Distance(f_X, f_Y, o->f_X, o->f_Y);
    return f;
}

// Keeps its distance: a side step with chance 1 in `chance`, else it stands where it is.
void Hito::SideStepOrStand(int chance) {
    const int facing = DIR;
    if (RandN(chance) == 0) {
        const int d = (iRand & 0x20) ? DirTurnLeft(facing) : DirTurnRight(facing);
        if (TryStep(d)) return;
    }
    // Cancels the step the caller just started and restores the facing, which TryStep may have
    // changed.
    StopFace(IsDir(facing) ? facing : DIR);
}

bool Hito::Chase() {
    if (StepPrologue()) return true;
    if (TeamManeger::Hito_FindTouchingFoe(TOOSI_NUM) >= 0) {
        iMode &= ~MODE_MOVING;
        StopFace(DIR);
        return true;
    }
    // Still swerving around a unit that StartStep met, so the goal is left aside for these steps.
    if (iTurnSteps > 0) {
        --iTurnSteps;
        TryStepAround(iPrefDir);
        return true;
    }
    if (!(iHmFlag2 & HM2_RANGED)) {
        MoveToward(fGoalX, fGoalY);
        return true;
    }
    const bool lurker = IsLurker();
    const int k = lurker ? 5 : 10;
    // The step is started first and judged from the cell it leads to. With k at 10, a foe 9 cells
    // from there cancels it: a side step one time in four, otherwise the unit stands.
    MoveToward(fGoalX, fGoalY);
    float after = 0, before = 0;
    if (FoeAroundNext(false, k + 2, &after, &before) >= 0 && after < float(k))
        SideStepOrStand(lurker ? 32 : 4);
    return true;
}

bool Hito::Flee() {
    bool ran = false;
    if (StepPrologue(&ran)) return true;
    if (TeamManeger::Hito_FindTouchingFoe(TOOSI_NUM) >= 0) {
        StopFace(DIR);
        return true;
    }
    // On the very cell it flees from there is no direction away.
    if (SameCell(f_X, f_Y, fGoalX, fGoalY)) {
        StopFace(DIR);
        return true;
    }
    if (iTargetDist >= 10) return ran;
    MoveAway(fGoalX, fGoalY);
    float after = 0, before = 0;
    // The step stands if it gains distance from the nearest hostile unit or none is near;
    // otherwise it is replaced.
    if (FoeAroundNext(true, 12, &after, &before) < 0 || after > before) return true;
    SideStepOrStand(8);
    return true;
}

bool Hito::FleeOffScreen() {
    if (!(iState & HITO_ONSCREEN)) return Flee();
    if (StepPrologue()) return true;
    if (TeamManeger::Hito_FindTouchingFoe(TOOSI_NUM) >= 0) {
        StopFace(DIR);
        return true;
    }
    const float viewTop = float(ScrollY / 16);
    const Hito* a = TeamManeger::GetHito(iAttacker);
    // An attacker further down sends the unit up, otherwise down. With ScrollY 320 the view starts
    // at cell 20, so the goal row is 18 or 45.
    const float gy = (a && a->f_Y > f_Y) ? viewTop - 2 : viewTop + 25;
    MoveToward(f_X, gy);
    const int f = TeamManeger::Hito_FindNearestActive(TOOSI_NUM, XMOKU, YMOKU, 12.0f, false, kAnyCrowd);
    const Hito* o = TeamManeger::GetHitoSlot(f);
    // An equal distance stops the unit too, as the step would gain nothing.
    if (f >= 0 && o && Distance(XMOKU, YMOKU, o->f_X, o->f_Y) <= Distance(f_X, f_Y, o->f_X, o->f_Y))
        StopFace(DIR);
    return true;
}

bool Hito::Dodge() {
    if (iHitDir < 0 || iHitDir > 3) return false;
    if (StepPrologue()) return true;
    if (TeamManeger::Hito_FindTouchingFoe(TOOSI_NUM) >= 0) {
        StopFace(DIR);
        return true;
    }
    if (iSideSteps < 1) {
        // Goes to one side of the hit, adding 1 or -1 to its direction, for 3 to 5 steps.
        DIR = DirWrap(iHitDir + 1 - 2 * RandN(2));
        iSideSteps = RandN(3) + 3;
        TryStep(DIR);
    } else {
        TryStep(DIR);
        // Blocked steps count as well, so the dodge ends even against a wall.
        if (--iSideSteps <= 0) iMove &= ~MOVE_DODGE;
    }
    return true;
}

bool Hito::Retreat() {
    if (!IsDir(iRetreatDir)) return Flee();
    if (StepPrologue()) return true;
    iTargetDist = iRangeMid;
    // TryStep may leave iMoveResult untouched, so an old value could pass for the bounds in the
    // test below.
    iMoveResult = 0;
    if (TryStep(iRetreatDir)) return true;
    if (TeamManeger::Hito_FindTouchingFoe(TOOSI_NUM) < 0 && !(iMoveResult & 0x08)) {
        if (iSideSteps > 0) {
            TryStep(DIR);
            --iSideSteps;
        } else {
            // Blocked inside the map: turns a random way now, and later calls walk 3 to 5 steps
            // that way whenever the retreat direction is still closed.
            const int d = RandN(4);
            iSideSteps = RandN(3) + 3;
            StopFace(d);
        }
    } else {
        StopFace(DIR);
    }
    return true;
}

int Hito::FaceControlled() {
    const int d = TeamManeger::Hito_DirToControl(TOOSI_NUM);
    // Only a unit at rest turns: a move under way keeps the direction it was started in.
    if (IsDir(d) && (iMove & MOVE_REST)) DIR = d;
    // The direction is returned even when the unit did not turn.
    return d;
}

void Hito::TryMapExit(int e) {
    // Only member 0 takes a team off the map, and flyers never do.
    if ((iHmFlag2 & HM2_FLYING) || iMemberNo != 0) return;
    // Leaving opposite to the retreat direction counts as back: retreating up (0) and leaving down
    // (2) passes 1.
    const bool back = IsDir(iRetreatDir) && e == DirReverse(iRetreatDir);
    TeamManeger::Team_MapExit(back ? 1 : 0, e);
}
