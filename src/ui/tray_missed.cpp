// Missed calls on the notification icon: the count in its tip and a balloon for each caller.
#include "tray.h"
#include "controls.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"
#include "../frame/settings.h"

enum { BALLOON_SHOWN_MS = 10000 };

void ComposeMissedTip(char* out, size_t capacity)
{
    char count[STRING_SIZE] = "";
    if (tray.Missed.count > 0)
        FormatResString(count, sizeof count, MissedCallsStringId(tray.Missed.count), tray.Missed.count);
    ComposeTrayTip(out, capacity, paths.ProductTitle, count);
}

// Sends the record with only `flags` to change; false without an icon the system shows.
static bool ModifyTrayIcon(UINT flags)
{
    if (!tray.TrayIconData.hWnd || !tray.TrayIconAdded)
        return false;
    tray.TrayIconData.uFlags = flags;
    return tray.TrayShell(NIM_MODIFY, &tray.TrayIconData) != FALSE;
}

static void UpdateTip()
{
    static_assert(sizeof tray.TrayIconData.szTip == TRAY_TIP_SIZE, "the tip as the record holds it");
    ComposeMissedTip(tray.TrayIconData.szTip, sizeof tray.TrayIconData.szTip);
    ModifyTrayIcon(NIF_TIP);
}

static void ShowBalloon(const char* number, const char* name)
{
    static_assert(sizeof tray.TrayIconData.szInfo == BALLOON_TEXT_SIZE, "the balloon as the record holds it");
    static_assert(sizeof tray.TrayIconData.szInfoTitle == BALLOON_TITLE_SIZE, "the title as the record holds it");
    ComposeMissedBalloon(tray.TrayIconData.szInfo, sizeof tray.TrayIconData.szInfo, number, name);
    LoadResString(IDS_MISSED_BALLOON_TITLE, tray.TrayIconData.szInfoTitle, sizeof tray.TrayIconData.szInfoTitle);
    tray.TrayIconData.dwInfoFlags = NIIF_INFO;
    // The time shares its field with the version that a restarted notification area is told.
    tray.TrayIconData.uTimeout = BALLOON_SHOWN_MS;
    ModifyTrayIcon(NIF_INFO);
    tray.TrayIconData.uVersion = NOTIFYICON_VERSION;
    tray.TrayIconData.szInfo[0] = '\0';
}

void ReportMissedCall(uint32_t call, const char* number, const char* name)
{
    if (!CountMissedCall(tray.Missed, call))
        return;
    UpdateTip();
    if (ReadSetting(Key::MissedCallBalloons) != 0)
        ShowBalloon(number, name);
}

void ClearMissedCallsTip()
{
    if (tray.Missed.count == 0)
        return;
    ClearMissedCalls(tray.Missed);
    UpdateTip();
}
