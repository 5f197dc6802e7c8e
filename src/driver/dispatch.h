// The driver's events: each is named in the trace and routed to the controller, on the alert
// window's thread. AlertMOH, the export that receives them, is declared with the others.
#pragma once
#include <windows.h>
#include <stdint.h>

// A driver event handed over from another thread: wParam the event class, lParam the value.
enum { WM_DRIVER_EVENT = WM_APP + 1 };

// Traces the event's name and routes it to the controller; on the alert window's thread.
void HandleDriverEvent(uint32_t eventClass, int32_t value);
