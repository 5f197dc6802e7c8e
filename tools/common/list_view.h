// Reading a list view's cells from outside its dialog, as the tests and moh-host check what the
// user sees.
#pragma once
#include <windows.h>
#include <string>

// The text of one cell, read wide as the list holds it and given as UTF-8; empty for a cell
// or a list that is not there. A list of another thread of this process answers as well.
std::string ListViewCellText(HWND list, int row, int column);
