// Overview view: entering and centring on a place, scrolling by keys, place names and the markers of
// the groups at their places and on their journeys.
#include "ui/allmap_view.h"

#include "game/input_latches.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "game/grbuf.h"
#include "ui/map_pictures.h"
#include "game/save.h"
#include "ui/screen_layout.h"
#include "game/states.h"
#include "game/world_tables.h"
#include "input/input.h"
#include "render/draw.h"
#include "render/texture.h"
#include "game/tick_state.h"
#include "ui/dialog.h"
#include "ui/game_ui.h"
#include "ui/screen_text.h"

#include <cstring>

uint8_t AllmapView = 0;
int PlaceCellX = 0;
int PlaceCellY = 0;
int PlaceViewX = 0;
int PlaceViewY = 0;
int FromCellX = 0;
int FromCellY = 0;
int FromViewX = 0;
int FromViewY = 0;
int PlaceMarkerCount[ALLMAP_PLACES];

namespace {

constexpr int SLOT_ALLCHARA = 21;     // "Allchara": kinds facing one way
constexpr int SLOT_ALLCHARA_URA = 22; // "AllcharaUra": the same kinds facing the other way
constexpr int OVERVIEW_CELL = 32;     // map pixels per place cell
constexpr int MARKER_STEP = 16;       // a further marker at a place stands this far to the right
constexpr int GROUP_PLACE = 0;        // group record fields read here
constexpr int GROUP_MEMBERS = 1;
constexpr int GROUP_STATE = 13;
constexpr int GROUP_MOVED = 14;
constexpr uint32_t kWhite = 0xFFFFFFFF;

struct PlacePoint {
    int cellX, cellY, viewX, viewY;
};

// The place whose position is used and its cell and view point; -1 when there is none.
int PlacePoint_Of(int place, PlacePoint* out) {
    if (place < 0 || place > ALLMAP_LAST_ALIAS) return -1;
    const int p = place >= ALLMAP_PLACES ? GetPlaceCoord(place + 180) : place;
    if (p < 0 || p >= ALLMAP_PLACES) return -1;
    if (AllmapKind == 1) {
        out->cellX = GetPlaceCoord(4 * p + 2) - 20;
        out->cellY = GetPlaceCoord(4 * p + 3);
    } else {
        out->cellX = GetPlaceCoord(4 * p);
        out->cellY = GetPlaceCoord(4 * p + 1);
    }
    out->viewX = out->cellX * OVERVIEW_CELL - ScrollX - 16;
    out->viewY = out->cellY * OVERVIEW_CELL - ScrollY - 16;
    return p;
}

int LeaderKind(int g) {
    const int h = GetGroupMember(g, 0);
    return h < 0 ? -1 : GetSoldierPara(h, SOLDIER_CLASS);
}

bool HasMembers(int g) {
    return GetGroupPara(g, GROUP_MEMBERS) > 0;
}

// Groups 16..81 out of sight: state 1, or state 3 before the group has moved.
bool OtherGroupHidden(int g) {
    const int s = GetGroupPara(g, GROUP_STATE) % 4;
    return s == 1 || (s == 3 && !(GetGroupPara(g, GROUP_MOVED) & 1));
}

// The animated kind sprite, 64 x 64 map pixels, at a map-view point; a kind without a cell draws nothing.
void PaintKindSprite(int slot, int kind, float x, float y) {
    const int cell = CampKindToCharaCell(kind);
    if (cell < 0) return;
    const int frame = (g_AnimClock3 / 2) % 4;
    DrawMapSpriteRect(slot, x, y, 64, 64, float((cell / 4) * 64), float((cell % 4) * 256 + frame * 64), 64,
                      64, kWhite, true);
}

// The marker badge at the marker + (8, 8): frames 0..3 for the player side, 4..7 for groups in state 3.
void PaintBadge(float x, float y, bool stateThree) {
    const int f = g_AnimClock3 % 4 + (stateThree ? 4 : 0);
    DrawMapSprite(UI_SLOT_ATLAS, x + 8, y + 8, x + 24, y + 24, float(f * 16), 129, float(f * 16 + 15), 144,
                  kWhite, true);
}

// The next stacking position at a place: the view point of the place, one step right per marker before.
bool NextStackPosition(int place, int* x, int* y) {
    const int p = Allmap_PlacePos(place);
    if (p < 0) return false;
    *x = PlaceViewX + MARKER_STEP * PlaceMarkerCount[p];
    *y = PlaceViewY;
    ++PlaceMarkerCount[p];
    return true;
}

// A player group's marker: its sprite facing the player's way, stacked at its place.
void PaintPlayerGroup(int kind, int place, bool blink, bool badge) {
    int x = 0, y = 0;
    if (!NextStackPosition(place, &x, &y)) return;
    if (!blink || !(g_AnimClock3 & 2)) PaintKindSprite(SLOT_ALLCHARA_URA, kind, float(x), float(y));
    if (badge) PaintBadge(float(x), float(y), false);
}

// Sprite and badge of a marker of state s at a map-view point.
void PaintMarkerAt(int kind, int s, bool blink, bool badge, float x, float y) {
    if (CampKindToCharaCell(kind) < 0) return;
    if (!blink || !(g_AnimClock3 & 2))
        PaintKindSprite(s != 0 ? SLOT_ALLCHARA : SLOT_ALLCHARA_URA, kind, x, y);
    if (badge && (s == 0 || s == 3)) PaintBadge(x, y, s == 3);
}

} // namespace

void AllmapView_ResetState() {
    AllmapView = 0;
    PlaceCellX = PlaceCellY = PlaceViewX = PlaceViewY = 0;
    FromCellX = FromCellY = FromViewX = FromViewY = 0;
    std::memset(PlaceMarkerCount, 0, sizeof PlaceMarkerCount);
}

int Allmap_PlacePos(int place) {
    PlacePoint pt{};
    const int p = PlacePoint_Of(place, &pt);
    if (p < 0) return -1;
    PlaceCellX = pt.cellX;
    PlaceCellY = pt.cellY;
    PlaceViewX = pt.viewX;
    PlaceViewY = pt.viewY;
    return p;
}

int Allmap_PlacePosFrom(int place) {
    PlacePoint pt{};
    const int p = PlacePoint_Of(place, &pt);
    if (p < 0) return -1;
    FromCellX = pt.cellX;
    FromCellY = pt.cellY;
    FromViewX = pt.viewX;
    FromViewY = pt.viewY;
    return p;
}

void AllmapView_Enter(int place) {
    Control_Hito = -1;
    AllmapView = 1;
    SetAllmapPara();
    Zoom_Fit();
    Allmap_CentreOnPlace(place);
}

void Allmap_CentreOnPlace(int place) {
    if (Allmap_PlacePos(place) < 0) return;
    MapView_CenterOn(static_cast<float>(PlaceCellX * OVERVIEW_CELL),
                     static_cast<float>(PlaceCellY * OVERVIEW_CELL));
}

void Allmap_ScrollByKeys() {
    // Down, up, right, left with their arrow actions; opposite inputs cancel out.
    static constexpr int kDirs[4][2] = {{2, 34}, {0, 33}, {3, 32}, {1, 31}};
    const int d = FieldInput_PointerDir(false);
    for (const auto& dir : kDirs)
        if (NavCode == dir[0] || d == dir[0] || g_InputAction[dir[1]]) MapView_Scroll(dir[0], 2);
}

void Allmap_PaintPlaceNames() {
    if (!ShowPlaceNames || (CampStep == CAMP_MANUAL && ManualPage >= 0)) return;
    const int color = AllmapKind == 1 ? 0xC96030 : 0xC0C0C0;
    for (int p = 0; p <= 54; ++p) {
        if (p == 48 || p == 49 || Allmap_PlacePos(p) < 0) continue;
        const int x = int(float(PlaceViewX) * g_fMapZoom) + g_iMapPadX + g_iMapViewX;
        const int y = int(float(PlaceViewY + 48) * g_fMapZoom) + g_iMapPadY + g_iMapViewY;
        if (y > TopBarHeight && y < g_iLogicalH - BottomPanelH) DrawPlaceName(p, x, y, color, 24);
    }
}

void Allmap_PaintGroups(int blinkGroup) {
    std::memset(PlaceMarkerCount, 0, sizeof PlaceMarkerCount);
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g) {
        if (!HasMembers(g)) continue;
        const int place = GetGroupPara(g, GROUP_PLACE);
        if (Allmap_PlacePos(place) < 0 || GetGroupMember(g, 0) < 0) {
            SetGroupPara(g, GROUP_PLACE, 0); // a lost group is taken home
            continue;
        }
        PaintPlayerGroup(LeaderKind(g), place, blinkGroup == -1 && g == g_NowGroup, true);
    }
    for (int g = PLAYER_GROUP_COUNT; g < GROUP_COUNT; ++g) {
        if (!HasMembers(g) || OtherGroupHidden(g)) continue;
        Allmap_PaintGroupMarker(LeaderKind(g), GetGroupPara(g, GROUP_PLACE), GetGroupPara(g, GROUP_STATE) % 4,
                                blinkGroup == g, true);
    }
}

void Allmap_PaintGroupMarker(int kind, int place, int state, bool blink, bool badge) {
    int x = 0, y = 0;
    if (!NextStackPosition(place, &x, &y)) return;
    PaintMarkerAt(kind, state, blink, badge, float(x), float(y));
}

void Allmap_PaintGroupsTravel(int group, int fromPlace, int toPlace, float fraction) {
    std::memset(PlaceMarkerCount, 0, sizeof PlaceMarkerCount);
    for (int g = 0; g < PLAYER_GROUP_COUNT; ++g)
        if (g != group && HasMembers(g))
            PaintPlayerGroup(LeaderKind(g), GetGroupPara(g, GROUP_PLACE), false, false);
    for (int g = PLAYER_GROUP_COUNT; g < GROUP_COUNT; ++g)
        if (g != group && HasMembers(g) && !OtherGroupHidden(g))
            Allmap_PaintGroupMarker(LeaderKind(g), GetGroupPara(g, GROUP_PLACE),
                                    GetGroupPara(g, GROUP_STATE) % 4, false, false);
    if (group < 0 || group >= GROUP_COUNT || !HasMembers(group)) return;
    const int state = group < PLAYER_GROUP_COUNT ? 0 : GetGroupPara(group, GROUP_STATE) % 4;
    Allmap_PaintTravellingGroup(LeaderKind(group), fromPlace, toPlace, fraction, state);
}

void Allmap_PaintTravellingGroup(int kind, int fromPlace, int toPlace, float fraction, int state) {
    if (Allmap_PlacePos(fromPlace) < 0 || Allmap_PlacePosFrom(toPlace) < 0) return;
    const float f = fraction < 0 ? 0.0f : fraction > 1 ? 1.0f : fraction;
    const float x = float(FromViewX) * (1 - f) + float(PlaceViewX) * f;
    const float y = float(FromViewY) * (1 - f) + float(PlaceViewY) * f;
    PaintMarkerAt(kind, state, false, true, x, y);
}

int CampKindToCharaCell(int kind) {
    if (kind >= 0 && kind < 64) return kind;
    switch (kind) {
    case 68:
        return 0;
    case 69:
        return 23;
    case 70:
        return 24;
    case 71:
        return 25;
    case 72:
        return 28;
    case 73:
        return 32;
    case 74:
        return 33;
    case 79:
    case 80:
    case 81:
    case 82:
    case 83:
        return 34;
    case 84:
        return 51;
    case 85:
    case 87:
        return 20;
    case 93:
        return 63;
    default:
        return -1;
    }
}

void Allchara_PaintKind(int soldier, int x, int y, bool animate) {
    const int cell = CampKindToCharaCell(GetSoldierPara(soldier, 8));
    if (cell < 0 || g_lpUiTex[21] == nullptr) return;
    const int frame = animate ? (g_AnimClock3 / 2) % 4 : 0;
    DrawUiTextureRect(21, x, y, 64, 64, (cell / 4) * 64, (cell % 4) * 256 + frame * 64, 64, 64, 0xFFFFFFFF,
                      true);
}
