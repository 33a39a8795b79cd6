// Writing a configuration into the central: the memory image, the product check with its
// converter, the erase, the blocks and the clock.
#include "link/CommWorker.h"
#include "framework/AfxMessageBox.h"
#include "framework/CPtrList.h"
#include "forms/ByteImage.h"
#include "forms/ConverterList.h"
#include "forms/MemoryBlock.h"
#include "forms/TextHelpers.h"
#include "link/CommMessages.h"
#include "link/FillImage.h"
#include "link/Packet.h"
#include "res/resource.h"
#include <memory>
#include <vector>

namespace {
const int kNameCompared = 13;

CString Compared(const CString& name)
{
    CString text = name.Left(kNameCompared);
    while (text.GetLength() < kNameCompared) text += ' ';
    return text;
}

// Where a field lies, as "0x1A3:5" (byte, bit).
CString FieldPlace(const DataItem& item)
{
    CString text;
    text.Format("0x%X:%u", item.GetAddress().ByteIndex(), item.GetAddress().BitOffset());
    return text;
}

// The blocks of an image in its own order, owned here.
std::vector<std::unique_ptr<MemoryBlock>> TakeBlocks(const MemoryImage& image)
{
    CPtrList list;
    image.GetBlocks(&list);
    std::vector<std::unique_ptr<MemoryBlock>> blocks;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        blocks.emplace_back(static_cast<MemoryBlock*>(list.GetNext(pos)));
    return blocks;
}
}

BOOL IsBlankBlock(const BYTE* bytes, int length)
{
    for (int i = 0; i < length; ++i)
        if (bytes[i] != 0xFF) return FALSE;
    return TRUE;
}

void WriteTextToImage(const CString& text, int address, int length, MemoryImage& image)
{
    if (address < 0 || length <= 0) return;
    std::vector<BYTE> bytes(size_t(length), 0x20);
    for (int i = 0; i < length && i < text.GetLength(); ++i) bytes[size_t(i)] = BYTE(text[i]);
    image.Write(address, length, bytes.data());
}

BOOL ConvertImage(MemoryImage& image, const ConverterInfo& converter)
{
    MemoryImage original = image;
    WriteTextToImage(converter.targetName.Mid(8), converter.systemIdAddress, 8, image);
    ByteImage linear;
    for (auto& block : TakeBlocks(image)) linear.Write(block->address, 16, block->data);
    // A script that cannot run leaves the image to be written as it was: nothing goes out.
    if (!linear.ApplyConverter(converter.path)) {
        image = original;
        AfxMessageBoxF(IDS_CONVERSION_FAILED, MB_OK | MB_ICONEXCLAMATION, ExtractFileTitle(converter.path).c_str());
        return FALSE;
    }
    static const BYTE blank[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    linear.Write(converter.blankAddress, 8, blank);
    image.Clear();
    BYTE block[16];
    for (int address = 0; address + 16 <= linear.GetSize(); address += 16) {
        linear.Read(address, 16, block);
        if (!IsBlankBlock(block, 16)) image.SetBlock(address, block);
    }
    return TRUE;
}

BOOL CheckSystemName(const CString& centralName, const CString& templateName, MemoryImage& image)
{
    // The central's names are blank-padded: a shorter template name is taken as padded too.
    CString central = Compared(centralName), mine = Compared(templateName);
    if (central == mine) return TRUE;
    ConverterInfo converter;
    if (FindConverter(mine, central, &converter)) {
        if (AfxMessageBoxF(IDS_CONVERT_ASK, MB_YESNOCANCEL | MB_ICONQUESTION, central.c_str(), mine.c_str()) != IDYES)
            return FALSE;
        return ConvertImage(image, converter);
    }
    AfxMessageBoxF(IDS_OTHER_PRODUCT, MB_OK | MB_ICONEXCLAMATION, centralName.c_str(), templateName.c_str());
    return FALSE;
}

BOOL WriteMemory(Comm& link, MemoryImage& image, BOOL erase, HWND window, BOOL* centralChanged)
{
    auto blocks = TakeBlocks(image);
    // A block the link cannot address would be refused half-way: found before anything is erased.
    for (auto& block : blocks)
        if (!IsBlankBlock(block->data, 16) &&
            (block->address < 0 || block->address > HighestPacketAddress || (block->address & 0xF) != 0)) {
            AfxMessageBoxF(IDS_BLOCK_OUT_OF_RANGE, MB_OK | MB_ICONEXCLAMATION, block->address);
            return FALSE;
        }
    // The last moment before anything irreversible goes out: an abort set meanwhile (while the
    // worker waited at the converter question, or while the program was being closed) ends the
    // write with the central as it was.
    if (link.CheckAbort()) return FALSE;
    if (centralChanged) *centralChanged = TRUE;
    const int total = int(blocks.size());
    BOOL ok = TRUE;
    if (erase) {
        ok = PostWorkerText(window, WM_COMM_STATUS, 0, "Raderar tulk...") && link.Erase(window);
        ok = PostWorkerMessage(window, WM_COMM_PROGRESS, 50, 0) && ok;
    }
    if (ok) ok = PostWorkerText(window, WM_COMM_STATUS, 0, "Skriver till tulk...");
    int n = 0;
    for (auto& block : blocks) {
        if (!ok) break;
        if (!IsBlankBlock(block->data, 16)) ok = link.WriteBlock(block->data, block->address);
        ++n;
        int percent = erase ? n * 50 / total + 50 : n * 100 / total;
        if (!PostWorkerMessage(window, WM_COMM_PROGRESS, WPARAM(percent), 0)) ok = FALSE;
    }
    if (ok) ok = link.SendClock();
    PostWorkerMessage(window, WM_COMM_PROGRESS, 100, 0);
    return ok;
}

BOOL DoWriteJob(Comm& link, CommJob& job)
{
    MemoryImage image;
    const DataItem* failed = nullptr;
    int unconverted = job.data ? FillImage(*job.data, image, &failed) : 0;
    // A value that cannot go into the central is reported before anything is sent.
    if (unconverted > 0) {
        AfxMessageBoxF(IDS_FIELDS_NOT_CONVERTED, MB_OK | MB_ICONEXCLAMATION, unconverted, FieldPlace(*failed).c_str());
        return FALSE;
    }
    CString name;
    if (!link.ReadSystemName(name)) return FALSE;
    WriteTextToImage(name.Mid(8), job.systemBlockAddress, 8, image);
    WriteTextToImage(job.fileId, job.fileIdAddress, 8, image);
    if (!CheckSystemName(name, job.systemName, image)) return FALSE;
    if (!PostWorkerMessage(job.mainWindow, WM_COMM_STARTED, 0, 0)) return FALSE;
    return WriteMemory(link, image, !job.altTransferMode, job.mainWindow, &job.centralChanged);
}
