// "LOGIN.KEY" beside the program: 128-byte records, record 0 the system password (empty
// name), then one record per user: name, 0x00, password, 0x00, random filler. Every operation
// opens the file, does its work and closes it: for reading only, shared with other readers, when
// it only reads; for reading and writing, unshared, when it writes. None shows a message.
#pragma once
#include "framework/CHandle.h"
#include "framework/CStringList.h"

class PasswordFile {
public:
    static const int kRecordSize = 128;
    // Name and password together; at least one filler byte remains.
    static const int kMaxPairLength = 125;

    BOOL IsValid();
    BOOL GetSystemPassword(CString& password);
    BOOL SetSystemPassword(const CString& password);
    BOOL ReadUsers(CStringList& names, CStringList& passwords);
    // Replaces every user record. A pair too long for a new record keeps its stored record when
    // the file has one; records that cannot be read stay as they were, after the users. When
    // any other pair cannot be stored nothing is written.
    BOOL WriteUsers(const CStringList& names, const CStringList& passwords);
    BOOL CheckUser(const CString& name, const CString& password);
    BOOL ChangePassword(const CString& name, const CString& oldPassword, const CString& newPassword);
    // Why the last write (SetSystemPassword, WriteUsers, ChangePassword) failed as the system
    // told it; 0 when it failed for a reason of its own (too long, no such user) or did not fail.
    DWORD GetSystemError() const { return systemError_; }

    static BOOL ReadRecord(HANDLE file, CString& name, CString& password);
    static BOOL WriteRecord(HANDLE file, const CString& name, const CString& password);
    // The file: the program folder followed by "LOGIN.KEY".
    static CString GetPath();
    static BOOL FitsRecord(const CString& name, const CString& password);

private:
    static BOOL Pack(const CString& name, const CString& password, BYTE (&record)[kRecordSize]);
    static BOOL Unpack(const BYTE* record, CString& name, CString& password);
    // Finds the first user record with this name and password; the file pointer is after it.
    static BOOL FindUser(HANDLE file, const CString& name, const CString& password);
    CHandle OpenToWrite(DWORD disposition);
    // Notes the system's reason of the step that just failed; FALSE.
    BOOL WriteFailed();

    DWORD systemError_ = 0;
};
