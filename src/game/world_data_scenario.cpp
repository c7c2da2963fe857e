// Per-map scenario tables: exits, event zones, item spots, lost-soldier lists and start cells.
#include "game/world_internal.h"

// Holds constant lists of plain integers and one table, indexed by map number, that ties them to
// the maps. A map's entry points to its exits (rows of 8), event zones (rows of 6), item spots
// (rows of 4), lost-soldier list (single map numbers) and 20 start cells; a null pointer means the
// map has none. Apart from the start cells, which have a fixed length, the lists end with a single
// -1, so no value inside a row may be negative. Main story and prologue have separate slots for
// events and items, and both may point to the same list.
static const int Maigo_00[] = {-1};
// Map 0 is a valid entry, as here, which is why the end mark has to be negative. This list belongs
// to map 65.
static const int Maigo_01[] = {0, 1, 2, -1};
static const int Maigo_02[] = {4, 7, 9, -1};
static const int Maigo_03[] = {3, 5, 6, 8, -1};
static const int Maigo_04[] = {10, 11, 13, 14, 15, -1};
static const int Maigo_05[] = {12, 16, 20, -1};
// With 11 entries this is the longest of these lists; World_Check looks at no more than 16. The
// map numbers need not be consecutive, and 20 to 22 are left out here.
static const int Maigo_06[] = {17, 18, 19, 23, 24, 25, 26, 27, 28, 29, 30, -1};
// Runs from 31 to 40 without a gap. It includes 37, whose scenario entry is empty: a map can be
// named here without having any lists of its own.
static const int Maigo_07[] = {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, -1};
static const int Maigo_08[] = {43, 45, 46, 47, 50, 51, 56, -1};
// Maps 17, 23 and 28 stand in Maigo_06 as well. Lists may overlap, since nothing in the check asks
// for a map to be named once.
static const int Maigo_09[] = {17, 21, 22, 23, 28, 54, -1};
// Used by map 49, which is itself one of the maps named.
static const int Maigo_10[] = {41, 42, 44, 48, 49, 56, 57, 58, -1};
// Shares 46, 47, 50 and 51 with Maigo_08. The two lists belong to different maps, 142 and 134, so
// a change to one does not carry over to the other.
static const int Maigo_11[] = {46, 47, 50, 51, 52, 53, 55, 59, -1};

// Four cells stand apart before the regular block: (28, 45), (25, 43), (31, 43) and (26, 34). The
// other sixteen follow in rows of seven, seven and two, from x = 19 in steps of 3. Unit j of a
// kind takes cell j, so the order decides which units get the separate places.
static const int Start_000[20][2] = {{28, 45}, {25, 43}, {31, 43}, {26, 34}, {19, 32}, {22, 32}, {25, 32},
                                     {28, 32}, {31, 32}, {34, 32}, {37, 32}, {19, 35}, {22, 35}, {25, 35},
                                     {28, 35}, {31, 35}, {34, 35}, {37, 35}, {19, 38}, {22, 38}};
// Cell j is (23 + 3 * (j % 7), 15 + 3 * (j / 7)): j = 13 gives (41, 18) and the last one, j = 19,
// gives (38, 21). The step of 3 leaves one column and one row between bodies of 2 x 2 cells. The
// other blocks below use the same pattern from another corner.
static const int Start_001[20][2] = {{23, 15}, {26, 15}, {29, 15}, {32, 15}, {35, 15}, {38, 15}, {41, 15},
                                     {23, 18}, {26, 18}, {29, 18}, {32, 18}, {35, 18}, {38, 18}, {41, 18},
                                     {23, 21}, {26, 21}, {29, 21}, {32, 21}, {35, 21}, {38, 21}};
// Starts at (39, 79). The outermost values are x = 57 and y = 85, and with the second cell of the
// body the map has to be at least 59 x 87.
static const int Start_009[20][2] = {{39, 79}, {42, 79}, {45, 79}, {48, 79}, {51, 79}, {54, 79}, {57, 79},
                                     {39, 82}, {42, 82}, {45, 82}, {48, 82}, {51, 82}, {54, 82}, {57, 82},
                                     {39, 85}, {42, 85}, {45, 85}, {48, 85}, {51, 85}, {54, 85}};
// The switch in this map's scenario entry is 0, so the cells are listed but not turned on.
// World_MapRects looks at the pointer and not at the switch, so they must still be free and
// reachable.
static const int Start_014[20][2] = {{23, 15}, {26, 15}, {29, 15}, {32, 15}, {35, 15}, {38, 15}, {41, 15},
                                     {23, 18}, {26, 18}, {29, 18}, {32, 18}, {35, 18}, {38, 18}, {41, 18},
                                     {23, 21}, {26, 21}, {29, 21}, {32, 21}, {35, 21}, {38, 21}};
// Maps 19, 23 and 59 have the same block from (39, 26), but each has its own array. Moving the
// cells of one map leaves the other two as they are.
static const int Start_019[20][2] = {{39, 26}, {42, 26}, {45, 26}, {48, 26}, {51, 26}, {54, 26}, {57, 26},
                                     {39, 29}, {42, 29}, {45, 29}, {48, 29}, {51, 29}, {54, 29}, {57, 29},
                                     {39, 32}, {42, 32}, {45, 32}, {48, 32}, {51, 32}, {54, 32}};
// Same values as Start_001, as on several other maps. The arrays are kept apart so that a block
// can be moved where one map's walls call for it.
static const int Start_021[20][2] = {{23, 15}, {26, 15}, {29, 15}, {32, 15}, {35, 15}, {38, 15}, {41, 15},
                                     {23, 18}, {26, 18}, {29, 18}, {32, 18}, {35, 18}, {38, 18}, {41, 18},
                                     {23, 21}, {26, 21}, {29, 21}, {32, 21}, {35, 21}, {38, 21}};
static const int Start_023[20][2] = {{39, 26}, {42, 26}, {45, 26}, {48, 26}, {51, 26}, {54, 26}, {57, 26},
                                     {39, 29}, {42, 29}, {45, 29}, {48, 29}, {51, 29}, {54, 29}, {57, 29},
                                     {39, 32}, {42, 32}, {45, 32}, {48, 32}, {51, 32}, {54, 32}};
static const int Start_026[20][2] = {{23, 15}, {26, 15}, {29, 15}, {32, 15}, {35, 15}, {38, 15}, {41, 15},
                                     {23, 18}, {26, 18}, {29, 18}, {32, 18}, {35, 18}, {38, 18}, {41, 18},
                                     {23, 21}, {26, 21}, {29, 21}, {32, 21}, {35, 21}, {38, 21}};
// The usual columns from x = 23, but far down the map at y = 74 to 80, so the map needs at least
// 82 rows.
static const int Start_027[20][2] = {{23, 74}, {26, 74}, {29, 74}, {32, 74}, {35, 74}, {38, 74}, {41, 74},
                                     {23, 77}, {26, 77}, {29, 77}, {32, 77}, {35, 77}, {38, 77}, {41, 77},
                                     {23, 80}, {26, 80}, {29, 80}, {32, 80}, {35, 80}, {38, 80}};
static const int Start_030[20][2] = {{23, 15}, {26, 15}, {29, 15}, {32, 15}, {35, 15}, {38, 15}, {41, 15},
                                     {23, 18}, {26, 18}, {29, 18}, {32, 18}, {35, 18}, {38, 18}, {41, 18},
                                     {23, 21}, {26, 21}, {29, 21}, {32, 21}, {35, 21}, {38, 21}};
static const int Start_036[20][2] = {{23, 15}, {26, 15}, {29, 15}, {32, 15}, {35, 15}, {38, 15}, {41, 15},
                                     {23, 18}, {26, 18}, {29, 18}, {32, 18}, {35, 18}, {38, 18}, {41, 18},
                                     {23, 21}, {26, 21}, {29, 21}, {32, 21}, {35, 21}, {38, 21}};
static const int Start_042[20][2] = {{23, 15}, {26, 15}, {29, 15}, {32, 15}, {35, 15}, {38, 15}, {41, 15},
                                     {23, 18}, {26, 18}, {29, 18}, {32, 18}, {35, 18}, {38, 18}, {41, 18},
                                     {23, 21}, {26, 21}, {29, 21}, {32, 21}, {35, 21}, {38, 21}};
// Lies wholly inside the story area of map 47 in HasStoryCells, which covers x 40 to 81 and y 6 to
// 31. That area passes with one reached cell, while these twenty are each tested alone.
static const int Start_047[20][2] = {{55, 15}, {58, 15}, {61, 15}, {64, 15}, {67, 15}, {70, 15}, {73, 15},
                                     {55, 18}, {58, 18}, {61, 18}, {64, 18}, {67, 18}, {70, 18}, {73, 18},
                                     {55, 21}, {58, 21}, {61, 21}, {64, 21}, {67, 21}, {70, 21}};
static const int Start_051[20][2] = {{23, 15}, {26, 15}, {29, 15}, {32, 15}, {35, 15}, {38, 15}, {41, 15},
                                     {23, 18}, {26, 18}, {29, 18}, {32, 18}, {35, 18}, {38, 18}, {41, 18},
                                     {23, 21}, {26, 21}, {29, 21}, {32, 21}, {35, 21}, {38, 21}};
static const int Start_052[20][2] = {{23, 15}, {26, 15}, {29, 15}, {32, 15}, {35, 15}, {38, 15}, {41, 15},
                                     {23, 18}, {26, 18}, {29, 18}, {32, 18}, {35, 18}, {38, 18}, {41, 18},
                                     {23, 21}, {26, 21}, {29, 21}, {32, 21}, {35, 21}, {38, 21}};
// The block reaches (73, 57) on its full rows and (70, 60) on the short one, so the map must
// measure at least 75 x 62.
static const int Start_053[20][2] = {{55, 54}, {58, 54}, {61, 54}, {64, 54}, {67, 54}, {70, 54}, {73, 54},
                                     {55, 57}, {58, 57}, {61, 57}, {64, 57}, {67, 57}, {70, 57}, {73, 57},
                                     {55, 60}, {58, 60}, {61, 60}, {64, 60}, {67, 60}, {70, 60}};
// Broken into lines of five for width, but still in rows of seven: y changes after the seventh and
// the fourteenth pair. With x up to 113 the map must be at least 115 cells wide.
static const int Start_057[20][2] = {{95, 15},  {98, 15},  {101, 15}, {104, 15}, {107, 15},
                                     {110, 15}, {113, 15}, {95, 18},  {98, 18},  {101, 18},
                                     {104, 18}, {107, 18}, {110, 18}, {113, 18}, {95, 21},
                                     {98, 21},  {101, 21}, {104, 21}, {107, 21}, {110, 21}};
static const int Start_059[20][2] = {{39, 26}, {42, 26}, {45, 26}, {48, 26}, {51, 26}, {54, 26}, {57, 26},
                                     {39, 29}, {42, 29}, {45, 29}, {48, 29}, {51, 29}, {54, 29}, {57, 29},
                                     {39, 32}, {42, 32}, {45, 32}, {48, 32}, {51, 32}, {54, 32}};
// Fits a narrow map: x runs from 11 to 29, so 31 columns are enough for the bodies.
static const int Start_141[20][2] = {{11, 10}, {14, 10}, {17, 10}, {20, 10}, {23, 10}, {26, 10}, {29, 10},
                                     {11, 13}, {14, 13}, {17, 13}, {20, 13}, {23, 13}, {26, 13}, {29, 13},
                                     {11, 16}, {14, 16}, {17, 16}, {20, 16}, {23, 16}, {26, 16}};
// The same columns as Start_141, three rows higher. The cell (17, 10) is also the corner of one of
// the story areas on map 145, so it is tested both as a start cell and as part of that area.
static const int Start_145[20][2] = {{11, 7},  {14, 7},  {17, 7},  {20, 7},  {23, 7},  {26, 7},  {29, 7},
                                     {11, 10}, {14, 10}, {17, 10}, {20, 10}, {23, 10}, {26, 10}, {29, 10},
                                     {11, 13}, {14, 13}, {17, 13}, {20, 13}, {23, 13}, {26, 13}};

// A row is x, y, width, height, target map, arrival code, arrival x, arrival y. The first one is a
// 2 x 1 strip at (4, 89) that leads to map 60 and arrives at (23, 25). Code 3 is above 2, so the
// arrival is the cell written in the row. All exits below are 2 x 1 and use code 3.
static const int Exit_000[] = {4, 89, 2, 1, 60, 3, 23, 25, 47, 68, 2, 1, 63, 3, 19, 23, -1};
// Many of the maps with two exits have them at (15, 21) and (47, 46), and (19, 23) is the most
// common arrival. The likeness is no link between lists: the target in value 4 is what tells them
// apart.
static const int Exit_001[] = {15, 21, 2, 1, 65, 3, 19, 23, 47, 46, 2, 1, 120, 3, 19, 23, -1};
// Arrives at (31, 41) and not at the common (19, 23). An arrival has to suit the target map, so
// changing the target usually means changing the last two values as well.
static const int Exit_002[] = {27, 104, 2, 1, 62, 3, 31, 41, -1};
static const int Exit_003[] = {15, 21, 2, 1, 74, 3, 19, 23, 47, 46, 2, 1, 106, 3, 19, 23, -1};
static const int Exit_004[] = {15, 64, 2, 1, 61, 3, 19, 23, -1};
static const int Exit_005[] = {15, 21, 2, 1, 77, 3, 19, 23, 47, 46, 2, 1, 85, 3, 19, 23, -1};
static const int Exit_006[] = {27, 64, 2, 1, 138, 3, 19, 23, -1};
static const int Exit_007[] = {15, 21, 2, 1, 66, 3, 19, 23, 47, 46, 2, 1, 73, 3, 19, 23, -1};
// The two exits lead to maps of different layout, so each row has its own arrival: (39, 41) on map
// 64 and (19, 23) on map 123.
static const int Exit_008[] = {15, 34, 2, 1, 64, 3, 39, 41, 47, 73, 2, 1, 123, 3, 19, 23, -1};
static const int Exit_009[] = {23, 128, 2, 1, 79, 3, 19, 23, -1};
static const int Exit_010[] = {15, 21, 2, 1, 75, 3, 19, 23, 47, 46, 2, 1, 107, 3, 19, 23, -1};
static const int Exit_011[] = {15, 44, 2, 1, 83, 3, 19, 23, -1};
static const int Exit_012[] = {15, 21, 2, 1, 84, 3, 19, 23, 47, 46, 2, 1, 86, 3, 19, 23, -1};
static const int Exit_013[] = {15, 40, 2, 1, 80, 3, 19, 23, -1};
static const int Exit_014[] = {15, 21, 2, 1, 67, 3, 19, 23, 47, 46, 2, 1, 82, 3, 19, 23, -1};
// The arrival (31, 25) on map 114 lies below that map's event zone, which covers y 20 to 22.
// Moving it up by three rows would put the team into the zone on arrival.
static const int Exit_015[] = {15, 21, 2, 1, 114, 3, 31, 25, 47, 46, 2, 1, 124, 3, 19, 23, -1};
static const int Exit_016[] = {15, 32, 2, 1, 139, 3, 19, 23, -1};
static const int Exit_017[] = {15, 21, 2, 1, 89, 3, 19, 23, 47, 46, 2, 1, 108, 3, 19, 23, -1};
static const int Exit_018[] = {15, 32, 2, 1, 81, 3, 19, 23, -1};
static const int Exit_019[] = {23, 32, 2, 1, 87, 3, 19, 23, 71, 68, 2, 1, 98, 3, 19, 23, -1};
static const int Exit_020[] = {23, 108, 2, 1, 99, 3, 19, 23, -1};
// The first exit arrives on map 68 at (19, 23), the second on map 97 at (31, 41). Swapping the
// targets alone would leave both arrivals on the wrong map.
static const int Exit_021[] = {15, 21, 2, 1, 68, 3, 19, 23, 47, 46, 2, 1, 97, 3, 31, 41, -1};
static const int Exit_022[] = {15, 21, 2, 1, 95, 3, 19, 23, 47, 46, 2, 1, 125, 3, 19, 23, -1};
static const int Exit_023[] = {23, 48, 2, 1, 96, 3, 19, 23, -1};
static const int Exit_024[] = {15, 32, 2, 1, 103, 3, 19, 23, 47, 68, 2, 1, 112, 3, 19, 23, -1};
static const int Exit_025[] = {15, 32, 2, 1, 100, 3, 19, 23, -1};
static const int Exit_026[] = {15, 21, 2, 1, 88, 3, 31, 41, 47, 46, 2, 1, 118, 3, 19, 23, -1};
static const int Exit_027[] = {15, 120, 2, 1, 102, 3, 19, 23, -1};
static const int Exit_028[] = {23, 32, 2, 1, 69, 3, 19, 23, 71, 68, 2, 1, 105, 3, 19, 23, -1};
static const int Exit_029[] = {15, 40, 2, 1, 126, 3, 19, 23, -1};
static const int Exit_030[] = {15, 32, 2, 1, 129, 3, 19, 23, -1};
static const int Exit_031[] = {15, 21, 2, 1, 70, 3, 31, 41, 47, 46, 2, 1, 113, 3, 31, 41, -1};
// Map 152 is entered at (35, 49), which needs a map of at least 37 x 51 cells for the body.
static const int Exit_032[] = {15, 32, 2, 1, 152, 3, 35, 49, -1};
static const int Exit_033[] = {15, 21, 2, 1, 90, 3, 19, 23, 47, 46, 2, 1, 104, 3, 19, 23, -1};
static const int Exit_034[] = {15, 52, 2, 1, 115, 3, 19, 23, -1};
static const int Exit_035[] = {15, 29, 2, 1, 71, 3, 19, 23, 47, 62, 2, 1, 135, 3, 19, 23, -1};
static const int Exit_036[] = {15, 21, 2, 1, 111, 3, 19, 23, 47, 46, 2, 1, 127, 3, 19, 23, -1};
static const int Exit_038[] = {15, 21, 2, 1, 116, 3, 19, 23, 47, 46, 2, 1, 136, 3, 19, 23, -1};
// The arrival (95, 33) is far to the right, so map 93 must be at least 97 cells wide. Its event
// zone and its item spot lie further right still, from x = 170 on.
static const int Exit_039[] = {27, 32, 2, 1, 93, 3, 95, 33, -1};
static const int Exit_040[] = {15, 21, 2, 1, 91, 3, 19, 23, 47, 46, 2, 1, 109, 3, 19, 23, -1};
static const int Exit_041[] = {15, 32, 2, 1, 110, 3, 19, 23, -1};
// The second exit enters map 101 at (47, 121), near the lower end of that map; one of its zones
// lies at y = 125, four rows below.
static const int Exit_042[] = {15, 21, 2, 1, 72, 3, 19, 23, 47, 46, 2, 1, 101, 3, 47, 121, -1};
// Neither exit uses the common arrival: map 130 is entered at (47, 89) and map 133 at (19, 41).
static const int Exit_043[] = {15, 21, 2, 1, 130, 3, 47, 89, 47, 46, 2, 1, 133, 3, 19, 41, -1};
// The number 144 stands here twice with different meanings: first as the row of the exit, then as
// the target map.
static const int Exit_044[] = {15, 144, 2, 1, 144, 3, 19, 23, -1};
static const int Exit_045[] = {15, 26, 2, 1, 117, 3, 19, 23, 47, 57, 2, 1, 132, 3, 19, 23, -1};
// The body arrives in rows 49 and 50 of map 134, just short of the event zone in row 52, which
// spans x 16 to 21. An arrival two rows lower would touch that zone.
static const int Exit_046[] = {15, 44, 2, 1, 134, 3, 19, 49, -1};
static const int Exit_047[] = {31, 32, 2, 1, 92, 3, 19, 23, -1};
static const int Exit_049[] = {31, 64, 2, 1, 76, 3, 19, 23, -1};
static const int Exit_050[] = {15, 92, 2, 1, 131, 3, 31, 73, -1};
static const int Exit_053[] = {31, 90, 2, 1, 119, 3, 19, 23, -1};
// The second exit enters map 142 at (19, 49), between its two event zones: one ends in row 38, the
// other lies in row 52.
static const int Exit_055[] = {15, 61, 2, 1, 94, 3, 19, 23, 47, 126, 2, 1, 142, 3, 19, 49, -1};
static const int Exit_057[] = {51, 32, 2, 1, 78, 3, 19, 23, -1};
static const int Exit_058[] = {15, 32, 2, 1, 137, 3, 19, 23, -1};

// A row is x, y, width, height, type, number. The first zone covers x 57 to 61 and y 88 to 90 and
// has type 0 with number 1008. World_Check accepts types 0 to 3 and 10 to 12, and numbers 0 to 99
// and 1000 to 1999.
static const int Event_000[] = {57, 88, 5, 3, 0, 1008, 26, 60, 12, 2, 0, 1009, -1};
static const int Event_001[] = {26, 50, 12, 3, 0, 1000, -1};
// The line breaks do not follow the rows, so count in sixes when editing: there are eight zones.
// The first has number 1018, the other seven have 0 to 6. One value too few would shift the zones
// behind it, and sizes would be read as positions.
static const int Event_002[] = {50, 150, 12, 2,   0, 1018, 25, 22, 6,   1,   0, 0, 90, 36, 8,   1, 0,
                                1,  17,  93, 4,   1, 0,    2,  83, 175, 6,   1, 0, 3,  99, 127, 6, 1,
                                0,  4,   61, 202, 6, 1,    0,  5,  77,  202, 6, 1, 0,  6,  -1};
// Zone number 0 occurs on many maps, so numbers below 100 have a meaning only together with their
// map. Numbers from 1000 up occur once in all these lists.
static const int Event_004[] = {24, 60, 16, 3, 0, 1019, 25, 125, 4, 1, 0, 0, -1};
static const int Event_006[] = {107, 122, 4, 1, 0, 0, -1};
static const int Event_008[] = {51, 101, 4, 1, 0, 0, -1};
// Type 1 comes with number 10 in all of these lists, and type 2 with number 11. The second zone
// lies in row 241, so the map must have at least 242 rows.
static const int Event_009[] = {40, 8, 16, 3, 1, 10, 79, 241, 4, 1, 0, 0, -1};
static const int Event_011[] = {17, 67, 4, 1, 0, 0, 49, 83, 4, 1, 0, 1, -1};
static const int Event_014[] = {26, 40, 12, 2, 0, 1007, -1};
// Seven zones numbered 0 to 6, again broken in the middle of rows. The widest reach is x = 81 + 6
// = 87 and y = 210 + 1 = 211, the least size map 20 can have.
static const int Event_020[] = {67, 38,  6, 1, 0,   0, 71, 93,  6, 1,  0,   1, 7, 108, 6,
                                1,  0,   2, 7, 161, 4, 1,  0,   3, 43, 175, 6, 1, 0,   4,
                                81, 171, 6, 1, 0,   5, 80, 210, 4, 1,  0,   6, -1};
static const int Event_021[] = {24, 8, 16, 3, 1, 10, -1};
static const int Event_026[] = {24, 8, 16, 3, 1, 10, -1};
static const int Event_027[] = {26, 200, 12, 2, 0, 1001, -1};
// Same rectangle as the zone of map 21, but with type 2 and number 11 in place of 1 and 10.
// Position alone does not tell such zones apart.
static const int Event_030[] = {24, 8, 16, 3, 2, 11, -1};
static const int Event_033[] = {26, 40, 12, 2, 0, 1002, -1};
static const int Event_034[] = {51, 101, 4, 1, 0, 0, -1};
static const int Event_035[] = {17, 67, 4, 1, 0, 0, 49, 83, 4, 1, 0, 1, -1};
static const int Event_036[] = {24, 8, 16, 3, 1, 10, -1};
static const int Event_039[] = {50, 36, 12, 3, 0, 1004, -1};
static const int Event_042[] = {26, 30, 12, 2, 0, 1005, -1};
static const int Event_044[] = {24, 8, 16, 3, 2, 11, -1};
static const int Event_045[] = {26, 40, 12, 2, 0, 1015, -1};
// Four zones of 4 x 1 cells, numbered 0 to 3. As the grid check asks for one reached cell per
// zone, a strip may be partly walled in.
static const int Event_047[] = {19, 31, 4, 1, 0, 0,   91, 30, 4, 1, 0, 1, 65,
                                53, 4,  1, 0, 2, 115, 42, 4,  1, 0, 3, -1};
// Five zones, numbered 1006 and 1010 to 1013. Two of them share y = 60 at x = 20 and x = 96, and
// the other three lie on x = 56 at y = 100, 80 and 40.
static const int Event_049[] = {56, 100,  16, 3,  0,  1006, 56, 80,   16, 3,  0,  1010, 20, 60,   12, 3,
                                0,  1011, 96, 60, 12, 3,    0,  1012, 56, 40, 16, 3,    0,  1013, -1};
static const int Event_050[] = {26, 120, 12, 2, 0, 1016, -1};
static const int Event_051[] = {26, 44, 12, 2, 0, 1017, -1};
// Eight zones: the first has type 1 and number 10, the others type 0 and numbers 0 to 6. Zone 5 is
// the widest, with x 55 to 72 in row 138, four rows above the story cell (63, 142) of this map.
static const int Event_053[] = {56, 8,  16,  3,   1,  10, 61, 20, 6,   1,   0, 0, 5, 56,  6,  1, 0,
                                1,  11, 124, 6,   1,  0,  2,  61, 106, 6,   1, 0, 3, 107, 51, 6, 1,
                                0,  4,  55,  138, 18, 1,  0,  5,  111, 124, 6, 1, 0, 6,   -1};
static const int Event_055[] = {9, 43, 6, 1, 0, 0, 9, 181, 6, 1, 0, 1, -1};
// The second zone has type 12 and reaches x = 190 + 8 = 198, so it lies at the far right end of
// the map, away from the first one at x = 96.
static const int Event_057[] = {96, 8, 16, 3, 1, 10, 190, 34, 8, 3, 12, 22, -1};
// Type 11 is in the second accepted range, 10 to 12; types 4 to 9 would be reported.
static const int Event_093[] = {170, 18, 8, 4, 11, 20, -1};
// Three zones side by side at x 4 to 11, 16 to 23 and 28 to 35 with four cells between them. Their
// numbers fall from left to right, 1022 to 1020, so the order of the rows is not the order of the
// numbers.
static const int Event_095[] = {4, 8, 8, 3, 0, 1022, 16, 8, 8, 3, 0, 1021, 28, 8, 8, 3, 0, 1020, -1};
// Mixes types: the first zone is type 10 with number 21, the other two are type 0 with numbers 0
// and 1.
static const int Event_101[] = {40, 20, 12, 4, 10, 21, 85, 77, 8, 1, 0, 0, 8, 125, 5, 1, 0, 1, -1};
static const int Event_104[] = {14, 12, 12, 3, 0, 1003, -1};
static const int Event_114[] = {26, 20, 12, 3, 0, 1045, -1};
static const int Event_132[] = {26, 9, 8, 1, 0, 0, -1};
static const int Event_134[] = {16, 52, 6, 1, 0, 0, -1};
static const int Event_140[] = {16, 20, 16, 3, 0, 1040, -1};
static const int Event_141[] = {12, 34, 16, 3, 0, 1025, 5, 6, 8, 1, 0, 0, -1};
static const int Event_142[] = {12, 36, 16, 3, 0, 1041, 16, 52, 6, 1, 0, 0, -1};
// Covers x 8 to 31 and y 26 to 28. The start cells of this map end at y = 13, with their bodies in
// row 14, so no unit starts inside the zone.
static const int Event_145[] = {8, 26, 24, 3, 0, 1030, -1};
static const int Event_152[] = {63, 8, 4, 1, 0, 0, 51, 53, 4, 1, 0, 1, -1};
// Prologue version for map 64. It has the same rectangle as Event_064m, but type 3 and number 30
// in place of type 0 and number 31. If the area moves, both lists have to change.
static const int Event_064p[] = {30, 20, 16, 4, 3, 30, -1};
// Main story version. In the scenario entry it stands before the prologue list, the reverse of the
// order here; swapping the two pointers would still pass the check.
static const int Event_064m[] = {30, 20, 16, 4, 0, 31, -1};

// A row is x, y, kind, flag: this is a spot of kind 53 at (26, 24) with flag 192. World_Check
// accepts kinds 1 to 97 and flags 101 to 391, and wants a flag to be used once in the whole world.
static const int Item_001[] = {26, 24, 53, 192, -1};
// Two rows of four values: kind 54 with flag 110 and kind 55 with flag 111. The spots are single
// cells, but each needs room for a 2 x 2 body.
static const int Item_002[] = {46, 108, 54, 110, 66, 108, 55, 111, -1};
static const int Item_005[] = {22, 36, 52, 112, 42, 36, 53, 113, -1};
static const int Item_008[] = {40, 46, 24, 103, 22, 56, 54, 114, 42, 56, 61, 115, -1};
static const int Item_011[] = {22, 48, 62, 116, 42, 48, 63, 117, -1};
static const int Item_012[] = {26, 24, 54, 193, -1};
static const int Item_014[] = {22, 36, 64, 118, 42, 36, 65, 119, -1};
static const int Item_016[] = {40, 26, 54, 104, -1};
// The third spot has flag 195, away from the 120 and 121 before it. This list fills the main slot
// alone; the prologue slot of map 17 is null, so none of its spots belong to the prologue.
static const int Item_017[] = {22, 36, 66, 120, 42, 36, 67, 121, 26, 24, 52, 195, -1};
static const int Item_018[] = {26, 24, 85, 196, -1};
static const int Item_019[] = {42, 40, 55, 194, -1};
static const int Item_020[] = {38, 112, 70, 122, 58, 112, 71, 123, -1};
// Used for the main story alone as well, like the lists of maps 17, 18, 25, 64, 98 and 99.
static const int Item_023[] = {38, 52, 72, 124, 58, 52, 73, 125, 42, 40, 86, 197, -1};
static const int Item_024[] = {40, 42, 12, 105, -1};
static const int Item_025[] = {26, 24, 87, 198, -1};
static const int Item_026[] = {22, 36, 78, 126, 42, 36, 79, 127, -1};
static const int Item_029[] = {22, 44, 80, 128, 42, 44, 81, 129, -1};
static const int Item_032[] = {22, 36, 82, 133, 42, 36, 83, 134, -1};
static const int Item_033[] = {40, 26, 24, 107, -1};
static const int Item_035[] = {22, 48, 84, 135, 42, 48, 85, 136, -1};
static const int Item_038[] = {22, 36, 86, 137, 42, 36, 87, 138, -1};
static const int Item_040[] = {40, 26, 8, 108, -1};
static const int Item_041[] = {22, 36, 88, 139, 42, 36, 89, 140, -1};
static const int Item_044[] = {22, 148, 90, 141, 42, 148, 91, 142, -1};
// Holds the lowest flags, 101 and 102, next to 143 and 144. Flags do not follow the map numbers,
// so a free one has to be looked for across all lists.
static const int Item_047[] = {108, 50, 20, 101, 112, 54, 55, 102, 54, 36, 92, 143, 74, 36, 93, 144, -1};
// Six spots, all of kind 54, with flags 381 to 386, well apart from the run 101 to 203 that the
// other lists use up completely. A new spot therefore cannot take a number from that run. The line
// break falls inside the fourth row, which is (29, 119, 54, 384).
static const int Item_050[] = {12,  180, 54,  381, 49, 167, 54,  382, 60, 140, 54,  383, 29,
                               119, 54,  384, 34,  78, 54,  385, 52,  48, 54,  386, -1};
static const int Item_055[] = {40, 86, 26, 109, -1};
// At x = 198 this is the rightmost item spot; the body needs column 199, so map 57 must be at
// least 200 wide.
static const int Item_057[] = {198, 32, 30, 160, -1};
// The cells (14, 9) and (26, 9) come back on many maps below. That is no clash, because a cell
// counts within its map; the flags 145 and 146 are what must differ.
static const int Item_061[] = {14, 9, 94, 145, 26, 9, 95, 146, -1};
static const int Item_062[] = {26, 18, 96, 147, 38, 18, 68, 148, -1};
// Given for the main story only. World_MapRects collects main and prologue lists alike, so the
// spot is tested with the one grid the map has.
static const int Item_064[] = {76, 8, 2, 106, -1};
static const int Item_065[] = {14, 9, 69, 149, 26, 9, 74, 150, -1};
static const int Item_073[] = {14, 9, 75, 151, 26, 9, 76, 152, -1};
static const int Item_074[] = {14, 9, 12, 153, 26, 9, 19, 154, -1};
static const int Item_079[] = {14, 9, 13, 156, 26, 9, 59, 157, -1};
static const int Item_080[] = {14, 9, 77, 158, 26, 9, 11, 159, -1};
static const int Item_081[] = {14, 9, 18, 161, 26, 9, 16, 162, -1};
static const int Item_083[] = {14, 9, 28, 163, 26, 9, 23, 164, -1};
static const int Item_089[] = {14, 9, 31, 165, 26, 9, 32, 166, -1};
// Kind 1 is the lowest value World_Check accepts.
static const int Item_093[] = {182, 23, 1, 130, -1};
static const int Item_096[] = {18, 7, 56, 131, -1};
// Kind 97 is the highest value accepted, so a larger kind would need a wider range in World_Check
// first.
static const int Item_097[] = {54, 39, 97, 132, -1};
// Same cell as the spot of map 99, with flags 199 and 200. Both are absent from the prologue.
static const int Item_098[] = {14, 7, 88, 199, -1};
static const int Item_099[] = {14, 7, 53, 200, -1};
static const int Item_100[] = {14, 9, 39, 167, 26, 9, 40, 168, -1};
// The flags are 169 and 171, not consecutive: 170 belongs to map 114. Filling in the number that
// seems to be missing would make World_Check report it as used on two maps.
static const int Item_102[] = {14, 9, 44, 169, 26, 9, 45, 171, -1};
static const int Item_103[] = {14, 9, 56, 172, 26, 9, 7, 173, -1};
static const int Item_105[] = {14, 9, 14, 174, 26, 9, 8, 175, -1};
static const int Item_110[] = {18, 5, 21, 155, -1};
static const int Item_111[] = {14, 9, 46, 176, 26, 9, 47, 177, -1};
static const int Item_114[] = {60, 19, 17, 170, -1};
static const int Item_115[] = {14, 9, 57, 178, 26, 9, 35, 179, -1};
// Takes flags 182 and 183, while 180 and 181 are on map 133 further down.
static const int Item_116[] = {14, 9, 36, 182, 26, 9, 37, 183, -1};
static const int Item_125[] = {14, 9, 33, 184, 26, 9, 38, 185, -1};
static const int Item_133[] = {17, 7, 22, 180, 21, 7, 25, 181, -1};
static const int Item_136[] = {14, 9, 41, 186, 26, 9, 48, 187, -1};
static const int Item_142[] = {14, 22, 49, 188, 26, 22, 58, 189, -1};
static const int Item_152[] = {30, 22, 43, 190, 42, 22, 42, 191, -1};
// Prologue list of map 1: its spot is twelve cells to the right of the main one and has its own
// flag, 201 against 192. Both cells must be free and reachable, because World_MapRects adds the
// two lists without asking for the chapter.
static const int Item_001p[] = {38, 24, 54, 201, -1};
// Equal to Item_001p except for the flag. The lists cannot be merged, since flag 201 would then
// have two owners.
static const int Item_012p[] = {38, 24, 54, 202, -1};
// Flag 203 is the last of the unbroken run from 101. Here the prologue spot has moved from (42,
// 40) to (54, 40) in the same row.
static const int Item_019p[] = {54, 40, 54, 203, -1};

// {exits, events (main), events (prologue), items (main), items (prologue), lost-soldier list,
//  start cells, start cells on}
const MapScenarioEntry MapScenarioTable[SCENARIO_MAPS] = {
    {Exit_000, Event_000, Event_000, nullptr, nullptr, nullptr, Start_000, 1},    // 0
    {Exit_001, Event_001, Event_001, Item_001, Item_001p, nullptr, Start_001, 1}, // 1
    {Exit_002, Event_002, Event_002, Item_002, Item_002, nullptr, nullptr, 0},    // 2
    {Exit_003, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},          // 3
    {Exit_004, Event_004, Event_004, nullptr, nullptr, nullptr, nullptr, 0},      // 4
    {Exit_005, nullptr, nullptr, Item_005, Item_005, nullptr, nullptr, 0},        // 5
    {Exit_006, Event_006, Event_006, nullptr, nullptr, nullptr, nullptr, 0},      // 6
    {Exit_007, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},          // 7
    {Exit_008, Event_008, Event_008, Item_008, Item_008, nullptr, nullptr, 0},    // 8
    {Exit_009, Event_009, Event_009, nullptr, nullptr, nullptr, Start_009, 1},    // 9
    {Exit_010, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},          // 10
    {Exit_011, Event_011, Event_011, Item_011, Item_011, nullptr, nullptr, 0},    // 11
    {Exit_012, nullptr, nullptr, Item_012, Item_012p, nullptr, nullptr, 0},       // 12
    {Exit_013, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},          // 13
    {Exit_014, Event_014, Event_014, Item_014, Item_014, nullptr, Start_014, 0},  // 14
    {Exit_015, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},          // 15
    {Exit_016, nullptr, nullptr, Item_016, Item_016, nullptr, nullptr, 0},        // 16
    {Exit_017, nullptr, nullptr, Item_017, nullptr, nullptr, nullptr, 0},         // 17
    {Exit_018, nullptr, nullptr, Item_018, nullptr, nullptr, nullptr, 0},         // 18
    {Exit_019, nullptr, nullptr, Item_019, Item_019p, nullptr, Start_019, 1},     // 19
    {Exit_020, Event_020, Event_020, Item_020, Item_020, nullptr, nullptr, 0},    // 20
    {Exit_021, Event_021, Event_021, nullptr, nullptr, nullptr, Start_021, 1},    // 21
    {Exit_022, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},          // 22
    {Exit_023, nullptr, nullptr, Item_023, nullptr, nullptr, Start_023, 1},       // 23
    {Exit_024, nullptr, nullptr, Item_024, Item_024, nullptr, nullptr, 0},        // 24
    {Exit_025, nullptr, nullptr, Item_025, nullptr, nullptr, nullptr, 0},         // 25
    {Exit_026, Event_026, Event_026, Item_026, Item_026, nullptr, Start_026, 1},  // 26
    {Exit_027, Event_027, Event_027, nullptr, nullptr, nullptr, Start_027, 1},    // 27
    {Exit_028, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},          // 28
    {Exit_029, nullptr, nullptr, Item_029, Item_029, nullptr, nullptr, 0},        // 29
    {Exit_030, Event_030, Event_030, nullptr, nullptr, nullptr, Start_030, 1},    // 30
    {Exit_031, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},          // 31
    {Exit_032, nullptr, nullptr, Item_032, Item_032, nullptr, nullptr, 0},        // 32
    {Exit_033, Event_033, Event_033, Item_033, Item_033, nullptr, nullptr, 0},    // 33
    {Exit_034, Event_034, Event_034, nullptr, nullptr, nullptr, nullptr, 0},      // 34
    {Exit_035, Event_035, Event_035, Item_035, Item_035, nullptr, nullptr, 0},    // 35
    {Exit_036, Event_036, Event_036, nullptr, nullptr, nullptr, Start_036, 1},    // 36
    {},                                                                           // 37
    {Exit_038, nullptr, nullptr, Item_038, Item_038, nullptr, nullptr, 0},        // 38
    {Exit_039, Event_039, Event_039, nullptr, nullptr, nullptr, nullptr, 0},      // 39
    {Exit_040, nullptr, nullptr, Item_040, Item_040, nullptr, nullptr, 0},        // 40
    {Exit_041, nullptr, nullptr, Item_041, Item_041, nullptr, nullptr, 0},        // 41
    {Exit_042, Event_042, Event_042, nullptr, nullptr, nullptr, Start_042, 1},    // 42
    {Exit_043, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},          // 43
    {Exit_044, Event_044, Event_044, Item_044, Item_044, nullptr, nullptr, 0},    // 44
    {Exit_045, Event_045, Event_045, nullptr, nullptr, nullptr, nullptr, 0},      // 45
    {Exit_046, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},          // 46
    {Exit_047, Event_047, Event_047, Item_047, Item_047, nullptr, Start_047, 1},  // 47
    {},                                                                           // 48
    {Exit_049, Event_049, Event_049, nullptr, nullptr, Maigo_10, nullptr, 0},     // 49
    {Exit_050, Event_050, Event_050, Item_050, Item_050, nullptr, nullptr, 0},    // 50
    {nullptr, Event_051, Event_051, nullptr, nullptr, nullptr, Start_051, 1},     // 51
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Start_052, 1},         // 52
    {Exit_053, Event_053, Event_053, nullptr, nullptr, nullptr, Start_053, 1},    // 53
    {},                                                                           // 54
    {Exit_055, Event_055, Event_055, Item_055, Item_055, nullptr, nullptr, 0},    // 55
    {},                                                                           // 56
    {Exit_057, Event_057, Event_057, Item_057, Item_057, nullptr, Start_057, 1},  // 57
    {Exit_058, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},          // 58
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Start_059, 1},         // 59
    {},                                                                           // 60
    {nullptr, nullptr, nullptr, Item_061, Item_061, nullptr, nullptr, 0},         // 61
    {nullptr, nullptr, nullptr, Item_062, Item_062, nullptr, nullptr, 0},         // 62
    {},                                                                           // 63
    {nullptr, Event_064m, Event_064p, Item_064, nullptr, nullptr, nullptr, 0},    // 64
    {nullptr, nullptr, nullptr, Item_065, Item_065, Maigo_01, nullptr, 0},        // 65
    {},                                                                           // 66
    {},                                                                           // 67
    {},                                                                           // 68
    {},                                                                           // 69
    {},                                                                           // 70
    {},                                                                           // 71
    {},                                                                           // 72
    {nullptr, nullptr, nullptr, Item_073, Item_073, Maigo_02, nullptr, 0},        // 73
    {nullptr, nullptr, nullptr, Item_074, Item_074, Maigo_03, nullptr, 0},        // 74
    {},                                                                           // 75
    {},                                                                           // 76
    {},                                                                           // 77
    {},                                                                           // 78
    {nullptr, nullptr, nullptr, Item_079, Item_079, nullptr, nullptr, 0},         // 79
    {nullptr, nullptr, nullptr, Item_080, Item_080, Maigo_04, nullptr, 0},        // 80
    {nullptr, nullptr, nullptr, Item_081, Item_081, nullptr, nullptr, 0},         // 81
    {},                                                                           // 82
    {nullptr, nullptr, nullptr, Item_083, Item_083, nullptr, nullptr, 0},         // 83
    {},                                                                           // 84
    {},                                                                           // 85
    {},                                                                           // 86
    {},                                                                           // 87
    {},                                                                           // 88
    {nullptr, nullptr, nullptr, Item_089, Item_089, Maigo_05, nullptr, 0},        // 89
    {},                                                                           // 90
    {},                                                                           // 91
    {},                                                                           // 92
    {nullptr, Event_093, Event_093, Item_093, Item_093, nullptr, nullptr, 0},     // 93
    {},                                                                           // 94
    {nullptr, Event_095, Event_095, nullptr, nullptr, nullptr, nullptr, 0},       // 95
    {nullptr, nullptr, nullptr, Item_096, Item_096, nullptr, nullptr, 0},         // 96
    {nullptr, nullptr, nullptr, Item_097, Item_097, nullptr, nullptr, 0},         // 97
    {nullptr, nullptr, nullptr, Item_098, nullptr, nullptr, nullptr, 0},          // 98
    {nullptr, nullptr, nullptr, Item_099, nullptr, nullptr, nullptr, 0},          // 99
    {nullptr, nullptr, nullptr, Item_100, Item_100, Maigo_09, nullptr, 0},        // 100
    {nullptr, Event_101, Event_101, nullptr, nullptr, nullptr, nullptr, 0},       // 101
    {nullptr, nullptr, nullptr, Item_102, Item_102, nullptr, nullptr, 0},         // 102
    {nullptr, nullptr, nullptr, Item_103, Item_103, Maigo_06, nullptr, 0},        // 103
    {nullptr, Event_104, Event_104, nullptr, nullptr, nullptr, nullptr, 0},       // 104
    {nullptr, nullptr, nullptr, Item_105, Item_105, nullptr, nullptr, 0},         // 105
    {},                                                                           // 106
    {},                                                                           // 107
    {},                                                                           // 108
    {},                                                                           // 109
    {nullptr, nullptr, nullptr, Item_110, Item_110, nullptr, nullptr, 0},         // 110
    {nullptr, nullptr, nullptr, Item_111, Item_111, nullptr, nullptr, 0},         // 111
    {},                                                                           // 112
    {},                                                                           // 113
    {nullptr, Event_114, Event_114, Item_114, Item_114, nullptr, nullptr, 0},     // 114
    {nullptr, nullptr, nullptr, Item_115, Item_115, Maigo_07, nullptr, 0},        // 115
    {nullptr, nullptr, nullptr, Item_116, Item_116, nullptr, nullptr, 0},         // 116
    {},                                                                           // 117
    {},                                                                           // 118
    {},                                                                           // 119
    {},                                                                           // 120
    {},                                                                           // 121
    {},                                                                           // 122
    {},                                                                           // 123
    {},                                                                           // 124
    {nullptr, nullptr, nullptr, Item_125, Item_125, nullptr, nullptr, 0},         // 125
    {},                                                                           // 126
    {},                                                                           // 127
    {},                                                                           // 128
    {},                                                                           // 129
    {},                                                                           // 130
    {},                                                                           // 131
    {nullptr, Event_132, Event_132, nullptr, nullptr, nullptr, nullptr, 0},       // 132
    {nullptr, nullptr, nullptr, Item_133, Item_133, nullptr, nullptr, 0},         // 133
    {nullptr, Event_134, Event_134, nullptr, nullptr, Maigo_08, nullptr, 0},      // 134
    {},                                                                           // 135
    {nullptr, nullptr, nullptr, Item_136, Item_136, nullptr, nullptr, 0},         // 136
    {},                                                                           // 137
    {},                                                                           // 138
    {},                                                                           // 139
    {nullptr, Event_140, Event_140, nullptr, nullptr, nullptr, nullptr, 0},       // 140
    {nullptr, Event_141, Event_141, nullptr, nullptr, nullptr, Start_141, 1},     // 141
    {nullptr, Event_142, Event_142, Item_142, Item_142, Maigo_11, nullptr, 0},    // 142
    {},                                                                           // 143
    {},                                                                           // 144
    {nullptr, Event_145, Event_145, nullptr, nullptr, nullptr, Start_145, 1},     // 145
    {},                                                                           // 146
    {},                                                                           // 147
    {},                                                                           // 148
    {},                                                                           // 149
    {},                                                                           // 150
    {},                                                                           // 151
    {nullptr, Event_152, Event_152, Item_152, Item_152, nullptr, nullptr, 0},     // 152
    {},                                                                           // 153
};
