// The user's decisions and the line actions they cause.
#include "actions.h"

void AcceptCall() {}
void IgnoreCall() {}
void DisconnectCall() {}
void ResumeCall() {}
void StartOutgoingCall() {}
void RequestOutgoingCall() {}
void PromptPickUpHandset() {}
void PromptHangUpHandset() {}
