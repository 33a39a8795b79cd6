// The words of a search text: blanks separate words; a part in double quotes is one word with
// its blanks, and two double quotes inside it stand for one.
#pragma once
#include "framework/CStringList.h"

// Appends the words of text to words. FALSE when the text ends inside quotes: the words before
// the unfinished quoted part are given, the part itself is dropped.
BOOL SplitSearchWords(const CString& text, CStringList& words);
