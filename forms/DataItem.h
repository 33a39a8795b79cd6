// One field value: its text, where it lies, its size, its conversion type and flags.
#pragma once
#include <windows.h>
#include "forms/BitAddress.h"

class DataItem {
public:
    static const BYTE kIndexFlag = 2; // the text goes into the index line and is searched

    explicit DataItem(BitAddress address) : address_(address) { text_.inl[0] = 0; }
    ~DataItem() { ClearText(); }
    DataItem(const DataItem&) = delete;
    DataItem& operator=(const DataItem&) = delete;

    BitAddress& GetAddress() { return address_; }
    const BitAddress& GetAddress() const { return address_; }
    BitAddress& GetSize() { return size_; }
    const BitAddress& GetSize() const { return size_; }
    const char* GetText() const { return onHeap_ ? text_.heap : text_.inl; }
    void SetText(const char* text);
    BOOL SetChar(char ch);
    void CopyFrom(const DataItem& other);
    void ClearText();

    BYTE type = 0;
    BYTE flags = 0;

    // Values of this item stay out of the debug log (the item of a password-style box).
    void SetSecret(bool secret) { secret_ = secret; }
    bool IsSecret() const { return secret_ || type == 7 || type == 8; }

private:
    void Store(const char* text, size_t n);

    // Texts of up to three characters live inside the item.
    union {
        char inl[sizeof(char*) > 4 ? sizeof(char*) : 4];
        char* heap;
    } text_;
    BitAddress address_;
    BitAddress size_;
    BYTE onHeap_ = 0;
    bool secret_ = false;
};
