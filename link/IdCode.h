// The ID code that logs on to a central by modem or TCP/IP: exactly six digits. The connection
// dialogs refuse any other text, so a typing error is not taken for a failed connection.
#pragma once
#include "framework/CString.h"

BOOL IsValidIdCode(const char* text);
// The box "Felaktigt Produkt-ID" under the caption "Fel!".
void ShowInvalidIdCode();
