// The response rule, the decision time, the clock text and the held subtraction.
#include "decision_rules_plain.h"
#include "../driver/names.h"
#include <stdio.h>

bool IsResponseAccepted(int32_t response, bool acceptV90)
{
    if (response == MOH_REMOTE_RESPONSE_ACK)
        return true;
    // With acceptV90 set, even a NACK counts as accepted, so the caller still starts the decision
    // countdown.
    return acceptV90 && (response == MOH_REMOTE_RESPONSE_NACK || response == MOH_REMOTE_RESPONSE_ACCEPT_V90);
}

int32_t DecisionSeconds(int32_t driverTimeout, int32_t limit)
{
    // Zero or negative results pass through; SetUpDecisionCountdown then starts no clock.
    return driverTimeout >= limit ? limit : driverTimeout;
}

void FormatClock(char* out, size_t capacity, int32_t seconds)
{
    // 125 gives "02:05"; minutes may outgrow two digits, as 6000 gives "100:00".
    snprintf(out, capacity, "%2.2d:%2.2d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
}

int32_t SubtractSeconds(int32_t seconds, int32_t amount)
{
    // Widened first, since INT32_MIN less 1 would overflow in 32 bits.
    int64_t difference = int64_t{seconds} - amount;
    if (difference < INT32_MIN)
        return INT32_MIN;
    if (difference > INT32_MAX)
        return INT32_MAX;
    return static_cast<int32_t>(difference);
}
