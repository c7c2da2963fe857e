// Least team manager: the unit table exists; no teams are built yet.
#include "field/team_maneger.h"

int HitoNum = 0;
int Control_Team = 0;
int Control_Hito = -1;
int Team_Order[TEAM_MAX] = {};
int MyTeam = -1;
int SubTeam = -1;
int AllyTeam = -1;
int OtherTeam = -1;
int ExtraTeam = -1;
int EventTeam = -1;
int ZakoTeam = -1;
int SummonTeam = -1;
int SubGroup = -1;
int AllyGroup = -1;
int OtherGroup = -1;
int ExtraGroup = -1;
int EngageState = 0;
int ExitSide = 0;

static Hito g_HitoTable[HITO_MAX];

Hito* TeamManeger::GetHito(int i) {
    if (i < 0 || i >= HITO_MAX) return nullptr;
    Hito* h = &g_HitoTable[i];
    return (h->iState & 0x0F) == 0 ? h : nullptr;
}

Hito* TeamManeger::GetHitoSlot(int i) {
    return i < 0 || i >= HITO_MAX ? nullptr : &g_HitoTable[i];
}

void TeamManeger::Team_Init() {}
void TeamManeger::move() {}
void TeamManeger::paint() {}
void TeamManeger::Team_Back(int, int) {}
void TeamManeger::Hito_WriteBack(int) {}
int TeamManeger::Map_PlayerGroupCount(int) {
    return 0;
}
void TeamManeger::SyutugenPoint_FromGroup(int) {}

bool TeamManeger::MakeTeamFromKind(int, int, int, int, int, int, int, int, int, int) {
    return false;
}

int TeamManeger::Hito_CountEnemies() {
    int n = 0;
    for (const Hito& h : g_HitoTable)
        if (!(h.iState & HITO_FREE) && h.iGroup >= 16 && h.iGroup <= 81 && h.iFoeSide == 0) ++n;
    return n;
}
