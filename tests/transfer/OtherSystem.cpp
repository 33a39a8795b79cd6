/*
 * Writes a small template for a second system through TemplateWriter: addresses first, then one
 * page, the log definitions and the end of the body, and last the save under FORMS.
 */
#include "tests/transfer/OtherSystem.h"
#include <gtest/gtest.h>
#include <vector>
#include "forms/DataItem.h"
#include "tests/common/TemplateWriter.h"

const char* const OtherSystem = "OSTAVIK V2.0";

void InstallOtherSystem(const CString& programDir, const CString& file, const char* rootLabel, int definitions)
{
    TemplateWriter w(OtherSystem, rootLabel);
    w.SystemBlockAddress(0x0000).FileIdAddress(0x0010);
    w.Page("Anl\xE4ggning");
    w.Editbox("Namn", {110, 18, 110, 12}, 1, {0x100 * 8, 80, 5, DataItem::kIndexFlag, ""}, 0);
    w.EndPage();
    std::vector<TemplateLogDefinition> log;
    // Codes run from 1, so 3 definitions get codes 1, 2 and 3, all with the same texts.
    for (int code = 1; code <= definitions; ++code) log.push_back({code, {{22, "Ostaviklarm\n"}, {23, "1"}}});
    w.LogDefinitions(log);
    w.EndBody().Events({});
    ASSERT_TRUE(w.Save(programDir + "FORMS\\" + file));
}
