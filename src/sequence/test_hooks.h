#pragma once
// The seams through which tests steer the game above the platform: scripted chances and the map
// input handlers of the poll. Game code never includes this header.

#include "input/input.h"   // InputSetKeyHandlersForTest
#include "platform/rand.h" // RandScript
