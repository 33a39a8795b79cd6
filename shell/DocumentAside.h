// The installation a read from the central replaces, kept while the read runs: the read shows
// its own form, and only a completed read makes it the document's. Besides the document's own
// part it keeps what lies outside the document object while the installation is shown.
#pragma once
#include <array>
#include "shell/TulkDoc.h"
#include "files/UserNameTable.h"
#include "forms/Events.h"

struct TulkDoc::DocumentAside : InstallationState {
    Events events;
    CString path;
    CString title;
    BOOL modified = FALSE;
    BOOL modifiedNotified = FALSE;
    int altTransferMode = 0;
    std::array<CString, kUserNameCount> userNames;
    std::vector<BYTE> treeStates; // what the page tree showed of each page
};
