/*
 * Defines the one shared array of names, all empty at start.
 */
#include "files/UserNameTable.h"

CString UserNameTable[kUserNameCount];
