// A picture of the whole (virtual) display, taken with ImageMagick's import, for a person to
// look at; the tests check pixels themselves.
#pragma once
#include "framework/CString.h"

namespace Screenshot {
// The file beside the test program: <build>/tests/<name>.png (on Wine's drive Z:).
CString PathFor(const char* name);
// Empty when import wrote the file, else why not.
CString Take(const CString& path);
}
