/*
 * Writes the text of each data item that has a non-virtual address into the image through
 * WriteField, counting those that fail.
 */
#include "link/FillImage.h"
#include "forms/Conversion.h"

int FillImage(CDataMap& data, MemoryImage& image, const DataItem** firstFailure)
{
    int failed = 0;
    if (firstFailure) *firstFailure = nullptr;
    for (auto& entry : data.GetItems()) {
        const DataItem* item = entry.second;
        if (!item || item->GetAddress().IsVirtual()) continue;
        // Any result other than 0 is a failure.
        if (WriteField(item->type, item->GetText(), item->GetAddress(), item->GetSize(), &image) != 0) {
            if (failed == 0 && firstFailure) *firstFailure = item;
            ++failed;
        }
    }
    return failed;
}
