/*
 * Scans the text once and stops at the first non-digit or at a seventh character; null and empty
 * text fail.
 */
#include "link/IdCode.h"
#include "framework/AfxMessageBox.h"

BOOL IsValidIdCode(const char* text)
{
    if (!text) return FALSE;
    int n = 0;
    for (; text[n]; ++n)
        if (n >= 6 || text[n] < '0' || text[n] > '9') return FALSE;
    return n == 6;
}

void ShowInvalidIdCode()
{
    AfxMessageBoxCaption("Felaktigt Produkt-ID", "Fel!", MB_OK | MB_ICONERROR);
}
