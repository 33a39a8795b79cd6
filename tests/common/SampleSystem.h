// The sample installation: one system of an alarm central with four pages that use every
// control kind, a page tree with a group, events, log definitions and a picture. Written by
// the sample tool into a program folder and read by tests as a realistic template.
#pragma once
#include <string>
#include "framework/CString.h"

namespace SampleSystem {
extern const char* const TemplateFile;  // "KD375.FRM"
extern const char* const SystemName;
extern const char* const RootLabel;
extern const char* const PictureFile;   // "kd375.bmp"

// The compiled template.
std::string TemplateBytes();
// A small 24-bit BMP for the picture control.
std::string BitmapBytes(int width, int height);
// Lays the template and its picture into FORMS\ and PICTURES\ of the program folder
// (which must end in a backslash); the folders are created when missing.
bool Install(const CString& programDir);
}
