// Settings reads with their defaults, and the Settings record.
#include "harness.h"
#include "frame/paths.h"
#include "frame/settings.h"

using namespace bench;

class SettingsTest : public Bench {
public:
    SettingsTest() { createAlertInSetUp = false; }
};

TEST_F(SettingsTest, MissingFileGivesEveryDefault)
{
    LoadSettings();
    EXPECT_EQ(1, settings.SoundsEnable);
    EXPECT_EQ(0, settings.DisableMOH);
    EXPECT_EQ(0, settings.DisconnectAll);
    EXPECT_EQ(0, settings.AcceptAll);
    EXPECT_EQ(10, settings.Timeout);
    EXPECT_EQ(1, settings.EnableCallerID);
    EXPECT_EQ(1, settings.WarningBeforeTimeout);
    EXPECT_EQ(0, settings.LoadAtStartup);
    EXPECT_STREQ("", settings.SwitchBetweenCalls);
}

TEST_F(SettingsTest, ValuesEmptyKeysAndLetters)
{
    SetIni("MOH", "Timeout", "abc");
    SetIni("MOH", "EnableCallerID", "");
    SetIni("MOH", "DisconnectAll", "1");
    SetIni("moh", "acceptall", "1"); // section and key names match without regard to case
    SetIni("MOH", "SwitchBetweenCalls", std::string(80, 's').c_str());
    LoadSettings();
    EXPECT_EQ(0, settings.Timeout);
    EXPECT_EQ(1, settings.EnableCallerID) << "an empty value reads as the default";
    EXPECT_EQ(1, settings.DisconnectAll);
    EXPECT_EQ(1, settings.AcceptAll);
    EXPECT_EQ(std::string(63, 's'), settings.SwitchBetweenCalls);
    EXPECT_EQ(1, settings.SoundsEnable) << "no Sounds section: ringing on";
}

TEST_F(SettingsTest, TextReadsKeepAnEmptyValueAndWritesRoundTrip)
{
    char text[16];
    ReadSettingText("MOH", "HelpName", "fallback", text, sizeof text);
    EXPECT_STREQ("fallback", text) << "a missing key gives the default";
    SetIni("MOH", "HelpName", "");
    ReadSettingText("MOH", "HelpName", "fallback", text, sizeof text);
    EXPECT_STREQ("", text) << "a present empty key gives its empty value";
    WriteSettingText("MOH", "HelpName", "a-very-long-help-file-name");
    ReadSettingText("MOH", "HelpName", "", text, sizeof text);
    EXPECT_STREQ("a-very-long-hel", text) << "cut to capacity - 1";
    WriteSettingFlag("MOH", "LoadAtStartup", true);
    EXPECT_EQ("1", GetIni("MOH", "LoadAtStartup"));
    WriteSettingInt("MOH", "Timeout", -30);
    EXPECT_EQ(-30, ReadSetting("MOH", "Timeout", 10));
}

TEST_F(SettingsTest, NoSettingsPathReadsDefaultsAndWritesNothing)
{
    paths.SettingsPath[0] = '\0';
    EXPECT_EQ(7, ReadSetting("MOH", "Timeout", 7));
    WriteSettingText("MOH", "Timeout", "5");
    EXPECT_EQ(7, ReadSetting("MOH", "Timeout", 7));
}
