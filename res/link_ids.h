// The link to the central: its own messages.
#pragma once

#define IDS_LINK_BROKEN            3310
#define IDS_LINK_BAD_ID            3311
#define IDS_LINK_MODEM_CONNECTED   3312
#define IDS_LINK_MODEM_RETRY       3313
#define IDS_LINK_TCP_CONNECTED     3314
#define IDS_LINK_TCP_RETRY         3315
// The five WSA ids run in the order of TcpSocket's steps: Startup, the version granted, Create,
// Connect, SetNonBlocking.
#define IDS_LINK_WSA_STARTUP       3316
#define IDS_LINK_WSA_VERSION       3317
#define IDS_LINK_WSA_SOCKET        3318
#define IDS_LINK_WSA_CONNECT       3319
#define IDS_LINK_WSA_IOCTL         3320
