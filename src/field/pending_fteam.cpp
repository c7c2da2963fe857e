// Least stand-ins for the unit step, the attack type, the team swap, two map-screen
// commands and the grid helpers, until their own code lands.
#include "field/map_route.h"
#include "field/map_view.h"
#include "field/team_maneger.h"
#include "audio/audio.h"
#include "field/field_input.h"
#include "game/save.h"
#include "ui/dialog.h"
#include "ui/map_command_entry.h"

#include <cmath>

void Hito::move() {}
int Hito::GetBaseAttackType() {
    return -1;
}

void OpenMemberCard(bool sound) {
    UiState = UI_MEMBERCARD;
    if (sound) PlaySe_Decide();
}

void SetFreeScrollDir() {
    ScrollDirX = 0;
    ScrollDirY = 0;
    const int s = FreeScrollReverse ? -1 : 1;
    switch (NavCode) {
    case 0:
        ScrollDirY = s;
        break;
    case 1:
        ScrollDirX = s;
        break;
    case 2:
        ScrollDirY = -s;
        break;
    case 3:
        ScrollDirX = -s;
        break;
    default:
        break;
    }
}

bool IsPlaceBlocked(int x, int y, int n, bool flying) {
    if (x < MapLeft || x > MapRight - n || y < MapTop || y > MapBottom - n) return true;
    if (flying) return false;
    return n <= 1 ? IsAreaBlocked(x, y, 1, 1) : IsAreaBlocked(x, y + 1, n, n - 1);
}

int ContactDir(float x1, float y1, float x2, float y2, int s1, int s2) {
    if (x1 <= x2 + s2 && x2 <= x1 + s1 && y1 <= y2 + s2 - 1 && y2 <= y1 + s1 - 1) return x1 > x2 ? 1 : 3;
    if (x1 <= x2 + s2 - 1 && x2 <= x1 + s1 - 1 && y1 <= y2 + s2 && y2 <= y1 + s1) return y1 > y2 ? 0 : 2;
    return -1;
}

float Distance(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

bool IsPointInRect(float x, float y, float rx, float ry, float rw, float rh) {
    return rx <= x && x < rx + rw && ry <= y && y < ry + rh;
}

bool IsFootInRect(float x, float y, float rx, float ry, int n, float rw, float rh) {
    if (IsPointInRect(x, y, rx, ry, rw, rh)) return true;
    return n >= 2 && (IsPointInRect(x + 1, y, rx, ry, rw, rh) || IsPointInRect(x, y + 1, rx, ry, rw, rh) ||
                      IsPointInRect(x + 1, y + 1, rx, ry, rw, rh));
}
