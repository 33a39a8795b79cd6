// The converter scripts found beside the program, listed once when the main frame is created and
// freed when it is destroyed. The worker thread searches the list during a write; it is never
// changed while a transfer can run.
#pragma once
#include "framework/CString.h"
#include "forms/ConverterFile.h"

struct ConverterInfo {
    CString path;
    CString sourceName;
    CString sourceText; // carried, not used
    int value1 = 0;     // carried, not used
    int value2 = 0;     // carried, not used
    CString targetName;
    CString targetText; // carried, not used
    int blankAddress = 0;
    int systemIdAddress = -1;
    ConverterInfo* next = nullptr;
};

// The head of the list; the file read last comes first.
extern ConverterInfo* theConverters;

// Reads every "Convert\*.cnv" of the program folder into the list.
void LoadConverters();
// Reads one file and puts it at the front of the list; a file that does not pass its checks is
// left out without a message (the answer says why).
ConverterCheck LoadConverterFile(const char* path);
void FreeConverters();
// The first converter from sourceSystem to targetSystem, the names compared in their first 13
// characters; out gets a copy of it.
BOOL FindConverter(const char* sourceSystem, const char* targetSystem, ConverterInfo* out);
