/*
 * Splits the text in one pass, with quoted telling whether blanks belong to the word being
 * gathered.
 */
#include "files/SearchWords.h"

BOOL SplitSearchWords(const CString& text, CStringList& words)
{
    // The added blank ends a last unquoted word, which would otherwise not be appended.
    const CString all = text + " ";
    CString word;
    bool quoted = false;
    for (int i = 0; i < all.GetLength(); ++i) {
        char c = all[i];
        if (quoted) {
            if (c != '"') {
                word += c;
            } else if (i + 1 < all.GetLength() && all[i + 1] == '"') {
                word += '"';
                ++i;
            } else {
                // A quoted word counts even when empty.
                words.AddTail(word);
                word.Empty();
                quoted = false;
            }
        } else if (c == ' ' || c == '"') {
            // A quote also ends the word before it: ab"c d" gives ab and c d.
            if (!word.IsEmpty()) words.AddTail(word);
            word.Empty();
            quoted = c == '"';
        } else {
            word += c;
        }
    }
    return quoted ? FALSE : TRUE;
}
