// Balloons on the notification icon, and missed calls there: the count in its tip and a
// balloon for each caller.
#include "tray.h"
#include "controls.h"
#include "spoken_plain.h"
#include "../../resources/ids.h"
#include "../frame/paths.h"
#include "../frame/settings.h"
#include "../frame/wide_text.h"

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

// A record of its own in wide text: the icon's record is ANSI, and a name need not be.
void ShowTrayBalloon(const wchar_t* title, const wchar_t* text)
{
    if (!tray.TrayIconData.hWnd || !tray.TrayIconAdded)
        return;
    NOTIFYICONDATAW balloon{};
    balloon.cbSize = sizeof balloon;
    balloon.hWnd = tray.TrayIconData.hWnd;
    balloon.uID = tray.TrayIconData.uID;
    balloon.uFlags = NIF_INFO;
    static_assert(sizeof balloon.szInfo / sizeof balloon.szInfo[0] == BALLOON_TEXT_SIZE, "the balloon as the record holds it");
    static_assert(sizeof balloon.szInfoTitle / sizeof balloon.szInfoTitle[0] == BALLOON_TITLE_SIZE, "the title as the record holds it");
    lstrcpynW(balloon.szInfo, text, BALLOON_TEXT_SIZE);
    lstrcpynW(balloon.szInfoTitle, title, BALLOON_TITLE_SIZE);
    balloon.dwInfoFlags = NIIF_INFO;
    balloon.uTimeout = BALLOON_SHOWN_MS;
    tray.TrayBalloonShell(NIM_MODIFY, &balloon);
}

static void ShowBalloon(const char* number, const char* ownName, const char* receivedName)
{
    wchar_t wideNumber[BALLOON_TEXT_SIZE], name[BALLOON_TEXT_SIZE];
    AnsiToWide(number, wideNumber, BALLOON_TEXT_SIZE);
    CallerNameWide(ownName, receivedName, name, BALLOON_TEXT_SIZE);
    // Read aloud, a marker would be a bare letter; and a balloon without text is no balloon at
    // all, which is what a call without caller identification would give.
    wchar_t privateShown[BALLOON_TEXT_SIZE], outOfAreaShown[BALLOON_TEXT_SIZE];
    LoadResStringW(IDS_CALLER_PRIVATE, privateShown, BALLOON_TEXT_SIZE);
    LoadResStringW(IDS_CALLER_OUT_OF_AREA, outOfAreaShown, BALLOON_TEXT_SIZE);
    const wchar_t* shownName = ShownCallerField(name, privateShown, outOfAreaShown);
    const wchar_t* shownNumber = ShownCallerField(wideNumber, privateShown, outOfAreaShown);
    wchar_t unknown[BALLOON_TEXT_SIZE];
    if (!shownName[0] && !shownNumber[0]) {
        LoadResStringW(IDS_CALLER_UNIDENTIFIED, unknown, BALLOON_TEXT_SIZE);
        shownName = unknown;
    }
    wchar_t text[BALLOON_TEXT_SIZE], title[BALLOON_TITLE_SIZE];
    ComposeMissedBalloon(text, BALLOON_TEXT_SIZE, shownNumber, shownName);
    LoadResStringW(IDS_MISSED_BALLOON_TITLE, title, BALLOON_TITLE_SIZE);
    ShowTrayBalloon(title, text);
}

void ReportMissedCall(uint32_t call, const char* number, const char* ownName, const char* receivedName)
{
    if (!CountMissedCall(tray.Missed, call))
        return;
    UpdateTip();
    if (ReadSetting(Key::MissedCallBalloons) != 0)
        ShowBalloon(number, ownName, receivedName);
}

void ClearMissedCallsTip()
{
    if (tray.Missed.count == 0)
        return;
    ClearMissedCalls(tray.Missed);
    UpdateTip();
}
