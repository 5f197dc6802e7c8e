// What a screen reader reads of the plug-in's dialogs, in each language's resource module: every
// control the focus can reach, read with AccessibleObjectFromWindow as a reader reads it, says a
// name in words (a list, box or field the name of its label) and, where its label marks an
// access key, that key as its keyboard shortcut. Buttons and check boxes keep the system's
// object, which under Wine says the caption as it stands (its colon, the marked letter's case);
// without the plug-in's objects Wine says the seconds chosen for the warning list, nothing for
// the call log's list and the hot-key field, and the fields' labels with their colons.
#include "rig.h"
#include "dialog_controls.h"
#include "modal.h"
#include "plugin_folder.h"
#include "../../resources/ids.h"
#include "frame/paths.h"
#include "frame/settings.h"
#include "ui/alert_window.h"
#include "ui/caller_menu.h"
#include "ui/splash.h"
#include "moh.h"
#include "accessible_text.h"
#include <oleacc.h>
#include <prsht.h>
#include <functional>
#include <string>

using namespace rig;

namespace {

// "name" and, with a shortcut, "name (Alt+W)"; "<none>" for no name at all.
std::string Spoken(HWND control)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object))) ||
        !object)
        return "<no object>";
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    std::string name = object->get_accName(self, &text) == S_OK ? TakeUtf8(text) : "";
    text = nullptr;
    const std::string shortcut = object->get_accKeyboardShortcut(self, &text) == S_OK ? TakeUtf8(text) : "";
    object->Release();
    if (name.empty())
        name = "<none>";
    return shortcut.empty() ? name : name + " (" + shortcut + ")";
}

// Each visible control of `dialog` the focus can reach (of those `read` takes) as "Name: spoken",
// in tab order.
std::string SpokenControls(HWND dialog, bool (*read)(HWND) = Focusable)
{
    std::string spoken;
    for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        if (!Focusable(control) || !read(control) || !IsWindowVisible(control))
            continue;
        spoken += (spoken.empty() ? "" : "; ") + ControlName(GetDlgCtrlID(control)) + ": " + Spoken(control);
    }
    return spoken;
}

// The dialog that holds control `id` itself: the sheet's page for the page's controls.
HWND DialogOf(int id)
{
    HWND dialog = DialogHolding(id);
    if (dialog && !GetDlgItem(dialog, id))
        dialog = PropSheet_GetCurrentPageHwnd(dialog);
    return dialog;
}

struct Dialog {
    const char* what;
    int control; // one of its controls, to find it by
    std::function<void()> open; // returns once the dialog has closed
};

class DialogNames : public Rig {
protected:
    void SetUp() override
    {
        Rig::SetUp();
        plugin.Write("logon.bmp", BitmapFile(200, 100, 24));
        SetIni("Reserved", "LogonTime", "60");
        SetIni("Reserved", "LogonDisplay", "1");
        RegisterSplashClass();
    }
    void TearDown() override
    {
        settings.ShowButton = 0;
        Rig::TearDown();
    }
    PluginFolder plugin;
};

// Reads the dialog while its loop runs, then closes it.
std::string ReadDialog(const Dialog& dialog)
{
    std::string spoken = "<not opened>";
    RunModal(dialog.open, {[&] {
                 HWND shown = DialogOf(dialog.control);
                 if (!shown)
                     return;
                 spoken = SpokenControls(shown);
                 // The sheet's own buttons too, beside its page. Its tab control, which Tab also
                 // reaches, is left to the system: on Windows its tabs are its children, each
                 // named by its page's title; under Wine it says no name at all.
                 if (GetWindowLongW(shown, GWL_STYLE) & WS_CHILD)
                     spoken += " | " + SpokenControls(GetParent(shown), IsButton);
                 PostMessageW(GetAncestor(shown, GA_ROOT), WM_COMMAND, IDCANCEL, 0);
             }});
    return spoken;
}

// The option dialog is modeless, in the plug-in's loop: it is read as it comes up.
std::string ReadSplashOption()
{
    settings.ShowButton = 1;
    ShowStartupSplash(AlertWindow);
    HWND dialog = DialogHolding(HideSplashCheck);
    const std::string spoken = dialog ? SpokenControls(dialog) : "<not opened>";
    CloseStartupSplash();
    return spoken;
}

} // namespace

TEST_F(DialogNames, EveryControlSaysItsLabelAndItsKey)
{
    const Dialog dialogs[] = {
        {"settings", MohEnabledCheck, [] { ConfigMOH(AlertWindow); }},
        {"call log", CallLogList, [] { SendMessageW(AlertWindow, WM_COMMAND, CmdShowLog, 0); }},
        {"naming", NameCallerEdit, [] { ShowNameCallerDialog(AlertWindow, "5551234", L"Ada"); }},
        {"about", ProductNameText, [] { SendMessageW(AlertWindow, WM_COMMAND, CmdAbout, 0); }},
    };
    const struct {
        const char* module;
        const char* spoken[5]; // the dialogs above, then the start-up picture's option dialog
    } languages[] = {
        {MOH_DIST_DIR "/mohrc.dll",
         {"MohEnabledCheck: Enable modem on hold (take calls while online) (Alt+E); "
          "DisconnectAllYes: Disconnect from the Internet at once (Alt+D); "
          "DisconnectAllNo: Let me decide for each call (Alt+L); "
          "CallerIdCheck: Show the caller's name and number (Alt+n); "
          "WarningCheck: Warn before the hold ends: (Alt+W); "
          "WarningTimeCombo: Warn before the hold ends (Alt+W); "
          "SwitchCallsEdit: Keys to switch between calls (Alt+K); "
          "MissedBalloonsCheck: Show a balloon for each missed call (Alt+b); "
          "RestoreWindowsCheck: Put my windows back after a call (Alt+P); "
          "AlertHotKeyControl: Bring a waiting call's alert to the front with these keys (Alt+F) | "
          "IDOK: OK; IDCANCEL: Cancel",
          "CallLogList: Calls, newest first (Alt+C); IDCANCEL: Close",
          "NameCallerEdit: Name (Alt+N); IDOK: OK; IDCANCEL: Cancel",
          "IDCANCEL: OK",
          "HideSplashCheck: Don't show this at start-up (Alt+D); IDOK: OK"}},
        // The sheet's OK and Cancel are the system's, in the language of the test's locale.
        {MOH_DIST_DIR "/languages/de/mohrc.dll",
         {"MohEnabledCheck: Modem on Hold aktivieren (Anrufe auch online annehmen) (Alt+a); "
          "DisconnectAllYes: Internetverbindung sofort trennen (Alt+t); "
          "DisconnectAllNo: Bei jedem Anruf selbst entscheiden (Alt+s); "
          "CallerIdCheck: Name und Nummer des Anrufers anzeigen (Alt+N); "
          "WarningCheck: Warnen, bevor die Haltezeit endet: (Alt+W); "
          "WarningTimeCombo: Warnen, bevor die Haltezeit endet (Alt+W); "
          "SwitchCallsEdit: Umschalten zwischen Anrufen mit (Alt+U); "
          "MissedBalloonsCheck: Bei jedem verpassten Anruf einen Hinweis anzeigen (Alt+H); "
          "RestoreWindowsCheck: Meine Fenster nach einem Anruf zur\u00fcckholen (Alt+F); "
          "AlertHotKeyControl: Anrufhinweis mit diesen Tasten nach vorn holen (Alt+V) | "
          "IDOK: OK; IDCANCEL: Cancel",
          "CallLogList: Anrufe, die neuesten zuerst (Alt+A); IDCANCEL: Schlie\u00dfen",
          "NameCallerEdit: Name (Alt+N); IDOK: OK; IDCANCEL: Abbrechen",
          "IDCANCEL: OK",
          "HideSplashCheck: Beim Start nicht mehr anzeigen (Alt+B); IDOK: OK"}},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.module);
        const ResourceLanguage speaking(language.module);
        ASSERT_TRUE(speaking.Loaded());
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(language.spoken[i], ReadDialog(dialogs[i])) << dialogs[i].what;
        EXPECT_EQ(language.spoken[4], ReadSplashOption()) << "start-up picture's option";
    }
}
