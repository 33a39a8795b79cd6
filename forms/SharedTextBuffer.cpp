/*
 * Holds the storage of the shared text buffer, zeroed at program start.
 */
#include "forms/SharedTextBuffer.h"

char SharedTextBuffer[kSharedTextBufferSize];
