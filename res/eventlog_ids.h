// Resource ids of the event log: record texts, date names, unit and alarm words.
#pragma once

#define IDS_LOG_NO_TEXT              2900
#define IDS_LOG_INVALID_DATE         2901
#define IDS_LOG_UNKNOWN_EVENT        2902
#define IDS_LOG_TITLE_ALARM          2903
#define IDS_LOG_TITLE_AUTO_OFF       2904
#define IDS_LOG_TITLE_MANUAL_OFF     2905
#define IDS_LOG_TITLE_MANUAL_ON      2906
#define IDS_LOG_USER                 2907
#define IDS_LOG_MERGE_FAILED         2908
#define IDS_LOG_WEEKDAY_FIRST        2910   // Sunday first, seven texts
#define IDS_LOG_LINE_COMMA           2920
#define IDS_LOG_LINE_SHORT           2921
#define IDS_LOG_UNIT_FAULT           2922
#define IDS_LOG_AREAS                2923
#define IDS_LOG_TAMPER_S             2924
#define IDS_LOG_SECTION              2925
#define IDS_LOG_DURESS_CODE          2926
#define IDS_LOG_SOURCE_PANEL         2927
#define IDS_LOG_SOURCE_CENTRAL       2928
#define IDS_LOG_SOURCE_SUBCENTRAL    2929
#define IDS_LOG_UNIT_FAULT_FIRST     2930   // four words, flag bits 0 to 3
#define IDS_LOG_SOURCE_FAULT_FIRST   2940   // seven words, flag bits 0 to 6

// The event-log viewer "Händelselogg" and its printout.
#define IDD_EVENT_LOG                198
#define IDC_LOG_LIST                 1105
#define IDC_LOG_EVENT                1091
#define IDC_LOG_USER                 1044
#define IDC_LOG_TEXT                 1100
#define IDC_LOG_FROM                 1106
#define IDC_LOG_TO                   1107
#define IDC_LOG_SEARCH               1097
#define IDC_LOG_PRINT                1098
#define IDC_LOG_CLEAR                1099
#define IDS_LOG_BAD_FROM             2950
#define IDS_LOG_BAD_TO               2951
#define IDS_LOG_CROSSED_DATES        2952
#define IDS_LOG_NO_PRINTER           2953
#define IDS_LOG_PRINT_FAILED         2954
#define IDS_LOG_TOO_MANY_LINES       2955
#define IDS_LOG_TOO_LARGE            2956
#define IDS_LOG_READ_PARTIAL         2957
