#include "game/groups.h"

// Groups that appear at random: rows 0..12 for the candidates in order, rows 13 and 14 replace rows
// 1 and 2 once flag 1812 is set. Ints 0..15 are record bytes, 16..35 member values.
const int GroupTemplate[GROUP_TEMPLATE_ROWS][36] = {};
