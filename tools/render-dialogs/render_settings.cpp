// The settings sheet as ConfigMOH shows it, in its three enabling states.
#include "render_windows.h"
#include "frame/settings.h"
#include "moh.h"

namespace product_pictures {

void RenderSettingsSheets(int& failures)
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
    for (const auto& state : states) {
        FreshSettings();
        WriteSettingFlag(Key::DisableMOH, state.disableMoh);
        WriteSettingFlag(Key::DisconnectAll, state.disconnectAll);
        WriteSetting(Key::Timeout, 20);
        WriteSetting(Key::SwitchBetweenCalls, "R2");
        // No alert window: the sheet reads the file, as it does for a host that asks first.
        bool saved = false;
        const bool shown = CaptureModal([] { ConfigMOH(nullptr); }, "#32770",
                                        [&](HWND sheet) { saved = Save(sheet, state.name); });
        if (!shown || !saved)
            ++failures;
    }
}

} // namespace product_pictures
