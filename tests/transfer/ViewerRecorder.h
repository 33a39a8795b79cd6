// The event-log viewer a log read opens, recorded in place of the dialog.
#pragma once
#include <string>
#include "framework/CString.h"
#include "forms/LogDefinitions.h"
#include "forms/MemoryImage.h"

// What the viewer was given, the last time, and how often it was opened.
struct ViewerCall {
    int calls = 0;
    CString logPath;
    size_t definitions = 0;
    std::string name;   // the image's installation name (6 characters at 0x100)
    std::string phone;  // the image's phone number (10 characters at 0x301)
    CString user0;      // the first user name in force
};
extern ViewerCall gViewer;

// For TulkDoc::SetLogViewerForTests.
void RecordViewer(const CString& logPath, const LogDefinitions& definitions, const MemoryImage& image);
