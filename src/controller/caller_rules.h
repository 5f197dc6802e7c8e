// What the user's callers file says of a waiting call: the user's own name for the caller and
// the standing rule, with the missed call that a rule or the decision clock leaves behind.
#pragma once
#include "../callerid/callers_plain.h"

// Reads the callers file for the current call's number, keeps the user's name and whether the
// caller is let through in the call state, and traces what the rule does. The user's own
// outgoing call is never looked up.
CallerEffect LookUpCurrentCaller();

// The name to show for the current caller: the user's own when the file has one, else the
// one received.
const char* CurrentCallerName();

// The current call ends without the user's decision: it is counted, and its balloon shown.
void MissCurrentCall();
