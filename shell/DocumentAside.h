// What a read from the central would change of the document, kept while the read runs: the
// read shows its own form, and only a completed read makes it the document's.
#pragma once
#include <array>
#include "shell/TulkDoc.h"
#include "files/UserNameTable.h"
#include "forms/Events.h"
#include "forms/Form.h"

struct TulkDoc::DocumentAside {
    std::unique_ptr<Form> form;
    Events events;
    LogDefinitions logDefinitions;
    std::vector<PageTreeEntry> treeEntries;
    std::vector<BYTE> treeStates;
    CString templateFile;
    CString path;
    CString title;
    CString fileTimeText;
    int currentPage = -1;
    int altTransferMode = 0;
    BOOL modified = FALSE;
    BOOL modifiedNotified = FALSE;
    BOOL templateHasHelp = FALSE;
    BOOL differs = FALSE;
    BOOL comparisonFound = FALSE;
    BOOL showingDeviceValues = FALSE;
    std::array<CString, kUserNameCount> userNames;
};
