// Resource ids of the link's dialogs. The TCP/IP dialog is named by text ("dlgIpAddress").
#pragma once

#define IDD_PORT                132
#define IDD_COMM_WAIT           192
#define IDD_CONNECT_MODEM       200

#define IDC_LOCAL_PORTS         1000
#define IDC_REMOTE_PORTS        1001
#define IDC_ID_CODE             1031
#define IDC_COMM_STATUS         1084
#define IDC_COMM_PROGRESS       1085
#define IDC_MODEM_PHONE         1089
#define IDC_PRODUCTS            1104
#define IDC_IP_ADDRESS          1108
#define IDC_IP_PORT             1109

#define IDS_COMM_WRITE_CAPTION  85
#define IDS_COMM_READ_CAPTION   86
