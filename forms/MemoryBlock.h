// Sixteen bytes of the central's memory and their block address; the unit in which memory
// travels from the worker to the document. Address -1 marks the end of a read.
#pragma once
#include <windows.h>

struct MemoryBlock {
    BYTE data[16];
    int address;
};
