// The document's commands for the computer's letter, the index and the passwords.
#include "shell/TulkDoc.h"
#include "files/ChangePasswordDlg.h"
#include "files/CheckKeyDlg.h"
#include "files/ComputerIDDlg.h"
#include "files/FileIndex.h"
#include "files/LoginDlg.h"
#include "files/PasswordFile.h"
#include "files/Reencrypt.h"
#include "files/UsersDlg.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "framework/CWaitCursor.h"
#include "shell/PrinterFormatDlg.h"

void TulkDoc::OnComputerId()
{
    ComputerIDDlg dlg;
    dlg.DoModal();
}

void TulkDoc::OnCreateIndex()
{
    if (AfxMessageBox(39, MB_YESNO) != IDYES) return;
    // Made after the question, so the hourglass stands only for the rebuild and not while the box
    // waits for an answer.
    CWaitCursor wait;
    RebuildIndexes();
}

void TulkDoc::OnPersonalPassword()
{
    ChangePasswordDlg dlg(CurrentUserName, CurrentUserPassword, TRUE);
    if (dlg.DoModal() != IDOK) return;
    PasswordFile file;
    // The file takes the change first and the copy in memory follows only on success: after a
    // refusal CurrentUserPassword keeps the old value, which this command and OnUsers pass to
    // their dialogs.
    if (file.ChangePassword(CurrentUserName, CurrentUserPassword, dlg.GetNewPassword()))
        CurrentUserPassword = dlg.GetNewPassword();
    else
        ShowSystemErrorId(file.GetSystemError(), 51, MB_OK);
}

void TulkDoc::OnUsers()
{
    // Anything but IDOK here ends the command before the users dialog is built.
    CheckKeyDlg check(CurrentUserPassword);
    if (check.DoModal() != IDOK) return;
    UsersDlg users;
    users.DoModal();
}

void TulkDoc::OnSystemPassword()
{
    if (AfxMessageBox(56, MB_YESNO) != IDYES) return;
    ChangePasswordDlg dlg(LoadStr(48), SystemPassword, TRUE);
    if (dlg.DoModal() != IDOK) return;
    CString fresh = dlg.GetNewPassword();
    // Files re-saved under a password the password file does not hold would not open after a restart.
    PasswordFile file;
    if (!file.SetSystemPassword(fresh)) {
        ShowSystemErrorId(file.GetSystemError(), 46, MB_OK);
        return;
    }
    // SystemPassword must still hold the old password here; assigned earlier, both arguments would
    // be the same.
    ReencryptDataFiles(fresh, SystemPassword);
    // From now on OnImportAs saves with the new password, and OnImport hands it to its dialog.
    SystemPassword = fresh;
}

void TulkDoc::OnPrintSettings()
{
    PrinterFormatDlg dlg;
    dlg.DoModal();
}
