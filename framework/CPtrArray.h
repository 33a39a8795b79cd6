#pragma once
#include "framework/CArray.h"

// An array of pointers it does not own.
class CPtrArray : public CArray<void*> {};
