// The pictures: each start-up image from the custom folder or the resource module, the loader's
// kinds and sizes, and the resource module's language.
#include "rig.h"
#include "tray_rig.h"
#include "../../resources/ids.h"
#include "frame/paths.h"
#include "ui/alert_window.h"
#include "ui/images.h"
#include <functional>

using namespace rig;

namespace {

class Images : public Rig {
protected:
    Images() { createAlertInSetUp = false; }
    void SetUp() override
    {
        Rig::SetUp();
        saved = images;
        RemoveFolder(paths.CustomImageDir);
    }
    void TearDown() override
    {
        ReleaseLoaded();
        images = saved;
        RemoveFolder(paths.CustomImageDir);
        Rig::TearDown();
    }
    void ReleaseLoaded()
    {
        for (HICON* icon : {&images.TrayIcon, &images.WindowIcon, &images.RingIcons[0], &images.RingIcons[1],
                            &images.RingIcons[2]}) {
            if (*icon)
                DestroyIcon(*icon);
            *icon = nullptr;
        }
        DestroyMenuImages();
    }
    UiImages saved{};
};

int SmallX()
{
    return GetSystemMetrics(SM_CXSMICON);
}
int SmallY()
{
    return GetSystemMetrics(SM_CYSMICON);
}

std::vector<uint32_t> ResourceIconPixels(int id, int cx = SmallX(), int cy = SmallY())
{
    HICON icon = static_cast<HICON>(LoadImageA(paths.ResourceModule, MAKEINTRESOURCEA(id), IMAGE_ICON, cx, cy, 0));
    std::vector<uint32_t> pixels = IconPixels(icon);
    if (icon)
        DestroyIcon(icon);
    return pixels;
}

std::vector<uint32_t> FileIconPixels(const std::string& path, int cx = SmallX(), int cy = SmallY())
{
    HICON icon = LoadIconFile(path, cx, cy);
    std::vector<uint32_t> pixels = IconPixels(icon);
    if (icon)
        DestroyIcon(icon);
    return pixels;
}

const std::string SampleIcon = std::string(SampleImagesDir) + "/icon_moh.ico";
const std::string OtherIcon = std::string(ProductIconsDir) + "/phone.ico"; // unlike every ring frame
const std::string SampleStrip = std::string(SampleImagesDir) + "/MenuIcones.bmp";

// A file of the custom folder: copied from `from`, or a folder ("<folder>"), or text that is
// no picture ("<text>").
struct CustomFile {
    const char* name;
    std::string from;
};

void PlaceCustomFiles(const std::vector<CustomFile>& files)
{
    RemoveFolder(paths.CustomImageDir);
    CreateDirectoryA(paths.CustomImageDir, nullptr);
    for (const CustomFile& file : files) {
        std::string path = std::string(paths.CustomImageDir) + "\\" + file.name;
        if (file.from == "<folder>") {
            CreateDirectoryA(path.c_str(), nullptr);
        } else if (file.from == "<text>") {
            HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            DWORD written;
            WriteFile(out, "not an icon", 11, &written, nullptr);
            CloseHandle(out);
        } else {
            CopyFileA(file.from.c_str(), path.c_str(), FALSE);
        }
    }
}

TEST_F(Images, StartupImagesFollowTheOverrideRulePerImage)
{
    // Where each image must come from: a resource id, a file, or nothing (-1).
    struct Source {
        int resource;
        std::string file;
        static Source Res(int id) { return {id, ""}; }
        static Source File(const std::string& path) { return {0, path}; }
        static Source Null() { return {-1, ""}; }
    };
    struct Case {
        const char* what;
        std::vector<CustomFile> files; // empty: no custom folder at all
        Source tray, window, ring[3];
        int menuImages; // images in the strip, -1 for none
    };
    const Case cases[] = {
        {"no custom folder",
         {},
         Source::Res(IDI_MOH), Source::Res(0), {Source::Res(IDI_RING1), Source::Res(IDI_RING2), Source::Res(IDI_RING3)},
         -1},
        {"icon_moh.ico replaces both product icons",
         {{"icon_moh.ico", SampleIcon}},
         Source::File(SampleIcon), Source::File(SampleIcon),
         {Source::Res(IDI_RING1), Source::Res(IDI_RING2), Source::Res(IDI_RING3)}, -1},
        {"phone2.ico replaces only the second ring frame",
         {{"phone2.ico", OtherIcon}},
         Source::Res(IDI_MOH), Source::Res(0), {Source::Res(IDI_RING1), Source::File(OtherIcon), Source::Res(IDI_RING3)},
         -1},
        {"every ring frame",
         {{"phone1.ico", OtherIcon}, {"phone2.ico", SampleIcon}, {"phone3.ico", OtherIcon}},
         Source::Res(IDI_MOH), Source::Res(0),
         {Source::File(OtherIcon), Source::File(SampleIcon), Source::File(OtherIcon)}, -1},
        {"a folder named phone3.ico counts as the file and gives nothing",
         {{"phone3.ico", "<folder>"}},
         Source::Res(IDI_MOH), Source::Res(0), {Source::Res(IDI_RING1), Source::Res(IDI_RING2), Source::Null()}, -1},
        {"a folder named icon_moh.ico",
         {{"icon_moh.ico", "<folder>"}},
         Source::Null(), Source::Null(), {Source::Res(IDI_RING1), Source::Res(IDI_RING2), Source::Res(IDI_RING3)}, -1},
        {"a phone1.ico that is no icon: nothing, no fall-back",
         {{"phone1.ico", "<text>"}},
         Source::Res(IDI_MOH), Source::Res(0), {Source::Null(), Source::Res(IDI_RING2), Source::Res(IDI_RING3)}, -1},
        {"the 48 x 16 strip gives three images",
         {{"MenuIcones.bmp", SampleStrip}},
         Source::Res(IDI_MOH), Source::Res(0), {Source::Res(IDI_RING1), Source::Res(IDI_RING2), Source::Res(IDI_RING3)},
         3},
        {"a folder named MenuIcones.bmp",
         {{"MenuIcones.bmp", "<folder>"}},
         Source::Res(IDI_MOH), Source::Res(0), {Source::Res(IDI_RING1), Source::Res(IDI_RING2), Source::Res(IDI_RING3)},
         -1},
    };
    auto expected = [](const Source& s) {
        if (s.resource < 0)
            return std::vector<uint32_t>{};
        return s.file.empty() ? ResourceIconPixels(s.resource) : FileIconPixels(s.file);
    };
    for (const Case& c : cases) {
        if (c.files.empty())
            RemoveFolder(paths.CustomImageDir);
        else
            PlaceCustomFiles(c.files);
        LoadStartupImages();
        EXPECT_EQ(expected(c.tray), IconPixels(images.TrayIcon)) << c.what << ": TrayIcon";
        EXPECT_EQ(expected(c.window), IconPixels(images.WindowIcon)) << c.what << ": WindowIcon";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(expected(c.ring[i]), IconPixels(images.RingIcons[i])) << c.what << ": RingIcons[" << i << "]";
        EXPECT_EQ(c.menuImages, images.MenuImages ? ImageList_GetImageCount(images.MenuImages) : -1) << c.what;
        ReleaseLoaded();
    }
}

// The product's picture in the alert window's body: the large icon, from the custom file when
// there is one. It is loaded once per process, so each row loads it afresh.
TEST_F(Images, AlertPictureIsTheLargeProductIcon)
{
    const int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    ASSERT_NE(SmallX(), cx) << "the sizes must differ for the size to show";
    struct Case {
        const char* what;
        std::vector<CustomFile> files;
        std::string file; // the picture's source; empty: icon IDI_MOH of the resource module
    };
    const Case cases[] = {
        {"no custom folder", {}, ""},
        {"icon_moh.ico in the custom folder", {{"icon_moh.ico", SampleIcon}}, SampleIcon},
        {"a folder named icon_moh.ico: the template's own picture stays", {{"icon_moh.ico", "<folder>"}}, ""},
    };
    const LoadedOnce saved = images.ProductPictureSlot;
    for (const Case& c : cases) {
        if (c.files.empty())
            RemoveFolder(paths.CustomImageDir);
        else
            PlaceCustomFiles(c.files);
        images.ProductPictureSlot = LoadedOnce{};
        CreateAlert();
        HICON shown = reinterpret_cast<HICON>(SendDlgItemMessageA(AlertWindow, AlertPicture, STM_GETICON, 0, 0));
        std::vector<uint32_t> expected = c.file.empty() ? ResourceIconPixels(IDI_MOH, cx, cy) : FileIconPixels(c.file, cx, cy);
        EXPECT_EQ(expected, IconPixels(shown)) << c.what;
        DestroyWindow(AlertWindow);
        if (images.ProductPictureSlot.Icon)
            DestroyIcon(images.ProductPictureSlot.Icon);
    }
    images.ProductPictureSlot = saved;
}

TEST_F(Images, ResourceIconsAreDistinctAndSmall)
{
    // The table above tells sources apart by their pixels; that needs pictures that differ.
    std::vector<std::vector<uint32_t>> all = {ResourceIconPixels(IDI_MOH), ResourceIconPixels(IDI_RING1),
                                              ResourceIconPixels(IDI_RING2), ResourceIconPixels(IDI_RING3),
                                              FileIconPixels(SampleIcon)};
    for (size_t i = 0; i < all.size(); ++i) {
        ASSERT_FALSE(all[i].empty()) << i;
        EXPECT_EQ(static_cast<uint32_t>(SmallX()), all[i][0]) << i;
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(all[i], all[j]) << i << " " << j;
    }
}

TEST_F(Images, TheStripsGreyIsTransparent)
{
    PlaceCustomFiles({{"MenuIcones.bmp", SampleStrip}});
    LoadStartupImages();
    ASSERT_NE(nullptr, images.MenuImages);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images.MenuImages, &cx, &cy);
    EXPECT_EQ(16, cx);
    EXPECT_EQ(16, cy);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 16 * 3, 16);
    HGDIOBJ old = SelectObject(dc, canvas);
    RECT all{0, 0, 48, 16};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    for (int i = 0; i < 3; ++i)
        ImageList_Draw(images.MenuImages, i, dc, 16 * i, 0, ILD_TRANSPARENT);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RGB(255, 255, 255), GetPixel(dc, 16 * i, 0)) << "the corner of image " << i;
        COLORREF middle = GetPixel(dc, 16 * i + 3, 8); // inside each of the three pictures
        EXPECT_NE(RGB(255, 255, 255), middle) << "image " << i;
        EXPECT_NE(RGB(192, 192, 192), middle) << "image " << i;
    }
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST_F(Images, LoaderKindsAndSizes)
{
    PlaceCustomFiles({{"MenuIcones.bmp", SampleStrip}, {"icon_moh.ico", SampleIcon}});
    struct Case {
        const char* what;
        const char* name;
        WORD id;
        int kind, width, height;
        bool loads;
        int cx, cy; // of the loaded picture
    };
    const Case cases[] = {
        {"icon 0 by 0: the default icon size", "icon_moh.ico", 0, IMAGE_ICON, 0, 0, true, GetSystemMetrics(SM_CXICON),
         GetSystemMetrics(SM_CYICON)},
        {"icon by system metrics", "icon_moh.ico", 0, IMAGE_ICON, SM_CXSMICON, SM_CYSMICON, true, SmallX(), SmallY()},
        {"resource icon 0 by 0", "none.ico", IDI_MOH, IMAGE_ICON, 0, 0, true, GetSystemMetrics(SM_CXICON),
         GetSystemMetrics(SM_CYICON)},
        {"bitmap at its own size", "MenuIcones.bmp", 0, IMAGE_BITMAP, 0, 0, true, 48, 16},
        {"bitmap sizes passed through", "MenuIcones.bmp", 0, IMAGE_BITMAP, 24, 8, true, 24, 8},
        {"no file, no such bitmap resource", "none.bmp", 127, IMAGE_BITMAP, 0, 0, false, 0, 0},
        {"no file, no such cursor resource", "none.cur", 1, IMAGE_CURSOR, 0, 0, false, 0, 0},
        {"strip without its file: the resource id is not used", "none.bmp", IDI_MOH, IMAGE_KIND_BITMAP_LIST, 16, 0,
         false, 0, 0},
    };
    for (const Case& c : cases) {
        HANDLE image = LoadUiImage(c.name, c.id, c.kind, c.width, c.height, RGB(192, 192, 192));
        EXPECT_EQ(c.loads, image != nullptr) << c.what;
        if (!image)
            continue;
        int cx = 0, cy = 0;
        if (c.kind == IMAGE_ICON) {
            std::vector<uint32_t> pixels = IconPixels(static_cast<HICON>(image));
            cx = pixels[0];
            cy = pixels[1];
            DestroyIcon(static_cast<HICON>(image));
        } else {
            BITMAP bitmap{};
            GetObjectA(image, sizeof bitmap, &bitmap);
            cx = bitmap.bmWidth;
            cy = bitmap.bmHeight;
            DeleteObject(image);
        }
        EXPECT_EQ(c.cx, cx) << c.what;
        EXPECT_EQ(c.cy, cy) << c.what;
    }
}

// A plug-in path too long for the custom folder leaves it empty: that means no custom file, not
// a bare file name looked for in the current folder.
TEST_F(Images, NoCustomFolderMeansNoCustomFile)
{
    char current[MAX_PATH];
    GetCurrentDirectoryA(sizeof current, current);
    std::string planted = std::string(current) + "\\icon_moh.ico";
    ASSERT_TRUE(CopyFileA(SampleIcon.c_str(), planted.c_str(), FALSE));
    ASSERT_NE(ResourceIconPixels(IDI_MOH), FileIconPixels(planted)) << "a planted icon unlike the product's";
    char savedDir[PATH_SIZE];
    lstrcpynA(savedDir, paths.CustomImageDir, sizeof savedDir);
    paths.CustomImageDir[0] = '\0';

    HICON icon = static_cast<HICON>(LoadUiImage("icon_moh.ico", IDI_MOH, IMAGE_ICON, SM_CXSMICON, SM_CYSMICON, 0));
    EXPECT_EQ(ResourceIconPixels(IDI_MOH), IconPixels(icon)) << "the resource's icon, not the planted file";
    EXPECT_EQ(nullptr, LoadUiImage("icon_moh.ico", 127, IMAGE_KIND_BITMAP_LIST, 16, 0, RGB(192, 192, 192)));
    if (icon)
        DestroyIcon(icon);
    lstrcpynA(paths.CustomImageDir, savedDir, sizeof paths.CustomImageDir);
    DeleteFileA(planted.c_str());
}

TEST_F(Images, ResourceLanguageIsTheStringTablesFirst)
{
    images.ResourceLanguage = 0;
    DetectResourceLanguage();
    EXPECT_EQ(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), images.ResourceLanguage);

    // A module without string block 1 leaves the language as it was.
    HMODULE resources = paths.ResourceModule;
    paths.ResourceModule = GetModuleHandleA(nullptr);
    images.ResourceLanguage = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
    DetectResourceLanguage();
    EXPECT_EQ(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), images.ResourceLanguage);
    paths.ResourceModule = resources;
}

} // namespace
