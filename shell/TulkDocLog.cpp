// The document's "&Logg" command: the event-log viewer on the open installation's log file.
#include "shell/TulkDoc.h"
#include "forms/Form.h"
#include "forms/MemoryImage.h"
#include "link/EventLogDlg.h"
#include "link/FillImage.h"
#include "link/LogFile.h"

void TulkDoc::OnViewLog()
{
    CString path = GetLogFilePath(GetPathName());
    if (path.IsEmpty() || !form) return;
    HCURSOR old = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    // The configured names of areas, sections and inputs come from the values on the pages.
    CDataMap values;
    for (int i = 0; i < form->GetPageCount(); ++i) form->StorePageValues(i, &values, FALSE);
    MemoryImage image;
    FillImage(values, image);
    ::SetCursor(old);
    ShowEventLog(path, &logDefinitions, &image);
}
