// A headless start on the generated data folder reads every UI picture of start-up: no message box
// names a picture it could not read.
#include "platform/msgbox.h"
#include "sequence/vl_web.h"
#include "support/shell_headless.h"
#include "platform/test_hooks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StartPictures, NoBoxNamesAnUnreadablePicture) {
    ShellHeadless shell;
    ASSERT_TRUE(shell.Start());
    for (int i = 0; i < 600 && GameSubStep != SUB_TITLECOVER; ++i)
        shell.RunFrames(1);
    EXPECT_EQ(GameSubStep, SUB_TITLECOVER);
    for (const MsgBoxRecord& r : MsgBoxLog())
        EXPECT_EQ(r.text.find("VLM_UI/"), std::string::npos) << r.text;
    EXPECT_EQ(shell.Stop(), 0);
}

} // namespace
