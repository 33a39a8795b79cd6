/*
 * Defines the lists once for the whole program, empty at start.
 */
#include "files/ResultLists.h"

CStringList theResultLists[3];
