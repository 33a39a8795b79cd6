// Reading the central's memory and its event log.
#include "link/CommWorker.h"
#include "framework/AfxMessageBox.h"
#include "forms/FileId.h"
#include "forms/MemoryBlock.h"
#include "link/CommMessages.h"
#include "link/PacketCodes.h"
#include "res/resource.h"

namespace {
const DWORD kContinuePollMs = 100;

// Once posted, the block belongs to the receiver of the message; if posting fails it is deleted
// here. Null data gives a block of zeros.
BOOL PostBlock(HWND window, const BYTE* data, int address)
{
    auto* block = new MemoryBlock;
    if (data) memcpy(block->data, data, sizeof block->data);
    else memset(block->data, 0, sizeof block->data);
    block->address = address;
    if (PostWorkerMessage(window, WM_COMM_BLOCK, 0, reinterpret_cast<LPARAM>(block))) return TRUE;
    delete block;
    return FALSE;
}
}

// The abort is looked at before each wait of 100 ms, so it is noticed within about that time.
// FALSE means aborted.
BOOL WaitForContinue(CommJob& job)
{
    while (::WaitForSingleObject(job.abortEvent.Get(), 0) != WAIT_OBJECT_0) {
        if (::WaitForSingleObject(job.continueEvent.Get(), kContinuePollMs) == WAIT_OBJECT_0) return TRUE;
    }
    return FALSE;
}

BOOL DoReadJob(Comm& link, CommJob& job)
{
    // Emptied first, so a read that fails early does not leave the ID of an earlier log behind.
    LastLogFileId.Empty();
    CString name;
    if (!link.ReadSystemName(name)) return FALSE;
    if (!PostWorkerMessage(job.mainWindow, WM_COMM_STARTED, 0, 0)) return FALSE;
    // Without the name the document would never answer: the job ends here.
    if (!PostWorkerText(job.mainWindow, WM_COMM_SYSTEMNAME, job.log ? 1 : 0, name)) return FALSE;
    // altTransferMode is settled before the continue event is set, so ReadMemory may use it only
    // after this wait.
    if (!WaitForContinue(job)) return FALSE;
    if (job.log) {
        job.logBytes.RemoveAll();
        return ReadLog(link, job.logBytes, job.mainWindow);
    }
    return ReadMemory(link, job);
}

BOOL ReadMemory(Comm& link, CommJob& job)
{
    HWND window = job.mainWindow;
    if (!PostWorkerText(window, WM_COMM_STATUS, 0, "L\xE4ser tulk...")) return FALSE;
    link.SendCommand(job.altTransferMode ? PacketCode::ReadAlt : PacketCode::Read, "");
    // Only a closed link ends the read here; if the command failed with the link still open, the
    // blocks are awaited all the same.
    if (!link.IsOpen()) return FALSE;
    // Below every valid address, so a first block at 0 passes the order check.
    int previous = -1;
    for (;;) {
        BYTE data[PacketDataSize];
        int address = 0;
        BOOL end = FALSE;
        if (!link.ReceiveMemoryBlock(data, address, end)) return FALSE;
        if (end) break;
        // The document decodes a page once the bytes up to its end have come: that holds only
        // while the blocks come in ascending order.
        if (address <= previous) {
            AfxMessageBoxF(IDS_BLOCKS_OUT_OF_ORDER, MB_OK | MB_ICONEXCLAMATION, address, previous);
            return FALSE;
        }
        previous = address;
        if (!PostBlock(window, data, address)) return FALSE;
        // Blocks fill the bar up to 90: address 65520 gives 45 and 131056 gives 90. The 100 is
        // posted only after the end packet.
        if (!PostWorkerMessage(window, WM_COMM_PROGRESS, WPARAM((address + 16) * 90 / 131071), 0)) return FALSE;
    }
    if (!PostWorkerMessage(window, WM_COMM_PROGRESS, 100, 0)) return FALSE;
    // Address -1 marks the end of the blocks. It is posted after them, and posted messages keep
    // their order.
    return PostBlock(window, nullptr, -1);
}

void SetLogFileId(const BYTE bytes[8])
{
    // An ID that proves invalid leaves the stored one empty.
    LastLogFileId.Empty();
    CString id = FileIdFromBytes(bytes);
    if (IsValidFileId(id)) LastLogFileId = id;
}

BOOL ReadLog(Comm& link, CByteArray& logBytes, HWND window)
{
    logBytes.RemoveAll();
    if (!PostWorkerText(window, WM_COMM_STATUS, 0, "L\xE4ser logg...")) return FALSE;
    link.SendCommand(PacketCode::ReadLog, "");
    BYTE data[PacketDataSize];
    int address = 0;
    BOOL end = FALSE;
    if (!link.ReceiveMemoryBlock(data, address, end)) return FALSE;
    // One memory block comes ahead of the records, with the file ID in its bytes 8 to 15. An end
    // packet in its place is no failure; the log then has no ID.
    if (!end) SetLogFileId(data + 8);
    int previous = -1;
    for (;;) {
        int number = 0;
        end = FALSE;
        if (!link.ReceiveLogBlock(data, number, end)) return FALSE;
        if (end) break;
        // The same number twice in a row is taken as the same record sent again, and its bytes are
        // not added twice.
        if (number == previous) continue;
        previous = number;
        for (BYTE b : data) logBytes.Add(b);
        // Record 128 gives 50 and record 255 gives 100.
        if (!PostWorkerMessage(window, WM_COMM_PROGRESS, WPARAM(number * 100 / 255), 0)) return FALSE;
    }
    return PostWorkerMessage(window, WM_COMM_PROGRESS, 100, 0);
}
