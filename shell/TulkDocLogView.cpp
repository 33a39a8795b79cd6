// What the event-log viewer is shown with after a log read: the log definitions, a memory image of
// the installation's values (its names of areas, sections and inputs) and its user names. The
// log belongs to the installation whose file ID the central reported: its stored file gives the
// values and names, not the open file; without a stored file no other installation's names show.
// The definitions are those of that installation's system (the central's without a stored file).
#include "shell/TulkDoc.h"
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/UserNameTable.h"
#include "forms/FileHelpers.h"
#include "forms/Events.h"
#include "forms/Form.h"
#include "forms/Names.h"
#include "forms/Parser.h"
#include "eventlog/EventLogDlg.h"
#include "link/FillImage.h"
#include <array>

namespace {
TulkDoc::LogViewer gLogViewer = nullptr;

// The user names are process-wide: those of the log's installation stand in while the viewer
// runs, the open file's come back afterwards.
class UserNamesInPlace {
public:
    UserNamesInPlace()
    {
        for (int i = 0; i < kUserNameCount; ++i) saved_[size_t(i)] = UserNameTable[i];
    }
    ~UserNamesInPlace()
    {
        for (int i = 0; i < kUserNameCount; ++i) UserNameTable[i] = saved_[size_t(i)];
    }
    void Clear()
    {
        for (CString& name : UserNameTable) name.Empty();
    }

private:
    std::array<CString, kUserNameCount> saved_;
};

// The field texts of values laid over the template's items, which know the fields' sizes.
void FillFromValues(const CDataMap& templateItems, CDataMap& values, MemoryImage& image)
{
    CDataMap merged;
    for (const auto& e : templateItems.GetItems()) {
        if (!e.second) continue;
        DataItem* item = merged.Set(e.second);
        if (const DataItem* stored = values.Find(e.first)) item->SetText(stored->GetText());
    }
    FillImage(merged, image);
}
}

void TulkDoc::SetLogViewerForTests(LogViewer viewer)
{
    gLogViewer = viewer;
}

void TulkDoc::OpenLogViewer(const CString& logPath, const CString& dataPath, const CString& reportedSystem)
{
    UserNamesInPlace names;
    MemoryImage image;
    CString system = reportedSystem;
    CDataMap ownValues;
    DataFile file;
    CDataMap* storedValues = nullptr;
    const bool own = form && dataPath.CompareNoCase(GetPathName()) == 0;
    if (own) {
        system = form->GetSystemName();
        for (int i = 0; i < form->GetPageCount(); ++i) form->StorePageValues(i, &ownValues, FALSE);
    } else {
        CString key, storedSystem, password;
        if (FileExists(dataPath) && file.ReadHeader(dataPath, key, storedSystem, password, FALSE) &&
            file.Load(dataPath, FALSE, DataFile::FillUserNames)) {
            system = storedSystem;
            storedValues = &file.GetMap();
        } else {
            names.Clear();
        }
    }
    // The definitions and fields of the installation's own system: the open form's when it is of
    // that system, else that system's one template read on its own (none: no definitions).
    const LogDefinitions* definitions = &logDefinitions;
    const CDataMap* items = form ? &form->items : nullptr;
    LogDefinitions otherDefinitions;
    std::unique_ptr<Form> otherForm;
    if (!own && (!form || system.Left(13) != form->GetSystemName().Left(13))) {
        definitions = &otherDefinitions;
        items = nullptr;
        // The system's one template, or the one the user chooses among several, as when a file
        // of that system is opened; none here: no definitions, and nothing is asked.
        CString path, name;
        if (!system.IsEmpty() && CountTemplatesForSystem(system) > 0) name = FindTemplateForSystem(system);
        if (!name.IsEmpty() && MakeFormFilePath(name, path)) {
            // The form on screen keeps its events.
            Events shown;
            shown.Swap(theEvents);
            std::vector<PageTreeEntry> tree;
            int mode = AltTransferMode;
            Parser parser;
            otherForm.reset(parser.Read(path, &tree, &otherDefinitions, &mode));
            theEvents.Swap(shown);
        }
        if (otherForm) items = &otherForm->items;
        else otherDefinitions.clear();
    }
    if (own) FillImage(ownValues, image);
    else if (storedValues && items) FillFromValues(*items, *storedValues, image);
    if (gLogViewer) gLogViewer(logPath, *definitions, image);
    else ShowEventLog(logPath, definitions, &image);
}
