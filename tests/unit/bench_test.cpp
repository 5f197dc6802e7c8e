// The bench itself: the recorder sees trace lines and the simulated driver's requests in order.
#include "harness.h"
#include "driver/driver_control.h"
#include "frame/trace.h"
#include <gtest/gtest-spi.h>

using namespace bench;

class BenchTest : public Bench {};

TEST_F(BenchTest, RecordsTraceAndDriverInOneTimeline)
{
    DriverParams[PARAM_LINK_MODE] = 15;
    EXPECT_EQ(15, ReadLinkMode());
    EXPECT_EQ(13, ReadMohState()) << "an unwritten read keeps its preset";
    SetMohEnable(1);
    EXPECT_SEQUENCE(Timeline, {"trace Enable Modem on Hold: 1", "driver SET DWORD PARAM_MOH_ENABLE = 1",
                               "trace Enable CID: 1", "driver SET DWORD PARAM_CID_ENABLE = 1"});
    EXPECT_EQ((std::vector<std::string>{"PARAM_LINK_MODE", "PARAM_MOH_STATE"}), Reads);
}

// A prompt is answered when it comes to the front; one kept from it must not hold the test
// for ever. A hook of its own, called before the bench's, refuses the activation.
static HHOOK activationRefuser;
static LRESULT CALLBACK RefuseActivation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE)
        return 1;
    return CallNextHookEx(activationRefuser, code, wParam, lParam);
}

TEST_F(BenchTest, APromptThatNeverComesToTheFrontIsAnsweredLateAndFails)
{
    activationRefuser = SetWindowsHookExA(WH_CBT, RefuseActivation, nullptr, GetCurrentThreadId());
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = MessageBoxA(nullptr, "Kept behind", "bench", MB_OKCANCEL),
                            "never came to the front");
    UnhookWindowsHookEx(activationRefuser);
    EXPECT_EQ(IDOK, answer);
    EXPECT_SEQUENCE(Timeline, {"prompt Kept behind"});
}

TEST(SequenceMatch, OptionalEntriesMayRepeatOrBeAbsent)
{
    typedef std::vector<std::string> Steps;
    const struct {
        const char* situation;
        Steps expected, actual;
        bool matches;
    } rows[] = {
        {"the same entries", {"a", "b"}, {"a", "b"}, true},
        {"one missing", {"a", "b"}, {"a"}, false},
        {"one too many", {"a"}, {"a", "b"}, false},
        {"another order", {"a", "b"}, {"b", "a"}, false},
        {"an optional entry absent", {"a", "?x", "b"}, {"a", "b"}, true},
        {"an optional entry repeated", {"a", "?x", "b"}, {"a", "x", "x", "b"}, true},
        {"optional pairs repeated in turn", {"?x", "?y", "b"}, {"x", "y", "x", "y", "b"}, true},
        {"an optional entry in another gap", {"a", "?x", "b", "c"}, {"a", "b", "x", "c"}, false},
        {"optional entries at the end", {"a", "?x"}, {"a", "x", "x"}, true},
        {"an entry that is not optional", {"a", "?x", "b"}, {"a", "y", "b"}, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.matches, MatchesSequence(row.expected, row.actual)) << row.situation;
}
