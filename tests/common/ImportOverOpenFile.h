// An import that rewrites the file the document shows, in each of the ways it can meet it: without
// unsaved edits the import is shown at once; with edits in the page's first edit box the user keeps
// them (the next save writes them over the import) or takes the import.
#pragma once
#include "framework/CString.h"
#include "tests/common/MessageBoxScript.h"

class TulkDoc;

struct ImportOverOpenFile {
    const char* what;
    bool edits;        // a character typed into the page's first edit box before the import
    int answer;        // to the question about the edits
    bool showsImport;

    // Types ch into the first edit box when the case has edits; typed: the text it then shows.
    void Edit(TulkDoc* doc, char ch, CString& typed) const;
    // The question about the edits, asked only when there are edits.
    void ExpectQuestion(MessageBoxScript& boxes) const;
    // After the import: the box shows imported or the edits kept, the document is modified
    // exactly when they were kept and still names path. The text shown, for the save to write.
    CString ExpectShown(TulkDoc* doc, const CString& path, const CString& imported, const CString& typed) const;
};

extern const ImportOverOpenFile kImportOverOpenFileCases[3];
