// A converter script file "Convert\*.cnv": a 40-byte little-endian header tagged "cnv", a text
// area of at most 512 bytes with the system names, and a byte-code script that rebuilds a memory
// image laid out for one system into the layout of another.
//
// The file comes from outside, so it is checked whole before anything uses it: every text offset
// must point into the text area and end there, a copy is at most 512 bytes, a shift at most 7 and
// a bit count at most 8, a condition is followed by another or by the action, and every
// operation code is known. Bytes missing at the end of the file read as 0, and addresses outside
// the image read as blank and take no writes (ByteImage), so neither needs refusing.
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
    BadLength,         // a copy longer than 512 bytes
    ShiftOutsideByte,  // a shift above 7 or a bit count above 8
    BadConditionChain, // a condition followed by neither another condition nor the action
    UnknownOperation,  // an operation code other than 0 to 3
};

// The operation byte that starts each operation of a script.
enum class ConverterOpCode : BYTE {
    End = 0,
    Copy = 1,
    Bits = 2,
    Condition = 3,
};

// The byte after each condition: another condition follows, or the action ends the chain.
enum class ConverterChainCode : BYTE {
    Action = 2,
    Condition = 3,
};

struct ConverterCondition {
    int address;
    BYTE mask;
    BYTE value;
};

// One operation of a checked script.
struct ConverterOp {
    ConverterOpCode code = ConverterOpCode::End;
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
