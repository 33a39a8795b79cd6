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
