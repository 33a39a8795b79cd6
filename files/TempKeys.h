// Candidate system passwords given during the run. A data file whose system-password mark is
// not the current system password is accepted when its mark is one of them.
#pragma once
#include "framework/CStringList.h"

// Newest first, each text at most once (an empty text too); only grows.
extern CStringList TempKeyList;

// Puts the text at the head of the list unless an equal text is already in it.
void AddTempKey(const CString& key);
BOOL IsTempKey(const CString& password);
// TRUE when the file's mark is among the candidates. With ask, the temporary-password dialog
// is shown until the mark is among them or the user cancels.
BOOL CheckTempKey(const CString& filePassword, BOOL ask);
