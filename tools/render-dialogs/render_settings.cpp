// The settings sheet as ConfigMOH shows it, in its three enabling states.
#include "render.h"
#include "thread_windows.h"
#include "frame/settings.h"
#include "moh.h"

void RenderSettingsSheets()
{
    static const struct {
        const char* name;
        const char* disableMoh;
        const char* disconnectAll;
    } states[] = {
        {"settings-decide", "0", "0"},         // every option open
        {"settings-disconnect-all", "0", "1"}, // the options for deciding closed
        {"settings-off", "1", "0"},            // everything but the switch closed
    };
    for (const auto& state : states) {
        FreshSettings();
        WriteSettingText("MOH", "DisableMOH", state.disableMoh);
        WriteSettingText("MOH", "DisconnectAll", state.disconnectAll);
        WriteSettingText("MOH", "Timeout", "20");
        WriteSettingText("MOH", "SwitchBetweenCalls", "R2");
        // No alert window: the sheet reads the file, as it does for a host that asks first.
        SaveModal([] { ConfigMOH(nullptr); }, [] { return ThreadWindowOfClass("#32770", true); }, state.name);
    }
}
