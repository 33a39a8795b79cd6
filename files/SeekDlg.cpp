#include "files/SeekDlg.h"

SeekDlg* theSeekDlg = nullptr;

void SeekDlg::RefreshCopyLists() {}
