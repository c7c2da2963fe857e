#include "platform/text.h"

#include <gtest/gtest.h>

// Game code carries CP932 text; the platform turns it back into UTF-8 and invalid bytes do not stop it.
TEST(TextTest, Cp932Conversion) {
    EXPECT_EQ(Cp932ToUtf8("終了"), std::string("\xE7\xB5\x82\xE4\xBA\x86"));
    EXPECT_EQ(Utf8ToCp932("\xE7\xB5\x82"), std::string("終"));
    EXPECT_EQ(Cp932ToUtf8("ab\x81"), std::string("ab?"));
    EXPECT_EQ(Cp932ToUtf8(nullptr), std::string());
}
