// The real program in a real window, on a virtual X server (Xvfb).
#include "platform/folders.h"
#include "platform/settings.h"
#include "support/shell_headless.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Upper bound for each wait below; a run that needs it has hung.
constexpr int kWaitLimitMs = 60000;

bool WaitFor(const std::function<bool()>& done) {
    for (int waited = 0; waited < kWaitLimitMs; waited += 20) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

std::string FindOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::stringstream ss(path ? path : "");
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        std::string p = dir + "/" + name;
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return {};
}

pid_t Spawn(const std::vector<std::string>& args, int keepFd = -1) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    if (keepFd < 0) {
        dup2(null, 1);
        dup2(null, 2);
    }
    execv(argv[0], argv.data());
    _exit(127);
}

// Exit code, or -1 when it did not end within the limit (it is killed then).
int WaitExit(pid_t pid) {
    int status = 0;
    bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool LockHeldByOther(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!held) flock(fd, LOCK_UN);
    close(fd);
    return held;
}

class Xvfb {
  public:
    bool Start(const std::string& program) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execl(program.c_str(), program.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number.push_back(c);
        close(fds[0]);
        display_ = number.empty() ? "" : ":" + number;
        return !display_.empty();
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};
} // namespace

TEST(ShellWindow, RealWindowRunsRaisesOnSecondStartAndQuitsOnSignal) {
    std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
    ShellHeadless env; // the temporary home and folders, inherited by the game
    Xvfb server;
    ASSERT_TRUE(server.Start(xvfb));
    setenv("DISPLAY", server.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    // No sound card here, and nobody to answer a message box about it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string game = PlatformProgramDir() + "/velmora";
    std::string lock = env.RuntimeDir() + "/velmora.lock";
    std::string request = env.RuntimeDir() + "/velmora.raise";

    pid_t first = Spawn({game});
    ASSERT_TRUE(WaitFor([&] { return LockHeldByOther(lock); }));

    // A second start leaves a request and exits 0; the first takes the request in its loop.
    pid_t second = Spawn({game});
    EXPECT_EQ(WaitExit(second), 0);
    EXPECT_TRUE(WaitFor([&] { return !fs::exists(request); }));

    // A signal closes the game the orderly way: settings written, exit 0.
    kill(first, SIGTERM);
    EXPECT_EQ(WaitExit(first), 0);
    std::ifstream in(SettingsFilePath());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("SCREEN_SIZE_X=1280"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("JoybuttonOffset9="), std::string::npos) << text.str();
    EXPECT_TRUE(fs::is_directory(env.DocumentsDir() + "/ZavaDuva/VELMORA"));
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("DISPLAY");
}
