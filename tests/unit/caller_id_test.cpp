// Caller identification: parsing the driver's block (never past its length), the markers for
// a withheld or unavailable caller, the unidentified caller, and the date and time stamp.
#include "controller_rig.h"
#include "moh.h"
#include "../../resources/ids.h"
#include "callerid/caller_id.h"
#include "controller/call_state.h"
#include "frame/settings.h"
#include <string.h>

using namespace rig;

namespace {

TEST(ParseCallerId, ReadsNothingPastTheBlock)
{
    // The block ends right where an inaccessible page begins: one byte too far and the test dies.
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const DWORD page = info.dwPageSize;
    char* area = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(nullptr, area);
    DWORD old;
    ASSERT_TRUE(VirtualProtect(area + page, page, PAGE_NOACCESS, &old));
    char* block = area + page - CALLER_ID_BUFFER_SIZE;

    const struct {
        const char* situation;
        const char* tail; // the block's last bytes; the rest is filler without a zero
        const char* name;
        const char* number;
    } rows[] = {
        {"a value cut by the block's end", "NAME = Ada\r\nNMBR = 1234", "Ada", "1234"},
        {"a label at the very end", "NMBR = ", "", ""},
        {"half a label at the end", "NAME = Bo\nNMB", "Bo", ""},
        {"blanks up to the end", "NAME =     ", "", ""},
        {"no label at all", "NNNNNNNN", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.situation);
        memset(block, 'N', CALLER_ID_BUFFER_SIZE);
        size_t tail = strlen(row.tail);
        memcpy(block + CALLER_ID_BUFFER_SIZE - tail, row.tail, tail);
        char name[256], number[64];
        ParseCallerId(block, CALLER_ID_BUFFER_SIZE, name, number);
        EXPECT_STREQ(row.name, name);
        EXPECT_STREQ(row.number, number);
    }

    // A shorter length is a shorter text.
    char name[256], number[64];
    memcpy(block, "NMBR = 123456", 13);
    ParseCallerId(block, 10, name, number);
    EXPECT_STREQ("123", number);

    VirtualFree(area, 0, MEM_RELEASE);
}

class CallerId : public Rig {};

struct MarkerRow {
    const char* situation;
    std::string block;
    int nameString;   // string id expected in name, 0: `name` literally
    const char* name;
    int numberString; // likewise for number
    const char* number;
};

TEST_F(CallerId, MarkersAndTheUnidentifiedCaller)
{
    const MarkerRow rows[] = {
        {"an ordinary caller", "NMBR = 5551234\r\nNAME = Ada Byron\r\n", 0, "Ada Byron", 0, "5551234"},
        {"private number only", "NMBR = P\r\n", 0, "", IDS_CALLER_PRIVATE, nullptr},
        {"lower-case markers", "NMBR = o\r\nNAME = p\r\n", IDS_CALLER_PRIVATE, nullptr, IDS_CALLER_OUT_OF_AREA, nullptr},
        {"upper-case out of area", "NAME = O\r\nNMBR = O\r\n", IDS_CALLER_OUT_OF_AREA, nullptr, IDS_CALLER_OUT_OF_AREA, nullptr},
        {"a name that starts with P", "NAME = Paul\r\n", 0, "Paul", 0, ""},
        {"a marker with a blank after it", "NAME = P \r\n", 0, "P ", 0, ""},
        {"a number but no name", "NMBR = 42\r\n", 0, "", 0, "42"},
        {"empty text", "", IDS_CALLER_UNIDENTIFIED, nullptr, 0, ""},
        {"no label", "RING\r\n", IDS_CALLER_UNIDENTIFIED, nullptr, 0, ""},
    };
    for (const MarkerRow& row : rows) {
        SCOPED_TRACE(row.situation);
        callState.currentCall = IncomingCallRecord{};
        DriverCallerId = row.block;
        ClearTimeline();

        GetCallerId(callState.currentCall);

        std::string name = row.nameString ? Res(row.nameString) : row.name;
        std::string number = row.numberString ? Res(row.numberString) : row.number;
        EXPECT_EQ(name, callState.currentCall.name);
        EXPECT_EQ(number, callState.currentCall.number);
        EXPECT_SEQUENCE(AllSteps(), {"trace GetCallerId", "trace CallerId Name: " + name, "trace CallerId Number: " + number});
        EXPECT_NE('\0', callState.currentCall.date[0]);
        EXPECT_NE('\0', callState.currentCall.time[0]);
    }
}

TEST_F(CallerId, BlockWithoutTerminatorIsAnUnidentifiedCaller)
{
    DriverCallerIdUnterminated = true;
    GetCallerId(callState.currentCall);
    EXPECT_EQ(Res(IDS_CALLER_UNIDENTIFIED), callState.currentCall.name);
    EXPECT_STREQ("", callState.currentCall.number);
}

TEST_F(CallerId, NothingWhileCallerIdIsOff)
{
    settings.EnableCallerID = 0;
    DriverCallerId = "NMBR = 42\r\n";
    lstrcpynA(callState.currentCall.name, "kept", sizeof callState.currentCall.name);
    GetCallerId(callState.currentCall);
    EXPECT_SEQUENCE(AllSteps(), {});
    EXPECT_TRUE(Reads.empty());
    EXPECT_STREQ("kept", callState.currentCall.name);
    EXPECT_STREQ("", callState.currentCall.number);
}

// The user's formats put back whatever the test does.
class UserFormats {
public:
    UserFormats()
    {
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, date, sizeof date);
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, time, sizeof time);
    }
    ~UserFormats()
    {
        SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, date);
        SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, time);
    }
    char date[80], time[80];
};

std::string Formatted(bool date, const SYSTEMTIME& when)
{
    char text[80];
    if (date)
        GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, text, sizeof text);
    else
        GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &when, nullptr, text, sizeof text);
    return text;
}

TEST(CallStamp, UserFormatsCutToTenCharacters)
{
    const SYSTEMTIME when = {2024, 11, 3, 27, 21, 5, 9, 0};
    UserFormats saved;
    const struct {
        const char* situation;
        const char* date;
        const char* time;
    } rows[] = {
        {"the user's own formats", nullptr, nullptr},
        {"long formats", "dddd d MMMM yyyy", "HH 'hours' mm 'minutes'"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.situation);
        if (row.date) {
            SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, row.date);
            SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, row.time);
            if (Formatted(true, when).size() <= 10)
                GTEST_SKIP() << "this platform keeps the short date format it had";
        }
        IncomingCallRecord call;
        memset(&call, '#', sizeof call);
        StampCallerRecord(call, when);
        EXPECT_EQ(Formatted(true, when).substr(0, 10), call.date);
        EXPECT_EQ(Formatted(false, when).substr(0, 10), call.time);
        EXPECT_LT(strnlen(call.date, sizeof call.date), sizeof call.date) << "terminated inside its field";
        EXPECT_LT(strnlen(call.time, sizeof call.time), sizeof call.time);
        EXPECT_EQ(std::string(256, '#'), std::string(call.name, 256)) << "nothing written outside the two fields";
    }
}

} // namespace
