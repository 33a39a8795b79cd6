// This process set up as the program on a program folder of its own with the sample
// installation, for fixtures that run the main window in the test itself.
#pragma once
#include "framework/CString.h"

// The folder's subfolders, the sample template and its form index, the computer id "T", the
// system password "system", and the state of a fresh start: the first new document still to
// come and no login step. The folder stays in use until OverrideProgramDir("").
void UseSampleFolder(const CString& programDir);

class CDataMap;
// Every item of the sample template with its default value, read from the folder's template;
// FALSE (and a test failure) when the template does not read.
bool ReadSampleDefaults(const CString& programDir, CDataMap& values);
