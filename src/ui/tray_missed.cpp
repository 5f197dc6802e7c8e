// Missed calls on the notification icon: the count in its tip and a balloon for each caller.
#include "tray.h"
#include "controls.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"
#include "../frame/settings.h"

MissedCalls missedCalls{};

enum { BALLOON_SHOWN_MS = 10000 };

void ComposeMissedTip(char* out, size_t capacity)
{
    char count[STRING_SIZE] = "";
    if (missedCalls.count > 0)
        FormatResString(count, sizeof count, MissedCallsStringId(missedCalls.count), missedCalls.count);
    ComposeTrayTip(out, capacity, ProductTitle, count);
}

// Sends the record with only `flags` to change; false without an icon the system shows.
static bool ModifyTrayIcon(UINT flags)
{
    if (!TrayIconData.hWnd || !TrayIconShown())
        return false;
    TrayIconData.uFlags = flags;
    return TrayShell(NIM_MODIFY, &TrayIconData) != FALSE;
}

static void UpdateTip()
{
    static_assert(sizeof TrayIconData.szTip == TRAY_TIP_SIZE, "the tip as the record holds it");
    ComposeMissedTip(TrayIconData.szTip, sizeof TrayIconData.szTip);
    ModifyTrayIcon(NIF_TIP);
}

static void ShowBalloon(const char* number, const char* name)
{
    static_assert(sizeof TrayIconData.szInfo == BALLOON_TEXT_SIZE, "the balloon as the record holds it");
    static_assert(sizeof TrayIconData.szInfoTitle == BALLOON_TITLE_SIZE, "the title as the record holds it");
    ComposeMissedBalloon(TrayIconData.szInfo, sizeof TrayIconData.szInfo, number, name);
    LoadResString(IDS_MISSED_BALLOON_TITLE, TrayIconData.szInfoTitle, sizeof TrayIconData.szInfoTitle);
    TrayIconData.dwInfoFlags = NIIF_INFO;
    // The time shares its field with the version that a restarted notification area is told.
    TrayIconData.uTimeout = BALLOON_SHOWN_MS;
    ModifyTrayIcon(NIF_INFO);
    TrayIconData.uVersion = NOTIFYICON_VERSION;
    TrayIconData.szInfo[0] = '\0';
}

void ReportMissedCall(uint32_t call, const char* number, const char* name)
{
    if (!CountMissedCall(missedCalls, call))
        return;
    UpdateTip();
    if (ReadSetting(Key::MissedCallBalloons) != 0)
        ShowBalloon(number, name);
}

void ClearMissedCallsTip()
{
    if (missedCalls.count == 0)
        return;
    ClearMissedCalls(missedCalls);
    UpdateTip();
}
