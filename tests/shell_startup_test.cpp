#include "platform/folders.h"
#include "platform/instance_lock.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/window.h"
#include "shell/shell.h"
#include "support/shell_headless.h"
#include "platform/test_hooks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The game sits beside the test programs.
std::string GameProgram() {
    return PlatformProgramDir() + "/velmora";
}

// Runs the real program with `envPrefix`; returns its exit code and fills `output` (stdout+stderr).
int RunProgram(const std::string& envPrefix, std::string* output) {
    std::string cmd = "env " + envPrefix + " '" + GameProgram() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::array<char, 512> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        output->append(buf.data(), n);
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Holds the lock file as another running instance would.
class OtherInstance {
  public:
    OtherInstance() {
        std::string path = std::string(InstanceLockDir()) + "/velmora.lock";
        fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        held_ = fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherInstance() {
        if (fd_ >= 0) close(fd_);
    }
    bool held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};
} // namespace

TEST(ShellInstance, SecondInstanceLeavesARaiseRequest) {
    ShellHeadless env;
    EXPECT_EQ(std::string(InstanceLockDir()), env.RuntimeDir());
    {
        OtherInstance other;
        ASSERT_TRUE(other.held());
        EXPECT_FALSE(InstanceLockAcquire());
        EXPECT_TRUE(fs::exists(env.RuntimeDir() + "/velmora.raise"));
    }
    // Once the other one is gone this process takes the lock; the stale request is dropped.
    ASSERT_TRUE(InstanceLockAcquire());
    EXPECT_FALSE(InstanceTakeRaiseRequest());

    // The real program started now is the second instance: it asks us to raise and exits 0
    // without touching the documents folder.
    std::string out;
    EXPECT_EQ(RunProgram("-u DISPLAY -u WAYLAND_DISPLAY", &out), 0) << out;
    EXPECT_FALSE(fs::exists(env.DocumentsDir()));
    EXPECT_TRUE(InstanceTakeRaiseRequest());
    EXPECT_FALSE(InstanceTakeRaiseRequest());
    InstanceLockRelease();
}

TEST(ShellInstance, RaiseRequestDoesNotFollowALink) {
    ShellHeadless env;
    // A link planted where the request goes must not truncate the file it points to.
    std::string victim = env.Home() + "/victim";
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, env.RuntimeDir() + "/velmora.raise");
    OtherInstance other;
    ASSERT_TRUE(other.held());
    EXPECT_FALSE(InstanceLockAcquire());
    EXPECT_EQ(fs::file_size(victim), 4u);
}

TEST(ShellInstance, RuntimeFolderFallsBackToTmp) {
    ShellHeadless env;
    unsetenv("XDG_RUNTIME_DIR");
    std::string dir = InstanceLockDir();
    EXPECT_EQ(dir, "/tmp/velmora-" + std::to_string(getuid()));
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST(ShellStartup, WithoutADisplayTheGameSaysWhyAndFails) {
    ShellHeadless env;
    std::string out;
    int code = RunProgram("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", &out);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
}

TEST(ShellStartup, SecondInstanceStopsBeforeAnythingElse) {
    ShellHeadless game;
    OtherInstance other;
    ASSERT_TRUE(other.held());
    EXPECT_FALSE(game.Start());
    EXPECT_EQ(game.StartExitCode(), 0);
    EXPECT_FALSE(fs::exists(game.DocumentsDir()));
    EXPECT_FALSE(PlatformWindowExists());
    EXPECT_TRUE(MsgBoxLog().empty());
}

TEST(ShellStartup, FailuresEndWithNonZeroCodeInOrder) {
    struct Case {
        const char* what;
        bool blockSaveFolder;
        uint32_t faults;
        const char* box; // the one message box expected, or null
    };
    const Case cases[] = {
        {"save folder", true, FAULT_CREATE_WINDOW, "セーブ場所の取得に失敗しました！\n終了します！"},
        {"window", false, FAULT_CREATE_WINDOW | FAULT_CREATE_DISPLAY, nullptr},
        {"display", false, FAULT_CREATE_DISPLAY, nullptr},
    };
    for (const Case& c : cases) {
        ShellHeadless game;
        if (c.blockSaveFolder) {
            fs::create_directories(game.DocumentsDir());
            std::ofstream(game.DocumentsDir() + "/ZavaDuva") << "in the way";
        }
        AppOptions o = ShellHeadless::DefaultOptions();
        o.faults = c.faults;
        EXPECT_FALSE(game.Start(o)) << c.what;
        EXPECT_EQ(game.StartExitCode(), 1) << c.what;
        EXPECT_FALSE(PlatformWindowExists()) << c.what;
        // Boxes shown: the save-folder one (not owned, error icon), nothing from the later steps.
        const auto& log = MsgBoxLog();
        if (c.box) {
            ASSERT_EQ(log.size(), 1u) << c.what;
            EXPECT_EQ(log[0].text, c.box);
            EXPECT_EQ(log[0].caption, "VELMORA");
            EXPECT_EQ(log[0].flags, unsigned(MSGBOX_ICON_ERROR));
            EXPECT_FALSE(log[0].owned);
        } else {
            for (const auto& r : log)
                EXPECT_NE(r.caption, "VELMORA") << c.what << ": " << r.text;
        }
        // Nothing written to the settings, and the lock is free for the next start.
        EXPECT_FALSE(fs::exists(SettingsFilePath())) << c.what;
        EXPECT_TRUE(InstanceLockAcquire()) << c.what;
        InstanceLockRelease();
    }
}
