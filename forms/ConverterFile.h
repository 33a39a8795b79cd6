// A converter script file "Convert\*.cnv": a 40-byte little-endian header tagged "cnv", a text
// area of at most 512 bytes with the system names, and a byte-code script that rebuilds a memory
// image laid out for one system into the layout of another.
//
// The file comes from outside, so it is checked whole before anything uses it: every text offset
// must point into the text area and end there, every address, length, shift and bit count of
// the script must stay inside the image and inside a byte, and a script cut off inside an
// operation is refused rather than run with zeros.
#pragma once
#include <windows.h>
#include <vector>
#include "framework/CString.h"

enum class ConverterCheck {
    Ok,
    CannotOpen,        // missing, locked or unreadable
    TooLarge,          // larger than any script can sensibly be
    ShortHeader,       // fewer than 40 bytes
    BadMagic,          // not "cnv" and a NUL
    BadTextLength,     // text area length outside 0 to 512
    ShortTextArea,     // the file ends inside the text area
    TextOutsideArea,   // a text offset outside the text area
    TextNotEnded,      // a text without a NUL before the area ends
    AddressOutside,    // an address or range outside 0 to 1048575
    BadLength,         // a copy length outside 0 to 512
    ShiftOutsideByte,  // a shift above 7, a bit count above 8, or bits past bit 7
    BadConditionChain, // a condition followed by neither another condition nor the action
    UnknownOperation,  // an operation code other than 0 to 3
    Truncated,         // the file ends inside an operation
};

enum ConverterOpCode : BYTE {
    kCnvEnd = 0,
    kCnvCopy = 1,
    kCnvBits = 2,
    kCnvCondition = 3,
    kCnvAction = 2, // the byte that ends a chain of conditions
};

struct ConverterCondition {
    int address;
    BYTE mask;
    BYTE value;
};

// One operation of a checked script.
struct ConverterOp {
    BYTE code = kCnvEnd;
    int source = 0;      // copy and bit copy
    int target = 0;      // copy, bit copy, and the action of a conditional setting
    int length = 0;      // copy
    BYTE sourceShift = 0, targetShift = 0, count = 0; // bit copy
    BYTE clearMask = 0, setMask = 0;                  // action
    size_t firstCondition = 0, conditionCount = 0;    // into ConverterScript::conditions
};

struct ConverterScript {
    CString sourceName, sourceText, targetName, targetText;
    int value1 = 0, value2 = 0; // carried, not used
    int blankAddress = 0;
    int systemIdAddress = -1;   // negative: no system ID is written
    std::vector<ConverterOp> ops;
    std::vector<ConverterCondition> conditions;
};

const int kConverterHeaderSize = 40;
const int kConverterMaxText = 512;
const int kConverterMaxCopy = 512;

// Checks the bytes of a converter file and decodes them into script.
ConverterCheck ParseConverter(const BYTE* data, size_t size, ConverterScript* script);
// Reads the file (for reading, not shared, only when it exists) and checks it.
ConverterCheck ReadConverterFile(const char* path, ConverterScript* script);
