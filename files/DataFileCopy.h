// Copies a data file byte for byte, keeping its modification time, for the export and the
// import. The copy is written beside the target and read back as a data file before it
// replaces the target, so a damaged source or a failed write never costs a good file there.
#pragma once
#include "framework/CString.h"

class DataFile;

enum class CopyResult {
    Copied,
    Failed,   // reading or writing failed: GetLastError tells why
    Damaged,  // the bytes are no whole data file (tag, items or checksum): nothing was replaced
};

// checker reads the copy back (its user names and index line are replaced); indexLine, when
// given, becomes the copy's index line under the target's name.
CopyResult CopyDataFile(const CString& source, const CString& target, DataFile& checker,
                        CString* indexLine = nullptr);
