// The call log append: the file it leaves behind, written whole beside the log and put in its place.
#include "controller_rig.h"
#include "callerid/call_log.h"
#include "controller/call_state.h"
#include "frame/paths.h"
#include <string.h>

using namespace rig;

namespace {

IncomingCallRecord Caller(const std::string& name, const std::string& number = "")
{
    IncomingCallRecord record{};
    lstrcpynA(record.name, name.c_str(), sizeof record.name);
    lstrcpynA(record.number, number.c_str(), sizeof record.number);
    lstrcpynA(record.date, "27.11.2024", sizeof record.date);
    lstrcpynA(record.time, "21:05", sizeof record.time);
    return record;
}

std::string ReadLog()
{
    return ReadWholeFile(paths.CallLogPath);
}

void WriteLog(const std::string& bytes)
{
    WriteWholeFile(paths.CallLogPath, bytes);
}

std::string Bytes(const IncomingCallRecord& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// The names of the records in `bytes`, one per complete record.
std::vector<std::string> Names(const std::string& bytes)
{
    std::vector<std::string> names;
    for (size_t at = 0; at + CALL_LOG_RECORD_SIZE <= bytes.size(); at += CALL_LOG_RECORD_SIZE)
        names.push_back(std::string(bytes.c_str() + at));
    return names;
}

void Append(const IncomingCallRecord& record)
{
    callState.currentCall = record;
    AppendCallLog();
}

class CallLog : public Rig {};

TEST_F(CallLog, FirstSecondAndEleventhCall)
{
    Append(Caller("call 1", "1001"));
    std::string log = ReadLog();
    ASSERT_EQ(342u, log.size());
    EXPECT_EQ(Bytes(callState.currentCall), log) << "the record is stored byte for byte";

    Append(Caller("call 2", "1002"));
    EXPECT_EQ((std::vector<std::string>{"call 2", "call 1"}), Names(ReadLog()));
    EXPECT_EQ(684u, ReadLog().size());

    for (int call = 3; call <= 11; ++call)
        Append(Caller("call " + std::to_string(call)));
    log = ReadLog();
    EXPECT_EQ(3420u, log.size());
    EXPECT_EQ((std::vector<std::string>{"call 11", "call 10", "call 9", "call 8", "call 7", "call 6", "call 5",
                                        "call 4", "call 3", "call 2"}),
              Names(log));
}

TEST_F(CallLog, EmptyCallerWritesNothing)
{
    callState.currentCall = IncomingCallRecord{};
    lstrcpynA(callState.currentCall.date, "27.11.2024", sizeof callState.currentCall.date);
    AppendCallLog();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(paths.CallLogPath)) << "no file is created";

    Append(Caller("a"));
    callState.currentCall = IncomingCallRecord{};
    AppendCallLog();
    EXPECT_EQ((std::vector<std::string>{"a"}), Names(ReadLog()));
}

TEST_F(CallLog, NumberOnlyCallerIsLogged)
{
    Append(Caller("", "5550100"));
    std::string log = ReadLog();
    ASSERT_EQ(342u, log.size());
    EXPECT_STREQ("5550100", log.c_str() + 256);
}

TEST_F(CallLog, IncompleteLastRecordComesBackWhole)
{
    IncomingCallRecord partial = Caller("partial", "1234");
    WriteLog(Bytes(Caller("old")) + Bytes(partial).substr(0, 100));

    Append(Caller("new"));

    std::string log = ReadLog();
    ASSERT_EQ(3u * 342, log.size());
    EXPECT_EQ((std::vector<std::string>{"new", "old", "partial"}), Names(log));
    IncomingCallRecord expected{};
    memcpy(&expected, &partial, 100);
    EXPECT_EQ(Bytes(expected), log.substr(2 * 342)) << "filled up with zero bytes";
}

TEST_F(CallLog, IncompleteEmptyRecordIsDropped)
{
    WriteLog(Bytes(Caller("old")) + std::string(100, '\0'));
    Append(Caller("new"));
    std::string log = ReadLog();
    EXPECT_EQ(684u, log.size());
    EXPECT_EQ((std::vector<std::string>{"new", "old"}), Names(log));
}

TEST_F(CallLog, FileIsNeverShortened)
{
    // A file from elsewhere: an empty second record, then leftovers; and one of twelve records.
    WriteLog(Bytes(Caller("old")) + std::string(342, '\0') + Bytes(Caller("stale")));
    Append(Caller("new"));
    std::string log = ReadLog();
    EXPECT_EQ(3u * 342, log.size());
    EXPECT_EQ((std::vector<std::string>{"new", "old", "stale"}), Names(log)) << "the bytes behind stay as they were";

    std::string twelve;
    for (int i = 1; i <= 12; ++i)
        twelve += Bytes(Caller("r" + std::to_string(i)));
    WriteLog(twelve);
    Append(Caller("new"));
    log = ReadLog();
    EXPECT_EQ(12u * 342, log.size());
    EXPECT_EQ((std::vector<std::string>{"new", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r11", "r12"}),
              Names(log));
}

// The log's identity on disk: a new file took its place when it changes.
std::pair<DWORD, DWORD> FileIdentity(const char* path)
{
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    if (file != INVALID_HANDLE_VALUE) {
        GetFileInformationByHandle(file, &info);
        CloseHandle(file);
    }
    return {info.nFileIndexHigh, info.nFileIndexLow};
}

std::string Beside()
{
    return std::string(paths.CallLogPath) + ".new";
}

TEST_F(CallLog, ReplacedInOneStepByAWholeFileWrittenBeside)
{
    Append(Caller("old"));
    auto before = FileIdentity(paths.CallLogPath);
    Append(Caller("new"));
    EXPECT_NE(before, FileIdentity(paths.CallLogPath)) << "another file took the log's place";
    EXPECT_EQ((std::vector<std::string>{"new", "old"}), Names(ReadLog()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Beside().c_str())) << "nothing is left beside the log";
}

TEST_F(CallLog, WhatAnInterruptedAppendLeftBesideIsNotTaken)
{
    Append(Caller("old"));
    HANDLE torn = CreateFileA(Beside().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, torn);
    DWORD written = 0;
    WriteFile(torn, "torn", 4, &written, nullptr);
    CloseHandle(torn);

    Append(Caller("new"));
    std::string log = ReadLog();
    EXPECT_EQ(684u, log.size());
    EXPECT_EQ((std::vector<std::string>{"new", "old"}), Names(log));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Beside().c_str()));
}

TEST_F(CallLog, WrittenInPlaceWhenNothingCanBeMadeBeside)
{
    Append(Caller("old"));
    ASSERT_TRUE(CreateDirectoryA(Beside().c_str(), nullptr));
    auto before = FileIdentity(paths.CallLogPath);
    Append(Caller("new"));
    EXPECT_EQ(before, FileIdentity(paths.CallLogPath));
    EXPECT_EQ((std::vector<std::string>{"new", "old"}), Names(ReadLog())) << "the call is kept all the same";
    RemoveDirectoryA(Beside().c_str());
}

TEST_F(CallLog, ACallIsKeptWhileAReaderHoldsTheLogOpen)
{
    Append(Caller("old"));
    // A reader that lets others write but not delete: the log cannot be replaced under it
    // (Windows and Wine alike refuse), so it is written in place instead.
    HANDLE reader = CreateFileA(paths.CallLogPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, reader);
    auto before = FileIdentity(paths.CallLogPath);
    Append(Caller("new"));
    CloseHandle(reader);
    EXPECT_EQ(before, FileIdentity(paths.CallLogPath));
    EXPECT_EQ((std::vector<std::string>{"new", "old"}), Names(ReadLog()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Beside().c_str()));
}

TEST_F(CallLog, ALogThatCannotBeOpenedIsLeftAsItIs)
{
    Append(Caller("old"));
    std::string before = ReadLog();
    // Another process holds it open with no sharing.
    HANDLE locked = CreateFileA(paths.CallLogPath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);
    Append(Caller("while locked"));
    CloseHandle(locked);
    EXPECT_EQ(before, ReadLog());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Beside().c_str()));

    Append(Caller("later"));
    EXPECT_EQ((std::vector<std::string>{"later", "old"}), Names(ReadLog()));
}

TEST_F(CallLog, ALogThatIsAFolderStaysAFolder)
{
    ASSERT_TRUE(CreateDirectoryA(paths.CallLogPath, nullptr));
    Append(Caller("new"));
    DWORD attributes = GetFileAttributesA(paths.CallLogPath);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, attributes);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Beside().c_str()));
    RemoveDirectoryA(paths.CallLogPath);
}

} // namespace
