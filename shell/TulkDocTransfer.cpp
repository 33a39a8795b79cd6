// The document's export and import: of many files through their dialogs, and of single files.
#include "shell/TulkDoc.h"
#include "files/DataFile.h"
#include "files/ExportDlg.h"
#include "files/FileIndex.h"
#include "files/ImportDlg.h"
#include "files/LoginDlg.h"
#include "files/TempKeys.h"
#include "forms/FileHelpers.h"
#include "forms/Form.h"
#include "forms/Names.h"
#include "forms/Parser.h"
#include "forms/Events.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "framework/Profile.h"
#include <commdlg.h>
#include <ctime>

namespace {
// The file dialogs are a seam: a test names the file instead of a user.
CString (*gFileChooser)(bool save) = nullptr;

CString ChooseFile(bool save)
{
    if (gFileChooser) return gFileChooser(save);
    char path[260] = {};
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    if (save) {
        ofn.lpstrFilter = "Tulk Files (*.ztd)\0*.ztd\0All Files (*.*)\0*.*\0";
        ofn.lpstrDefExt = "ztd";
        ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
        return ::GetSaveFileNameA(&ofn) ? CString(path) : CString();
    }
    ofn.lpstrFilter = "Tulkfiler (*.ztd)\0*.ztd\0Alla Filer (*.*)\0*.*\0";
    ofn.Flags = OFN_FILEMUSTEXIST;
    return ::GetOpenFileNameA(&ofn) ? CString(path) : CString();
}
}

void SetFileChooserForTests(CString (*chooser)(bool save))
{
    gFileChooser = chooser;
}

void TulkDoc::OnExportAs()
{
    if (IsModified()) {
        if (AfxMessageBox(57, MB_YESNO) == IDYES && !OnSaveDocument(GetPathName())) return;
    }
    CString target = ChooseFile(true);
    if (target.IsEmpty()) return;
    while (!::CopyFileA(GetPathName(), target, FALSE)) {
        if (ShowSystemErrorId(::GetLastError(), 59, MB_YESNOCANCEL) != IDYES) return;
    }
    char today[16];
    time_t now = time(nullptr);
    struct tm local;
    localtime_s(&local, &now);
    strftime(today, sizeof today, "%Y-%m-%d", &local);
    Profile::WriteString("", Names::LatestExport, today);
}

void TulkDoc::OnImportAs()
{
    CString source = ChooseFile(false);
    if (source.IsEmpty()) return;
    DataFile file;
    CString key, system, password;
    if (!file.ReadHeader(source, key, system, password, FALSE)) return;
    if (!AcceptPasswordMark(password)) return;
    CString target;
    if (!MakeDataFilePath(GetProgramDir() + Names::FilesDir, key, target)) return;
    if (FileExists(target) && IsFileNewer(target, source) &&
        AfxMessageBox("Formul\xE4rdata med samma namn och nyare datum existerar redan.\nSka denna ers\xE4ttas?",
                      MB_YESNO) != IDYES)
        return;
    CString templateName = FindTemplateForSystem(system), templatePath;
    if (templateName.IsEmpty() || !MakeFormFilePath(templateName, templatePath)) return;
    // The separate form's events live only as long as it does; the shown form keeps its own.
    Events shownFormEvents;
    shownFormEvents.Swap(theEvents);
    {
        std::vector<PageTreeEntry> tree;
        LogDefinitions definitions;
        int mode = AltTransferMode;
        Parser parser;
        std::unique_ptr<Form> separate(parser.Read(templatePath, &tree, &definitions, &mode));
        if (separate && file.Load(source, FALSE)) {
            ShowFileValues(*separate, file.GetMap());
            CDataMap values;
            for (int i = 0; i < separate->GetPageCount(); ++i) separate->StorePageValues(i, &values, TRUE);
            DataFile out;
            out.Save(target, system, SystemPassword, values, FALSE);
        }
    }
    theEvents.Swap(shownFormEvents);
}

void TulkDoc::OnExport()
{
    ExportDlg dlg(this);
    dlg.DoModal();
}

void TulkDoc::OnImport()
{
    ImportDlg dlg(SystemPassword);
    dlg.DoModal();
}
