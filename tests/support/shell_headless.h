#pragma once
// Runs the whole game headless inside a test: a temporary home (settings, documents, runtime
// folder), the software renderer, the fake clock, a scripted message-box policy and the test
// keyboard. Start it, inject events, run frames and read the back buffer.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/window.h"

class ShellHeadless {
  public:
    ShellHeadless();
    ~ShellHeadless(); // stops the game if it runs, restores the environment, removes the home
    ShellHeadless(const ShellHeadless&) = delete;
    ShellHeadless& operator=(const ShellHeadless&) = delete;

    // Headless options with a 1920 x 1080 desktop.
    static AppOptions DefaultOptions();

    // Runs start-up. True when the game is running; else StartExitCode() says how it ended.
    bool Start(const AppOptions& options = DefaultOptions());
    int StartExitCode() const { return m_startExit; }
    bool Running() const { return m_running; }

    // Runs loop passes until `frames` more frames were presented (or `maxPasses` passes ran);
    // returns the number of frames presented.
    int RunFrames(int frames, int maxPasses = 100000);
    // Runs loop passes until the posted events are all taken (at most `maxPasses`).
    void Pump(int maxPasses = 1000);
    // One loop pass; false once the game has quit.
    bool Step();

    // Events, as the system would deliver them.
    void Post(const WinEvent& ev);
    void KeyDown(int key);
    void KeyUp(int key);
    void PressKey(int key); // down, pump, up, pump
    void MouseMove(int x, int y);
    void Click(int x, int y);
    void Activate(bool active);
    void Resize(int w, int h, int kind = SIZE_RESTORED);
    void SysCommand(int command);

    // Sends every draw of the drawing layer nowhere (the frame still clears and presents). For tests
    // about the shell itself, and while SDL's software renderer cannot draw large textured quads.
    void DiscardDraws(bool on);
    // Frames are not painted while on: no clear and no draw reaches the back buffer, and reading it
    // back fails (ReadBackBuffer gives nothing, WritePng false). A recorder set with GfxSetRecorder still
    // gets every draw. For long runs whose pictures nobody looks at; off asks for real pixels again.
    void DiscardPixels(bool on);

    // Answers for the next message boxes, in order; without one, the default button answers.
    void QueueAnswer(int answer);

    // Posts the close message and runs until the game quits. Returns the exit code.
    int Stop();

    // Back buffer as RGBA rows from the top.
    std::vector<uint8_t> ReadBackBuffer(int* w, int* h) const;
    uint32_t PixelArgb(int x, int y) const;
    // The back buffer as a PNG file; false on failure.
    bool WritePng(const std::string& path) const;

    const std::string& Home() const { return m_home; }
    std::string DocumentsDir() const { return m_home + "/Documents"; }
    std::string ConfigDir() const { return m_home + "/config"; }
    std::string RuntimeDir() const { return m_home + "/run"; }

  private:
    std::string m_home;
    std::vector<std::pair<std::string, std::string>> m_savedEnv;
    bool m_running = false;
    int m_startExit = 0;
    int m_exit = 0;
};

// Puts the shell's globals back to their start values (for several starts in one process).
void ShellResetGlobals();
