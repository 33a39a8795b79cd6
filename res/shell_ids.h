// Resource ids of the main window.
#pragma once

#define IDD_ABOUT       127
#define IDB_ABOUT       130
#define IDB_TREE        147
#define IDB_MARKER      177
#define IDB_ANIMATE     181
#define IDS_STORED_FILE_CHANGED 2150
#define IDS_PROGRAM_DIR_UNSPELT 2151
