/*
 * Deletes the held printer DC when another replaces it or the object ends.
 */
#include "framework/CPrintInfo.h"

CPrintInfo::~CPrintInfo()
{
    SetPrinterDC(nullptr);
}

void CPrintInfo::SetPrinterDC(HDC dc)
{
    if (m_hPrinterDC && m_hPrinterDC != dc) ::DeleteDC(m_hPrinterDC);
    m_hPrinterDC = dc;
}
