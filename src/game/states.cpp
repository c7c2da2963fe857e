/*
 * Holds the shared state variables that select what a frame runs, with their start values, and
 * tells which windows can be cancelled.
 */
#include "game/states.h"

GameStepValue GameStep = STEP_RESET;
GameSubStepValue GameSubStep = SUB_TITLEMUSIC;
SceneModeValue SceneMode = SCENE_NONE;
UiStateValue UiState = UI_NONE;
CampStepValue CampStep = CAMP_IDLE;
uint8_t AllmapView = 0;
uint8_t StatusShow = 1;

// AllmapView and StatusShow keep their values through this call.
void States_ResetState() {
    GameStep = STEP_RESET;
    GameSubStep = SUB_TITLEMUSIC;
    SceneMode = SCENE_NONE;
    UiState = UI_NONE;
    CampStep = CAMP_IDLE;
}

bool UiState_IsCancelable() {
    switch (UiState) {
    case UI_NONE:
    case UI_PAUSE:
    case UI_MEMBERCARD:
    case UI_LEAVEPLACE:
    case UI_DISPLAYMENU:
    case UI_MEMBERCOMMAND:
    case UI_ROUTE:
    case UI_NEXTGROUP:
    case UI_REINFORCECALL:
    case UI_SYSTEMMENU:
    case UI_MANUAL:
    case UI_USEITEM:
    case UI_RELOAD:
    case UI_ALLMAP:
    case UI_SOUNDSCREEN:
    case UI_ITEMHOLDER:
    case UI_DISCARDITEM:
    case UI_JOYPAD:
        return true;
    // A new UiStateValue lands here and cannot be cancelled until it is listed above.
    default:
        return false;
    }
}
