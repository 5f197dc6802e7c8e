// Settings reads with their defaults, and the Settings record.
#include "rig.h"
#include "frame/paths.h"
#include "frame/settings.h"

using namespace rig;

class SettingsTest : public Rig {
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
    // Read at each use: balloons on, the windows the alert minimized left minimized.
    EXPECT_EQ(1, ReadSetting(Key::MissedCallBalloons));
    EXPECT_EQ(0, ReadSetting(Key::RestoreWindows));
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
    // Keys of the file under a small buffer and defaults of the test's own.
    constexpr TextSetting shortName{"MOH", "HelpName", "fallback", 16};
    constexpr IntSetting timeout{"MOH", "Timeout", 10};
    char text[16];
    ReadSetting(shortName, text);
    EXPECT_STREQ("fallback", text) << "a missing key gives the default";
    SetIni("MOH", "HelpName", "");
    ReadSetting(shortName, text);
    EXPECT_STREQ("", text) << "a present empty key gives its empty value";
    WriteSetting(shortName, "a-very-long-help-file-name");
    ReadSetting(shortName, text);
    EXPECT_STREQ("a-very-long-hel", text) << "cut to capacity - 1";
    WriteSettingFlag(Key::LoadAtStartup, true);
    EXPECT_EQ("1", GetIni("MOH", "LoadAtStartup"));
    WriteSetting(timeout, -30);
    EXPECT_EQ(-30, ReadSetting(timeout));
}

TEST_F(SettingsTest, NoSettingsPathReadsDefaultsAndWritesNothing)
{
    constexpr IntSetting timeout{"MOH", "Timeout", 7};
    paths.SettingsPath[0] = '\0';
    EXPECT_EQ(7, ReadSetting(timeout));
    WriteSetting(timeout, 5);
    EXPECT_EQ(7, ReadSetting(timeout));
}

// Each cached field goes back to its own key, in its own form; a field that is not loaded
// from the file is not written to it either.
TEST_F(SettingsTest, SaveSettingWritesAFieldToItsKey)
{
    settings = Settings{};
    settings.DisableMOH = 5;
    settings.Timeout = -30;
    settings.LoadAtStartup = 1;
    lstrcpynA(settings.SwitchBetweenCalls, "*9#", sizeof settings.SwitchBetweenCalls);
    settings.ShowButton = 1;
    SaveSetting(&Settings::DisableMOH);
    SaveSetting(&Settings::Timeout);
    SaveSetting(&Settings::LoadAtStartup);
    SaveSetting(&Settings::SwitchBetweenCalls);
    SaveSetting(&Settings::ShowButton);
    EXPECT_EQ("1", GetIni("MOH", "DisableMOH")) << "a flag as 1 or 0";
    EXPECT_EQ("-30", GetIni("MOH", "Timeout"));
    EXPECT_EQ("1", GetIni("MOH", "LoadAtStartup"));
    EXPECT_EQ("*9#", GetIni("MOH", "SwitchBetweenCalls"));
    EXPECT_EQ("<absent>", GetIni("Reserved", "ShowButton"));
    EXPECT_EQ("<absent>", GetIni("MOH", "DisconnectAll")) << "only the field asked for";
    settings = Settings{};
    LoadSettings();
    EXPECT_EQ(1, settings.DisableMOH);
    EXPECT_EQ(-30, settings.Timeout);
    EXPECT_STREQ("*9#", settings.SwitchBetweenCalls);
}
