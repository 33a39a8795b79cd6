// Command and window ids the framework itself knows.
#pragma once

#define ID_SEPARATOR            0
#define ID_FILE_NEW             0xE100
#define ID_FILE_OPEN            0xE101
#define ID_FILE_SAVE            0xE103
#define ID_FILE_PAGE_SETUP      0xE105
#define ID_FILE_PRINT_SETUP     0xE106
#define ID_FILE_PRINT           0xE107
#define ID_FILE_PRINT_DIRECT    0xE108
#define ID_FILE_PRINT_PREVIEW   0xE109
#define ID_APP_ABOUT            0xE140
#define ID_APP_EXIT             0xE141
#define ID_HELP_INDEX           0xE142
#define ID_HELP_FINDER          0xE143
#define ID_HELP                 0xE146
#define ID_CONTEXT_HELP         0xE145
#define ID_DEFAULT_HELP         0xE147
#define ID_NEXT_PANE            0xE150
#define ID_PREV_PANE            0xE151
#define ID_VIEW_TOOLBAR         0xE800
#define ID_VIEW_STATUS_BAR      0xE801
#define ID_INDICATOR_MOD        0xE706
#define ID_INDICATOR_DATE       0xE707
#define ID_INDICATOR_INS        0xE708

// Help contexts: a command's is its id plus HID_BASE_COMMAND, a window's its resource id plus
// HID_BASE_RESOURCE.
#define HID_BASE_COMMAND        0x00010000UL
#define HID_BASE_RESOURCE       0x00020000UL

#define AFX_IDW_TOOLBAR         0xE800
#define AFX_IDW_STATUS_BAR      0xE801
#define AFX_IDW_PANE_FIRST      0xE900
// The dock bars along the frame's client edges; "float" names a bar in a window of its own.
#define AFX_IDW_DOCKBAR_TOP     0xE81B
#define AFX_IDW_DOCKBAR_LEFT    0xE81C
#define AFX_IDW_DOCKBAR_RIGHT   0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM  0xE81E
#define AFX_IDW_DOCKBAR_FLOAT   0xE81F
#define AFX_IDS_IDLEMESSAGE     0xE001
#define AFX_IDS_APP_TITLE       0xE000
// Data-exchange messages: a number outside its bounds (%1 and %2), a text that is no unsigned number.
#define AFX_IDP_PARSE_INT_RANGE 0xF112
#define AFX_IDP_PARSE_UINT      0xF117

// Bar styles.
#define CBRS_ALIGN_LEFT     0x1000L
#define CBRS_ALIGN_TOP      0x2000L
#define CBRS_ALIGN_RIGHT    0x4000L
#define CBRS_ALIGN_BOTTOM   0x8000L
#define CBRS_ALIGN_ANY      0xF000L
#define CBRS_TOOLTIPS       0x0010L
#define CBRS_FLYBY          0x0020L
#define CBRS_SIZE_DYNAMIC   0x0040L
#define CBRS_TOP            (CBRS_ALIGN_TOP | 0x0200L)
#define CBRS_BOTTOM         (CBRS_ALIGN_BOTTOM | 0x0100L)

// Frame style: the document's title follows the frame's own in the caption.
#define FWS_ADDTOTITLE      0x00008000L

// The framework's printing messages (texts in the string table).
#define AFX_IDP_NO_PRINTER      0xF120
#define AFX_IDP_PRINT_FAILED    0xF121
// A path longer than the file calls take (%d the limit, %s the path shortened).
#define AFX_IDP_PATH_TOO_LONG   0xF130
