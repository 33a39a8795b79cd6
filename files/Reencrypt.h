// Re-saving every data file of "FILES\" under a new system password, so that the
// installation's files stay usable after the system password changed.
#pragma once
#include "framework/CString.h"

// Files marked with the new or the old password are re-saved; a file with another mark only
// when it is among the temporary passwords (asked for until the user cancels once). Each file
// is replaced whole or not at all, and the index is rewritten once. TRUE when every file was
// re-saved (or there was none); otherwise the files left as they were are named in a message.
BOOL ReencryptDataFiles(const CString& newPassword, const CString& oldPassword);
