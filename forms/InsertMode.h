// TRUE while typed characters are inserted, FALSE while they replace the next one. The Insert
// key's command turns it over; edit boxes only read it.
#pragma once
#include <windows.h>

extern BOOL InsertMode;
