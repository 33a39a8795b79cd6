/*
 * Copies what a log read hands its viewer into one global record; the text buffers are a byte
 * longer than each read, so they end in zero.
 */
#include "tests/transfer/ViewerRecorder.h"
#include "files/UserNameTable.h"

ViewerCall gViewer;

void RecordViewer(const CString& logPath, const LogDefinitions& definitions, const MemoryImage& image)
{
    ++gViewer.calls;
    gViewer.logPath = logPath;
    gViewer.definitions = definitions.size();
    char name[7] = {};
    image.Read(0x100, 6, name);
    gViewer.name = name;
    char phone[11] = {};
    image.Read(0x301, 10, phone);
    gViewer.phone = phone;
    gViewer.user0 = UserNameTable[0];
}
