// Residents of the maps: one table per map situation, {0, rows, flag word} then rows of
// {character, movement, talk kind, talk number, cell x, cell y}. Movement 0 wanders, 1 stands. A
// character of 250 and above, or a talk kind of 10..19, is a named resident: that soldier, who can
// be recruited; the flag word is then his recruit flag and hides the table once he has joined.
#include "game/world_residents.h"

namespace {
const int Res000a[] = {0, 5, 0,  50, 0,  0, 1, 24, 51, 51, 0,  0, 2, 40, 51, 54, 0,
                       0, 3, 26, 43, 11, 1, 0, 4,  38, 43, 57, 1, 0, 6,  22, 48};
const int Res000b[] = {0,  4,  0, 50, 0, 0,  1,  40, 51, 51, 0, 0,  2, 24,
                       51, 54, 0, 0,  3, 38, 43, 11, 1,  0,  4, 26, 43};
const int Res001a[] = {0, 2, 0, 13, 0, 0, 1, 24, 35, 50, 0, 0, 2, 40, 35};
const int Res001b[] = {0, 1, 0, 13, 0, 0, 1, 40, 35};
const int Res002a[] = {0, 2, 0, 50, 0, 0, 1, 48, 107, 22, 1, 0, 2, 64, 107};
const int Res002b[] = {0, 1, 0, 50, 0, 0, 1, 64, 107};
const int Res008a[] = {0, 2, 0, 50, 0, 0, 1, 24, 55, 51, 0, 0, 2, 40, 55};
const int Res008b[] = {0, 1, 0, 50, 0, 0, 1, 40, 55};
const int Res009a[] = {0, 1, 0, 13, 0, 0, 1, 40, 131};
const int Res009b[] = {0, 1, 0, 13, 0, 0, 1, 56, 131};
const int Res009c[] = {0, 1, 0, 13, 0, 0, 1, 40, 131};
const int Res017a[] = {0,  4,  0, 50, 0, 0,  1,  24, 35, 51, 0, 0,  2, 40,
                       35, 54, 0, 0,  3, 26, 27, 11, 1,  0,  4, 38, 27};
const int Res017b[] = {0, 3, 0, 50, 0, 0, 1, 40, 35, 51, 0, 0, 2, 24, 35, 54, 0, 0, 3, 38, 27};
const int Res020a[] = {0, 1, 0, 54, 0, 0, 1, 40, 111};
const int Res020b[] = {0, 1, 0, 54, 0, 0, 1, 56, 111};
const int Res021a[] = {0, 1, 0, 41, 0, 0, 1, 24, 35};
const int Res021b[] = {0, 1, 0, 41, 0, 0, 1, 40, 35};
// the quartermaster hands out rations (talk kind 20), the sage changes classes (30)
const int Res033a[] = {0,  6,  0, 50, 0, 0,  1,  24, 35, 54, 0, 0,  2,  40, 35, 51, 0,  0,  3, 26,
                       27, 57, 1, 0,  4, 38, 27, 57, 1,  20, 9, 30, 31, 54, 1,  30, 10, 34, 35};
const int Res033b[] = {0, 5, 0,  50, 0,  0, 1,  40, 35, 54, 0,  0, 2,  24, 35, 51, 0,
                       0, 3, 38, 27, 57, 1, 20, 9,  30, 31, 54, 1, 30, 10, 34, 35};
const int Res041a[] = {0, 3, 0, 51, 0, 0, 1, 24, 35, 50, 0, 0, 2, 40, 35, 11, 1, 0, 3, 26, 27};
const int Res041b[] = {0, 2, 0, 51, 0, 0, 1, 40, 35, 50, 0, 0, 2, 24, 35};
const int Res047a[] = {0, 3, 0, 50, 0, 0, 1, 56, 35, 54, 0, 0, 2, 72, 35, 51, 0, 0, 3, 58, 27};
const int Res047b[] = {0, 2, 0, 50, 0, 0, 1, 72, 35, 54, 0, 0, 2, 56, 35};
// the shrine cleansed and the lord of map 51 fallen: the people come back
const int Res047c[] = {0,  4,  0, 50, 0, 0,  5,  56, 35, 51, 0, 0,  6, 72,
                       35, 54, 1, 0,  2, 58, 27, 22, 1,  0,  3, 74, 27};
const int Res052a[] = {0, 2, 0, 23, 0, 0, 1, 24, 35, 22, 1, 0, 2, 40, 35};
const int Res052b[] = {0, 1, 0, 23, 0, 0, 1, 40, 35};
// the girl with the teardrop stone (talk kind 4)
const int Res056a[] = {0,  4,  0, 50, 0, 0,  3,  24, 35, 51, 0, 0,  4, 40,
                       35, 54, 0, 0,  3, 26, 27, 51, 1,  4,  1, 30, 31};
const int Res056b[] = {0, 3, 0, 50, 0, 0, 3, 40, 35, 51, 0, 0, 4, 24, 35, 51, 1, 4, 1, 30, 31};
const int Res060a[] = {0, 2, 0, 54, 0, 0, 1, 16, 19, 71, 1, 0, 2, 32, 19};
const int Res060b[] = {0, 1, 0, 54, 0, 0, 1, 32, 19};
const int Res060c[] = {0, 2, 0, 54, 1, 0, 3, 16, 19, 71, 1, 0, 4, 32, 19};
const int Res061a[] = {0, 2, 0, 50, 0, 0, 1, 12, 18, 51, 0, 0, 2, 28, 18};
const int Res061b[] = {0, 1, 0, 50, 0, 0, 1, 28, 18};
// soldier 300 waits to be recruited (talk kind 10); flag 1963 once he has joined
const int Res062a[] = {0, 2, 1963, 23, 0, 0, 1, 24, 27, 300, 1, 10, 7, 28, 21};
// soldier 300 waits to be recruited (talk kind 10); flag 1963 once he has joined
const int Res062b[] = {0, 2, 1963, 23, 0, 0, 1, 40, 27, 300, 1, 10, 7, 36, 21};
// soldier 301 waits to be recruited (talk kind 11); flag 1964 once he has joined
const int Res063a[] = {0, 2, 1964, 54, 0, 0, 1, 12, 18, 301, 1, 11, 7, 16, 12};
// soldier 301 waits to be recruited (talk kind 11); flag 1964 once he has joined
const int Res063b[] = {0, 2, 1964, 54, 0, 0, 1, 28, 18, 301, 1, 11, 7, 32, 12};
const int Res064a[] = {0, 3, 0, 57, 1, 0, 1, 32, 27, 11, 1, 0, 2, 48, 27, 50, 0, 0, 3, 34, 19};
const int Res064b[] = {0, 2, 0, 57, 1, 0, 1, 48, 27, 11, 1, 0, 2, 32, 27};
const int Res065a[] = {0, 2, 0, 71, 1, 0, 1, 12, 18, 50, 0, 0, 2, 28, 18};
const int Res065b[] = {0, 1, 0, 71, 1, 0, 1, 28, 18};
// soldier 302 waits to be recruited (talk kind 12); flag 1965 once he has joined
const int Res066a[] = {0, 3, 1965, 23, 0, 0, 1, 12, 18, 22, 1, 0, 2, 28, 18, 302, 1, 12, 7, 16, 12};
// soldier 302 waits to be recruited (talk kind 12); flag 1965 once he has joined
const int Res066b[] = {0, 2, 1965, 23, 0, 0, 1, 28, 18, 302, 1, 12, 7, 32, 12};
// soldier 303 waits to be recruited (talk kind 13); flag 1966 once he has joined
const int Res067a[] = {0, 3, 1966, 50, 0, 0, 1, 12, 18, 54, 0, 0, 2, 28, 18, 303, 1, 13, 7, 16, 12};
// soldier 303 waits to be recruited (talk kind 13); flag 1966 once he has joined
const int Res067b[] = {0, 2, 1966, 50, 0, 0, 1, 28, 18, 303, 1, 13, 7, 32, 12};
const int Res068a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
// the prologue: the people keep to their corners (flag word 100)
const int Res068b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
// soldier 304 waits to be recruited (talk kind 14); flag 1967 once he has joined
const int Res069a[] = {0, 2, 1967, 51, 0, 0, 1, 12, 18, 304, 1, 14, 7, 16, 12};
// soldier 304 waits to be recruited (talk kind 14); flag 1967 once he has joined
const int Res069b[] = {0, 2, 1967, 51, 0, 0, 1, 28, 18, 304, 1, 14, 7, 32, 12};
const int Res070a[] = {0, 3, 0, 22, 1, 0, 1, 16, 24, 50, 0, 0, 2, 44, 24, 71, 1, 0, 3, 20, 14};
const int Res070b[] = {0, 2, 100, 50, 0, 0, 2, 16, 24, 22, 1, 0, 4, 44, 24};
const int Res071a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res071b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
// soldier 305 waits to be recruited (talk kind 15); flag 1968 once he has joined
const int Res072a[] = {0, 2, 1968, 23, 0, 0, 1, 12, 18, 305, 1, 15, 7, 16, 12};
// soldier 305 waits to be recruited (talk kind 15); flag 1968 once he has joined
const int Res072b[] = {0, 2, 1968, 23, 0, 0, 1, 28, 18, 305, 1, 15, 7, 32, 12};
const int Res075a[] = {0, 1, 0, 54, 0, 0, 1, 12, 18};
const int Res075b[] = {0, 1, 0, 54, 0, 0, 1, 28, 18};
const int Res076a[] = {0, 2, 0, 57, 1, 0, 1, 12, 18, 50, 0, 0, 2, 28, 18};
const int Res076b[] = {0, 1, 0, 57, 1, 0, 1, 28, 18};
const int Res076c[] = {0, 3, 0, 57, 1, 0, 1, 12, 18, 50, 0, 0, 2, 28, 18, 11, 1, 0, 3, 14, 10};
const int Res078a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 0, 0, 2, 28, 18, 54, 0, 0, 3, 14, 10};
const int Res078b[] = {0, 2, 0, 50, 0, 0, 1, 28, 18, 51, 0, 0, 2, 12, 18};
const int Res078c[] = {0, 2, 0, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
const int Res079a[] = {0, 1, 0, 71, 1, 0, 1, 12, 18};
const int Res079b[] = {0, 1, 0, 71, 1, 0, 1, 28, 18};
// soldier 438 trains here until he joins (flag 1972); the old master gives arrows
const int Res081a[] = {0, 3, 1972, 50, 0, 0, 1, 12, 18, 54, 1, 40, 2, 28, 18, 438, 1, 10, 8, 14, 10};
const int Res081b[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 54, 1, 40, 2, 28, 18, 57, 1, 41, 9, 14, 10};
const int Res081c[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 54, 1, 40, 2, 28, 18, 71, 1, 42, 10, 14, 10};
// soldier 438 on the map: the master weighs his level (talk kind 43)
const int Res081d[] = {0, 2, 0, 54, 1, 43, 5, 28, 18, 50, 0, 0, 1, 12, 18};
const int Res081e[] = {0, 2, 0, 54, 1, 43, 5, 28, 18, 50, 0, 0, 1, 12, 18};
const int Res081f[] = {0, 2, 0, 54, 1, 43, 5, 28, 18, 50, 0, 0, 1, 12, 18};
const int Res082a[] = {0, 2, 0, 50, 0, 0, 1, 12, 18, 11, 1, 0, 2, 28, 18};
const int Res082b[] = {0, 1, 0, 50, 0, 0, 1, 28, 18};
const int Res082c[] = {0, 1, 0, 50, 0, 0, 1, 12, 18};
const int Res085a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res085b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
const int Res086a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res086b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
const int Res087a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res087b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
const int Res088a[] = {0, 3, 0, 22, 1, 0, 1, 16, 24, 50, 0, 0, 2, 44, 24, 71, 1, 0, 3, 20, 14};
const int Res088b[] = {0, 2, 100, 50, 0, 0, 2, 16, 24, 22, 1, 0, 4, 44, 24};
const int Res090a[] = {0, 1, 100, 10, 0, 0, 1, 12, 18};
const int Res090b[] = {0, 1, 100, 10, 0, 0, 1, 28, 18};
const int Res091a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res091b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
// soldier 306 waits to be recruited (talk kind 16); flag 1969 once he has joined
const int Res092a[] = {0, 3, 1969, 50, 0, 0, 1, 12, 18, 71, 1, 0, 2, 28, 18, 306, 1, 16, 7, 16, 12};
// soldier 306 waits to be recruited (talk kind 16); flag 1969 once he has joined
const int Res092b[] = {0, 2, 1969, 50, 0, 0, 1, 28, 18, 306, 1, 16, 7, 32, 12};
const int Res094a[] = {0, 1, 0, 54, 0, 0, 1, 12, 18};
const int Res094b[] = {0, 1, 0, 54, 0, 0, 1, 28, 18};
const int Res096a[] = {0, 3, 0, 22, 1, 0, 1, 12, 18, 50, 0, 0, 2, 28, 18, 71, 1, 0, 3, 14, 10};
const int Res096b[] = {0, 2, 100, 50, 0, 0, 2, 12, 18, 22, 1, 0, 4, 28, 18};
const int Res097a[] = {0, 3, 0, 50, 0, 0, 1, 16, 24, 51, 1, 0, 3, 44, 24, 54, 1, 0, 4, 20, 14};
const int Res097b[] = {0, 2, 100, 50, 0, 0, 1, 16, 24, 54, 1, 0, 2, 44, 24};
const int Res098a[] = {0, 2, 0, 50, 0, 0, 1, 12, 18, 51, 0, 0, 2, 28, 18};
const int Res098b[] = {0, 1, 0, 50, 0, 0, 1, 28, 18};
const int Res098c[] = {0, 1, 0, 50, 0, 0, 1, 12, 18};
const int Res099a[] = {0, 3, 0, 22, 1, 0, 1, 12, 18, 50, 0, 0, 2, 28, 18, 71, 1, 0, 3, 14, 10};
const int Res099b[] = {0, 2, 100, 50, 0, 0, 2, 12, 18, 22, 1, 0, 4, 28, 18};
// soldier 307 waits to be recruited (talk kind 17); flag 1970 once he has joined
const int Res101a[] = {0, 3, 1970, 11, 1, 0, 1, 40, 67, 11, 1, 0, 2, 56, 67, 307, 1, 17, 7, 36, 61};
// soldier 307 waits to be recruited (talk kind 17); flag 1970 once he has joined
const int Res101b[] = {0, 2, 1970, 11, 1, 0, 1, 56, 67, 307, 1, 17, 7, 52, 61};
const int Res106a[] = {0, 3, 0, 22, 1, 0, 1, 12, 18, 50, 0, 0, 2, 28, 18, 71, 1, 0, 3, 14, 10};
const int Res106b[] = {0, 2, 100, 50, 0, 0, 2, 12, 18, 22, 1, 0, 4, 28, 18};
const int Res107a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res107b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
const int Res108a[] = {0, 3, 0, 22, 1, 0, 1, 12, 18, 50, 0, 0, 2, 28, 18, 71, 1, 0, 3, 14, 10};
const int Res108b[] = {0, 2, 100, 50, 0, 0, 2, 12, 18, 22, 1, 0, 4, 28, 18};
const int Res110a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res110b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
const int Res111a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res111b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
const int Res112a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res112b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
// soldier 308 waits to be recruited (talk kind 18); flag 1971 once he has joined
const int Res113a[] = {0, 3, 1971, 23, 0, 0, 1, 24, 27, 13, 0, 0, 2, 40, 27, 308, 1, 18, 7, 28, 21};
// soldier 308 waits to be recruited (talk kind 18); flag 1971 once he has joined
const int Res113b[] = {0, 2, 1971, 23, 0, 0, 1, 40, 27, 308, 1, 18, 7, 36, 21};
const int Res116a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res116b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
const int Res117a[] = {0, 3, 0, 22, 1, 0, 1, 12, 18, 50, 0, 0, 2, 28, 18, 71, 1, 0, 3, 14, 10};
const int Res117b[] = {0, 2, 100, 50, 0, 0, 2, 12, 18, 22, 1, 0, 4, 28, 18};
const int Res118a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res118b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
const int Res119a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res119b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
const int Res120a[] = {0, 3, 0, 22, 1, 0, 1, 12, 18, 50, 0, 0, 2, 28, 18, 71, 1, 0, 3, 14, 10};
const int Res120b[] = {0, 2, 100, 50, 0, 0, 2, 12, 18, 22, 1, 0, 4, 28, 18};
const int Res123a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res123b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
const int Res124a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res124b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
const int Res125a[] = {0, 3, 0, 22, 1, 0, 1, 12, 18, 50, 0, 0, 2, 28, 18, 71, 1, 0, 3, 14, 10};
const int Res125b[] = {0, 2, 100, 50, 0, 0, 2, 12, 18, 22, 1, 0, 4, 28, 18};
const int Res126a[] = {0, 3, 0, 22, 1, 0, 1, 12, 18, 50, 0, 0, 2, 28, 18, 71, 1, 0, 3, 14, 10};
const int Res126b[] = {0, 2, 100, 50, 0, 0, 2, 12, 18, 22, 1, 0, 4, 28, 18};
const int Res127a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res127b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
const int Res132a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
const int Res132b[] = {0, 2, 100, 50, 0, 0, 1, 12, 18, 54, 1, 0, 2, 28, 18};
const int Res136a[] = {0, 3, 0, 50, 0, 0, 1, 12, 18, 51, 1, 0, 3, 28, 18, 54, 1, 0, 4, 14, 10};
// the herbalist who keeps the silver key (talk kind 46)
const int Res139a[] = {0, 2, 0, 54, 1, 46, 1, 12, 18, 50, 0, 0, 3, 28, 18};
const int Res139b[] = {0, 2, 100, 54, 1, 46, 1, 12, 18, 50, 0, 0, 4, 28, 18};
const int Res140a[] = {0, 3, 0, 50, 0, 0, 1, 16, 23, 54, 0, 0, 2, 32, 23, 71, 1, 0, 3, 18, 15};
const int Res140b[] = {0, 2, 0, 50, 0, 0, 1, 32, 23, 54, 0, 0, 2, 16, 23};
} // namespace

const MapResidentEntry MapResidentTables[] = {
    {0, 0, Res000a},   {0, 1, Res000b},   {1, 0, Res001a},   {1, 1, Res001b},   {2, 0, Res002a},
    {2, 1, Res002b},   {8, 0, Res008a},   {8, 1, Res008b},   {9, 0, Res009a},   {9, 1, Res009b},
    {9, 2, Res009c},   {17, 0, Res017a},  {17, 1, Res017b},  {20, 0, Res020a},  {20, 1, Res020b},
    {21, 0, Res021a},  {21, 1, Res021b},  {33, 0, Res033a},  {33, 1, Res033b},  {41, 0, Res041a},
    {41, 1, Res041b},  {47, 0, Res047a},  {47, 1, Res047b},  {47, 2, Res047c},  {52, 0, Res052a},
    {52, 1, Res052b},  {56, 0, Res056a},  {56, 1, Res056b},  {60, 0, Res060a},  {60, 1, Res060b},
    {60, 2, Res060c},  {61, 0, Res061a},  {61, 1, Res061b},  {62, 0, Res062a},  {62, 1, Res062b},
    {63, 0, Res063a},  {63, 1, Res063b},  {64, 0, Res064a},  {64, 1, Res064b},  {65, 0, Res065a},
    {65, 1, Res065b},  {66, 0, Res066a},  {66, 1, Res066b},  {67, 0, Res067a},  {67, 1, Res067b},
    {68, 0, Res068a},  {68, 1, Res068b},  {69, 0, Res069a},  {69, 1, Res069b},  {70, 0, Res070a},
    {70, 1, Res070b},  {71, 0, Res071a},  {71, 1, Res071b},  {72, 0, Res072a},  {72, 1, Res072b},
    {75, 0, Res075a},  {75, 1, Res075b},  {76, 0, Res076a},  {76, 1, Res076b},  {76, 2, Res076c},
    {78, 0, Res078a},  {78, 1, Res078b},  {78, 2, Res078c},  {79, 0, Res079a},  {79, 1, Res079b},
    {81, 0, Res081a},  {81, 1, Res081b},  {81, 2, Res081c},  {81, 3, Res081d},  {81, 4, Res081e},
    {81, 5, Res081f},  {82, 0, Res082a},  {82, 1, Res082b},  {82, 2, Res082c},  {85, 0, Res085a},
    {85, 1, Res085b},  {86, 0, Res086a},  {86, 1, Res086b},  {87, 0, Res087a},  {87, 1, Res087b},
    {88, 0, Res088a},  {88, 1, Res088b},  {90, 0, Res090a},  {90, 1, Res090b},  {91, 0, Res091a},
    {91, 1, Res091b},  {92, 0, Res092a},  {92, 1, Res092b},  {94, 0, Res094a},  {94, 1, Res094b},
    {96, 0, Res096a},  {96, 1, Res096b},  {97, 0, Res097a},  {97, 1, Res097b},  {98, 0, Res098a},
    {98, 1, Res098b},  {98, 2, Res098c},  {99, 0, Res099a},  {99, 1, Res099b},  {101, 0, Res101a},
    {101, 1, Res101b}, {106, 0, Res106a}, {106, 1, Res106b}, {107, 0, Res107a}, {107, 1, Res107b},
    {108, 0, Res108a}, {108, 1, Res108b}, {110, 0, Res110a}, {110, 1, Res110b}, {111, 0, Res111a},
    {111, 1, Res111b}, {112, 0, Res112a}, {112, 1, Res112b}, {113, 0, Res113a}, {113, 1, Res113b},
    {116, 0, Res116a}, {116, 1, Res116b}, {117, 0, Res117a}, {117, 1, Res117b}, {118, 0, Res118a},
    {118, 1, Res118b}, {119, 0, Res119a}, {119, 1, Res119b}, {120, 0, Res120a}, {120, 1, Res120b},
    {123, 0, Res123a}, {123, 1, Res123b}, {124, 0, Res124a}, {124, 1, Res124b}, {125, 0, Res125a},
    {125, 1, Res125b}, {126, 0, Res126a}, {126, 1, Res126b}, {127, 0, Res127a}, {127, 1, Res127b},
    {132, 0, Res132a}, {132, 1, Res132b}, {136, 0, Res136a}, {139, 0, Res139a}, {139, 1, Res139b},
    {140, 0, Res140a}, {140, 1, Res140b}, {-1, 0, nullptr},
};
