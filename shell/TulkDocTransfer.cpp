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
#include "forms/SameFile.h"
#include "forms/Events.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "framework/Profile.h"
#include "framework/RunModal.h"
#include "res/resource.h"
#include <commdlg.h>
#include <ctime>

namespace {
// The file dialogs are a seam: a test names the file instead of a user.
CString (*gFileChooser)(bool save) = nullptr;

CString ShowFileDialog(HWND owner, bool save)
{
    char path[260] = {};
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    if (save) {
        ofn.lpstrFilter = "Tulk Files (*.ztd)\0*.ztd\0All Files (*.*)\0*.*\0";
        ofn.lpstrDefExt = "ztd";
        // A new name is the usual target; replacing a file is asked about after the dialog.
        ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
        return ::GetSaveFileNameA(&ofn) ? CString(path) : CString();
    }
    ofn.lpstrFilter = "Tulkfiler (*.ztd)\0*.ztd\0Alla Filer (*.*)\0*.*\0";
    ofn.Flags = OFN_FILEMUSTEXIST;
    return ::GetOpenFileNameA(&ofn) ? CString(path) : CString();
}

CString ChooseFile(bool save)
{
    CString chosen;
    AnswerModal seam;
    if (gFileChooser) seam = [&] {
        chosen = gFileChooser(save);
        return INT_PTR(0);
    };
    // Owned, so that the main window and the windows it keeps topmost wait under the dialog.
    RunModal(
        nullptr,
        [&](HWND owner) {
            chosen = ShowFileDialog(owner, save);
            return INT_PTR(0);
        },
        seam);
    return chosen;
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
    // Taken after the save, which may have put the file into "FILES\".
    CString source = GetPathName(), target;
    for (;;) {
        target = ChooseFile(true);
        if (target.IsEmpty()) return;
        // The open file itself is already there: nothing to copy, nothing to lose.
        if (IsSameFile(target, source)) return;
        if (!FileExists(target) ||
            AfxMessageBoxF(IDS_EXPORT_REPLACE, MB_YESNO | MB_ICONQUESTION, target.c_str()) == IDYES)
            break;
    }
    while (!::CopyFileA(source, target, FALSE)) {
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
    BOOL written = FALSE;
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
            // A stored file that cannot be written is told; it stays as it was.
            DataFile out;
            written = out.Save(target, system, SystemPassword, values, TRUE);
        }
    }
    theEvents.Swap(shownFormEvents);
    if (written) FollowImport(target, templateName);
}

void TulkDoc::OnExport()
{
    ExportDlg dlg(this);
    dlg.DoModal();
}

void TulkDoc::OnImport()
{
    ImportDlg dlg(SystemPassword);
    if (dlg.DoModal() != IDOK) return;
    // The document follows the one written file that is its own, if any.
    const CStringList& written = dlg.GetWrittenFiles();
    for (POSITION p = written.GetHeadPosition(); p;) FollowImport(written.GetNext(p));
}

void TulkDoc::FollowImport(const CString& path, const CString& formFile)
{
    if (!form || state == 1 || !IsSameFile(path, GetPathName())) return;
    if (IsModified() && AfxMessageBox(IDS_IMPORT_OVER_EDITS, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // The user chose to write the edits over the import: "Spara" asks nothing more.
        storedStamp = StampOf(GetPathName());
        return;
    }
    // Asked for a template again, the user could refuse it and leave the old values on screen,
    // which "Spara" would write back over the import.
    CString shownThrough = formFile;
    DataFile file;
    CString system, password;
    if (shownThrough.IsEmpty() && file.ReadBulkHeader(path, system, password) &&
        system.Left(13) == form->GetSystemName().Left(13))
        shownThrough = templateFile;
    ShowStoredFile(CString(GetPathName()), shownThrough);
}
