// The callers file applied to the current call.
#include "caller_rules.h"
#include "call_state.h"
#include "screen.h"
#include "../callerid/callers_file.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "../frame/trace.h"
#include <string.h>

static_assert(sizeof CallState::ownName == CALLER_NAME_SIZE, "the state holds a name of the file");

CallerEffect LookUpCurrentCaller()
{
    callState.ownName[0] = '\0';
    callState.letThrough = 0;
    if (callState.outgoingCall)
        return CallerEffect::AsUsual;
    char path[PATH_SIZE];
    if (!CallersFilePath(path, sizeof path))
        return CallerEffect::AsUsual;
    const char* number = callState.currentCall.number;
    CallersFileStatus status;
    CallerEntry entry = ReadCaller(path, CallerKeyOf(number), &status);
    if (status.fault != CallersFault::None) {
        // The call goes on as without a file; the trace says why the user's names and rules
        // did not count.
        char reason[64];
        Trace.Write("Callers file: cannot read %s (%s)", path, DescribeCallersFault(status, reason, sizeof reason));
    }
    memcpy(callState.ownName, entry.name, sizeof callState.ownName);
    CallerEffect effect = ChooseCallerEffect(false, entry.rule);
    if (const char* trace = CallerEffectTrace(effect)) {
        // Each of CallerEffectTrace's formats takes the number as its one %s.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        Trace.Write(trace, number);
#pragma GCC diagnostic pop
    }
    callState.letThrough = effect == CallerEffect::LetThrough;
    return effect;
}

bool DisconnectAllApplies() { return settings.DisconnectAll && !callState.letThrough; }

const char* CurrentCallerName()
{
    return callState.ownName[0] ? callState.ownName : callState.currentCall.name;
}

void MissCurrentCall()
{
    if (callState.outgoingCall)
        return;
    // The call's end count tells it from the next one until IgnoreCall ends it.
    ReportMissedCall(callState.callsEnded, callState.currentCall.number, callState.ownName, callState.currentCall.name);
}
