// The event log's printout: the entries shown, black on white, on the default printer.
#pragma once
#include <windows.h>
#include "eventlog/LogEntry.h"

// A device context of the printer named by the profile's "device" entry of "windows"
// (name,driver,port); null when there is none.
HDC GetDefaultPrinterDC();

enum class LogPrintResult {
    Printed,
    NothingToPrint,
    NoPrinter,  // no default printer, or its device context could not be made
    Failed,     // the job or a page was refused: the job was cancelled
};

// Prints the entries from shown along nextShown as the job "Tulk Logg": margins of a tenth of
// the width and a twentieth of the height, the page number centred in the bottom margin, no entry
// split over two pages unless it is taller than a page. pages gets the number of pages printed.
LogPrintResult PrintLogEntries(const LogEntry* shown, int* pages = nullptr);
