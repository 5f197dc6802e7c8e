/* Numeric ids shared by the plug-in's code and the resource module's script.
   Plain #defines only: windres reads this file too. */
#pragma once

/* Dialog templates and the menu. */
#define IDD_SETTINGS_PAGE      118
#define IDD_ALERT              122
#define IDD_CALL_LOG           123
#define IDD_ABOUT              136
#define IDD_SPLASH_OPTION      148
#define IDM_TRAY               120
#define IDM_CALLER             125   /* the viewer's row menu: a caller with a number, withheld callers */
#define IDD_NAME_CALLER        126

/* Icons. */
#define IDI_MOH                1
#define IDI_RING1              141
#define IDI_RING2              142
#define IDI_RING3              143

/* Alert window controls. */
#define StatusText             1005
#define ResumeButton           1012
#define AnswerButton           1013
#define DisconnectButton       1044
#define DecisionCountdown      1047
#define HoldCountdown          1049
#define CallDateText           1050
#define CallTimeText           1051
#define CallerNumberText       1052
#define CallerNameText         1060
#define IgnoreButton           1073
#define TimerText              1091
#define AlertPicture           1090  /* the product's icon beside the status line */

/* Commands to the alert window. */
#define CmdResume              1012
#define CmdAnswer              1013
#define CmdDisconnect          1044
#define CmdConfigure           1055
#define CmdIgnore              1073
#define CmdShutdown            10066
#define CmdShowLog             40002
#define CmdToggleStartup       40003
#define CmdOutgoingCall        40004
#define CmdHelp                40005
#define CmdAbout               40006
#define CmdExit                40007

/* Settings page controls. */
#define MohEnabledCheck        1040
#define CallerIdCheck          1041
#define WarningCheck           1042
#define WarningTimeCombo       1043
#define DisconnectAllYes       1044
#define DisconnectAllNo        1045
#define SwitchCallsEdit        1046
#define SettingsGroupControl   1058

/* The viewer's row menu, the naming dialog and the settings page's balloon check box. */
#define CmdNameCaller          40110
#define CmdLetCallerThrough    40111
#define CmdNeverRingCaller     40112
#define CmdForgetCaller        40113
#define CmdWithheldThrough     40114
#define CmdWithheldNever       40115
#define CmdWithheldNoRule      40116
#define CmdCallerNoRule        40117
#define NameCallerNumber       1100
#define NameCallerEdit         1101
#define MissedBalloonsCheck    1102

/* The settings page's box for giving the minimized windows back after a call. */
#define RestoreWindowsCheck    1103

/* The settings page's hot key that brings the call alert to the front, and its label. */
#define AlertHotKeyLabel       1104
#define AlertHotKeyControl     1105

/* Call log viewer, about box, splash option dialog. */
#define CallLogList            1066
#define CallLogListLabel       1106
#define ProductNameText        1061
#define ProductVersionText     1062
#define LegalNoticeText        1063
#define HideSplashCheck        1085
#define SplashHiddenControl    1011

/* Strings. */
#define IDS_STATUS_INCOMING        1     /* %d decision seconds */
#define IDS_ANSWER_CAPTION         2
#define IDS_STATUS_ON_HOLD         3
#define IDS_ANSWER_OUTGOING        10004
#define IDS_STATUS_RESUMED         10006
#define IDS_CALLER_NAME            10011 /* %s */
#define IDS_PROMPT_PICK_UP         10059
#define IDS_PROMPT_HANG_UP         10060
#define IDS_ABOUT_VERSION          10061 /* %s */
#define IDS_CALLER_PRIVATE         40018
#define IDS_CALLER_OUT_OF_AREA     40019
#define IDS_CALL_DATE              40022 /* %s */
#define IDS_CALL_TIME              40023 /* %s */
#define IDS_CALLER_NUMBER          40024 /* %s */
#define IDS_STATUS_OUTGOING        40025
#define IDS_CONFIRM_EXIT           40026
#define IDS_WARNING_ITEM           40027 /* %d */
#define IDS_OUTGOING_NO_HOLD       40028
#define IDS_SETTINGS_TITLE         40029
#define IDS_STATUS_WARNING         40030 /* %d */
#define IDS_CALLER_UNIDENTIFIED    40033
#define IDS_STATUS_INCOMING_NO_HOLD 40034 /* a waiting call the far modem would not hold */
#define IDS_IGNORE_CAPTION         40035
#define IDS_STAY_ONLINE            40036 /* the ignore button when an outgoing request was refused */

/* Call log viewer: the column headings and the word shown for a caller without a name. */
#define IDS_LOG_DATE               40040
#define IDS_LOG_TIME               40041
#define IDS_LOG_NUMBER             40042
#define IDS_LOG_NAME               40043
#define IDS_LOG_NO_NAME            40044

/* Help topics by context id: the help files' context maps give each its topic. */
#define IDH_SETTINGS_PAGE          118   /* the settings page (F1 there) */

/* Strings of the callers file and the missed calls. */
#define IDS_MISSED_CALL            40101 /* %d, the count when it is one */
#define IDS_MISSED_CALLS           40102 /* %d */
#define IDS_MISSED_BALLOON_TITLE   40103
/* Why an edit of the callers file failed: the lead line, then the file, then one reason. */
#define IDS_CALLERS_NOT_WRITTEN    40104
#define IDS_CALLERS_READ_ONLY      40105
#define IDS_CALLERS_TOO_LARGE      40106
#define IDS_CALLERS_UNKNOWN_TEXT   40107
#define IDS_CALLERS_NO_EDIT        40108
#define IDS_CALLERS_SYSTEM_ERROR   40109 /* %d, the system's error code, when it has no words for it */
#define IDS_HOTKEY_IN_USE          40120 /* %s, the key combination */
#define IDS_HOTKEY_UNUSABLE        40121
#define IDS_HOTKEY_HELD_AT_START   40122 /* %s, the key combination */

/* Timers of the alert window. */
#define RingTimer                  2
#define DecisionCountdownTimer     3
#define HoldCountdownTimer         4
#define WarningBlinkTimer          6
#define HoldStartDelayTimer        8

/* The splash window's timer and the id of its link label; the splash option dialog's timer. */
#define SplashTimer                1
#define UrlLabel                   500
#define SplashOptionTimer          1
#define SplashShowTimer            2

/* Private messages. The two share the number 1524 on purpose: WM_TRAYNOTIFY goes only to the
   alert window and WM_CENTERBUTTONS only to the settings sheet, so they never meet. */
#define WM_TRAYNOTIFY              1524
#define WM_CENTERBUTTONS           1524

/* What a screen reader is told: a clock's time in words, the alert's description of a call
   (who calls and how long there is to decide), a caller who cannot be named, the picture. */
#define IDS_SPOKEN_MINUTE          40140 /* %d, one */
#define IDS_SPOKEN_MINUTES         40141 /* %d */
#define IDS_SPOKEN_SECOND          40142 /* %d, one */
#define IDS_SPOKEN_SECONDS         40143 /* %d */
#define IDS_SPOKEN_DECISION_CLOCK  40144 /* %s, a duration */
#define IDS_SPOKEN_HOLD_CLOCK      40145 /* %s, a duration */
#define IDS_SPOKEN_INCOMING        40146 /* %s the caller, %s a duration */
#define IDS_SPOKEN_INCOMING_NO_HOLD 40147 /* %s the caller */
#define IDS_SPOKEN_PRIVATE         40148
#define IDS_SPOKEN_OUT_OF_AREA     40149
#define IDS_SPOKEN_UNKNOWN         40150
#define IDS_SPOKEN_PICTURE         40151
