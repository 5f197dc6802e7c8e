// What an accessibility tool hands back as a BSTR, as the UTF-8 the tests and moh-host compare.
#pragma once
#include <windows.h>
#include <oleauto.h>
#include <string>

// `text` as UTF-8 (empty for none), freed: each property read from an object is a BSTR of the
// reader's to free, so taking it here leaves no caller to forget.
std::string TakeUtf8(BSTR text);
