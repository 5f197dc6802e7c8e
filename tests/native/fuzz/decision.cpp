// The controller's rules with any values the driver or the settings may hold: the remote
// response rule of the decision table, the smaller decision time, and a subtraction that is
// held to the 32-bit range instead of overflowing (which UBSan would report).
#include "inputs.h"
#include "controller/decision_rules_plain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input{data, size};
    int32_t response = input.Take<int32_t>();
    bool acceptV90 = input.Take<uint8_t>() & 1;
    int32_t driverTimeout = input.Take<int32_t>(), limit = input.Take<int32_t>();
    int32_t seconds = input.Take<int32_t>(), amount = input.Take<int32_t>();

    bool accepted = response == 500 || (acceptV90 && (response == 501 || response == 506));
    REQUIRE(IsResponseAccepted(response, acceptV90) == accepted);

    int32_t decision = DecisionSeconds(driverTimeout, limit);
    REQUIRE(decision == (limit < driverTimeout ? limit : driverTimeout));

    int64_t difference = int64_t{seconds} - amount;
    int64_t held = difference < INT32_MIN ? INT32_MIN : difference > INT32_MAX ? INT32_MAX : difference;
    REQUIRE(SubtractSeconds(seconds, amount) == held);
    return 0;
}
