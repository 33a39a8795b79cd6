/*
 * Holds the three cases and their shared checks. Edit runs before the import and yields the typed
 * text that ExpectShown later compares; ExpectQuestion must queue its answer before the import
 * asks.
 */
#include "tests/common/ImportOverOpenFile.h"
#include <gtest/gtest.h>
#include "res/resource.h"
#include "shell/TulkDoc.h"
#include "tests/common/PageEditbox.h"

const ImportOverOpenFile kImportOverOpenFileCases[3] = {
    {"unchanged", false, 0, true},
    {"edits kept", true, IDYES, false},
    {"import taken", true, IDNO, true},
};

void ImportOverOpenFile::Edit(TulkDoc* doc, char ch, CString& typed) const
{
    // Emptied first, so a case without edits or a failed assertion leaves no old text.
    typed = "";
    if (!edits) return;
    ASSERT_TRUE(Type(FirstEditbox(doc), ch));
    ASSERT_TRUE(doc->IsModified());
    typed = TextOf(FirstEditbox(doc));
}

void ImportOverOpenFile::ExpectQuestion(MessageBoxScript& boxes) const
{
    if (edits) boxes.Expect(IDS_IMPORT_OVER_EDITS, answer);
}

CString ImportOverOpenFile::ExpectShown(TulkDoc* doc, const CString& path, const CString& imported,
                                        const CString& typed) const
{
    // The expected text is returned, even if the box shows something else.
    const CString shown = showsImport ? imported : typed;
    EXPECT_STREQ(shown, TextOf(FirstEditbox(doc)));
    EXPECT_EQ(!showsImport, doc->IsModified() != FALSE);
    EXPECT_STREQ(path, doc->GetPathName());
    return shown;
}
