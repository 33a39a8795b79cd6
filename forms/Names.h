// The names every part of the program uses for its folders, files, extensions,
// profile values and registry key.
#pragma once

namespace Names {
extern const char* const FilesDir;     // "FILES\"
extern const char* const FormsDir;     // "FORMS\"
extern const char* const IndexDir;     // "INDEX\"
extern const char* const LogDir;       // "LOG\"
extern const char* const PicturesDir;  // "PICTURES\"
extern const char* const HelpDir;      // "HELP\"
extern const char* const LoginFile;    // "LOGIN.KEY"
extern const char* const DataIndex;    // "DATA.ZTI"
extern const char* const FormIndex;    // "FORM.ZTI"
extern const char* const DataExt;      // ".ZTD"
extern const char* const FormExt;      // ".FRM"
extern const char* const Column;
extern const char* const Margin;
extern const char* const Font0;
extern const char* const Font1;
extern const char* const Font2;
extern const char* const ComputerID;
extern const char* const LatestExport;
extern const char* const LocalPort;
extern const char* const RemotePort;
extern const char* const IpAddress;    // "IP-ADDR"
extern const char* const IpPort;       // "IP-PORT"
extern const char* const RegistryKey;  // "Drelix"

extern const char* const ConvertDir;   // "Convert\"
extern const char* const ModemScript;  // "modem.txt"
}
