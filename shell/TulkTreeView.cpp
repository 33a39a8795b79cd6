#include "shell/TulkTreeView.h"

void TulkTreeView::OnInitialUpdate()
{
    CTreeView::OnInitialUpdate();
}
