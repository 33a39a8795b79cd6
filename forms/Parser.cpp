#include "forms/Parser.h"
#include "forms/TemplateFormat.h"

Parser::~Parser() = default;

Parser::Header Parser::OpenHeader(const CString& path, CString& systemName, CString& rootLabel)
{
    if (!in_.Open(path)) return Header::Unreadable;
    char tag[TemplateFormat::kTagSize];
    BYTE version = 0;
    bool tagRead = in_.ReadDirect(tag, sizeof tag) == int(sizeof tag) && tag[0] == TemplateFormat::kTag[0];
    bool versionRead = in_.ReadDirect(&version, 1) == 1;
    version_ = version;
    in_.ResetSum();
    if (!tagRead || !versionRead) return Header::Unreadable;
    // A header cut short is a fault of the template like any other, never an escape.
    try {
        systemName = in_.ReadString();
        rootLabel = in_.ReadString();
    } catch (const ParseError&) {
        return Header::Cut;
    }
    return Header::Read;
}

BOOL Parser::ReadHeader(const CString& path, CString& systemName, CString& rootLabel, BOOL close)
{
    Header h = OpenHeader(path, systemName, rootLabel);
    if (close) in_.Close();
    return h == Header::Read;
}
