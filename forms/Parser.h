// Reads one form template (".FRM") into a Form: its pages and controls, the page tree, the log
// definitions, the events and the transfer mode. A Parser is a local object for one read.
#pragma once
#include <vector>
#include "forms/TemplateInput.h"
#include "forms/PageTreeEntry.h"
#include "forms/LogDefinitions.h"
#include "framework/CString.h"

class Parser {
public:
    using ParseError = TemplateParseError;

    Parser() = default;
    ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Opens the template and reads its system name and root label; the file stays open unless
    // close. TRUE when the tag test passed and the whole header could be read; the version
    // is not tested here.
    BOOL ReadHeader(const CString& path, CString& systemName, CString& rootLabel, BOOL close);

private:
    enum class Header { Unreadable, Cut, Read };
    Header OpenHeader(const CString& path, CString& systemName, CString& rootLabel);

    TemplateInput in_;
    int version_ = 0;
};
