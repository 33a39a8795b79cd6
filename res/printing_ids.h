// Resource ids of the page printout.
#pragma once

#define IDD_PAGES               199
#define IDC_PAGES_ALL           1053
#define IDC_PAGES_CURRENT       1054

#define IDS_FILE_INFO           67
#define IDS_INFO_SYSTEM         87
#define IDS_INFO_CREATED        88
#define IDS_INFO_COMPUTER       89
#define IDS_INFO_CHANGED        90
