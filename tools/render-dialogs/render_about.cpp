// The about box as ShowAbout fills it from the dist folder's aboutn.ini.
#include "render.h"
#include "thread_windows.h"
#include "ui/about_box.h"

void RenderAbout()
{
    SaveModal([] { ShowAbout(nullptr); }, [] { return ThreadWindowOfClass("#32770", true); }, "about");
}
