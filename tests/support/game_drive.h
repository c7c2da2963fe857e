#pragma once
// Small drivers for whole-game tests: run frames until a condition, hold a key, answer what is open.
#include "platform/rand.h"
#include "game/save.h"
#include "game/states.h"
#include "platform/window.h"
#include "sequence/logic_tick.h"
#include "support/shell_headless.h"

// The shell started with the game at its first boot step, as the program starts; false when it failed.
inline bool StartAtBoot(ShellHeadless& shell) {
    GameSubStep = SUB_TITLEMUSIC;
    GameStep = STEP_RESET;
    SceneMode = SCENE_NONE;
    g_bGrbufValid = 0;
    UiState = UI_NONE;
    return shell.Start();
}

// Frames until done() holds, at most maxFrames; false when the game stopped or done() never held.
inline bool Until(ShellHeadless& shell, bool (*done)(), int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i)
        if (shell.RunFrames(1) != 1) return false;
    return done();
}

// A key held for `frames` frames, then `after` frames with it released.
inline void Hold(ShellHeadless& shell, int key, int frames, int after = 150) {
    shell.KeyDown(key);
    shell.RunFrames(frames);
    shell.KeyUp(key);
    shell.RunFrames(after);
}

// Answers questions and acknowledges talks with the decide key.
inline void Acknowledge(ShellHeadless& shell) {
    for (int i = 0; i < 8 && (UiState != UI_NONE || TalkTimer != 0); ++i)
        Hold(shell, KEY_RETURN, 60);
}

// A new game from the first boot step: the title passed and the new game chosen by the decide key, the
// same chances every time, and 60 frames of map play; its first talks are still open. False when map
// play did not come.
inline bool NewGameIntoMapPlay(ShellHeadless& shell) {
    if (!StartAtBoot(shell)) return false;
    RandSeed(11);
    if (!Until(
            shell, [] { return GameSubStep == SUB_TITLECOVER; }, 600))
        return false;
    Hold(shell, KEY_RETURN, 150);
    Hold(shell, KEY_RETURN, 150);
    if (!Until(
            shell, [] { return GameStep == STEP_MAPPLAY; }, 3000))
        return false;
    shell.RunFrames(60);
    return true;
}
