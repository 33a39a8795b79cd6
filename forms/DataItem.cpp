/*
 * Holds a field's text either inside the item or in a heap buffer the item owns, with onHeap_
 * telling which union member is valid. SetText and CopyFrom go through Store, which picks the
 * place by length, and ClearText frees the old buffer before the union is reused. SetText compares
 * and logs only when the old text is on the heap.
 */
#include "forms/DataItem.h"
#include "forms/DebugLog.h"
#include <cstring>

void DataItem::SetText(const char* text)
{
    if (!text) text = "";
    size_t n = std::strlen(text);
    if (onHeap_) {
        if (!IsSecret()) {
            char head[32];
            wsprintfA(head, "Data[%d]: ", address_.GetValue());
            DebugLog.Write(head);
            DebugLog.Write(text_.heap);
            DebugLog.Write(" => ");
            DebugLog.Write(text);
            DebugLog.Write("\n");
        }
        if (std::strcmp(text_.heap, text) == 0) return;
    }
    Store(text, n);
}

void DataItem::Store(const char* text, size_t n)
{
    // The new text may live in our own buffer; copy before releasing.
    char* copy = nullptr;
    // "abc" fills four bytes with its NUL and stays inside the item; "abcd" gets a five-byte
    // buffer.
    if (n > 3) {
        copy = new char[n + 1];
        std::memcpy(copy, text, n + 1);
    }
    char small[4] = {};
    if (n <= 3) std::memcpy(small, text, n + 1);
    ClearText();
    if (copy) {
        text_.heap = copy;
        onHeap_ = 1;
    } else {
        std::memcpy(text_.inl, small, n + 1);
    }
}

BOOL DataItem::SetChar(char ch)
{
    ClearText();
    text_.inl[0] = ch;
    text_.inl[1] = 0;
    return TRUE;
}

void DataItem::CopyFrom(const DataItem& other)
{
    // Copying onto itself would clear the text before it is read.
    if (&other == this) return;
    ClearText();
    size_ = other.size_;
    type = other.type;
    flags = other.flags;
    // A secret value stays out of the log in every map it is copied into.
    secret_ = secret_ || other.secret_;
    const char* t = other.GetText();
    Store(t, std::strlen(t));
}

void DataItem::ClearText()
{
    if (onHeap_) delete[] text_.heap;
    onHeap_ = 0;
    text_.inl[0] = 0;
}
