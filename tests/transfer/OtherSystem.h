// A system other than the sample's, for centrals whose installations are not the open file's kind.
#pragma once
#include "framework/CString.h"

extern const char* const OtherSystem;

// A template of that system in the program folder's FORMS\: one page with the installation's name
// (a text at 0x100), and as many log definitions of its own as asked.
void InstallOtherSystem(const CString& programDir, const CString& file = "OSTAVIK.FRM",
                        const char* rootLabel = "Ostavik", int definitions = 2);
