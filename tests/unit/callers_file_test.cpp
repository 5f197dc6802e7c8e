// The callers file on disk: where it lies, what a write leaves behind, hand edits read at
// once, and files that cannot be read or must not be rewritten left exactly as they were.
#include "harness.h"
#include "callerid/callers_file.h"
#include "frame/paths.h"
#include "../../resources/ids.h"
#include <string.h>

using namespace bench;

namespace {

std::string ReadBytes(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<no file>";
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    return bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

CallerKey Number(const char* number)
{
    return CallerKeyOf(number);
}

class CallersFile : public Bench {
protected:
    void SetUp() override
    {
        createAlertInSetUp = false;
        Bench::SetUp();
        char buffer[PATH_SIZE];
        ASSERT_TRUE(CallersFilePath(buffer, sizeof buffer));
        path = buffer;
        replacement = path + ".new";
        Clear();
    }
    void TearDown() override
    {
        Clear();
        Bench::TearDown();
    }
    void Clear()
    {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
        RemoveDirectoryA(path.c_str());
        DeleteFileA(replacement.c_str());
    }
    bool Exists(const std::string& name) { return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES; }

    std::string path, replacement;
};

TEST_F(CallersFile, LiesBesideTheSettingsFile)
{
    char settingsFolder[PATH_SIZE];
    ReplaceFileName(settingsFolder, sizeof settingsFolder, paths.SettingsPath, "");
    EXPECT_EQ(std::string(settingsFolder) + "callers.ini", path);

    char saved[PATH_SIZE];
    lstrcpynA(saved, paths.SettingsPath, sizeof saved);
    paths.SettingsPath[0] = '\0';
    char out[PATH_SIZE] = "old";
    EXPECT_FALSE(CallersFilePath(out, sizeof out)) << "no settings folder, no callers file";
    EXPECT_STREQ("", out);
    lstrcpynA(paths.SettingsPath, saved, sizeof paths.SettingsPath);
}

// The record's number holds the replaced markers in the resource module's language.
TEST_F(CallersFile, KeysTakeTheMarkerTextsOfTheResourceModule)
{
    char text[STRING_SIZE];
    for (int id : {IDS_CALLER_PRIVATE, IDS_CALLER_OUT_OF_AREA}) {
        LoadResString(id, text);
        ASSERT_STRNE("", text);
        EXPECT_EQ(CallerKind::Withheld, Number(text).kind) << text;
    }
    CallerKey key = Number("030 123 4567");
    EXPECT_EQ(CallerKind::Number, key.kind);
    EXPECT_STREQ("0301234567", key.digits);
}

TEST_F(CallersFile, WithoutAFileNoNameNoRuleAndNothingCreated)
{
    CallerEntry entry = ReadCaller(path.c_str(), Number("0301234567"));
    EXPECT_STREQ("", entry.name);
    EXPECT_EQ(CallerRule::None, entry.rule);
    EXPECT_TRUE(ForgetCaller(path.c_str(), Number("0301234567")));
    EXPECT_TRUE(WriteCallerRule(path.c_str(), Number("Private"), CallerRule::None));
    EXPECT_FALSE(Exists(path)) << "forgetting what was never there creates no file";
    EXPECT_FALSE(WriteCallerName(nullptr, Number("1"), "A"));
    EXPECT_FALSE(WriteCallerName("", Number("1"), "A"));
}

TEST_F(CallersFile, WritesReadBackAndLeaveNothingBeside)
{
    CallerKey mum = Number("030 1234567");
    ASSERT_TRUE(WriteCallerName(path.c_str(), mum, "Mum"));
    EXPECT_EQ("[Names]\r\n0301234567=Mum\r\n", ReadBytes(path));
    ASSERT_TRUE(WriteCallerRule(path.c_str(), mum, CallerRule::LetThrough));
    ASSERT_TRUE(WriteCallerRule(path.c_str(), Number("Private"), CallerRule::NeverRing));
    EXPECT_EQ("[Names]\r\n0301234567=Mum\r\n\r\n[Rules]\r\n0301234567=through\r\nWithheld=never\r\n", ReadBytes(path));
    EXPECT_FALSE(Exists(replacement));

    CallerEntry entry = ReadCaller(path.c_str(), Number("0301234567"));
    EXPECT_STREQ("Mum", entry.name);
    EXPECT_EQ(CallerRule::LetThrough, entry.rule);
    char unavailable[STRING_SIZE];
    LoadResString(IDS_CALLER_OUT_OF_AREA, unavailable);
    EXPECT_EQ(CallerRule::NeverRing, ReadCaller(path.c_str(), Number(unavailable)).rule);

    ASSERT_TRUE(ForgetCaller(path.c_str(), mum));
    EXPECT_EQ("[Names]\r\n\r\n[Rules]\r\nWithheld=never\r\n", ReadBytes(path));
    ASSERT_TRUE(ForgetCaller(path.c_str(), Number("P")));
    EXPECT_EQ("[Names]\r\n\r\n[Rules]\r\n", ReadBytes(path));
    EXPECT_FALSE(WriteCallerName(path.c_str(), Number("Private"), "Someone"));
    EXPECT_FALSE(Exists(replacement));
}

TEST_F(CallersFile, AHandEditCountsAtOnceAndKeepsItsLines)
{
    const std::string longLine(100000, 'x');
    WriteBytes(path, "; my callers\r\n" + longLine + "\r\n[names]\r\n030 123 4567 = Mum\r\n1=A\r\n[Other]\r\nk=v");
    EXPECT_STREQ("Mum", ReadCaller(path.c_str(), Number("0301234567")).name);
    WriteBytes(path, "[Names]\r\n0301234567 = Aunt Jo\r\n");
    EXPECT_STREQ("Aunt Jo", ReadCaller(path.c_str(), Number("0301234567")).name) << "read at each use";

    WriteBytes(path, "; my callers\r\n" + longLine + "\r\n[names]\r\n030 123 4567 = Mum\r\n1=A\r\n[Other]\r\nk=v");
    ASSERT_TRUE(WriteCallerName(path.c_str(), Number("0301234567"), "Mother"));
    EXPECT_EQ("; my callers\r\n" + longLine + "\r\n[names]\r\n0301234567=Mother\r\n1=A\r\n[Other]\r\nk=v", ReadBytes(path));
}

// A file the plug-in cannot read whole, or must not rewrite, is no name and no rule, and stays
// byte for byte as it was.
TEST_F(CallersFile, FilesThatCannotBeReadOrRewrittenStayAsTheyWere)
{
    const std::string entry = "[Names]\r\n0301234567=Mum\r\n[Rules]\r\n0301234567=never\r\n";
    static const struct {
        const char* situation;
        bool readable; // the entry is found
    } cases[] = {
        // Wine, unlike Windows, moves a file over a read-only one; the code refuses it on both.
        {"zero bytes in it", true}, {"larger than a callers file", false}, {"read-only", true},
        {"held open by another program", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        Clear();
        std::string bytes = entry;
        if (strcmp(c.situation, "zero bytes in it") == 0)
            bytes += std::string("\0\0\x01garbage\0", 11);
        if (strcmp(c.situation, "larger than a callers file") == 0)
            bytes += std::string(CALLERS_FILE_LIMIT, ';');
        WriteBytes(path, bytes);
        HANDLE held = INVALID_HANDLE_VALUE;
        if (strcmp(c.situation, "read-only") == 0)
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
        if (strcmp(c.situation, "held open by another program") == 0)
            held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);

        CallerEntry found = ReadCaller(path.c_str(), Number("0301234567"));
        EXPECT_STREQ(c.readable ? "Mum" : "", found.name);
        EXPECT_EQ(c.readable ? CallerRule::NeverRing : CallerRule::None, found.rule);
        EXPECT_FALSE(WriteCallerName(path.c_str(), Number("0301234567"), "Dad"));
        EXPECT_FALSE(WriteCallerRule(path.c_str(), Number("5"), CallerRule::LetThrough));
        EXPECT_FALSE(ForgetCaller(path.c_str(), Number("0301234567")));
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        EXPECT_TRUE(bytes == ReadBytes(path)) << "the file changed";
        EXPECT_FALSE(Exists(replacement));
    }
}

TEST_F(CallersFile, AFolderInItsPlace)
{
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
    EXPECT_STREQ("", ReadCaller(path.c_str(), Number("1")).name);
    EXPECT_FALSE(WriteCallerName(path.c_str(), Number("1"), "A"));
    EXPECT_FALSE(Exists(replacement));
    EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace
