// The new-game file "Vlm_data_hon.sav", written with the game's own buffer accessors and save coding.
#include "newgame.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "game/grbuf.h"
#include "game/groups.h"
#include "game/item_stock.h"
#include "game/save_codec.h"
#include "game/world_tables.h"
#include "mkdata.h"

namespace {

// A living soldier of class cls standing on map m, with the stats of the class's template (the world's
// character table) and a little variation by `seed`.
void PutSoldier(int h, int cls, int m, int seed) {
    for (int f = 0; f < NAMED_PARA_BYTES; ++f)
        SetSoldierPara(h, f, GetCharaPara(cls, f));
    const int d = seed % 3;
    SetSoldierPara(h, SOLDIER_STATUS, 0);
    SetSoldierPara(h, SOLDIER_FATIGUE, 0);
    SetSoldierPara(h, SOLDIER_ITEM, 0);
    SetSoldierPara(h, SOLDIER_FELL_PLAYER, 0);
    SetSoldierPara(h, SOLDIER_MAP, m);
    SetSoldierPara(h, SOLDIER_CLASS, cls);
    for (int f = 12; f <= 15; ++f)
        SetSoldierPara(h, f, GetCharaPara(cls, f) + d);
    SetSoldierPara(h, 18, 0);
    SetSoldierPara(h, SOLDIER_KILLER, 255);
    SetSoldierPara(h, 20, 0);
}

void PutGroup(int g, int map, int count, const int* values, int state, int invasion, int kind, int formation,
              int readiness) {
    int rec[36] = {};
    rec[0] = map;
    rec[1] = count;
    rec[2] = state == 3 ? 2 : 0; // active groups wait six rows below the top edge, others at the centre
    rec[8] = invasion;
    rec[9] = kind;
    rec[10] = formation;
    rec[11] = readiness;
    rec[12] = 2;
    rec[13] = state;
    rec[14] = state == 3 ? 1 : 0;
    for (int s = 0; s < count && s < GROUP_MEMBER_SLOTS; ++s)
        rec[16 + s] = values[s];
    SetGroupRecord(g, rec);
}

// Classes of the soldiers who are not in the world at the start, and of the story groups.
constexpr int kSoldierClassCycle[] = {22, 16, 9, 5, 69, 13, 58, 1};

} // namespace

void NewGame_Fill() {
    std::memset(grbuf.bytes, 0, sizeof grbuf.bytes);

    // Every soldier record is a valid one; those not in the world yet are away from the field.
    for (int h = 0; h < SOLDIER_COUNT; ++h) {
        PutSoldier(h, kSoldierClassCycle[h % 8], 255, h);
        SetSoldierPara(h, SOLDIER_STATUS, STATUS_AWAY);
    }

    // The hero alone on map 60, and the first soldiers on map 14.
    PutSoldier(0, 3, 60, 0);
    const int hero[] = {1};
    PutGroup(0, 60, 1, hero, 0, 0, 1, 101, 0);
    SetGroupPara(0, 2, 22);
    SetGroupPara(0, 4, 17);
    int first[GROUP_MEMBER_SLOTS];
    int n = 0;
    const auto addFirst = [&](int h, int cls) {
        PutSoldier(h, cls, 14, h);
        first[n++] = h + 1;
    };
    // A seasoned company: fighters, lancers and hunters, with two nurses.
    addFirst(12, 8);
    const int firstClasses[] = {8, 8, 15, 58, 58, 13, 13, 19, 71, 10, 5, 69};
    for (int i = 0; i < 12; ++i)
        addFirst(68 + i, firstClasses[i]);
    const int lateClasses[] = {15, 58, 13, 71};
    for (int i = 0; i < 4; ++i)
        addFirst(114 + i, lateClasses[i]);
    PutGroup(1, 14, n, first, 0, 0, 1, 1, 0);

    // The other groups of the world.
    for (int i = 0; i < NewGameGroupCount; ++i) {
        const NewGameGroup& w = NewGameGroups[i];
        int values[GROUP_MEMBER_SLOTS];
        for (int s = 0; s < w.count && s < GROUP_MEMBER_SLOTS; ++s) {
            if (w.memberKind < 0) {
                const int h = w.leader + s;
                PutSoldier(h, kSoldierClassCycle[(h + s) % 8], w.map, h);
                values[s] = h + 1;
            } else {
                values[s] = 1001 + (s == 0 ? w.leader : w.memberKind);
            }
        }
        PutGroup(w.group, w.map, w.count, values, w.state, w.invasion, w.kind, w.formation, w.readiness);
    }
    for (int c = 0; c < 5; ++c)
        SetGroupPara(AppearCandidateGroup[c], 13, 3);
    // Groups with a level gain of their own (record byte 6), which stands in place of the difficulty's
    // bonus: the robbers of map 8 meet the hero while he is still alone, the lizard men of map 20 and
    // the lord of map 51 with his skulls are fought by what is left of one group after the long road.
    for (auto [g, gain] : {std::pair{18, 1}, {23, 1}, {26, 6}})
        SetGroupPara(g, 6, gain);

    // Soldiers who live among the residents of their maps until they are recruited.
    const int residents[][3] = {{300, 1, 62},  {301, 5, 63},  {302, 2, 66},   {303, 27, 67},  {304, 13, 69},
                                {305, 23, 72}, {306, 41, 92}, {307, 12, 101}, {308, 58, 113}, {438, 61, 81}};
    for (const auto& r : residents)
        PutSoldier(r[0], r[1], r[2], r[0]);

    // Starting supplies of the first soldiers.
    for (auto [kind, count] : {std::pair{52, 20}, {53, 10}, {74, 3}, {6, 2}})
        ItemStock_Add(1, kind, count, false);
    ItemStock_Sort(1);

    // Main chapter, day 1; the difficulty is chosen at the start (flag 1999 stays clear).
    ItemBuffa_Set(1899);
    PutU16LE(grbuf.bytes, SYS_DAYCOUNT, 1);
    grbuf.bytes[SYS_NOWGROUP] = 0;
    grbuf.bytes[SYS_NOWMAP] = 60;
    grbuf.bytes[SYS_DIFFICULTY] = 1;
    grbuf.bytes[SYS_MODE] = 0x21;
    grbuf.bytes[SYS_LOGIC_INTERVAL] = 14;
    grbuf.bytes[SYS_FLAGS_150] = 1;

    const std::uint16_t sum = SaveCheckSum(grbuf.bytes);
    grbuf.bytes[0] = static_cast<std::uint8_t>(sum);
    grbuf.bytes[1] = static_cast<std::uint8_t>(sum >> 8);
}

MKDATA_STEP(newgame, "newgame") {
    NewGame_Fill();
    static std::uint8_t file[SAVE_CODEC_SIZE];
    SaveEncode(grbuf.bytes, file);
    return MkdataWriteFile(dataDir + "/Vlm_data_hon.sav", file, sizeof file);
}
