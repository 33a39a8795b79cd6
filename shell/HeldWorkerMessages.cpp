/*
 * Queues messages first in, first out. Pop passes the object behind lParam on to the caller; the
 * destructor deletes the objects of messages still queued.
 */
#include "shell/HeldWorkerMessages.h"
#include "link/CommMessages.h"

HeldWorkerMessages::~HeldWorkerMessages()
{
    for (const MSG& m : messages_) DeleteWorkerMessageObject(m.message, m.lParam);
}

void HeldWorkerMessages::Push(UINT msg, WPARAM wp, LPARAM lp)
{
    MSG m = {};
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    messages_.push_back(m);
}

bool HeldWorkerMessages::Pop(MSG& out)
{
    if (messages_.empty()) return false;
    out = messages_.front();
    messages_.pop_front();
    return true;
}
