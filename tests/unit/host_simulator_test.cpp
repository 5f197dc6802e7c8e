// moh-host's own parts that the end-to-end tests lean on: the scenario reader, the line
// matching of expectations, the times it takes, and the simulated driver's answers.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>
#include "driver_sim.h"
#include "scenario.h"
#include "timeline.h"
#include "times.h"
#include "moh.h"

TEST(HostScenario, LinesSplitIntoWordsWithQuotesEscapesAndComments)
{
    struct Row {
        const char* line;
        std::vector<std::string> words;
    };
    const Row rows[] = {
        {"set PARAM_LINK_MODE 15", {"set", "PARAM_LINK_MODE", "15"}},
        {"  event  g\t501   # NACK", {"event", "g", "501"}},
        {"# only a comment", {}},
        {"callerid \"NMBR = 5551234\\r\\nNAME = Jane Doe\\r\\n\"",
         {"callerid", "NMBR = 5551234\r\nNAME = Jane Doe\r\n"}},
        {"expect trace \"a # is text in quotes\"", {"expect", "trace", "a # is text in quotes"}},
        {"expect trace \"say \\\"hi\\\" \\\\ \\x41\\t\"", {"expect", "trace", "say \"hi\" \\ A\t"}},
        // Single quotes take the text as it stands: a path's "\r" is no carriage return.
        {"expect file 'C:\\users\\root\\ovira.ini'", {"expect", "file", "C:\\users\\root\\ovira.ini"}},
        {"expect file \"C:\\users\\root\"", {"expect", "file", "C:\\users\root"}},
        {"expect trace 'say \"hi\"'", {"expect", "trace", "say \"hi\""}},
        {"ini MOH SwitchBetweenCalls \"\"", {"ini", "MOH", "SwitchBetweenCalls", ""}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_TRUE(SplitScenarioLine(row.line, &words, &error)) << row.line << ": " << error;
        EXPECT_EQ(row.words, words) << row.line;
    }
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(SplitScenarioLine("expect trace \"not closed", &words, &error));
    EXPECT_FALSE(SplitScenarioLine("callerid \"\\x4\"", &words, &error));
    EXPECT_FALSE(SplitScenarioLine("expect file 'not closed", &words, &error));
}

TEST(HostScenario, EscapedZeroStaysInTheWord)
{
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(SplitScenarioLine("callerid \"A\\0B\"", &words, &error));
    ASSERT_EQ(2u, words.size());
    EXPECT_EQ(std::string("A\0B", 3), words[1]);
}

// A scenario and the file it includes, in a folder of their own.
static std::string WriteScenarioFiles(const char* main, const char* included)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    std::string base = std::string(folder) + "moh-include-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(base.c_str(), nullptr);
    FILE* file = fopen((base + "main.scn").c_str(), "wb");
    fputs(main, file);
    fclose(file);
    file = fopen((base + "part.inc").c_str(), "wb");
    fputs(included, file);
    fclose(file);
    return base;
}

TEST(HostScenario, IncludeSplicesTheStepsOfAFileBesideTheScenario)
{
    std::string folder = WriteScenarioFiles("start\ninclude part.inc\nend\n", "# the modem\nset A 1\nset B 2\n");
    std::vector<Step> steps;
    std::string error;
    ASSERT_TRUE(ReadScenario((folder + "main.scn").c_str(), &steps, &error)) << error;
    std::vector<std::string> sources;
    for (const Step& step : steps)
        sources.push_back(step.source);
    EXPECT_EQ((std::vector<std::string>{"start", "set A 1    (part.inc)", "set B 2    (part.inc)", "end"}), sources);

    WriteScenarioFiles("include missing.inc\n", "");
    EXPECT_FALSE(ReadScenario((folder + "main.scn").c_str(), &steps, &error));
    EXPECT_NE(std::string::npos, error.find("line 1: cannot open")) << error;

    WriteScenarioFiles("include part.inc\n", "include part.inc\n");
    EXPECT_FALSE(ReadScenario((folder + "main.scn").c_str(), &steps, &error)) << "an include of itself ends";
}

// An include not beside the scenario is looked for in its "include" folder, then in the library
// folders (moh-host's own scenarios); the nearest place wins.
TEST(HostScenario, IncludeLooksBesideThenInTheIncludeFolderThenInTheLibraries)
{
    std::string folder = WriteScenarioFiles("include shared.inc\ninclude modem.inc\n", "");
    std::string library = folder + "library\\";
    CreateDirectoryA((folder + "include").c_str(), nullptr);
    CreateDirectoryA(library.c_str(), nullptr);
    auto write = [](const std::string& path, const char* text) {
        FILE* file = fopen(path.c_str(), "wb");
        fputs(text, file);
        fclose(file);
    };
    write(folder + "include\\shared.inc", "set FROM include\ninclude modem.inc\n");
    write(library + "modem.inc", "set FROM library\n");
    write(library + "shared.inc", "set FROM wrong-library\n");
    std::vector<Step> steps;
    std::string error;
    ASSERT_TRUE(ReadScenario((folder + "main.scn").c_str(), &steps, &error, {library})) << error;
    std::vector<std::string> sources;
    for (const Step& step : steps)
        sources.push_back(step.source);
    EXPECT_EQ((std::vector<std::string>{"set FROM include    (shared.inc)", "set FROM library    (modem.inc)",
                                        "set FROM library    (modem.inc)"}),
              sources);

    EXPECT_FALSE(ReadScenario((folder + "main.scn").c_str(), &steps, &error)) << "no library: no modem.inc";
    EXPECT_NE(std::string::npos, error.find("cannot open " + folder + "include\\modem.inc")) << error;
}

TEST(HostTimes, WaitsUpToADayAndAWatchdogOfZeroForNone)
{
    struct Row {
        const char* text;
        bool ms;               // as `wait` and `timeout` read it, else as --watchdog does
        bool taken;
        unsigned long value;
    };
    const Row rows[] = {
        {"0", true, true, 0},
        {"600000", true, true, 600000},
        {"600001", true, true, 600001}, // more than ten minutes
        {"3600000", true, true, 3600000},
        {"86400000", true, true, 86400000},
        {"0x10", true, true, 16},
        {"86400001", true, false, 0},
        {"4294967296", true, false, 0},
        {"99999999999999999999999", true, false, 0},
        {"-1", true, false, 0},
        {" 5", true, false, 0},
        {"5s", true, false, 0},
        {"", true, false, 0},
        {"0", false, true, 0}, // no watchdog
        {"60", false, true, 60},
        {"86400", false, true, 86400},
        {"86401", false, false, 0},
        {"0x10", false, false, 0},
        {"-5", false, false, 0},
        {"ten", false, false, 0},
    };
    for (const Row& row : rows) {
        unsigned long value = 12345;
        const bool taken = row.ms ? ParseMilliseconds(row.text, &value) : ParseWatchdogSeconds(row.text, &value);
        EXPECT_EQ(row.taken, taken) << '"' << row.text << '"' << (row.ms ? " ms" : " s");
        EXPECT_EQ(row.taken ? row.value : 12345ul, value) << '"' << row.text << '"';
    }
}

TEST(HostTimeline, ExpectationsMatchWholeMessagesWithWildcards)
{
    struct Row {
        const char* pattern;
        const char* text;
        bool match;
    };
    const Row rows[] = {
        {"DIAG_IDLE", "DIAG_IDLE", true},
        {"DIAG_IDLE", "DIAG_IDLE ", false},
        {"DIAG_MOH", "DIAG_MOH_RESUMING", false}, // no accidental prefix match
        {"DIAG_MOH*", "DIAG_MOH_RESUMING", true},
        {"copy *\\ovira.ini file in *\\ovira.ini file",
         "copy Z:\\d\\ovira.ini file in C:\\u\\ovira.ini file", true},
        {"Version ??? ?? ???? ??:??:??", "Version Dec  2 2026 07:04:05", true},
        {"Version ??? ?? ???? ??:??:??", "Version Dec  2 2026 07:04:5", false},
        {"*", "", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.match, GlobMatch(row.pattern, row.text)) << row.pattern << " / " << row.text;
}

TEST(HostTimeline, TraceMessageDropsOnlyAWellFormedStamp)
{
    EXPECT_EQ("DIAG_IDLE", TraceMessage("09:05:03,07 DIAG_IDLE"));
    EXPECT_EQ("", TraceMessage("23:59:59,99 "));
    EXPECT_EQ("09:05:03.07 DIAG_IDLE", TraceMessage("09:05:03.07 DIAG_IDLE"));
    EXPECT_EQ("short", TraceMessage("short"));
}

class SimulatedDriver : public testing::Test {
protected:
    void SetUp() override
    {
        InitTimeline();
        before = TimelineSize();
    }
    std::string LastRequest() { return TimelineSize() > before ? TimelineEntry(TimelineSize() - 1).text : ""; }
    size_t before = 0;
};

TEST_F(SimulatedDriver, AnUnsetParameterLeavesTheCallersIntegerAlone)
{
    DriverUnsetParam(PARAM_MOH_STATE);
    int32_t state = 13;
    SimulatedDriverControl(OP_GET, KIND_DWORD, PARAM_MOH_STATE, nullptr, 0, &state);
    EXPECT_EQ(13, state);
    EXPECT_EQ("GET DWORD PARAM_MOH_STATE -> unset (left 13)", LastRequest());

    DriverSetParam(PARAM_MOH_STATE, 4);
    SimulatedDriverControl(OP_GET, KIND_DWORD, PARAM_MOH_STATE, nullptr, 0, &state);
    EXPECT_EQ(4, state);
    EXPECT_EQ("GET DWORD PARAM_MOH_STATE -> 4", LastRequest());
    DriverUnsetParam(PARAM_MOH_STATE);
}

TEST_F(SimulatedDriver, RequestsAreRecordedByNameWithTheirResult)
{
    int32_t action = MOH_ACTION_ACCEPT;
    EXPECT_EQ(0, SimulatedDriverControl(OP_SET, KIND_DWORD, PARAM_MOH_ACTION, nullptr, 0, &action));
    EXPECT_EQ("SET DWORD PARAM_MOH_ACTION = 1 (MOH_ACTION_ACCEPT)", LastRequest());
    SimulatedDriverControl(OP_SET, KIND_COMMAND, CMD_FORCE_ON_HOOK, nullptr, 0, nullptr);
    EXPECT_EQ("SET COMMAND CMD_FORCE_ON_HOOK", LastRequest());

    DriverSetResult(OP_CONFIGURE, 7);
    int32_t mode = 1;
    EXPECT_EQ(7, SimulatedDriverControl(OP_CONFIGURE, KIND_DWORD, PARAM_CID_ENABLE, nullptr, 0, &mode));
    EXPECT_EQ("CONFIGURE DWORD PARAM_CID_ENABLE = 1 => 7", LastRequest());
    DriverSetResult(OP_CONFIGURE, 0);

    // Off-contract arguments are shown, so that a wrong request cannot pass for a right one.
    SimulatedDriverControl(OP_SET, KIND_COMMAND, CMD_OUTGOING_CALL, nullptr, 4, &mode);
    EXPECT_EQ("SET COMMAND CMD_OUTGOING_CALL [buffer 00000000, length 4] [value pointer]", LastRequest());
}

TEST_F(SimulatedDriver, CallerIdIsWrittenWithinTheCallersBuffer)
{
    char buffer[CALLER_ID_BUFFER_SIZE + 16];

    DriverSetCallerId("NMBR = 5551234\r\n");
    memset(buffer, 'z', sizeof buffer);
    SimulatedDriverControl(OP_GET, KIND_BUFFER, PARAM_CALLER_ID, buffer, CALLER_ID_BUFFER_SIZE, nullptr);
    EXPECT_STREQ("NMBR = 5551234\r\n", buffer);
    EXPECT_EQ("GET BUFFER PARAM_CALLER_ID -> \"NMBR = 5551234\\r\\n\"", LastRequest());

    // A full block: all 1024 bytes, no terminator, and not one byte further.
    DriverSetCallerId("NMBR = ");
    DriverFillCallerId(2000, '5');
    memset(buffer, 'z', sizeof buffer);
    SimulatedDriverControl(OP_GET, KIND_BUFFER, PARAM_CALLER_ID, buffer, CALLER_ID_BUFFER_SIZE, nullptr);
    EXPECT_EQ(0, memcmp(buffer, "NMBR = 555", 10));
    EXPECT_EQ('5', buffer[CALLER_ID_BUFFER_SIZE - 1]);
    EXPECT_EQ('z', buffer[CALLER_ID_BUFFER_SIZE]);
    EXPECT_NE(std::string::npos, LastRequest().find("(1024 bytes, no terminator)"));

    // A short block without terminator leaves the caller's zeroes after it.
    DriverSetCallerId("NMBR = ");
    DriverFillCallerId(107, '1');
    memset(buffer, 0, sizeof buffer);
    SimulatedDriverControl(OP_GET, KIND_BUFFER, PARAM_CALLER_ID, buffer, CALLER_ID_BUFFER_SIZE, nullptr);
    EXPECT_EQ(107u, strlen(buffer));
}
