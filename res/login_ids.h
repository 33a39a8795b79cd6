// Resource ids of the login, password, users and temporary-password dialogs.
#pragma once

#define IDD_CHANGE_PASSWORD         138
#define IDD_LOGIN                   169
#define IDD_USERS                   171
#define IDD_CHECK_KEY               172
#define IDD_TEMP_KEYS               190
#define IDB_LOGIN                   195

// Login (169) and the check dialog (172).
#define IDC_LOGIN_NAME              1030
// IDC_ID_CODE in linkdialogs_ids.h is 1031 too. Control ids need to differ only within one dialog,
// so look at the dialog's own group before adding one.
#define IDC_LOGIN_PASSWORD          1031
#define IDC_LOGIN_USERS             1044
// Change dialog (138).
#define IDC_PW_OLD                  1006
#define IDC_PW_NEW                  1007
#define IDC_PW_USER                 1009
#define IDC_PW_VERIFY               1033
// Users dialog (171).
#define IDC_USERS_NAME              1030
#define IDC_USERS_REMOVE            1035
#define IDC_USERS_ADD               1036
#define IDC_USERS_PASSWORD          1039
#define IDC_USERS_LIST              1047
// Temporary-password dialog (190).
#define IDC_TEMP_KEY1               1076
#define IDC_TEMP_KEY2               1077
#define IDC_TEMP_KEY3               1078

// Message ids, unlike control ids, must differ across all the res headers: 43 belongs to
// files_ids.h, and 53 to exchange_ids.h.
#define IDS_PASSWORD_MISMATCH       44
#define IDS_PASSWORD_FILE_BAD       45
#define IDS_PASSWORD_FILE_NOT_MADE  46
#define IDS_PASSWORD_FILE_MADE      47
#define IDS_SYSTEM_PASSWORD_NAME    48
#define IDS_MAKE_PASSWORD_FILE      49
#define IDS_EMPTY_USER              50
// Sits alone between 76 in files_ids.h and 78 in printformat_ids.h, so this run cannot be
// continued in either direction.
#define IDS_REENCRYPT_FILES         77
#define IDS_USER_TOO_LONG           2200
#define IDS_USERS_NOT_SAVED         2201
#define IDS_FILES_NOT_REENCRYPTED   2202
#define IDS_MORE_FILES              2203
