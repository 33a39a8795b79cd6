// The page tree: the loaded template's pages under one root item, grouped as the template says.
#pragma once
#include "framework/CTreeView.h"

class TulkTreeView : public CTreeView {
public:
    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
};
