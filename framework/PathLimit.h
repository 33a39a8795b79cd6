// The longest path the program's file calls take: the A functions' MAX_PATH, its NUL left out.
// A longer path from outside (the shell's open, the command line, a dialog) is refused at once, so
// that it reaches neither a file call nor a message box.
#pragma once
#include <windows.h>
#include "framework/CString.h"

const int kMaxPathLength = MAX_PATH - 1;

// The path cut in its middle to at most maxLength characters ("..." stands for the cut), for a message.
CString ShortenedPath(const CString& path, int maxLength = 80);

// TRUE when the path has at most limit characters; otherwise FALSE after the message that names
// the limit and the path, shortened.
BOOL CheckPathLength(const CString& path, int limit = kMaxPathLength);

// The path the file calls take for path: made full against the current folder, "." and ".."
// resolved; path itself when the system cannot make it full (one far too long).
CString FullPathOf(const CString& path);

// CheckPathLength for a folder that names are put after: its full path, counted without the
// backslash that ends it, whether or not one was typed.
BOOL CheckFolderLength(const CString& folder, int limit);
