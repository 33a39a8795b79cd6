// Transfers to and from the central: the worker's and the document's messages.
#pragma once

// Numbers the texts shown around a transfer in two separate runs, 69 to 92 and 3420 to 3430. The
// runs have gaps, and a number missing here may be taken by another id header.
#define IDS_TRANSFER_BUSY           69
#define IDS_TRANSFER_ABORT_ASK      71
#define IDS_PORT_CANNOT_OPEN        72
#define IDS_OTHER_PRODUCT           79
#define IDS_READ_NO_FILE            80
#define IDS_READ_SAME               81
#define IDS_READ_DIFFERS            82
#define IDS_TRANSFER_ABORTED        83
#define IDS_SAVE_ALSO               84
#define IDS_TCP_CANNOT_OPEN         91
#define IDS_WRITE_DONE              92
#define IDS_WRITE_INCOMPLETE        3430

#define IDS_CONVERT_ASK             3420
#define IDS_FIELDS_NOT_CONVERTED    3421
#define IDS_CONVERSION_FAILED       3422
#define IDS_BLOCK_OUT_OF_RANGE      3423
#define IDS_BLOCKS_OUT_OF_ORDER     3424
