// What the document holds of the installation it shows: the template's form and everything read
// with it, the stored file's date, the page on screen and the comparison with the central. A read
// from the central builds an installation of its own while the document's waits aside: the
// document moves it aside and back whole (TulkDoc::ExchangeInstallation), so no part is missed.
#pragma once
#include <memory>
#include <optional>
#include <vector>
#include "framework/CString.h"
#include "forms/FileHelpers.h"
#include "forms/Form.h"
#include "forms/LogDefinitions.h"
#include "forms/PageTreeEntry.h"

struct InstallationState {
    CString templateFile; // within "FORMS\"; empty when none was loaded through LoadForm
    std::unique_ptr<Form> form;
    CString fileTimeText;
    // The stored file as the document last read or wrote it (or found it missing): "Spara"
    // asks before overwriting one that changed since. None while the document has no file.
    std::optional<FileStamp> storedStamp;
    int currentPage = -1; // -2 while a read waits to show its first decoded page
    BOOL templateHasHelp = FALSE;
    BOOL differs = FALSE;
    LogDefinitions logDefinitions;
    BOOL comparisonFound = FALSE;
    BOOL showingDeviceValues = FALSE;
    std::vector<PageTreeEntry> treeEntries; // the template's page tree
};
