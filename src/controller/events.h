// The driver's events routed to the controller: each is named in the trace first, and handled
// to its end before the next, on the alert window's thread.
#pragma once
#include <stdint.h>

// An event that arrives while another is being handled waits here and is handled right after,
// in the order of arrival. Zeroed: no event under way, none waiting.
struct PendingEvent {
    uint32_t eventClass;
    int32_t value;
};
enum { MAX_PENDING_EVENTS = 64 };
struct DriverEventQueue {
    PendingEvent Pending[MAX_PENDING_EVENTS];
    int Count;
    bool Handling;
};
extern DriverEventQueue driverEvents;

// Traces the event's name and routes it to the controller; on the alert window's thread.
void HandleDriverEvent(uint32_t eventClass, int32_t value);
