// The one document: the open data file, its template and form, the page tree, the link with
// the central and the comparison of what was read.
#pragma once
#include <memory>
#include <vector>
#include "framework/CDocument.h"
#include "framework/CPtrList.h"
#include "framework/CPoint.h"
#include "framework/CSize.h"
#include "forms/CDataMap.h"
#include "forms/MemoryBlock.h"
#include "forms/LogDefinitions.h"
#include "forms/PageTreeEntry.h"
#include "forms/MemoryImage.h"
#include "link/CommJob.h"
#include "shell/InstallationState.h"

class Form;
class Visual;
class TulkView;
class TulkTreeView;
class CommWaitDlg;

// The installation it shows is a part of the document (its fields are the document's own); a
// read from the central moves it aside and back whole.
class TulkDoc : public CDocument, private InstallationState {
public:
    TulkDoc();
    ~TulkDoc() override;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* path) override;
    BOOL OnSaveDocument(const char* path) override;
    void DeleteContents() override;
    BOOL SaveModified() override;
    BOOL CanCloseFrame(CFrameWnd* frame) override;
    void SetPathName(const char* path, BOOL addToRecent = FALSE) override;
    // With a read running, also the file of the document set aside, which it comes back to.
    void GetHeldPaths(std::vector<CString>& paths) const override;

    BOOL HasForm() const { return form != nullptr; }
    Form* GetForm() const { return form.get(); }
    int GetPageCount() const;
    int GetCurrentPage() const { return form ? currentPage : -1; }
    void SetPage(int page);
    CSize GetCurrentPageSize() const;
    CSize GetPageSize(int page) const;
    void GetMarkPoints(std::vector<CPoint>& out) const;
    void GetFileInfo(CString& system, CString& created, CString& changed, CString& computer) const;
    void GetPageControls(int page, std::vector<Visual*>& out) const;
    void CollectLayoutPrintItems(int page, CPtrList* out) const;
    TulkTreeView* GetTreeView() const;
    TulkView* GetFormView() const;
    int GetState() const { return state; }
    const CString& GetTemplateFile() const { return templateFile; }
    const CString& GetFileTimeText() const { return fileTimeText; }
    const LogDefinitions& GetLogDefinitions() const { return logDefinitions; }

    BOOL LoadForm(const CString& system, BOOL selectFirst, const CString& formFile, BOOL keepIfSameSystem);
    BOOL LoadTemplate(const CString& system, const CString& formFile);
    CString FindTemplateForSystem(const CString& system);
    int CountTemplatesForSystem(const CString& system, CStringList* lines = nullptr);
    void AssignNewFileName();
    void ClearChangeMarks();

    // The commands of the files.
    void OnFileNew();
    // Shows the search dialog, or gives it the focus when it is shown.
    void OnFileOpen();
    BOOL OnFileSave();
    void OnFileSaveAsNew();
    void OnExportAs();
    void OnImportAs();
    void OnExport();
    void OnImport();
    void OnNextPage();
    void OnPrevPage();
    void OnComputerId();
    void OnCreateIndex();
    void OnPersonalPassword();
    void OnUsers();
    void OnSystemPassword();
    void OnViewLog();
    void OnPrintSettings();

    // The transfers to and from the central and the link.
    BOOL StartSession();
    void OnReadDevice();
    void OnReadLog();
    // Starts a read of the central's memory or of its log on the worker and shows its progress.
    void StartReadJob(BOOL log);
    // Shows the progress dialog and starts the job as filled; FALSE (message 83, no job) when the
    // dialog cannot be made.
    BOOL LaunchJob(int jobState);
    void OnWriteDevice();
    void OnConnectModem();
    void OnConnectTcp();
    void Disconnect();
    void OnAbortTransfer();
    void OnViewDevice();
    void OnViewFile();
    void OnPort();
    BOOL IsConnected() const { return connected; }
    BOOL IsViaModem() const { return viaModem; }
    BOOL IsViaTcp() const { return viaTcp; }
    BOOL IsShowingDeviceValues() const { return showingDeviceValues; }
    BOOL Differs() const { return differs; }
    BOOL ComparisonFound() const { return comparisonFound; }
    CommWaitDlg* GetProgressDialog() const { return progressDlg; }
    // The event-log viewer on a log file just merged, with the log definitions, values and user
    // names of the installation whose stored file is dataPath; without that file, of the system
    // the central named.
    void OpenLogViewer(const CString& logPath, const CString& dataPath, const CString& reportedSystem = CString());
    using LogViewer = void (*)(const CString& logPath, const LogDefinitions& definitions, const MemoryImage& image);
    // Tests see what the viewer would show instead of the modal viewer; null: the viewer.
    static void SetLogViewerForTests(LogViewer viewer);

    // The transfer worker's messages, handed over by the main frame; the document owns what they carry.
    void OnJobStarted() {}
    // The end of the running job, when the worker has reported one: from its finished message or
    // from the frame's regular check, whichever comes first, once everything the worker posted
    // before it has been handled. The frame calls it only while no modal loop is open. TRUE
    // when a job ended here.
    BOOL TakeJobEnd();
    void OnJobFinished(int result);
    void OnSystemNameRead(CString* name, bool logJob);
    void OnMemoryBlock(MemoryBlock* block);
    void SetProgressPos(int pos);
    void SetProgressText(const CString* text);

private:
    // The form goes, and with it the page controls the page view holds.
    void DeleteForm();
    void FillTree(const std::vector<PageTreeEntry>& entries, size_t from, size_t to, void* parent);
    void ShowFileValues(Form& target, CDataMap& values);
    // Opening without the save question: header, password mark, template (formFile, else the
    // one of the file's system), values.
    BOOL ShowStoredFile(const CString& path, const CString& formFile = CString());
    // An import rewrote the stored file at path: when it is the open one the document shows the
    // import, unless the user keeps unsaved edits (which the next save then writes over it). It
    // is shown through formFile, the template the import used, else through the loaded one
    // while its system is the same.
    void FollowImport(const CString& path, const CString& formFile = CString());
    // The file's system-password mark is the system password or one given during the run
    // (asked for when needed); otherwise message 43.
    BOOL AcceptPasswordMark(const CString& mark);
    // TRUE unless the stored file at path (the document's own) changed since the document read or
    // wrote it and the user does not want it overwritten.
    BOOL MayOverwriteStoredFile(const CString& path);
    CString TemplateKey(const CString& system) const;
    void RegisterTransferCommands();
    // The end of the run: the worker stopped and waited for, the link ended.
    void StopWorker();
    void CloseProgressDialog();
    struct ScheduleEntry {
        int page;
        int endByte;
    };
    void BuildReadSchedule();
    void ResolveFileId();
    void DecodePage(int page);
    void FinishLogRead();
    // After a write that did not finish, once its erase or first block may have gone out: the
    // central must be written again.
    void TellIfCentralLeftIncomplete(BOOL wasWrite, BOOL ok);
    // A message of the worker still waits in the frame's queue.
    BOOL WorkerMessageWaiting() const;
    // A read that may change the document keeps the installation the document showed until the
    // read has completed: it waits aside meanwhile, with the parts that live outside the document.
    struct DocumentAside;
    void SetDocumentAside();
    // Puts back what was set aside; the read's form and values go. Nothing without a read.
    void RestoreDocument();
    // The installation shown and other trade places, whole: the document's own part and what
    // lies outside it (the name and modified state, the engine's events, the transfer mode, the
    // user names).
    void ExchangeInstallation(DocumentAside& other);
    // The document gives up the read it waits for (the program is closing): it is itself again
    // at once, and what the read still sends is only disposed of.
    void AbandonRead();
    // The page tree of the loaded template (treeEntries).
    void FillPageTree();

    int state = 0; // 0 idle, 1 reading, 2 writing

    CString modemPhone;
    CString modemIdCode;
    BOOL connected = FALSE;
    BOOL viaModem = FALSE;
    BOOL viaTcp = FALSE;
    BOOL workerStarted = FALSE;
    BOOL stopping = FALSE; // the document is going: the worker's messages are only disposed of
    CommJob job;
    MemoryImage image;
    std::vector<ScheduleEntry> schedule; // ascending by end byte; decoded from scheduleHead on
    size_t scheduleHead = 0;
    BOOL idResolved = FALSE;
    CDataMap comparison;
    CommWaitDlg* progressDlg = nullptr; // deletes itself when its window goes
    std::unique_ptr<DocumentAside> aside;   // the document as it was before the running read
    BOOL readAbandoned = FALSE;
    BOOL abortAsked = FALSE;  // the user stopped the running job (32815)
    // The running job was stopped (by the user or the close) or has ended already: its system
    // name, when it comes, loads nothing.
    BOOL JobStopped() const;
    CString centralSystem; // the system name of the running read's central
};

// Tests name the file of "Exportera som..." and "Importera som..." in place of the file dialogs.
void SetFileChooserForTests(CString (*chooser)(bool save));

// Set by the first new-document request of the run (the framework's own at start), or by the
// first file opened when the run began with one; later new documents ask for a system.
extern BOOL FirstNewDocumentDone;
// Set by the template reader, read by the transfer worker.
extern int AltTransferMode;
