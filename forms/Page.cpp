/*
 * Takes a page's controls through their life: initializing, creating windows, comparing, storing
 * and deleting. owned_ decides when a control is deleted, while ordered_ holds bare pointers for
 * the walks. Creating and destroying the controls also fills and empties the global Tab order,
 * which the destructor cleans too.
 */
#include "forms/Page.h"
#include <algorithm>
#include "forms/CDataMap.h"
#include "forms/Events.h"
#include "forms/TabOrder.h"
#include "forms/Visual.h"

std::vector<Visual*> theTabOrder;

Page::Page(const CString& name) : name_(name)
{
}

Page::~Page()
{
    std::vector<Visual*> all;
    for (auto& c : owned_) all.push_back(c.get());
    // Nothing may reach these controls once they are gone: not the Tab order, not an event.
    theTabOrder.erase(std::remove_if(theTabOrder.begin(), theTabOrder.end(),
                                     [&](Visual* v) { return std::find(all.begin(), all.end(), v) != all.end(); }),
                      theTabOrder.end());
    theEvents.RemoveReferences(all, {this});
    ordered_.clear();
    // Last first: radio buttons go before the group they call.
    while (!owned_.empty()) owned_.pop_back();
}

// Does not take ownership: the control must also go to AddOwned.
void Page::AddControl(Visual* control)
{
    ordered_.push_back(control);
}

void Page::Reserve(size_t owned, size_t ordered)
{
    owned_.reserve(owned);
    ordered_.reserve(ordered);
}

void Page::AddOwned(Visual* control)
{
    owned_.emplace_back(control);
}

void Page::Initialize()
{
    for (Visual* c : ordered_) {
        c->Initialize();
        CRect r = c->GetRect();
        // The extent reaches from the origin to the farthest edges: controls ending at (300, 50)
        // and (120, 400) give 300 by 400.
        extent_.cx = std::max<LONG>(extent_.cx, r.right);
        extent_.cy = std::max<LONG>(extent_.cy, r.bottom);
    }
}

void Page::SwapValues()
{
    for (Visual* c : ordered_) c->SwapCompared();
}

void Page::EnableControls(BOOL allowed)
{
    for (Visual* c : ordered_) c->SetAllowed(allowed);
}

void Page::CreateControls(HWND view)
{
    // Only controls that answer TRUE join the Tab order, which so follows file order.
    for (Visual* c : ordered_)
        if (c->CreateControl(view)) theTabOrder.push_back(c);
}

void Page::DestroyControls()
{
    for (Visual* c : ordered_) c->DestroyControl();
    // Empties the whole list, whichever page filled it, so only one page at a time may have its
    // controls created.
    theTabOrder.clear();
}

void Page::GetControls(std::vector<Visual*>& out) const
{
    out.insert(out.end(), ordered_.begin(), ordered_.end());
}

void Page::CollectLayoutPrintItems(CPtrList* out)
{
    for (Visual* c : ordered_) c->AddLayoutPrintItem(out);
}

void Page::GetMarkPoints(std::vector<CPoint>& out) const
{
    // Replaces what the caller's vector held, whereas GetControls appends.
    out.clear();
    for (Visual* c : ordered_)
        if (c->IsMarked()) out.push_back(c->GetRect().TopLeft());
}

BOOL Page::CompareData(CDataMap* a, CDataMap* b)
{
    CString ta, tb;
    BOOL differs = FALSE;
    for (Visual* c : ordered_) {
        int key;
        if (!c->GetDataKey(&key)) continue;
        DataItem* ia = a ? a->Find(key) : nullptr;
        DataItem* ib = b ? b->Find(key) : nullptr;
        if (ia) ta = ia->GetText();
        if (ib) tb = ib->GetText();
        if (!ia && !ib) {
            c->ResetToOriginal();
            continue;
        }
        // A value found in one map only is compared with itself: "5" against a missing item
        // becomes "5" against "5".
        if (!ia) ta = tb;
        if (!ib) tb = ta;
        // The loop goes on after a difference, so that the remaining controls are compared or
        // reset too.
        if (c->Compare(ta, tb)) differs = TRUE;
    }
    return differs;
}

BOOL Page::StoreValues(CDataMap* map, BOOL noSync)
{
    // noSync is passed on reversed, as StoreValue's flag has the opposite sense.
    for (Visual* c : ordered_) c->StoreValue(map, !noSync);
    return TRUE;
}
