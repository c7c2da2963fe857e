#pragma once
// Calls from a lower layer of the game to a higher one: a unit's step that starts a script, a key that
// reaches the map input dispatch, a field event that asks the story. The table is filled by the
// sequence (sequence/up_calls.cpp) before the program runs; the lower layers call through it and never
// include the headers of the layers above.

struct UpCalls {
    // Map input dispatch, at the end of each poll: a command from the action table, a key release.
    int (*KeyCommand)();
    void (*KeyRelease)();
    // Ends an event scene and restarts on the map of group 0.
    void (*EventModeEnd)();
    // The screen layout after a display change (window and client sizes) and after a change of panels.
    void (*SetScreenSize)(int windowW, int windowH, int clientW, int clientH);
    void (*SetLayout)(bool sides);
    // True while the text of this frame is not drawn (fast-forward, or a frame the sequence skips).
    bool (*CanvasSkipped)();
    // True while the manual shows (no window-size or full-screen change), while the joypad buttons are
    // being mapped (the buttons do not reach the action table).
    bool (*ManualOpen)();
    bool (*JoypadMapOpen)();
};

extern UpCalls g_UpCalls;
