// Resource ids shared by the .rc files and the code.
#pragma once

// Holds the frame, computer ID and general string ids, and includes the id headers of the separate
// areas, so one include reaches them all. String ids share one number space: check a new one
// against each header.
#define IDR_MAINFRAME       128
#define IDD_COMPUTER_ID     136
#define IDC_COMPUTER_ID     1003

#define IDS_CANNOT_OPEN_FILE   4
#define IDS_MONTH_FIRST        16
#define IDS_NO_COMPUTER_ID     52
#define IDS_APP_TITLE          57344

#include "res/files_ids.h"
#include "res/seek_ids.h"
#include "res/templates_ids.h"
#include "res/conversions_ids.h"
#include "res/shell_ids.h"
#include "res/controls_ids.h"
#include "res/eventlog_ids.h"
#include "res/login_ids.h"
#include "res/link_ids.h"
#include "res/transfer_ids.h"
#include "res/printformat_ids.h"
#include "res/linkdialogs_ids.h"
#include "res/printing_ids.h"
#include "res/exchange_ids.h"
