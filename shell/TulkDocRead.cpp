// What the worker reports to the document: the central's system name, memory blocks decoded
// page by page as they arrive, compared with the stored file of the same ID, and the end of a
// job with its result; a log read is merged into the installation's log file.
#include "shell/DocumentAside.h"
#include "shell/TulkTreeView.h"
#include "files/DataFile.h"
#include "forms/Conversion.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "forms/Form.h"
#include "forms/Names.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "link/CommWaitDlg.h"
#include "link/CommWorker.h"
#include "eventlog/LogFile.h"
#include "res/resource.h"

namespace {
// The end block's address: past every end byte, and address + 16 still an int.
const int kEndOfRead = 0x7FFFFC17;

// The first byte after the highest field of the items that have a place in the central.
int EndByte(const CDataMap& items)
{
    long long end = 0;
    for (const auto& e : items.GetItems()) {
        const DataItem* item = e.second;
        if (!item || item->GetAddress().IsVirtual()) continue;
        BitAddress last = item->GetAddress();
        if (!last.Advance(0, UINT(item->GetSize().GetValue()))) last.Set(FALSE, BitAddress::kMaxByteIndex, 0);
        long long byte = (long long)last.ByteIndex() + (last.BitOffset() != 0 ? 1 : 0);
        if (byte > end) end = byte;
    }
    return int(end);
}
}

void TulkDoc::SetProgressPos(int pos)
{
    if (progressDlg && !stopping) progressDlg->SetProgress(pos);
}

void TulkDoc::SetProgressText(const CString* text)
{
    if (progressDlg && text && !stopping) progressDlg->SetStatusText(*text);
}

void TulkDoc::OnSystemNameRead(CString* posted, bool logJob)
{
    CString name = posted ? *posted : CString();
    delete posted;
    if (stopping) return;
    // A read stopped before its name was handed on (its name held while a box was open, or
    // "Avbryt" just as it came) shows nothing: the worker takes the abort, or has ended.
    if (JobStopped()) {
        ::SetEvent(job.abortEvent.Get());
        return;
    }
    // The central pads its name with blanks to 16 characters; the template's name has none.
    name.TrimRight();
    centralSystem = name;
    // A log read leaves an open document alone: only a read of the memory, or a first log read
    // without any document, brings the central's template, under the document's set-aside state.
    const bool takesDocument = !logJob || !form;
    if (takesDocument) {
        SetDocumentAside();
        if (!LoadForm(name, FALSE, "", FALSE)) {
            RestoreDocument();
            ::SetEvent(job.abortEvent.Get());
            return;
        }
        AssignNewFileName();
        if (!logJob) {
            comparisonFound = FALSE;
            differs = FALSE;
            // What the read decodes is the central's, compared with the stored file's.
            showingDeviceValues = TRUE;
        }
        idResolved = form->fileIdAddress < 0;
        image.Clear();
        BuildReadSchedule();
    }
    // The read request's mode is the template's that was just loaded.
    job.altTransferMode = AltTransferMode != 0;
    ::SetEvent(job.continueEvent.Get());
    // Marking the pages of a large template takes seconds (each changed icon costs the tree
    // control milliseconds): the central starts sending meanwhile, and its blocks wait in the
    // queue until this handler has returned, so none is decoded before its page is marked.
    if (!logJob)
        if (TulkTreeView* tree = GetTreeView()) tree->MarkAllUnavailable();
}

void TulkDoc::BuildReadSchedule()
{
    schedule.clear();
    scheduleHead = 0;
    for (int page = 0; page < form->GetPageCount(); ++page) {
        CDataMap items;
        form->StorePageValues(page, &items, TRUE);
        ScheduleEntry entry{page, EndByte(items)};
        // After every entry with an equal or smaller end byte: equal ones keep page order.
        auto at = std::upper_bound(schedule.begin(), schedule.end(), entry,
                                   [](const ScheduleEntry& a, const ScheduleEntry& b) { return a.endByte < b.endByte; });
        schedule.insert(at, entry);
    }
}

void TulkDoc::OnMemoryBlock(MemoryBlock* posted)
{
    MemoryBlock block = *posted;
    delete posted;
    // Only a read that holds the document aside decodes into it.
    if (stopping || !form || state != 1 || !aside) return;
    int address = block.address;
    if (address < 0) address = kEndOfRead;
    else image.Write(address, 16, block.data);
    const long long received = (long long)address + 16;
    if (!idResolved && received >= (long long)form->fileIdAddress + 8) {
        ResolveFileId();
        idResolved = TRUE;
    }
    if (!idResolved) return;
    while (scheduleHead < schedule.size() && schedule[scheduleHead].endByte <= received)
        DecodePage(schedule[scheduleHead++].page);
}

void TulkDoc::ResolveFileId()
{
    BYTE bytes[8];
    image.Read(form->fileIdAddress, 8, bytes);
    CString id = FileIdFromBytes(bytes);
    if (!IsValidFileId(id)) return;
    CString path = GetProgramDir() + Names::FilesDir + id + Names::DataExt;
    SetPathName(path);
    // Saving the read overwrites the stored file it was compared with, not one saved since.
    storedStamp = StampOf(path);
    DataFile file;
    // The central's installation is now the document's: its user names are the event log's.
    if (!file.Load(path, FALSE, DataFile::FillUserNames)) return;
    file.CopyMapTo(comparison);
    comparisonFound = TRUE;
    fileTimeText = FormatDate(GetFileModTime(path));
}

void TulkDoc::DecodePage(int page)
{
    CDataMap items;
    form->StorePageValues(page, &items, TRUE);
    for (auto& e : items.GetItems()) {
        DataItem* item = e.second;
        if (!item) continue;
        if (item->GetAddress().IsVirtual()) {
            items.Remove(item);
            continue;
        }
        CString text;
        if (ReadField(item->type, text, item->GetAddress(), item->GetSize(), &image) == 0) item->SetText(text);
    }
    BOOL pageDiffers = form->ComparePageData(page, &comparison, &items);
    TulkTreeView* tree = GetTreeView();
    if (tree) tree->MarkAvailable(page);
    if (currentPage == -1) {
        currentPage = -2;
        if (tree) tree->SelectPage(page);
    }
    if (pageDiffers) {
        if (tree) tree->MarkChanged(page);
        differs = TRUE;
    }
}

void TulkDoc::OnJobFinished(int ok)
{
    if (stopping) return;
    if (progressDlg) progressDlg->ShowWindow(SW_HIDE);
    const int finished = state;
    state = 0;
    image.Clear();
    schedule.clear();
    scheduleHead = 0;
    comparison.Clear();
    CloseProgressDialog();
    if (readAbandoned) {
        readAbandoned = FALSE;
        ok = 0;
    }
    if (!ok) {
        // Whatever the read had got goes: the document is itself again before the user is told.
        RestoreDocument();
        AfxMessageBox(IDS_TRANSFER_ABORTED, MB_OK);
        Disconnect();
        return;
    }
    // Completed: the read's form and name are the document's now.
    aside.reset();
    if (finished == 1 && !job.log) {
        showingDeviceValues = TRUE;
        if (comparisonFound) {
            AfxMessageBox(differs ? IDS_READ_DIFFERS : IDS_READ_SAME, MB_OK);
        } else {
            AfxMessageBox(IDS_READ_NO_FILE, MB_OK);
            SetModifiedFlag(TRUE);
        }
    } else if (finished == 1) {
        FinishLogRead();
    } else if (finished == 2) {
        AfxMessageBox(IDS_WRITE_DONE, MB_OK);
        ClearChangeMarks();
    }
}

void TulkDoc::FinishLogRead()
{
    // The log belongs to the installation the central named, else to the open file's.
    CString dataPath = GetPathName();
    if (!LastLogFileId.IsEmpty()) dataPath = GetProgramDir() + Names::FilesDir + LastLogFileId + Names::DataExt;
    CString logPath = GetLogFilePath(dataPath);
    if (logPath.IsEmpty()) return;
    // Records that could not be kept are told; the viewer still shows the file as it is.
    DWORD reason = ERROR_SUCCESS;
    if (MergeLogFile(logPath, job.logBytes, &reason) != LogMergeResult::Merged) {
        CString text;
        text.Format(LoadStr(IDS_LOG_MERGE_FAILED), logPath.c_str());
        AfxMessageBoxId(IDS_LOG_MERGE_FAILED, WithSystemError(reason, text), MB_OK | MB_ICONEXCLAMATION);
    } else {
        ::MessageBeep(MB_ICONEXCLAMATION);
    }
    OpenLogViewer(logPath, dataPath, centralSystem);
}
