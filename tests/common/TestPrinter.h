// A printer of the test prefix that writes what it prints into a file: Wine's PostScript driver on
// a port that is the file's own path, so a program prints to it like to any printer (no file name
// asked, no output named by the program). The text of the output is read back with Ghostscript's
// text device (Debian package ghostscript).
#pragma once
#include <string>
#include "framework/CString.h"

class TestPrinter {
public:
    // Installs the printer, or points an installed one of that name at the file again. Give each
    // test program a name of its own: the printers of a prefix are shared by all its processes.
    TestPrinter(const CString& name, const CString& outputFile);
    TestPrinter(const TestPrinter&) = delete;
    TestPrinter& operator=(const TestPrinter&) = delete;

    bool IsReady() const { return ready_; }
    const CString& Name() const { return name_; }
    const CString& OutputFile() const { return output_; }

    // The default printer of this process (GetDefaultPrinter and the profile's "windows" "device").
    bool MakeDefault() const;
    // The default printer of the programs a test starts (and known to them by name): the prefix's
    // own user registry, which the test program's scratch key hides from this process.
    bool MakeDefaultForPrograms() const;
    // Points the printer at another file (a folder that does not exist makes every job fail at its end).
    bool SetOutputFile(const CString& outputFile);
    // Deletes the output of the jobs before.
    void ClearOutput() const;
    // TRUE once the output holds a finished job ("%%EOF"), FALSE after ms.
    bool WaitForOutput(int ms = 30000) const;
    // The PostScript written, empty when there is none.
    std::string PostScript() const;
    // The number of sheets of the output ("%%Page:" lines).
    int SheetCount() const;
    // The text of the output as Ghostscript lays it out (one line per text line of the sheet);
    // sheet 0 means all sheets, 1 the first. Empty when Ghostscript gave nothing within ms.
    std::string Text(int sheet = 0, int ms = 30000) const;
    // Removes the printer from the prefix.
    bool Remove();

private:
    bool Install();
    bool RegisterForUser() const;
    CString name_;
    CString output_;
    bool ready_ = false;
};
