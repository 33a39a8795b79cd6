// Resource ids of the form controls.
#pragma once

#define IDS_TOO_MANY_CHARS      5
#define IDS_TOO_FEW_CHARS       6
#define IDS_VALUE_TOO_LARGE     7
#define IDS_VALUE_TOO_SMALL     8
#define IDS_UNOFFERED_VALUE     1700
