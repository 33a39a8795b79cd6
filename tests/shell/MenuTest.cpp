/*
 * Reads the menu and the accelerator table with resource id 128 from the running test executable
 * and compares them with literal values. The menu is flattened depth first into a list of strings,
 * so one vector comparison checks texts, ids and order together. The accelerators are copied into
 * an array and looked up by key and modifiers. Both tests stop at once if their resource is not
 * linked into the executable.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {
// The menu as "popup|item text|id" lines in menu order; separators as "-".
void Walk(HMENU menu, const std::string& popup, std::vector<std::string>& out)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        // Popups must be tested before separators: for a popup GetMenuState returns the item count
        // in its high byte, and a count of 8 to 15 sets the MF_SEPARATOR bit (0x800). The first
        // popup, with 15 entries, would be taken for a separator.
        if (HMENU sub = GetSubMenu(menu, i)) {
            out.push_back(std::string("[") + text + "]");
            Walk(sub, text, out);
        } else if (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_SEPARATOR) {
            out.push_back("-");
        } else {
            out.push_back(std::string(text) + "|" + std::to_string(GetMenuItemID(menu, i)));
        }
    }
}
}

TEST(Menu, TextsIdsAndSeparatorsInMenuOrder)
{
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
    ASSERT_NE(nullptr, menu);
    std::vector<std::string> got;
    Walk(menu, "", got);
    // The texts are Windows-1252 bytes. A hex escape takes every hex digit after it, so "\xE5" is
    // closed before "ende"; otherwise its e would join the number.
    std::vector<std::string> expected = {
        "[&Arkiv]", "&Ny...\tCtrl+N|57600", "&\xD6ppna...\tCtrl+O|57601", "-", "&Spara\tCtrl+S|57603",
        "Spara so&m ny|57604", "-", "&Skriv &ut...\tCtrl+P|57607", "&V\xE4lj skrivare...|57606", "-",
        "&Exportera...|32775", "&Exportera som...|32847", "&Importera...|32774", "&Importera som...|32848", "-",
        "&Avsluta|57665",
        "[&Sida]", "&F\xF6reg\xE5" "ende\t PgUp|32773", "&N\xE4sta\tPgDn|32776",
        "[&Tulk]", "&L\xE4s|32777", "&Skriv|32778", "-", "L\xE4s Lo&gg|32840",
        "[Uppkoppling]", "Koppla upp via &Modem|32842", "Koppla upp via &TCP/IP|32846", "-", "&Koppla ner|32787",
        "[&Visa]", "&Verktygsf\xE4ltet|59392", "&Statusf\xE4ltet|59393", "-", "&Tulk|32779", "&Fil|32780",
        "&Logg|32841",
        "[&Inst\xE4llningar]", "&Port...|32806", "&Datorns ID...|32807", "Utskriftsformat...|32836", "-",
        "&Skapa index|32800",
        "[S\xE4kerhet]", "Personligt l\xF6sen...|32804", "-", "Anv\xE4ndare...|32805",
        "[&Hj\xE4lp]", "&Hj\xE4lpavsnitt|57667", "Aktuellt &system|32811", "-", "&Om Kalvro...|57664",
    };
    EXPECT_EQ(expected, got);
    DestroyMenu(menu);
}

TEST(Menu, AcceleratorsTurnKeysIntoCommands)
{
    HACCEL accel = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
    ASSERT_NE(nullptr, accel);
    ACCEL table[32];
    int n = CopyAcceleratorTableA(accel, table, 32);
    ASSERT_EQ(19, n);
    // The mask drops FVIRTKEY and the other flag bits, and the modifiers must then match exactly:
    // VK_TAB with 0 and with FSHIFT gives two different commands. The result is -1 when no entry
    // fits.
    auto find = [&](WORD key, BYTE mods) {
        for (int i = 0; i < n; ++i)
            if (table[i].key == key && (table[i].fVirt & (FCONTROL | FSHIFT | FALT)) == mods) return int(table[i].cmd);
        return -1;
    };
    EXPECT_EQ(57600, find('N', FCONTROL));
    EXPECT_EQ(32799, find(VK_INSERT, 0));
    EXPECT_EQ(32776, find(VK_NEXT, 0));
    EXPECT_EQ(32773, find(VK_PRIOR, 0));
    EXPECT_EQ(32793, find(VK_TAB, 0));
    EXPECT_EQ(32794, find(VK_TAB, FSHIFT));
    EXPECT_EQ(57681, find(VK_F6, FSHIFT));
    DestroyAcceleratorTable(accel);
}
