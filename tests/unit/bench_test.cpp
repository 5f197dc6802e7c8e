// The bench itself: the recorder sees trace lines and the simulated driver's requests in order.
#include "harness.h"
#include "driver/driver_control.h"
#include "frame/trace.h"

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
