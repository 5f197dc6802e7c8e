/* The resource module's texts in German: every caption, menu item and string. A Windows user
   in Germany reads the product's name as it is, and everything else in plain German. */
#pragma once

/* German texts run longer: the page, the alert's text column and buttons and the splash row
   are wider. */
#define ALERT_TEXT_W                 206
#define ALERT_BUTTON_W               56
#define PAGE_W                       252
#define SPLASH_W                     224

#define TXT_ALERT_CAPTION            "Modem on Hold"
#define TXT_RESUME                   "&Fortsetzen"
#define TXT_ANSWER                   "&Annehmen"
#define TXT_IGNORE                   "&Ignorieren"
#define TXT_DISCONNECT               "&Trennen"
#define TXT_PAGE_CAPTION             "Modem on Hold"
#define TXT_MOH_ENABLED              "Modem on Hold &aktivieren (Anrufe auch online annehmen)"
#define TXT_CHOICE_GROUP             "Wenn ein Anruf eingeht, während Sie online sind"
#define TXT_DISCONNECT_ALL           "Internetverbindung sofort &trennen"
#define TXT_DECIDE_EACH              "Bei jedem Anruf &selbst entscheiden"
#define TXT_OPTIONS_GROUP            "Wenn ich selbst entscheide"
#define TXT_CALLER_ID                "&Name und Nummer des Anrufers anzeigen"
#define TXT_WARNING                  "&Warnen, bevor die Haltezeit endet:"
#define TXT_SWITCH_CALLS             "&Umschalten zwischen Anrufen mit:"
#define TXT_LOG_CAPTION              "Letzte Anrufe"
#define TXT_CLOSE                    "Schließen"
#define TXT_ABOUT_CAPTION            "Info"
#define TXT_OK                       "OK"
#define TXT_HIDE_SPLASH              "&Beim Start nicht mehr anzeigen"
#define TXT_MENU_SETTINGS            "&Einstellungen..."
#define TXT_MENU_CALL_LOG            "&Anrufliste..."
#define TXT_MENU_OUTGOING            "&Telefonieren..."
#define TXT_MENU_STARTUP             "Mit &Windows starten"
#define TXT_MENU_HELP                "&Hilfe"
#define TXT_MENU_ABOUT               "&Info..."
#define TXT_MENU_EXIT                "&Beenden"

#define TXT_STATUS_INCOMING          "Eingehender Anruf – Sie haben %d Sekunden Zeit, sich zu entscheiden."
#define TXT_ANSWER_CAPTION           "&Annehmen"
#define TXT_STATUS_ON_HOLD           "Die Internetverbindung wird gehalten. Klicken Sie nach dem Gespräch auf „Fortsetzen“."
#define TXT_ANSWER_OUTGOING          "An&rufen"
#define TXT_STATUS_RESUMED           "Sie sind wieder online."
#define TXT_CALLER_NAME              "%s"
#define TXT_PROMPT_PICK_UP           "Bitte nehmen Sie jetzt den Telefonhörer ab."
#define TXT_PROMPT_HANG_UP           "Bitte legen Sie jetzt den Telefonhörer auf."
#define TXT_ABOUT_VERSION            "Version %s"
#define TXT_CALLER_PRIVATE           "Unterdrückt"
#define TXT_CALLER_OUT_OF_AREA       "Nicht verfügbar"
#define TXT_CALL_DATE                "Datum: %s"
#define TXT_CALL_TIME                "Uhrzeit: %s"
#define TXT_CALLER_NUMBER            "Nummer: %s"
#define TXT_STATUS_OUTGOING          "Klicken Sie auf „Anrufen“, um die Internetverbindung zu halten und zu telefonieren."
#define TXT_CONFIRM_EXIT             "Ovira Modem on Hold beenden? Anrufe, die eingehen, während Sie online sind, werden dann nicht mehr angezeigt."
#define TXT_WARNING_ITEM             "%d Sekunden"
#define TXT_OUTGOING_NO_HOLD         "Die Leitung kann nicht gehalten werden. Trennen Sie zum Telefonieren oder bleiben Sie online."
#define TXT_SETTINGS_TITLE           "Einstellungen"
#define TXT_STATUS_WARNING           "Die Haltezeit endet in %d Sekunden. Klicken Sie auf „Fortsetzen“, um online zu bleiben."
#define TXT_CALLER_UNIDENTIFIED      "Unbekannter Anrufer"
#define TXT_STATUS_INCOMING_NO_HOLD  "Ein Anruf wartet, aber diese Verbindung kann nicht gehalten werden."
#define TXT_STAY_ONLINE              "&Online bleiben"

/* Call log viewer: the column headings and the word for a caller without a name. */
#define TXT_LOG_DATE                 "Datum"
#define TXT_LOG_TIME                 "Uhrzeit"
#define TXT_LOG_NUMBER               "Nummer"
#define TXT_LOG_NAME                 "Name"
#define TXT_LOG_NO_NAME              "(kein Name)"

/* The callers file and the missed calls: the viewer's shortcut menu (a caller with a number,
   and the one rule for callers who withhold theirs), the naming dialog, the settings page's
   check box, the tray's tip and balloon. */
#define TXT_MENU_NAME_CALLER         "&Benennen..."
#define TXT_MENU_LET_THROUGH         "&Immer durchlassen"
#define TXT_MENU_NEVER_RING          "&Nie klingeln"
#define TXT_MENU_FORGET_CALLER       "&Vergessen"
#define TXT_MENU_NO_RULE             "&Keine Regel"
#define TXT_MENU_WITHHELD_HEADING    "Unterdrückte Nummern"
#define TXT_MENU_WITHHELD_THROUGH    "&Immer durchlassen"
#define TXT_MENU_WITHHELD_NEVER      "&Nie klingeln"
#define TXT_MENU_WITHHELD_NO_RULE    "&Keine Regel"
#define TXT_NAME_CALLER_CAPTION      "Anrufer benennen"
#define TXT_NAME_CALLER_NUMBER       "Nummer:"
#define TXT_NAME_CALLER_NAME         "&Name:"
#define TXT_CANCEL                   "Abbrechen"
#define TXT_MISSED_BALLOONS          "Bei jedem verpassten Anruf einen &Hinweis anzeigen"
#define TXT_MISSED_CALL              "%d verpasster Anruf"
#define TXT_MISSED_CALLS             "%d verpasste Anrufe"
#define TXT_CALLERS_NOT_WRITTEN      "Ihre Änderung konnte nicht in der Anruferdatei gespeichert werden:"
#define TXT_CALLERS_READ_ONLY        "Die Datei ist schreibgeschützt. Heben Sie den Schreibschutz auf und versuchen Sie es erneut."
#define TXT_CALLERS_TOO_LARGE        "Die Datei ist größer als ein Megabyte und bleibt daher, wie sie ist."
#define TXT_CALLERS_UNKNOWN_TEXT     "Der Text der Datei hat eine Kodierung, die nicht gelesen werden kann; die Datei bleibt daher, wie sie ist."
#define TXT_CALLERS_NO_EDIT          "Die Datei enthält etwas, das kein Text ist (ein Null-Byte), oder die Änderung würde sie zu groß machen; sie bleibt daher, wie sie ist."
#define TXT_CALLERS_SYSTEM_ERROR     "Das System hat es abgelehnt (Fehler %d)."
#define TXT_MISSED_BALLOON_TITLE     "Verpasster Anruf"

/* The settings page: the windows the alert minimized, given back after the call. */
#define TXT_RESTORE_WINDOWS          "Meine &Fenster nach einem Anruf zurückholen"

/* Die Einstellungsseite: die Tastenkombination, die den Anrufhinweis nach vorn holt, und was
   gesagt wird, wenn sie nicht zu haben ist. */
#define TXT_ALERT_HOTKEY             "Anrufhinweis mit diesen Tasten nach &vorn holen:"
#define TXT_HOTKEY_IN_USE            "%s wird bereits von einem anderen Programm verwendet. Wählen Sie andere Tasten, um den Anrufhinweis nach vorn zu holen, oder drücken Sie die Rücktaste für keine."
#define TXT_HOTKEY_UNUSABLE          "Diese Taste kann den Anrufhinweis nicht nach vorn holen. Wählen Sie eine andere oder drücken Sie die Rücktaste für keine."
#define TXT_HOTKEY_HELD_AT_START     "%s wird bereits von einem anderen Programm verwendet. Diese Tasten k�nnen den Anrufhinweis daher nicht nach vorn holen. W�hlen Sie in den Einstellungen andere Tasten."

/* Die Anrufliste: die Beschriftung ihrer Liste. */
#define TXT_LOG_LIST_LABEL           "&Anrufe, die neuesten zuerst:"

/* Was ein Bildschirmleser über den Anrufhinweis erfährt: die Uhren in Worten, wer anruft und
   wie lange die Entscheidung Zeit hat, Anrufer ohne Namen (nach „von“), das Programmbild. */
#define TXT_SPOKEN_MINUTE            "%d Minute"
#define TXT_SPOKEN_MINUTES           "%d Minuten"
#define TXT_SPOKEN_SECOND            "%d Sekunde"
#define TXT_SPOKEN_SECONDS           "%d Sekunden"
#define TXT_SPOKEN_DECISION_CLOCK    "Noch %s Bedenkzeit"
#define TXT_SPOKEN_HOLD_CLOCK        "Die Verbindung wird noch %s gehalten"
#define TXT_SPOKEN_INCOMING          "Anruf von %s, noch %s Bedenkzeit"
#define TXT_SPOKEN_INCOMING_NO_HOLD  "Anruf von %s. Diese Verbindung kann nicht gehalten werden."
#define TXT_SPOKEN_PRIVATE           "einem Anrufer mit unterdrückter Nummer"
#define TXT_SPOKEN_OUT_OF_AREA       "einem Anrufer, dessen Nummer nicht verfügbar ist"
#define TXT_SPOKEN_UNKNOWN           "einem unbekannten Anrufer"
#define TXT_SPOKEN_PICTURE           "Bild eines Telefons"
