/*
 * Edits the password file's users in a working copy. Opening checks the file, then reads its users
 * into m_users, each line of the list box carrying a pointer to its user as item data. Selecting,
 * adding and removing touch only the controls and m_users. OK gathers the users through the lines
 * of the list box and writes them in one go; until then the file is not written.
 */
#include "files/UsersDlg.h"
#include "files/PasswordFile.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"

const char* const UsersDlg::kPasswordMask = "********";

UsersDlg::UsersDlg(CWnd* parent) : CDialog(IDD_USERS, parent) {}

void UsersDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_USERS_LIST, m_list);
}

BOOL UsersDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Ending the dialog during its initialisation closes it before it is shown, so no list is
    // filled from a bad file.
    if (!PasswordFile().IsValid()) {
        AfxMessageBox(IDS_PASSWORD_FILE_BAD, MB_OK | MB_ICONEXCLAMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    FillList();
    ::EnableWindow(GetDlgItem(IDC_USERS_REMOVE), FALSE);
    return TRUE;
}

void UsersDlg::FillList()
{
    m_list.SendMessage(WM_SETREDRAW, FALSE);
    RECT client;
    m_list.GetClientRect(&client);
    // Tab stops count in quarters of the average character width, so this puts the stop at half
    // the box: 400 pixels at 8 per character give 100 units, which is 200 pixels.
    int tab = int(client.right - client.left) * 2 / LOWORD(::GetDialogBaseUnits());
    m_list.SendMessage(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
    CStringList names, passwords;
    PasswordFile().ReadUsers(names, passwords);
    for (POSITION n = names.GetHeadPosition(), p = passwords.GetHeadPosition(); n && p;) {
        const CString& name = names.GetNext(n);
        AddLine(name, passwords.GetNext(p));
    }
    m_list.SendMessage(WM_SETREDRAW, TRUE);
    m_list.Invalidate();
}

void UsersDlg::AddLine(const CString& name, const CString& password)
{
    // The user is stored first because the line needs its address; a line that cannot be added
    // takes its user back out.
    m_users.push_back(User{name, password});
    int index = m_list.AddString(name + "\t" + kPasswordMask);
    if (index < 0) {
        m_users.pop_back();
        return;
    }
    m_list.SendMessage(LB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(&m_users.back()));
}

const UsersDlg::User* UsersDlg::UserAt(int index) const
{
    LRESULT data = m_list.SendMessage(LB_GETITEMDATA, WPARAM(index));
    return data == LB_ERR ? nullptr : reinterpret_cast<const User*>(data);
}

BOOL UsersDlg::OnCommand(WPARAM wp, LPARAM)
{
    switch (LOWORD(wp)) {
    case IDC_USERS_LIST:
        if (HIWORD(wp) != LBN_SELCHANGE) return FALSE;
        OnSelChange();
        return TRUE;
    case IDC_USERS_ADD:
        if (HIWORD(wp) != BN_CLICKED) return FALSE;
        OnAdd();
        return TRUE;
    case IDC_USERS_REMOVE:
        if (HIWORD(wp) != BN_CLICKED) return FALSE;
        OnRemove();
        return TRUE;
    default:
        return FALSE;
    }
}

void UsersDlg::OnSelChange()
{
    int sel = m_list.GetCurSel();
    const User* user = sel < 0 ? nullptr : UserAt(sel);
    if (!user) return;
    SetDlgItemText(IDC_USERS_NAME, user->name);
    SetDlgItemText(IDC_USERS_PASSWORD, user->password);
    ::EnableWindow(GetDlgItem(IDC_USERS_REMOVE), TRUE);
}

void UsersDlg::OnAdd()
{
    CString name = GetDlgItemText(IDC_USERS_NAME);
    CString password = GetDlgItemText(IDC_USERS_PASSWORD);
    // Only a wholly empty pair needs a yes; an empty name or an empty password alone passes.
    if (name.IsEmpty() && password.IsEmpty() && AfxMessageBox(IDS_EMPTY_USER, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The password file cannot hold a longer pair; taking it here would cost every user on OK.
    if (!PasswordFile::FitsRecord(name, password)) {
        AfxMessageBoxF(IDS_USER_TOO_LONG, MB_OK | MB_ICONEXCLAMATION, PasswordFile::kMaxPairLength);
        return;
    }
    AddLine(name, password);
}

void UsersDlg::OnRemove()
{
    int sel = m_list.GetCurSel();
    if (sel < 0) return;
    // The pointer must be fetched before the line goes, as its item data goes with it. Matching by
    // address removes just this user even when another has the same name and password.
    const User* user = UserAt(sel);
    m_list.SendMessage(LB_DELETESTRING, WPARAM(sel));
    m_users.remove_if([user](const User& u) { return &u == user; });
}

void UsersDlg::OnOK()
{
    CStringList names, passwords;
    int count = m_list.GetCount();
    for (int i = 0; i < count; ++i) {
        const User* user = UserAt(i);
        if (!user) continue;
        names.AddTail(user->name);
        passwords.AddTail(user->password);
    }
    // Closing as if saved would leave the users out of the file without a word.
    PasswordFile file;
    // On failure the dialog stays open with its users, so OK can be tried again.
    if (!file.WriteUsers(names, passwords)) {
        ShowSystemErrorId(file.GetSystemError(), IDS_USERS_NOT_SAVED, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
