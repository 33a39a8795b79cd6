// The compiled form template (".FRM"): tag, version, tokens, control flags and the shapes of
// the event and action records. Integers are big-endian, texts NUL-terminated Windows-1252.
#pragma once
#include <windows.h>
#include <climits>

namespace TemplateFormat {

const char kTag[] = "<ZT_FORM>";  // ten bytes with its NUL; only the first is tested
const int kTagSize = 10;
const BYTE kVersion = 1;
const int kHeaderSize = kTagSize + 1;  // tag and version, outside the checksum
const int kMaxTextLength = 4095;       // bytes before the NUL

// Tokens of the body.
enum BodyToken : BYTE {
    EndOfBody = 1,
    GroupStart = 2,
    GroupEnd = 3,
    PageStart = 4,
    FileIdAddress = 17,
    SystemBlockAddress = 18,
    HelpFile = 19,
    LogDefinitionsStart = 20,
    AltTransferMode = 31,
};

// Tokens inside a page.
enum PageToken : BYTE {
    EndOfPage = 5,
    TextControl = 6,
    FrameControl = 7,
    ButtonControl = 8,
    CheckboxControl = 9,
    EditControl = 10,
    ListControl = 11,
    RadiobuttonControl = 12,
    RadiogroupControl = 13,
    OptionList = 14,
    PrintHeading = 15,
    PictureControl = 16,
};

// Control flags.
enum ControlFlag : int {
    Registered = 1,    // entered in the control table
    StartsDisabled = 2,
    StartsHidden = 4,
    NoAutoScroll = 8,  // edit boxes only
    Multiline = 16,    // edit boxes only
    Password = 512,    // edit boxes only
};

// Bytes of the log event definitions section.
const BYTE kLogDefinition = 21;
const BYTE kLogSectionEnd = 29;

// The central's memory: 20 address bits. A device field lies wholly inside it.
const int kMemoryBytes = 0x100000;
// Every save, write and read converts each device field, so together the fields may cover the
// memory a few times over (views of the same bytes), but no more.
const long long kMostFieldBytes = 4LL * kMemoryBytes;
// The file ID and the system block are 8 bytes each at their addresses; -1 stands for none.
const int kNoAddress = -1;
const int kAddressedBytes = 8;

// An edit-box limit that is not there.
const int kNoLimit = INT_MIN;

const int kFirstEvent = 42, kLastEvent = 59;
const int kFirstAction = 60, kLastAction = 74;

// Controls that carry a data-item record.
inline bool IsDataControl(int token)
{
    return token == CheckboxControl || token == EditControl || token == ListControl || token == RadiogroupControl;
}

// What follows the code of an event record (before its action count).
struct EventShape {
    bool source;  // int source control index
    bool other;   // int other control index
    bool text;    // string (literal, or the signal name of code 59)
};

inline EventShape EventPayload(int code)
{
    if (code == 59) return {false, false, true};
    if (code == 53 || code == 54 || code == 56 || code == 57) return {true, true, false};
    if (code == 55 || code == 58) return {true, false, true};
    return {true, false, false};
}

// What follows the code of an action record.
struct ActionShape {
    bool target;  // int target control index
    bool other;   // int other control index
    bool text;    // string
    bool page;    // int page index
};

inline ActionShape ActionPayload(int code)
{
    if (code >= 60 && code <= 64) return {true, false, false, false};
    if (code == 65 || code == 68) return {true, false, true, false};
    if (code == 66 || code == 67 || code == 69 || code == 70) return {true, true, false, false};
    if (code == 71 || code == 72) return {false, false, true, false};
    return {false, false, false, true};  // 73, 74
}

}  // namespace TemplateFormat
