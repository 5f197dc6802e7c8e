// The settings sheet as ConfigMOH shows it, in its three enabling states.
#include "render.h"
#include "thread_windows.h"
#include "frame/lifecycle_state.h"
#include "frame/settings.h"
#include "moh.h"

void RenderSettingsSheets()
{
    static const struct {
        const char* name;
        bool disableMoh;
        bool disconnectAll;
    } states[] = {
        {"settings-decide", false, false},        // every option open
        {"settings-disconnect-all", false, true}, // the options for deciding closed
        {"settings-off", true, false},            // everything but the switch closed
    };
    // Not running, also when the pictures are taken beside a running alert: the sheet then reads
    // the file, as it does for a host that asks first.
    const bool running = lifecycle.Running;
    lifecycle.Running = false;
    for (const auto& state : states) {
        FreshSettings();
        WriteSettingFlag(Key::DisableMOH, state.disableMoh);
        WriteSettingFlag(Key::DisconnectAll, state.disconnectAll);
        WriteSetting(Key::Timeout, 20);
        WriteSetting(Key::SwitchBetweenCalls, "R2");
        SaveModal([] { ConfigMOH(nullptr); }, [] { return ThreadWindowOfClass("#32770", true); }, state.name);
    }
    lifecycle.Running = running;
}
