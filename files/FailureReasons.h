// The reasons the system gave for the failed writes of a bulk operation (an import, re-saving),
// each once in the order they came, so its closing message can name them.
#pragma once
#include "framework/CString.h"
#include <vector>

class FailureReasons {
public:
    // 0 (a failure of no system reason) is not noted.
    void Note(DWORD systemError);
    void Clear() { errors_.clear(); }
    // The system's text of every reason, then text.
    CString Before(const CString& text) const;

private:
    std::vector<DWORD> errors_;
};
