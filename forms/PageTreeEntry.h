// One entry of the page tree that the template reader hands to the document. The tree is a
// vector in pre-order, the root first.
#pragma once
#include "framework/CString.h"

class Page;

struct PageTreeEntry {
    CString name;  // root label, group label or page name
    Page* page;    // the page; null for the root and for groups
    int index;     // a page: its page index; the root or a group: one past its last descendant
};
