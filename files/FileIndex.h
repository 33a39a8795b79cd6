// The text indexes of "INDEX\": "DATA.ZTI" (a data file's title, then TAB and each indexed
// value) and "FORM.ZTI" (a template's file name, TAB, system name, TAB, root label).
#pragma once
#include "files/IndexFile.h"
#include "framework/CStringList.h"

// Opens INDEX\name for reading and writing, created when missing, shared with nobody, and
// reads it; string 4 with the index's name when it cannot.
BOOL OpenIndexFile(const CString& name, IndexFile& file);
BOOL AddToIndex(const CString& name, const CString& line);
BOOL RemoveFromIndex(const CString& name, const CString& key);
BOOL SearchIndex(const CString& name, const CStringList& words, CStringList& results);

BOOL BuildDataIndex();
BOOL BuildFormIndex();
// Reads a template's system name and root label; FALSE when its header does not read.
using TemplateHeaderReader = BOOL (*)(const CString& path, CString& systemName, CString& rootLabel);
// "FORM.ZTI" afresh from the templates of "FORMS\", each header read by reader.
BOOL BuildFormIndexWith(TemplateHeaderReader reader);
BOOL RebuildIndexes();
// The word under which "FORM.ZTI" lists a system's templates: the first 13 characters of its
// name, upper case (the search finds it in the system name or the root label).
CString TemplateIndexKey(const CString& system);
// TRUE when "FORM.ZTI" lists a template of the system; no message when it cannot be read.
BOOL HasTemplateFor(const CString& system);

// Keys of the index files are outside input: a key makes a path only when it is a plain file
// name (no folder part, no "..", no device name, no wildcard or control character).
BOOL IsPlainFileName(const CString& name);
// folder + key + ".ZTD"; FALSE for a key that is not a plain name.
BOOL MakeDataFilePath(const CString& folder, const CString& key, CString& path);
// FORMS\ + file name under the program folder; FALSE for a name that is not a plain name.
BOOL MakeFormFilePath(const CString& fileName, CString& path);
