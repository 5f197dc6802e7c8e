// The callers file on disk: where it lies, what a write leaves behind, hand edits read at
// once, each encoding read and kept by every edit, a save by another program during an edit
// kept, and files that cannot be read or must not be rewritten left exactly as they were,
// with the reason.
#include "rig.h"
#include "callerid/callers_file.h"
#include "frame/paths.h"
#include "../../resources/ids.h"
#include <string.h>
#include <functional>

using namespace rig;

namespace {

CallerKey Number(const char* number)
{
    return CallerKeyOf(number);
}

// UTF-8 text in `encoding`, by Windows' own conversions; ANSI as code page 1252, which the
// tests' Wine prefix runs in.
std::string InEncoding(const std::string& text, CallersEncoding encoding)
{
    int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], units);
    switch (encoding) {
    case CallersEncoding::Ansi: {
        std::string ansi(wide.size(), '\0');
        BOOL lost = FALSE;
        WideCharToMultiByte(1252, 0, wide.data(), units, &ansi[0], units, nullptr, &lost);
        EXPECT_FALSE(lost) << "not a text of code page 1252: " << text;
        return ansi;
    }
    case CallersEncoding::Utf8:
        return text;
    case CallersEncoding::Utf8Bom:
        return "\xEF\xBB\xBF" + text;
    case CallersEncoding::Utf16Le:
        return "\xFF\xFE" + std::string(reinterpret_cast<const char*>(wide.data()), 2 * wide.size());
    }
    return "";
}

const char* FaultName(CallersFault fault)
{
    switch (fault) {
    case CallersFault::None:
        return "none";
    case CallersFault::System:
        return "system";
    case CallersFault::ReadOnly:
        return "read-only";
    case CallersFault::TooLarge:
        return "too large";
    case CallersFault::UnknownEncoding:
        return "unknown encoding";
    case CallersFault::NoEdit:
        return "no edit";
    }
    return "?";
}

// What another program does to the file while an edit is between its read and its move.
std::function<void(const std::string& path)> MeanwhileDone;
int MeanwhileCount;
void Meanwhile(const char* path)
{
    ++MeanwhileCount;
    if (MeanwhileDone)
        MeanwhileDone(path);
}

class CallersFile : public Rig {
protected:
    void SetUp() override
    {
        createAlertInSetUp = false;
        Rig::SetUp();
        char buffer[PATH_SIZE];
        ASSERT_TRUE(CallersFilePath(buffer, sizeof buffer));
        path = buffer;
        replacement = path + ".new";
        Clear();
        MeanwhileDone = nullptr;
        MeanwhileCount = 0;
        BeforeCallersFileMove = Meanwhile;
    }
    void TearDown() override
    {
        BeforeCallersFileMove = nullptr;
        MeanwhileDone = nullptr;
        Clear();
        Rig::TearDown();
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
    SiblingPath(settingsFolder, sizeof settingsFolder, paths.SettingsPath, "");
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
    EXPECT_EQ("\xEF\xBB\xBF[Names]\r\n0301234567=Mum\r\n", ReadWholeFile(path)) << "a new file is UTF-8 with its mark";
    ASSERT_TRUE(WriteCallerRule(path.c_str(), mum, CallerRule::LetThrough));
    ASSERT_TRUE(WriteCallerRule(path.c_str(), Number("Private"), CallerRule::NeverRing));
    EXPECT_EQ("\xEF\xBB\xBF[Names]\r\n0301234567=Mum\r\n\r\n[Rules]\r\n0301234567=through\r\nWithheld=never\r\n",
              ReadWholeFile(path));
    EXPECT_FALSE(Exists(replacement));

    CallerEntry entry = ReadCaller(path.c_str(), Number("0301234567"));
    EXPECT_STREQ("Mum", entry.name);
    EXPECT_EQ(CallerRule::LetThrough, entry.rule);
    char unavailable[STRING_SIZE];
    LoadResString(IDS_CALLER_OUT_OF_AREA, unavailable);
    EXPECT_EQ(CallerRule::NeverRing, ReadCaller(path.c_str(), Number(unavailable)).rule);

    ASSERT_TRUE(ForgetCaller(path.c_str(), mum));
    EXPECT_EQ("\xEF\xBB\xBF[Names]\r\n\r\n[Rules]\r\nWithheld=never\r\n", ReadWholeFile(path));
    ASSERT_TRUE(ForgetCaller(path.c_str(), Number("P")));
    EXPECT_EQ("\xEF\xBB\xBF[Names]\r\n\r\n[Rules]\r\n", ReadWholeFile(path));
    CallersFileStatus status;
    EXPECT_FALSE(WriteCallerName(path.c_str(), Number("Private"), "Someone", &status));
    EXPECT_STREQ("no edit", FaultName(status.fault));
    EXPECT_FALSE(Exists(replacement));
}

TEST_F(CallersFile, AHandEditCountsAtOnceAndKeepsItsLines)
{
    const std::string longLine(100000, 'x');
    WriteWholeFile(path, "; my callers\r\n" + longLine + "\r\n[names]\r\n030 123 4567 = Mum\r\n1=A\r\n[Other]\r\nk=v");
    EXPECT_STREQ("Mum", ReadCaller(path.c_str(), Number("0301234567")).name);
    WriteWholeFile(path, "[Names]\r\n0301234567 = Aunt Jo\r\n");
    EXPECT_STREQ("Aunt Jo", ReadCaller(path.c_str(), Number("0301234567")).name) << "read at each use";

    WriteWholeFile(path, "; my callers\r\n" + longLine + "\r\n[names]\r\n030 123 4567 = Mum\r\n1=A\r\n[Other]\r\nk=v");
    ASSERT_TRUE(WriteCallerName(path.c_str(), Number("0301234567"), "Mother"));
    EXPECT_EQ("; my callers\r\n" + longLine + "\r\n[names]\r\n0301234567=Mother\r\n1=A\r\n[Other]\r\nk=v", ReadWholeFile(path));
}

// A file the plug-in cannot read whole, or must not rewrite, is no name and no rule, stays
// byte for byte as it was, and each read and edit says why.
TEST_F(CallersFile, FilesThatCannotBeReadOrRewrittenStayAsTheyWere)
{
    const std::string entry = "[Names]\r\n0301234567=Mum\r\n[Rules]\r\n0301234567=never\r\n";
    static const struct {
        const char* situation;
        CallersFault readFault, editFault; // a fault of the system: a sharing violation
    } cases[] = {
        {"zero bytes in it", CallersFault::None, CallersFault::NoEdit},
        {"larger than a callers file", CallersFault::TooLarge, CallersFault::TooLarge},
        // Wine, unlike Windows, moves a file over a read-only one; the code refuses it on both.
        {"read-only", CallersFault::None, CallersFault::ReadOnly},
        {"held open by another program", CallersFault::System, CallersFault::System},
        {"a mark of UTF-16 BE", CallersFault::UnknownEncoding, CallersFault::UnknownEncoding},
        {"a mark of UTF-32 LE", CallersFault::UnknownEncoding, CallersFault::UnknownEncoding},
        {"the UTF-8 mark before bytes that are not UTF-8", CallersFault::UnknownEncoding,
         CallersFault::UnknownEncoding},
        {"the UTF-16 mark before an odd number of bytes", CallersFault::UnknownEncoding,
         CallersFault::UnknownEncoding},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        Clear();
        std::string bytes = entry;
        auto is = [&](const char* situation) { return strcmp(c.situation, situation) == 0; };
        if (is("zero bytes in it"))
            bytes += std::string("\0\0\x01garbage\0", 11);
        if (is("larger than a callers file"))
            bytes += std::string(CALLERS_FILE_LIMIT, ';');
        if (is("a mark of UTF-16 BE"))
            bytes = "\xFE\xFF" + bytes;
        if (is("a mark of UTF-32 LE"))
            bytes = std::string("\xFF\xFE\0\0", 4) + bytes;
        if (is("the UTF-8 mark before bytes that are not UTF-8"))
            bytes = "\xEF\xBB\xBF" + bytes + "; M\xFCller\r\n";
        if (is("the UTF-16 mark before an odd number of bytes"))
            bytes = InEncoding(entry, CallersEncoding::Utf16Le) + "!";
        WriteWholeFile(path, bytes);
        HANDLE held = INVALID_HANDLE_VALUE;
        if (is("read-only"))
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
        if (is("held open by another program"))
            held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);

        bool readable = c.readFault == CallersFault::None;
        CallersFileStatus status;
        status.fault = CallersFault::NoEdit;
        CallerEntry found = ReadCaller(path.c_str(), Number("0301234567"), &status);
        EXPECT_STREQ(readable ? "Mum" : "", found.name);
        EXPECT_EQ(readable ? CallerRule::NeverRing : CallerRule::None, found.rule);
        EXPECT_STREQ(FaultName(c.readFault), FaultName(status.fault));
        if (c.readFault == CallersFault::System) {
            EXPECT_EQ(static_cast<unsigned long>(ERROR_SHARING_VIOLATION), status.error);
        }

        for (int edit = 0; edit < 3; ++edit) {
            status = CallersFileStatus{};
            bool done = edit == 0   ? WriteCallerName(path.c_str(), Number("0301234567"), "Dad", &status)
                        : edit == 1 ? WriteCallerRule(path.c_str(), Number("5"), CallerRule::LetThrough, &status)
                                    : ForgetCaller(path.c_str(), Number("0301234567"), &status);
            EXPECT_FALSE(done) << edit;
            EXPECT_STREQ(FaultName(c.editFault), FaultName(status.fault)) << edit;
            if (c.editFault == CallersFault::System) {
                EXPECT_EQ(static_cast<unsigned long>(ERROR_SHARING_VIOLATION), status.error) << edit;
            }
        }
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        EXPECT_TRUE(bytes == ReadWholeFile(path)) << "the file changed";
        EXPECT_FALSE(Exists(replacement));
    }
}

// The file as a text editor saves it in each encoding: names read as UTF-8, and each edit
// writes the file again in its own encoding, which decodes cleanly. A letter that the ANSI
// code page lacks is refused there rather than written as '?'.
TEST_F(CallersFile, EachEncodingIsReadAndKeptByEveryEdit)
{
    ASSERT_EQ(1252u, GetACP()) << "the ANSI rows are written for code page 1252";
    const std::string mueller = "M\xC3\xBCller", juergen = "J\xC3\xBCrgen", lukasz = "\xC5\x81ukasz \xCE\xA9";
    const std::string start = "; " + mueller + "'s callers\r\n[Names]\r\n0301=" + mueller + "\r\n";
    struct Step {
        const char* situation;
        std::function<bool(const char* path, CallersFileStatus* status)> edit;
        bool refusedInAnsi;  // the name has a letter outside code page 1252
        std::string after;   // the text, in UTF-8
    };
    const std::vector<Step> steps = {
        {"a name with an umlaut",
         [&](const char* p, CallersFileStatus* s) { return WriteCallerName(p, Number("0302"), juergen.c_str(), s); },
         false, start + "0302=" + juergen + "\r\n"},
        {"a name with letters outside code page 1252",
         [&](const char* p, CallersFileStatus* s) { return WriteCallerName(p, Number("0303"), lukasz.c_str(), s); },
         true, start + "0302=" + juergen + "\r\n0303=" + lukasz + "\r\n"},
        {"a rule",
         [&](const char* p, CallersFileStatus* s) { return WriteCallerRule(p, Number("0301"), CallerRule::NeverRing, s); },
         false, start + "0302=" + juergen + "\r\n0303=" + lukasz + "\r\n\r\n[Rules]\r\n0301=never\r\n"},
        {"a caller forgotten",
         [&](const char* p, CallersFileStatus* s) { return ForgetCaller(p, Number("0301"), s); }, false,
         "; " + mueller + "'s callers\r\n[Names]\r\n0302=" + juergen + "\r\n0303=" + lukasz + "\r\n\r\n[Rules]\r\n"},
    };
    for (CallersEncoding encoding :
         {CallersEncoding::Ansi, CallersEncoding::Utf8, CallersEncoding::Utf8Bom, CallersEncoding::Utf16Le}) {
        bool ansi = encoding == CallersEncoding::Ansi;
        SCOPED_TRACE(ansi ? "ANSI" : encoding == CallersEncoding::Utf8 ? "UTF-8" : encoding == CallersEncoding::Utf8Bom ? "UTF-8 with its mark" : "UTF-16 LE");
        Clear();
        WriteWholeFile(path, InEncoding(start, encoding));
        CallersFileStatus status;
        EXPECT_EQ(mueller, ReadCaller(path.c_str(), Number("0301"), &status).name);
        EXPECT_STREQ("none", FaultName(status.fault));

        std::string expected;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.situation);
            status = CallersFileStatus{};
            bool refused = ansi && step.refusedInAnsi;
            EXPECT_EQ(!refused, step.edit(path.c_str(), &status));
            EXPECT_STREQ(refused ? "no edit" : "none", FaultName(status.fault));
            expected = step.after;
            // In ANSI the later steps go on without the refused line.
            size_t line = expected.find("0303=" + lukasz + "\r\n");
            if (ansi && line != std::string::npos)
                expected.erase(line, 5 + lukasz.size() + 2);
            std::string want = InEncoding(expected, encoding);
            EXPECT_TRUE(want == ReadWholeFile(path)) << "the file is not its text in its encoding";
            EXPECT_FALSE(Exists(replacement));
        }
        EXPECT_EQ(juergen, ReadCaller(path.c_str(), Number("0302")).name);
        EXPECT_EQ(ansi ? "" : lukasz, std::string(ReadCaller(path.c_str(), Number("0303")).name));
    }

    // Every byte past ASCII in an ANSI file's comment, those code page 1252 leaves unassigned
    // among them, comes back as it was.
    std::string high = "; ";
    for (int c = 0x80; c <= 0xFF; ++c)
        high += static_cast<char>(c);
    high += "\r\n[Names]\r\n1=M\xFCller\r\n";
    Clear();
    WriteWholeFile(path, high);
    CallersFileStatus status;
    EXPECT_EQ(mueller, ReadCaller(path.c_str(), Number("1"), &status).name);
    EXPECT_STREQ("none", FaultName(status.fault));
    ASSERT_TRUE(WriteCallerName(path.c_str(), Number("2"), juergen.c_str(), &status));
    EXPECT_TRUE(high + "2=J\xFCrgen\r\n" == ReadWholeFile(path));
}

// An edit keeps what another program saved between its read and its move: it finds the file
// changed, reads it again and makes the edit on the save.
TEST_F(CallersFile, ASaveByAnotherProgramDuringAnEditIsKept)
{
    WriteWholeFile(path, "[Names]\r\n1=A\r\n");
    MeanwhileDone = [](const std::string& file) {
        if (MeanwhileCount == 1)
            WriteWholeFile(file, "[Names]\r\n1=A\r\n2=Saved by hand\r\n");
    };
    CallersFileStatus status;
    ASSERT_TRUE(WriteCallerName(path.c_str(), Number("3"), "C", &status));
    EXPECT_EQ("[Names]\r\n1=A\r\n2=Saved by hand\r\n3=C\r\n", ReadWholeFile(path));
    EXPECT_EQ(2, MeanwhileCount);
    EXPECT_FALSE(Exists(replacement));

    // A file that another program made while the edit made a new one: the edit goes into it.
    Clear();
    MeanwhileCount = 0;
    MeanwhileDone = [](const std::string& file) {
        if (MeanwhileCount == 1)
            WriteWholeFile(file, "[Rules]\r\n1=never\r\n");
    };
    ASSERT_TRUE(WriteCallerName(path.c_str(), Number("3"), "C", &status));
    EXPECT_EQ("[Rules]\r\n1=never\r\n\r\n[Names]\r\n3=C\r\n", ReadWholeFile(path));

    // Saved again before each of the edit's tries: it gives up, and the last save stays.
    MeanwhileCount = 0;
    MeanwhileDone = [](const std::string& file) {
        WriteWholeFile(file, "[Names]\r\n; save " + std::to_string(MeanwhileCount) + "\r\n");
    };
    EXPECT_FALSE(WriteCallerName(path.c_str(), Number("4"), "D", &status));
    EXPECT_STREQ("system", FaultName(status.fault));
    EXPECT_EQ(static_cast<unsigned long>(ERROR_SHARING_VIOLATION), status.error);
    EXPECT_LT(1, MeanwhileCount);
    EXPECT_EQ("[Names]\r\n; save " + std::to_string(MeanwhileCount) + "\r\n", ReadWholeFile(path));
    EXPECT_FALSE(Exists(replacement));
}

TEST_F(CallersFile, FaultsInAFewWords)
{
    static const struct {
        CallersFault fault;
        unsigned long error;
        const char* words;
    } cases[] = {
        {CallersFault::System, ERROR_SHARING_VIOLATION, "held by another program"},
        {CallersFault::System, ERROR_LOCK_VIOLATION, "held by another program"},
        {CallersFault::System, ERROR_ACCESS_DENIED, "access denied"},
        {CallersFault::System, ERROR_DISK_FULL, "system error 112"},
        {CallersFault::TooLarge, 0, "too large"},
        {CallersFault::UnknownEncoding, 0, "unknown encoding"},
    };
    for (const auto& c : cases) {
        char out[64];
        EXPECT_STREQ(c.words, DescribeCallersFault(CallersFileStatus{c.fault, c.error}, out, sizeof out));
    }
    char small[5];
    EXPECT_STREQ("too ", DescribeCallersFault(CallersFileStatus{CallersFault::TooLarge, 0}, small, sizeof small));
    EXPECT_STREQ("syst", DescribeCallersFault(CallersFileStatus{CallersFault::System, 5000}, small, sizeof small));
}

TEST_F(CallersFile, AFolderInItsPlace)
{
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
    CallersFileStatus status;
    EXPECT_STREQ("", ReadCaller(path.c_str(), Number("1"), &status).name);
    EXPECT_STREQ("system", FaultName(status.fault));
    EXPECT_FALSE(WriteCallerName(path.c_str(), Number("1"), "A", &status));
    EXPECT_STREQ("system", FaultName(status.fault));
    EXPECT_FALSE(Exists(replacement));
    EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace
