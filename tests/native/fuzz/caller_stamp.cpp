// PutCallerStamp with any two texts: each field holds the first ten characters of its text
// and its terminator, and nothing else of the record changes.
#include "inputs.h"
#include "callerid/caller_id_parse_plain.h"
#include "controller/call_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input{data, size};
    std::string date = input.TakeText(), time = input.TakeText();
    IncomingCallRecord* call = new IncomingCallRecord;
    memset(call, '#', sizeof *call);
    PutCallerStamp(*call, date.c_str(), time.c_str());
    REQUIRE(Terminated(call->date, sizeof call->date));
    REQUIRE(Terminated(call->time, sizeof call->time));
    REQUIRE(date.substr(0, 10) == call->date);
    REQUIRE(time.substr(0, 10) == call->time);
    for (size_t i = 0; i < sizeof call->name; ++i)
        REQUIRE(call->name[i] == '#');
    for (size_t i = 0; i < sizeof call->number; ++i)
        REQUIRE(call->number[i] == '#');
    delete call;
    return 0;
}
