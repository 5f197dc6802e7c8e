// Strings of the resource module used as formats: only one that takes exactly the value the
// code passes, in a field no wider than its text, is formatted; any other is shown as it
// stands, and traced once.
#include "rig.h"
#include "../../resources/ids.h"
#include "frame/format_check_plain.h"
#include "frame/paths.h"
#include "ui/alert_window.h"
#include "ui/controls.h"

using namespace rig;

class ResourceFormats : public Rig {};

std::string ShownAsItStands(int stringId)
{
    return "String " + std::to_string(stringId) +
           " of the resource module is no format for its value; shown as it stands";
}

TEST_F(ResourceFormats, AWrongStringIsShownAsItStandsAndTracedOnce)
{
    paths.ResourceModule = GetModuleHandleA(nullptr); // wrong_formats.rc
    SetControlStringInt(StatusText, IDS_STATUS_WARNING, 10);
    EXPECT_EQ("The hold ends in %s seconds", ControlText(StatusText));
    SetControlStringText(CallerNameText, IDS_CALLER_NAME, "Jane");
    EXPECT_EQ("Caller %s, %s", ControlText(CallerNameText));
    SetControlStringText(CallDateText, IDS_CALL_DATE, "5/12/2026");
    EXPECT_EQ("Date: %d", ControlText(CallDateText));
    SetControlStringInt(StatusText, IDS_STATUS_WARNING, 20);
    char item[STRING_SIZE];
    FormatResString(item, sizeof item, IDS_WARNING_ITEM, 30);
    EXPECT_STREQ("%99999999d seconds", item);
    EXPECT_SEQUENCE(TraceLines(), {ShownAsItStands(IDS_STATUS_WARNING), ShownAsItStands(IDS_CALLER_NAME),
                                   ShownAsItStands(IDS_CALL_DATE), ShownAsItStands(IDS_WARNING_ITEM)});
}
