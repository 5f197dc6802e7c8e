// Shared by the picture tool's files: the product set up once, the one way a picture is saved,
// and the steps of taking one.
#pragma once
#include <windows.h>
#include "pump.h"
#include <functional>

// ---- render_product.cpp
// The plug-in's state as at load, over `resources` (the resource module in the dist folder,
// which stands for the plug-in's folder: its names, about file, picture, link library and
// settings template are found beside it), with the settings, the call log and the custom
// folder in a private temporary folder, no icon in the notification area and a driver that
// knows nothing.
bool SetUpProduct(HMODULE resources);
void TearDownProduct();
// The settings file the pictures use: emptied, then the dist folder's template copied in.
void FreshSettings();
// The alert window as CreateMOH makes it, with its tray icon and the product's own pictures:
// false when it cannot be made.
bool CreateProductAlert();
// The sample pictures of resources/samples put into the custom folder (or taken out again) and
// the images loaded anew: only the pictures that show what a custom folder does use them.
void UseSamplePictures(bool use);
// The resource module speaks German: the samples (callers, numbers, link texts) are German too.
bool GermanSamples();

// ---- render_dialogs.cpp
// Saves a picture of `window` as OUT\<name>[-high-contrast]<suffix>.png and prints its path; a failure (also a
// null window) is printed and counted.
bool Save(HWND window, const char* name);
// Counts a failure and says what failed.
void Fail(const char* what);

// ---- render_capture.cpp (PumpFor, from pump.h, lets windows paint)
// Puts a window at the place every picture is taken, in front, lets it paint, and saves it.
bool PlaceAndSave(HWND window, const char* name);
// Runs `open`, which returns once the modal loop it starts has ended. Inside that loop the
// window `find` gives is saved once it has had time to lay itself out and paint (a dialog placed
// as by PlaceAndSave, a popup menu where it opened), then closed: a menu as a click elsewhere
// would, a dialog as Cancel would. `prepare`, when given, acts on the window a tick before.
bool SaveModal(const std::function<void()>& open, const std::function<HWND()>& find, const char* name,
               const std::function<void(HWND)>& prepare = nullptr);

// ---- render_contrast.cpp
// On: the desktop's colours those of a black high-contrast scheme, Wine's theme off and the
// plug-in told that high contrast is on. Off: the desktop's own colours back and the plug-in
// asking the system; the theme stays off for the rest of the process.
// Every picture taken meanwhile has "-high-contrast" in its name.
void UseHighContrast(bool on);
bool HighContrastPictures();

// ---- the pictures
void RenderAlertStates(); // the alert window in each state a call takes it through
void RenderSettingsSheets();
void RenderAbout();
void RenderSplashes(); // the splash in both forms, and the link control
void RenderTrayMenus();
void RenderCallLog();
void RenderCallers(); // after RenderCallLog, whose callers it names
