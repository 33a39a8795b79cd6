// The one 4096-byte buffer into which the template reader and the data-file reader read every
// text before copying it. Interface thread only; one reader at a time.
#pragma once

const int kSharedTextBufferSize = 4096;
extern char SharedTextBuffer[kSharedTextBufferSize];
