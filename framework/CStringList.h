/*
 * Names a CList of CString, adding no members of its own.
 */
#pragma once
#include "framework/CList.h"
#include "framework/CString.h"

class CStringList : public CList<CString> {};
