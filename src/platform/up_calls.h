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

    // The story, asked by the field: the script of a map entry and the map's spawn groups (false when
    // refused or a build failed); the scripts a special action or a guardian's leaving starts; the
    // story event of a fallen leader; a resident's talk variant (-1 none) and the flags his talk sets.
    void (*EventScriptSelectMap)(int map);
    bool (*MapSpawnGroups)(int map);
    void (*StartEventScript1812)();
    void (*StartEventScript1925)();
    void (*EventScriptStartMapReward)();
    void (*StoryEvent1871)();
    int (*TalkVariant)(int kind, int message);
    void (*TalkSetMapFlags)();

    // The screens, asked by the field and the screens below them: the member card of the controlled
    // unit (with the decide sound), the overview picture, the whole-map view command.
    void (*OpenMemberCard)(bool sound);
    void (*AllmapGraphicLoad)();
    void (*CmdAllmap)();

    // Saving and loading the whole game, asked by the camp and the reload question: true on success.
    bool (*SaveSlot)(int n);
    bool (*LoadSlot)(int n);
    bool (*LoadAuto)();
};

extern UpCalls g_UpCalls;
