// Resource ids of the data files, the index, the password file and the system choice.
#pragma once

#define IDD_NEW_FORM            150
#define IDC_FORM_LIST           1029

#define IDS_NOT_DATA_FILE       12
#define IDS_NO_SYSTEMS          32
#define IDS_BAD_CHECKSUM        37
#define IDS_INDEX_NOT_BUILT     40
#define IDS_WRONG_PASSWORD      43
#define IDS_UNKNOWN_VERSION     74
#define IDS_CANNOT_SAVE_FILE    75
#define IDS_CANNOT_READ_FILE    76
#define IDS_FOLDER_TOO_LONG_FOR_SAVE 2140
