// What the figures are read from: the statistics, whether a window is up and
// painted, windows, private memory and thread CPU.
#include "bench.h"
#include <algorithm>

double Percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // Nearest rank: the 95th percentile of 50 samples is the 48th smallest.
    size_t rank = static_cast<size_t>(fraction * static_cast<double>(samples.size()) + 0.999999);
    rank = std::min(std::max<size_t>(rank, 1), samples.size());
    return samples[rank - 1];
}

double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

static BOOL CALLBACK FindUnpainted(HWND child, LPARAM found)
{
    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

static bool NothingToPaint(HWND window)
{
    if (GetUpdateRect(window, nullptr, FALSE))
        return false;
    bool unpainted = false;
    EnumChildWindows(window, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    return !unpainted;
}

bool CheckShown(ShowProbe* probe)
{
    double now = NowMs();
    bool visible = IsWindowVisible(probe->window) && !IsIconic(probe->window);
    if (visible && !probe->visibleAt)
        probe->visibleAt = now;
    bool front = visible && GetForegroundWindow() == probe->window;
    if (front && !probe->frontAt)
        probe->frontAt = now;
    if (front && NothingToPaint(probe->window)) {
        probe->paintedAt = now;
        return true;
    }
    return false;
}

struct WindowCount {
    int count;
};

static BOOL CALLBACK CountChild(HWND, LPARAM context)
{
    ++reinterpret_cast<WindowCount*>(context)->count;
    return TRUE;
}

static BOOL CALLBACK CountTopLevel(HWND window, LPARAM context)
{
    ++reinterpret_cast<WindowCount*>(context)->count;
    EnumChildWindows(window, CountChild, context);
    return TRUE;
}

int CountThreadWindows(DWORD threadId)
{
    WindowCount counted{0};
    EnumThreadWindows(threadId, CountTopLevel, reinterpret_cast<LPARAM>(&counted));
    return counted.count;
}

// Private bytes as Windows counts them, committed memory of this process alone, walked by hand
// because Wine's process counters leave that figure at zero; without regions of 1 MB and more:
// under Wine those are threads' stacks (2 MB committed, and 1 MB beside), which come and go
// with the ring sound's thread and would swing the figure by 3 MB from one reading to the next.
double PrivateBytes()
{
    double total = 0;
    MEMORY_BASIC_INFORMATION region;
    const char* address = nullptr;
    while (VirtualQuery(address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE && region.RegionSize < 1024 * 1024)
            total += static_cast<double>(region.RegionSize);
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= address)
            break;
        address = next;
    }
    return total;
}


double ThreadCpuMs(HANDLE thread)
{
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(thread, &created, &exited, &kernel, &user))
        return -1;
    auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

AwakeClock PluginAwake, BareAwake;
static volatile LONG CountingAwake;

void CountAwake(bool on) { InterlockedExchange(&CountingAwake, on ? 1 : 0); }

void ResetAwake(AwakeClock* clock) { *clock = AwakeClock{0, 0}; }

void SleepCounted(AwakeClock* clock, DWORD ms, VOID(WINAPI* sleep)(DWORD))
{
    if (!CountingAwake) {
        clock->lastWake = 0;
        sleep(ms);
        return;
    }
    double now = NowMs();
    if (clock->lastWake)
        clock->awakeMs += now - clock->lastWake;
    sleep(ms);
    clock->lastWake = NowMs();
}
