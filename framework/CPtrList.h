#pragma once
#include "framework/CList.h"

// A list of pointers it does not own.
class CPtrList : public CList<void*> {};
