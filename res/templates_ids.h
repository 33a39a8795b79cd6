// Resource ids of the form templates.
#pragma once

#define IDS_NOT_A_TEMPLATE          11
#define IDS_TEMPLATE_UNREADABLE     36
#define IDS_BAD_CHECKSUM            37
#define IDS_WRONG_TEMPLATE_VERSION  38
