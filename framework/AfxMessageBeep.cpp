/*
 * Sends a beep to the installed handler, or to the system when none is set.
 */
#include "framework/AfxMessageBeep.h"

namespace {
MessageBeepHandler gHandler;
}

void SetMessageBeepHandler(MessageBeepHandler handler)
{
    gHandler = std::move(handler);
}

BOOL AfxMessageBeep(UINT type)
{
    if (gHandler) {
        gHandler(type);
        return TRUE;
    }
    return ::MessageBeep(type);
}
