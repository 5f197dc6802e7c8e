// The write-beside-then-move of a file: what it leaves in the file's place and beside it, with
// and without the check that the file is still as it was read.
#include "rig.h"
#include "frame/file_replace.h"
#include "frame/paths.h"
#include <string>

using namespace rig;

namespace {

bool WriteText(HANDLE copy, const void* context)
{
    const std::string& text = *static_cast<const std::string*>(context);
    return WriteFileBytes(copy, text.data(), text.size());
}

struct FileReplace : ::testing::Test {
    std::string path;
    void SetUp() override
    {
        char folder[MAX_PATH];
        GetTempPathA(sizeof folder, folder);
        path = std::string(folder) + "moh-replace-" + std::to_string(GetCurrentProcessId()) + ".txt";
        DeleteFileA(path.c_str());
    }
    void TearDown() override
    {
        DeleteFileA(path.c_str());
        DeleteFileA((path + ".new").c_str());
    }
};

} // namespace

TEST_F(FileReplace, PutsTheNewBytesInPlaceOnlyWhileTheFileIsAsRead)
{
    const std::string newText = "new";
    struct Case {
        const char* what;
        const char* before;  // null: no file
        bool check;          // with the "still as read" check
        const char* asRead;  // what the check expects (null: no file)
        FileMove move;
        const char* after;
    } cases[] = {
        {"no check, over a file", "old", false, nullptr, FileMove::Done, "new"},
        {"no check, no file", nullptr, false, nullptr, FileMove::Done, "new"},
        {"as read", "old", true, "old", FileMove::Done, "new"},
        {"saved meanwhile", "saved", true, "old", FileMove::FileChanged, "saved"},
        {"saved meanwhile, same length", "OLD", true, "old", FileMove::FileChanged, "OLD"},
        {"grown meanwhile", "old and more", true, "old", FileMove::FileChanged, "old and more"},
        {"made meanwhile", "made", true, nullptr, FileMove::FileChanged, "made"},
        {"still missing", nullptr, true, nullptr, FileMove::Done, "new"},
        {"removed meanwhile", nullptr, true, "old", FileMove::FileChanged, "<no file>"},
        {"empty as read", "", true, "", FileMove::Done, "new"},
    };
    for (const Case& c : cases) {
        DeleteFileA(path.c_str());
        char replacement[PATH_SIZE];
        unsigned long error = 1;
        ASSERT_TRUE(WriteBesideFile(path.c_str(), WriteText, &newText, replacement, sizeof replacement, &error))
            << c.what;
        EXPECT_EQ(path + ".new", replacement);
        EXPECT_EQ(0ul, error);
        EXPECT_EQ("new", ReadWholeFile(replacement)) << c.what << ": written and flushed beside the file";
        if (c.before)
            WriteWholeFile(path, c.before);
        std::string read = c.asRead ? c.asRead : "";
        FileAsRead asRead{read.data(), read.size(), c.asRead != nullptr};
        EXPECT_EQ(c.move, PutFileInPlace(replacement, path.c_str(), c.check ? &asRead : nullptr, &error)) << c.what;
        EXPECT_EQ(0ul, error) << c.what;
        EXPECT_EQ(c.after, ReadWholeFile(path)) << c.what;
        EXPECT_EQ("<no file>", ReadWholeFile(replacement)) << c.what << ": nothing left beside the file";
    }
}

TEST_F(FileReplace, AFileHeldOpenIsChangedNotAFailureAndAPathTooLongIsRefused)
{
    const std::string newText = "new";
    WriteWholeFile(path, "old");
    char replacement[PATH_SIZE];
    unsigned long error = 0;
    ASSERT_TRUE(WriteBesideFile(path.c_str(), WriteText, &newText, replacement, sizeof replacement, &error));
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    const std::string old = "old";
    FileAsRead asRead{old.data(), old.size(), true};
    EXPECT_EQ(FileMove::FileChanged, PutFileInPlace(replacement, path.c_str(), &asRead, &error));
    EXPECT_EQ(static_cast<unsigned long>(ERROR_SHARING_VIOLATION), error) << "kept for the caller to report";
    CloseHandle(holder);
    EXPECT_EQ("old", ReadWholeFile(path));
    EXPECT_EQ("<no file>", ReadWholeFile(replacement));

    std::string longPath = "C:\\" + std::string(PATH_SIZE - 6, 'x'); // fits, but not with ".new"
    EXPECT_FALSE(WriteBesideFile(longPath.c_str(), WriteText, &newText, replacement, sizeof replacement, &error));
    EXPECT_EQ(static_cast<unsigned long>(ERROR_FILENAME_EXCED_RANGE), error);
}
