// The document's "&Logg" command: the event-log viewer on the open installation's log file.
#include "shell/TulkDoc.h"
#include "eventlog/LogFile.h"

void TulkDoc::OnViewLog()
{
    CString path = GetLogFilePath(GetPathName());
    if (path.IsEmpty() || !form) return;
    // The open file's own log: the configured names come from the values on its pages.
    OpenLogViewer(path, GetPathName());
}
