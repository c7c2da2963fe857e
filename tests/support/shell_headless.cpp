/*
 * Drives the game's start-up, message loop and exit from a test, against process-wide state that
 * the constructor sets up and the destructor puts back. Input methods only post events, and most
 * return before the game has seen them; the events take effect when Step runs loop passes,
 * directly or through RunFrames, Pump or Stop. Step is also where the end of the game is noticed,
 * which ends the loops of the other methods. Message-box answers, the recorder and the environment
 * are shared by the whole process, so two live instances would disturb each other.
 */
#include "support/shell_headless.h"

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/msgbox.h"
#include "platform/screenshot.h"
#include "render/file_notice.h"
#include "app/app.h"
#include "platform/test_hooks.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
// Emptied by the constructor but not by Start, so answers for boxes shown during start-up can be
// queued beforehand.
std::deque<int> g_answers;

int ScriptedAnswer(const char*, const char*, unsigned flags) {
    if (!g_answers.empty()) {
        int a = g_answers.front();
        g_answers.pop_front();
        return a;
    }
    return MsgBoxDefaultAnswer(flags);
}

struct DiscardRecorder : GfxRecorder {
    void Quad(GfxTexture*, bool, const GfxVertex[4]) override {}
    void Line(const GfxVertex[2]) override {}
};
DiscardRecorder g_discard;

// Every variable the constructor sets must be listed here, or the destructor would not restore it.
const char* const kEnvNames[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR"};
} // namespace

void ShellResetGlobals() {
    Shell_ResetState();
}

ShellHeadless::ShellHeadless() {
    // A writable array, because mkdtemp puts the real name in place of the X's.
    char tmpl[] = "/tmp/velmora-test-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    m_home = dir ? dir : "/tmp";
    std::error_code ec;
    std::filesystem::create_directories(RuntimeDir(), ec);
    for (const char* name : kEnvNames) {
        const char* v = std::getenv(name);
        // The leading "=" tells a variable that was set but empty ("=") from one that was not set
        // (""). "/root" is kept as "=/root", and the destructor skips that first character.
        m_savedEnv.emplace_back(name, v ? std::string("=") + v : std::string());
    }
    setenv("HOME", m_home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", ConfigDir().c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", DocumentsDir().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", RuntimeDir().c_str(), 1);
    g_answers.clear();
    MsgBoxSetPolicy(ScriptedAnswer);
    MsgBoxClearLog();
    FileNotice_Reset();
}

ShellHeadless::~ShellHeadless() {
    // Stopping comes first, so that the closing game still has the scripted answers, the temporary
    // home and the options it was started with.
    if (m_running) Stop();
    MsgBoxSetPolicy(nullptr);
    GfxSetRecorder(nullptr);
    DisplayDiscardPixels(false);
    PlatformInputTestKeyboard(false);
    PlatformInputTestClearKeys();
    AppSetOptions(AppOptions{});
    ClockUseFake(false);
    for (const auto& [name, value] : m_savedEnv) {
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str() + 1, 1);
    }
    std::error_code ec;
    // If mkdtemp failed, the home is /tmp itself; the prefix test keeps that from being deleted.
    if (m_home.rfind("/tmp/velmora-test-", 0) == 0) std::filesystem::remove_all(m_home, ec);
}

AppOptions ShellHeadless::DefaultOptions() {
    AppOptions o;
    o.headless = true;
    o.desktopWidth = 1920;
    o.desktopHeight = 1080;
    o.fakeClock = true;
    return o;
}

bool ShellHeadless::Start(const AppOptions& options) {
    ShellResetGlobals();
    AppSetOptions(options);
    PlatformInputTestKeyboard(true);
    PlatformInputTestClearKeys();
    char arg0[] = "velmora";
    char* argv[] = {arg0, nullptr};
    m_running = WinMain_Startup(1, argv, &m_startExit);
    return m_running;
}

bool ShellHeadless::Step() {
    if (!m_running) return false;
    if (!WinMain_LoopOnce()) {
        // Runs once per start: with m_running cleared, later calls return at the top.
        m_exit = WinMain_Exit();
        m_running = false;
    }
    return m_running;
}

int ShellHeadless::RunFrames(int frames, int maxPasses) {
    uint32_t start = DisplayPresentCount();
    for (int i = 0; i < maxPasses && m_running; ++i) {
        // Counts presented frames, since a pass need not present one. The unsigned difference
        // survives a counter wrap: from 0xFFFFFFFE to 1 gives 3.
        if (static_cast<int>(DisplayPresentCount() - start) >= frames) break;
        Step();
    }
    return static_cast<int>(DisplayPresentCount() - start);
}

void ShellHeadless::Pump(int maxPasses) {
    for (int i = 0; i < maxPasses && m_running && PlatformHasQueuedEvents(); ++i)
        Step();
}

void ShellHeadless::Post(const WinEvent& ev) {
    PlatformPostEvent(ev);
}

void ShellHeadless::KeyDown(int key) {
    PlatformInputTestSetKey(key, true);
    WinEvent ev;
    ev.msg = WinMsg::KeyDown;
    ev.key = key;
    Post(ev);
}

void ShellHeadless::KeyUp(int key) {
    PlatformInputTestSetKey(key, false);
    WinEvent ev;
    ev.msg = WinMsg::KeyUp;
    ev.key = key;
    Post(ev);
}

void ShellHeadless::PressKey(int key) {
    KeyDown(key);
    // The press must be handled before KeyUp clears the key state, or code that polls the key
    // would never see it down.
    Pump();
    KeyUp(key);
    Pump();
}

void ShellHeadless::MouseMove(int x, int y) {
    WinEvent ev;
    ev.msg = WinMsg::SetCursor;
    Post(ev);
    ev.msg = WinMsg::MouseMove;
    ev.x = x;
    ev.y = y;
    Post(ev);
}

void ShellHeadless::Click(int x, int y) {
    WinEvent ev;
    ev.x = x;
    ev.y = y;
    ev.msg = WinMsg::LButtonDown;
    Post(ev);
    ev.msg = WinMsg::LButtonUp;
    Post(ev);
}

void ShellHeadless::Activate(bool active) {
    WinEvent ev;
    ev.msg = WinMsg::Activate;
    ev.active = active ? 1 : 0;
    Post(ev);
}

void ShellHeadless::Resize(int w, int h, int kind) {
    WinEvent ev;
    ev.msg = WinMsg::Size;
    ev.w = w;
    ev.h = h;
    ev.kind = kind;
    Post(ev);
}

void ShellHeadless::SysCommand(int command) {
    WinEvent ev;
    ev.msg = WinMsg::SysCommand;
    ev.command = command;
    Post(ev);
}

void ShellHeadless::DiscardDraws(bool on) {
    // Either way this takes the place of a recorder the test installed earlier, such as a
    // RecordingDevice.
    GfxSetRecorder(on ? &g_discard : nullptr);
}

void ShellHeadless::DiscardPixels(bool on) {
    DisplayDiscardPixels(on);
}

void ShellHeadless::QueueAnswer(int answer) {
    g_answers.push_back(answer);
}

int ShellHeadless::Stop() {
    if (!m_running) return m_exit;
    WinEvent ev;
    ev.msg = WinMsg::Close;
    Post(ev);
    // The cap keeps a game that ignores the close message from hanging the test; Running() then
    // still says true.
    for (int i = 0; i < 100000 && m_running; ++i)
        Step();
    return m_exit;
}

std::vector<uint8_t> ShellHeadless::ReadBackBuffer(int* w, int* h) const {
    std::vector<uint8_t> rgba;
    *w = *h = 0;
    DisplayReadPixels(&rgba, w, h);
    return rgba;
}

uint32_t ShellHeadless::PixelArgb(int x, int y) const {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = ReadBackBuffer(&w, &h);
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    // Reorders RGBA bytes into one ARGB value: 12 34 56 FF becomes 0xFF123456.
    return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

bool ShellHeadless::WritePng(const std::string& path) const {
    return SaveScreenshotPng(path.c_str());
}
