// Resource ids of the search dialog.
#pragma once

// Numbers the search dialog, its controls and its message texts. A control id need only be unique
// within its dialog, but the IDS_ numbers share the program's string table with the other id
// headers, so a new one must be free in all of them, not just here.
#define IDD_SEEK                148
#define IDC_SEEK_WORDS          1012
#define IDC_SEEK_USE_INDEX      1013
#define IDC_SEEK_SEARCH         1015
#define IDC_SEEK_TABS           1016
#define IDC_SEEK_LIST           1018
#define IDC_SEEK_CREATED        1020
#define IDC_SEEK_COMPUTER       1021
#define IDC_SEEK_CHANGED        1022
#define IDC_SEEK_SYSTEM         1023
#define IDC_SEEK_OPEN           1025
#define IDC_SEEK_DELETE         1026
#define IDC_SEEK_COUNT          1028
#define IDC_SEEK_FILE_NAME      1075

#define IDS_TAB_FOUND           13
#define IDS_TAB_COPIED          14
#define IDS_TAB_NOT_COPIED      15
#define IDS_DELETE_QUESTION     28
#define IDS_FILE_DELETED        29
#define IDS_FILE_NOT_DELETED    30
#define IDS_SEARCH_NO_INDEX     31
#define IDS_NO_FILES_FOUND      41
#define IDS_QUOTE_MISSING       42
#define IDS_OPEN_FILE_NOT_DELETED 2110
#define IDS_FILE_STILL_THERE    2111
#define IDS_NOT_A_FILE_NAME     2112
