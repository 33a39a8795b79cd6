// The modeless search dialog: find, open and delete data files; also shows what the last export
// or import copied and did not copy.
#pragma once

class SeekDlg {
public:
    // Refills the list when it shows the copied or not-copied files.
    void RefreshCopyLists();
};

// The one search dialog, made hidden by the document for the whole run.
extern SeekDlg* theSeekDlg;
