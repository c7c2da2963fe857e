/*
 * Checks where the program looks for its data, saves and settings. Each test creates a headless
 * environment with its own home, documents and config folders, changes the variables or files that
 * decide a path, and compares the result. SetupFolders also moves the working directory into the
 * data folder, so the tests that call it save the old directory first and go back to it
 * afterwards.
 */
#include "platform/folders.h"
#include "platform/settings.h"
#include "shell/shell.h"
#include "support/shell_headless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(ShellFolders, DataAndSaveFolders) {
    ShellHeadless env;
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof(before)), nullptr);
    ASSERT_TRUE(SetupFolders());
    std::string program = PlatformProgramDir();
    // The folder comes from the resolved path of the running program, so it does not depend on the
    // directory the test was started in.
    EXPECT_EQ(fs::path(program), fs::canonical("/proc/self/exe").parent_path());
    EXPECT_EQ(std::string(g_szDataDir), program + "/data");
    EXPECT_EQ(std::string(g_szSaveDir), env.DocumentsDir() + "/ZavaDuva/VELMORA");
    EXPECT_TRUE(fs::is_directory(g_szSaveDir));
    char now[4096];
    ASSERT_NE(getcwd(now, sizeof(now)), nullptr);
    EXPECT_EQ(fs::path(now), fs::canonical(g_szDataDir));
    // A second run finds both levels in place.
    EXPECT_TRUE(SetupFolders());
    // The working directory belongs to the whole process; left in the data folder, it would change
    // relative paths in later tests.
    ASSERT_EQ(chdir(before), 0);
}

// Follows the fallback order without the environment variable: first the entry in user-dirs.dirs,
// then the Documents folder under home.
TEST(ShellFolders, DocumentsFolderFromUserDirs) {
    ShellHeadless env;
    unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(PlatformDocumentsDir(), env.Home() + "/Documents");
    fs::create_directories(env.ConfigDir());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next lookup. The comment and the desktop entry must be skipped, and $HOME is replaced by the
    // home folder.
    std::ofstream(env.ConfigDir() + "/user-dirs.dirs") << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
                                                          "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    EXPECT_EQ(PlatformDocumentsDir(), env.Home() + "/Dokumente");
    std::ofstream(env.ConfigDir() + "/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n";
    EXPECT_EQ(PlatformDocumentsDir(), "/srv/docs");
    // A relative entry is refused and the lookup falls back to the default instead of joining it
    // to some folder.
    std::ofstream(env.ConfigDir() + "/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"relative\"\n";
    EXPECT_EQ(PlatformDocumentsDir(), env.Home() + "/Documents");
}

// Puts a plain file where a folder is needed, first at the upper level, then at the lower one with
// a real folder above it. The environment is made anew per round, so the first blocker is not in
// the way of the second.
TEST(ShellFolders, SaveFolderLevelThatIsAFileFails) {
    for (const char* blocker : {"/ZavaDuva", "/ZavaDuva/VELMORA"}) {
        ShellHeadless env;
        char before[4096];
        ASSERT_NE(getcwd(before, sizeof(before)), nullptr);
        std::string path = env.DocumentsDir() + blocker;
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "x";
        EXPECT_FALSE(SetupFolders()) << blocker;
        // The directory is restored after a failed setup too, whichever step it stopped at.
        ASSERT_EQ(chdir(before), 0);
    }
}

TEST(ShellFolders, WithoutHomeTheAccountFolderServes) {
    // Settings read at start and written at quit (after the working directory changed) must name
    // the same file: never a path relative to the working directory.
    ShellHeadless env;
    const passwd* pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    // Unset, empty and relative values must all count as no home. The cast gives the list a single
    // element type.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
        if (home)
            setenv("HOME", home, 1);
        else
            unsetenv("HOME");
        // These variables would name the folders directly and hide the fallback through the home
        // folder.
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DOCUMENTS_DIR");
        std::string want = pw->pw_dir;
        EXPECT_EQ(PlatformHomeDir(), want) << (home ? home : "unset");
        EXPECT_EQ(SettingsFilePath(), want + "/.config/Zavaduva/Velmora_key.ini");
    }
}
