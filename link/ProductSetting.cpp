/*
 * Holds the one spelling of the setting's name and values that PortDlg stores and IsProductKD375
 * compares.
 */
#include "link/ProductSetting.h"
#include "framework/Profile.h"

namespace Product {
const char* const Entry = "Produkt";
const char* const KD375 = "KD 375";
const char* const Ostavik = "Ostavik";
}

BOOL IsProductKD375()
{
    return Profile::GetString("", Product::Entry) == Product::KD375;
}
