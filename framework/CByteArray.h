/*
 * A byte array with the checked indexes of CArray.
 */
#pragma once
#include "framework/CArray.h"
#include <windows.h>

class CByteArray : public CArray<BYTE> {};
