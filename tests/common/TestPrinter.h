// A printer for printing tests: Wine's PostScript driver with its output going to a file, made the
// default printer of the test run; Ghostscript's text extraction reads what was printed.
#pragma once
#include <string>
#include <vector>
#include "framework/CString.h"

class TestPrinter {
public:
    static const char* Name() { return "Kalvro Testskrivare"; }

    // Installs the printer in the prefix (once), makes it the default printer and sends its output
    // to outputPath (a Windows path; an old file there is removed). Ready() tells whether it worked.
    explicit TestPrinter(const CString& outputPath);
    // The default printer of before comes back.
    ~TestPrinter();
    TestPrinter(const TestPrinter&) = delete;
    TestPrinter& operator=(const TestPrinter&) = delete;

    bool Ready() const { return error_.IsEmpty(); }
    const CString& Error() const { return error_; }
    const CString& OutputPath() const { return output_; }

    // Waits until the output file is there and whole (its PostScript trailer written); false when
    // it never came.
    bool WaitForOutput(double seconds) const;

    // One line of printed text: Windows-1252, positions in points from the page's top-left corner
    // (y is the baseline).
    struct Line {
        std::string text;
        double left = 0, right = 0, y = 0;
    };
    using Page = std::vector<Line>;
    // What the output file shows, page by page (Ghostscript's txtwrite); empty when it could not
    // be read, and Error() says why.
    std::vector<Page> ExtractPages(double seconds = 60);

    // No default printer: the profile's "device" entry is removed until the object goes.
    struct NoDefault {
        NoDefault();
        ~NoDefault();
        CString saved;
    };

private:
    CString output_;
    CString savedDevice_;
    CString error_;
};
