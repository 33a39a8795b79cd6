/*
 * Names a CArray of CString, adding no members of its own.
 */
#pragma once
#include "framework/CArray.h"
#include "framework/CString.h"

class CStringArray : public CArray<CString> {};
