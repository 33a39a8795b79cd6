/*
 * Collects events together with the actions they own, then hands them all to the engine in
 * MoveInto.
 */
#include "forms/TemplateEventList.h"

void TemplateEventList::Add(Visual* source, int code, const EventArgument& argument,
                            std::vector<std::unique_ptr<Action>> actions)
{
    if (actions.empty()) return;
    events_.push_back(Pending{source, code, argument, std::move(actions)});
}

void TemplateEventList::MoveInto(Events& engine)
{
    engine.RemoveAll();
    for (Pending& e : events_) {
        std::vector<Action*> actions;
        actions.reserve(e.actions.size());
        // After release() this list no longer deletes the action; the engine is given the bare
        // pointer.
        for (auto& a : e.actions) actions.push_back(a.release());
        e.actions.clear();
        engine.AddEvent(e.source, e.code, e.argument, actions);
    }
    events_.clear();
}
