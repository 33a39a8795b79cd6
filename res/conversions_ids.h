// Resource ids of the bitmaps' messages.
#pragma once

#define IDS_DIB_EMPTY_FILE     3100
#define IDS_DIB_INVALID_FILE   3101
#define IDS_DIB_ATTACH_ERROR   3102
