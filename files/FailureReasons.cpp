/*
 * Gathers distinct error codes and puts their texts before a closing message.
 */
#include "files/FailureReasons.h"
#include "forms/TextHelpers.h"
#include <algorithm>

void FailureReasons::Note(DWORD systemError)
{
    if (systemError != ERROR_SUCCESS && std::find(errors_.begin(), errors_.end(), systemError) == errors_.end())
        errors_.push_back(systemError);
}

CString FailureReasons::Before(const CString& text) const
{
    CString all = text;
    // Each text goes in front, so walking backwards leaves the first reason first.
    for (auto it = errors_.rbegin(); it != errors_.rend(); ++it) all = WithSystemError(*it, all);
    return all;
}
