// Path composition: files beside others and joined folders within the 260-byte buffers.
#include <gtest/gtest.h>
#include <string>
#include "frame/paths.h"

TEST(Paths, SiblingPathAndJoin)
{
    char out[PATH_SIZE];
    EXPECT_TRUE(SiblingPath(out, sizeof out, "C:\\Host\\moh.dll", "params.ini"));
    EXPECT_STREQ("C:\\Host\\params.ini", out);
    EXPECT_TRUE(SiblingPath(out, sizeof out, "moh.dll", "params.ini"));
    EXPECT_STREQ("params.ini", out);
    EXPECT_TRUE(JoinPath(out, sizeof out, "C:\\Host", "custom"));
    EXPECT_STREQ("C:\\Host\\custom", out);
    EXPECT_TRUE(JoinPath(out, sizeof out, "C:\\Host\\", "custom"));
    EXPECT_STREQ("C:\\Host\\custom", out) << "no doubled backslash";
}

TEST(Paths, ResultsAtAndPastThe259CharacterLimit)
{
    char out[PATH_SIZE];
    std::string folder = "C:\\" + std::string(250, 'f');      // 253 characters
    EXPECT_TRUE(JoinPath(out, sizeof out, folder.c_str(), "abcde")); // 253 + 1 + 5 = 259
    EXPECT_EQ(259u, std::string(out).size());
    EXPECT_FALSE(JoinPath(out, sizeof out, folder.c_str(), "abcdef")); // 260: does not fit
    EXPECT_STREQ("", out) << "a path that does not fit is left empty, never cut or overrun";

    std::string file = folder + "\\x.dll";
    EXPECT_TRUE(SiblingPath(out, sizeof out, file.c_str(), "abcde"));
    EXPECT_FALSE(SiblingPath(out, sizeof out, file.c_str(), "abcdef"));
    EXPECT_STREQ("", out);
}
