// "Om Drelix Kalvro": a picture and an OK button.
#pragma once
#include "framework/CDialog.h"
#include "res/resource.h"

class AboutDlg : public CDialog {
public:
    AboutDlg() : CDialog(IDD_ABOUT) {}
};
