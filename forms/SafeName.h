// Names that a template gives for files in one of the program's folders (pictures, help).
#pragma once
#include "framework/CString.h"

// TRUE when name, appended to a folder, names a file inside that folder: a relative path of
// ordinary segments, without a drive, "..", wildcards, control characters or a device name.
BOOL IsNameInsideFolder(const CString& name);

// TRUE when the system takes a file name (one path segment) for a device in any folder and with
// any extension: "CON", "NUL", "COM1", "LPT\xB3.FRM" ...
BOOL IsDeviceName(const CString& segment);
// TRUE when the name, blanks and dots aside, is empty: the system drops trailing blanks and dots,
// so such a name means the folder itself (or the one above).
BOOL IsOnlyBlanksAndDots(const CString& segment);
