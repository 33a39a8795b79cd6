// Texts of event-log records that name units of the installation (the central, sub-centrals "UC",
// control panels "MP") and the inputs and areas concerned, with the names configured for them in
// the installation's memory image. Each takes the 16-byte record and the item's text; a position
// that would read past the record, or a name address outside the image, gives "[ingen text]".
#pragma once
#include <windows.h>
#include "framework/CString.h"

class MemoryImage;

// Name tables in the central's memory.
const int kAreaNameBase = 0x1D000;     // + (area - 1) * 16, areas 1 to 64
const int kSectionNameBase = 0x13000;  // + line * 4096 + unit * 256 + input * 16 + bank * 128
const int kCodeNameBase = 0x1B000;     // + line * 2048 + unit * 128 + input * 16
const int kDeviceTextSize = 16;

// A device text (code page 437 letters, padded with blanks or 0xFF) made readable in place;
// buffer holds at least 17 bytes. Returns the text, or "[ingen text]" when it is empty.
const char* DecodeDeviceText(BYTE* buffer, int count);
// One number of an item text and the separators behind it; -1 (cursor on it) when no digit follows.
int ScanNumber(const char** cursor);
// The 16-byte name at address, decoded; "[ingen text]" when the address lies outside the image.
CString ReadDeviceName(const MemoryImage& image, long long address);

CString LogFormatMpUnit(const BYTE* record, const CString& position);
CString LogFormatUcUnit(const BYTE* record, const CString& position);
CString LogFormatUnitName(const BYTE* record, const CString& position);
CString LogFormatUnitFaults(const BYTE* record, const CString& position);

CString LogGetText(const BYTE* record, const CString& itemText, const MemoryImage* textImage);
CString LogIfPosition(const BYTE* record, const CString& itemText, const MemoryImage* textImage);
CString LogFormatAreas(const BYTE* record, const CString& position, const MemoryImage* textImage);
CString LogFormatSectionAlarms(const BYTE* record, const CString& position, const MemoryImage* textImage);
CString LogFormatTamperAlarms(const BYTE* record, const CString& position, const MemoryImage* textImage);
CString LogFormatCodeAlarms(const BYTE* record, const CString& position, const MemoryImage* textImage);
CString LogFormatTamperCodes(const BYTE* record, const CString& position, const MemoryImage* textImage);
CString LogFormatFaultSource(const BYTE* record, const CString& position, const MemoryImage* textImage);
