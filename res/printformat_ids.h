// Ids of the print format settings.
#pragma once

#define IDD_PRINT_FORMAT            191
#define IDC_PRINT_MARGIN            1079
#define IDC_PRINT_COLUMN            1080
#define IDC_PRINT_FONT_HEADING      1081
#define IDC_PRINT_FONT_TEXT         1082
#define IDC_PRINT_FONT_SUBHEADING   1083
#define IDS_CANNOT_MAKE_FONTS       78
