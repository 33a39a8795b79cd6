// Answers the system's file dialogs shown on this thread as a user would: each time a dialog
// comes up, the next name is typed into it and "Save" (OK) pressed; with no name left, or when
// the dialog is still there a while after OK, it is cancelled. A box the dialog raises over
// itself is recorded and closed.
#pragma once
#include <windows.h>
#include <vector>
#include "framework/CString.h"

class FileDialogDriver {
public:
    explicit FileDialogDriver(std::vector<CString> names);
    ~FileDialogDriver();
    FileDialogDriver(const FileDialogDriver&) = delete;
    FileDialogDriver& operator=(const FileDialogDriver&) = delete;

    // How many file dialogs came up, and how many of them took a name (closed after OK).
    int Shown() const { return shown_; }
    int Accepted() const;
    // The texts of the boxes the dialogs raised.
    const std::vector<CString>& Boxes() const { return boxes_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Step();

    std::vector<CString> names_;
    size_t next_ = 0;
    UINT_PTR timer_ = 0;
    HWND current_ = nullptr;  // the dialog last answered
    int waited_ = 0;          // ticks since it was answered
    bool typed_ = false;
    int shown_ = 0;
    int accepted_ = 0;
    std::vector<CString> boxes_;
};
