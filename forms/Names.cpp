/*
 * Defines the shared name strings once for the whole program. Folder names end in a backslash and
 * extensions begin with a dot, so that a path can be built by plain joining.
 */
#include "forms/Names.h"

namespace Names {
// These const pointers get external linkage from the header's extern declarations; without that
// include they would be local here and other users would not link.
const char* const FilesDir = "FILES\\";
const char* const FormsDir = "FORMS\\";
const char* const IndexDir = "INDEX\\";
const char* const LogDir = "LOG\\";
const char* const PicturesDir = "PICTURES\\";
const char* const HelpDir = "HELP\\";
const char* const LoginFile = "LOGIN.KEY";
const char* const DataIndex = "DATA.ZTI";
const char* const FormIndex = "FORM.ZTI";
const char* const DataExt = ".ZTD";
const char* const FormExt = ".FRM";
const char* const Column = "Column";
const char* const Margin = "Margin";
const char* const Font0 = "Font0";
const char* const Font1 = "Font1";
const char* const Font2 = "Font2";
const char* const ComputerID = "ComputerID";
const char* const LatestExport = "LatestExport";
const char* const LocalPort = "LocalPort";
const char* const RemotePort = "RemotePort";
const char* const IpAddress = "IP-ADDR";
const char* const IpPort = "IP-PORT";
const char* const RegistryKey = "Drelix";
const char* const ConvertDir = "Convert\\";
const char* const ModemScript = "modem.txt";
}
