// How the central's event-log records are read, as the template says: for each record code the
// items of its definition. EventTitles collects the titles of every template read in the run.
#pragma once
#include <map>
#include <vector>
#include "framework/CString.h"
#include "framework/CStringList.h"

struct LogDefinitionItem {
    int kind;      // the item's kind byte
    CString text;
};

using LogDefinitions = std::map<int, std::vector<LogDefinitionItem>>;

// Titles in the order read, over all templates of the run; never emptied.
extern CStringList EventTitles;
