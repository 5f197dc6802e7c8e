// The about box as ShowAbout fills it from the dist folder's aboutn.ini.
#include "render_windows.h"
#include "ui/about_box.h"

namespace product_pictures {

void RenderAbout(int& failures)
{
    bool saved = false;
    const bool shown = CaptureModal([] { ShowAbout(nullptr); }, "#32770", [&](HWND about) { saved = Save(about, "about"); });
    if (!shown || !saved)
        ++failures;
}

} // namespace product_pictures
