// The settings sheet as ConfigMOH shows it, in its three enabling states.
#include "render_windows.h"
#include "frame/settings.h"
#include "moh.h"

namespace product_pictures {

void RenderSettingsSheets(int& failures)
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
        bool saved = false;
        const bool shown = CaptureModal([] { ConfigMOH(nullptr); }, "#32770",
                                        [&](HWND sheet) { saved = Save(sheet, state.name); });
        if (!shown || !saved)
            ++failures;
    }
}

} // namespace product_pictures
