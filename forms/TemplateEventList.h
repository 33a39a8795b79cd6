// The events of a template being read. They are held here until the whole template has read,
// and only then replace the engine's events, so a template that fails leaves the form on screen
// with its events.
#pragma once
#include <memory>
#include <vector>
#include "forms/Events.h"

class TemplateEventList {
public:
    TemplateEventList() = default;
    TemplateEventList(const TemplateEventList&) = delete;
    TemplateEventList& operator=(const TemplateEventList&) = delete;

    // An event without actions is not kept.
    void Add(Visual* source, int code, const EventArgument& argument, std::vector<std::unique_ptr<Action>> actions);
    int GetCount() const { return int(events_.size()); }
    // Empties the engine and gives it every event held here, in order.
    void MoveInto(Events& engine);

private:
    struct Pending {
        Visual* source;
        int code;
        EventArgument argument;
        std::vector<std::unique_ptr<Action>> actions;
    };
    std::vector<Pending> events_;
};
