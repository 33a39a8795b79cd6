// Resource ids of the form templates (IDS_BAD_CHECKSUM, 37, is shared with the data files).
#pragma once

#define IDS_NOT_A_TEMPLATE          11
#define IDS_TEMPLATE_UNREADABLE     36
#define IDS_WRONG_TEMPLATE_VERSION  38
