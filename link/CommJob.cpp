/*
 * Creates and resets the events of a job and hands over its outcome.
 */
#include "link/CommJob.h"

CommJob::~CommJob()
{
    delete data;
}

BOOL CommJob::CreateEvents()
{
    for (CHandle* e : {&startEvent, &continueEvent, &abortEvent, &quitEvent, &endedEvent}) {
        e->Reset(::CreateEventA(nullptr, FALSE, FALSE, nullptr));
        if (!e->IsValid()) return FALSE;
    }
    return TRUE;
}

void CommJob::ResetEvents()
{
    for (CHandle* e : {&startEvent, &continueEvent, &abortEvent, &quitEvent, &endedEvent})
        if (e->IsValid()) ::ResetEvent(e->Get());
}

BOOL CommJob::TakeOutcome(BOOL& ok)
{
    // Reading and clearing are one step, so the outcome is taken only once; with none set, ok is
    // FALSE too.
    const LONG taken = outcome.exchange(kNone);
    ok = taken == kSucceeded;
    return taken != kNone;
}
