// Resource ids of the export and import of data files.
#pragma once

#define IDD_EXPORT                  173
#define IDD_IMPORT                  176

// Export (173).
#define IDC_EXPORT_CHANGED          1022
#define IDC_EXPORT_ALL              1053
#define IDC_EXPORT_CURRENT          1054
#define IDC_EXPORT_LIST             1055
#define IDC_EXPORT_LISTS            1057
#define IDC_EXPORT_DATE             1059
// Export (173) and import (176): the other folder.
#define IDC_EXCHANGE_FOLDER         1060
// Import (176).
#define IDC_IMPORT_REPLACE          1067

#define IDS_NO_SUCH_FOLDER          53
#define IDS_BAD_DATE                54
#define IDS_SAVE_BEFORE_EXPORT      57
#define IDS_FILES_COPIED            58
#define IDS_COPY_RETRY              59
#define IDS_EXPORT_REPLACE          2120
#define IDS_IMPORT_OVER_EDITS       2121
