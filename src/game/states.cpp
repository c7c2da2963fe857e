/*
 * Holds the five state variables and sets them back together to the values they start with.
 */
#include "game/states.h"

GameStepValue GameStep = STEP_RESET;
GameSubStepValue GameSubStep = SUB_TITLEMUSIC;
SceneModeValue SceneMode = SCENE_NONE;
UiStateValue UiState = UI_NONE;
CampStepValue CampStep = CAMP_IDLE;

void States_ResetState() {
    GameStep = STEP_RESET;
    GameSubStep = SUB_TITLEMUSIC;
    SceneMode = SCENE_NONE;
    UiState = UI_NONE;
    CampStep = CAMP_IDLE;
}
