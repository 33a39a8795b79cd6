// FORM.ZTI rebuilt from the template headers.
#include <gtest/gtest.h>
#include <algorithm>
#include "files/FileIndex.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "tests/common/TempDir.h"
#include "tests/common/TemplateWriter.h"

// Builds the index over a temporary program directory and compares the whole result. A template is
// listed when its name ends in .FRM and its header reads, so the version 2 file without a body
// counts, while the cut file, the plain text and the .TXT copy are left out. Each line holds file
// name, system name and root label, separated by tabs, and must end in CR LF, the last one too.
TEST(FormIndex, ListsEveryTemplateWhoseHeaderReads)
{
    TempDir dir;
    OverrideProgramDir(dir.Path());
    CreateDirectoryA(dir / "FORMS", nullptr);
    CreateDirectoryA(dir / "INDEX", nullptr);
    CString forms = dir.Path() + Names::FormsDir;
    TemplateWriter good("KD 375  V1.0", "Centralapparat");
    good.EndBody().EventsTotal(0);
    ASSERT_TRUE(good.Save(forms + "GOOD.FRM"));
    TemplateWriter other("OSTAVIK V2", "\xD6stavik");
    ASSERT_TRUE(other.Save(forms + "V2.FRM", TemplateFrame{std::string(TemplateFormat::kTag, 10), 2}));
    std::string cut = good.Bytes().substr(0, 16);  // inside the root label
    ASSERT_TRUE(TempDir::WriteFile(forms + "CUT.FRM", cut.data(), cut.size()));
    ASSERT_TRUE(TempDir::WriteFile(forms + "TEXT.FRM", "hello", 5));
    ASSERT_TRUE(good.Save(forms + "IGNORED.TXT"));

    ASSERT_TRUE(BuildFormIndex());
    std::string index;
    ASSERT_TRUE(TempDir::ReadFile(dir.Path() + Names::IndexDir + Names::FormIndex, index));
    std::vector<std::string> lines;
    for (size_t at = 0; at < index.size();) {
        size_t end = index.find("\r\n", at);
        ASSERT_NE(std::string::npos, end);
        lines.push_back(index.substr(at, end - at));
        at = end + 2;
    }
    // Sorted because the order in which the files are listed is not part of the test.
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> expected = {"GOOD.FRM\tKD 375  V1.0\tCentralapparat", "V2.FRM\tOSTAVIK V2\t\xD6stavik"};
    EXPECT_EQ(expected, lines);
    OverrideProgramDir("");
}
