// The one event engine of the loaded form: events of controls (codes 42 to 59) and the actions
// they run (codes 60 to 74), as the template's events section gives them. It owns its events,
// actions and their texts, never the controls or pages they name.
#pragma once
#include <memory>
#include <vector>
#include "framework/CString.h"

class Visual;
class Page;

enum EventCode {
    EventInit = 42,
    EventFocus = 43,
    EventFocusLost = 44,
    EventShown = 45,
    EventHidden = 46,
    EventEnabled = 47,
    EventDisabled = 48,
    EventLeftClick = 49,
    EventRightClick = 50,
    EventValueChanged = 51,
    EventTextChanged = 52,
    EventValueIsOthersValue = 53,
    EventValueIsOthersCaption = 54,
    EventValueIsLiteral = 55,
    EventTextIsOthersValue = 56,
    EventTextIsOthersCaption = 57,
    EventTextIsLiteral = 58,
    EventSignal = 59,
};

enum ActionCode {
    ActionShow = 60,
    ActionHide = 61,
    ActionEnable = 62,
    ActionDisable = 63,
    ActionFocus = 64,
    ActionSetText = 65,
    ActionSetTextToOthersValue = 66,
    ActionSetTextToOthersCaption = 67,
    ActionSetValue = 68,
    ActionSetValueToOthersValue = 69,
    ActionSetValueToOthersCaption = 70,
    ActionMessageBox = 71,
    ActionRaiseSignal = 72,
    ActionAllowPage = 73,
    ActionDisallowPage = 74,
};

// One action: code 60 to 70 act on target; text for 65, 68 (the text), 71 (the message) and
// 72 (the signal); other for 66, 67, 69, 70; page for 73 and 74.
struct Action {
    int code = 0;
    Visual* target = nullptr;
    CString text;
    Visual* other = nullptr;
    Page* page = nullptr;
};

// What an event compares with: text for 55 and 58 (the literal) and 59 (the signal name);
// other for 53, 54, 56 and 57.
struct EventArgument {
    CString text;
    Visual* other = nullptr;
};

class Events {
public:
    // Bounds of one firing with everything it sets off: an event already running is not run again
    // inside itself, nesting stops at kMaxDepth, and after kMaxActions actions no further event
    // fires until the outermost firing ends. The actions already under way still run.
    static constexpr int kMaxDepth = 32;
    static constexpr int kMaxActions = 10000;

    Events() = default;
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;
    ~Events();

    // Stores an event with its actions, which the engine then owns; an empty list stores nothing.
    void AddEvent(Visual* source, int code, const EventArgument& argument, const std::vector<Action*>& actions);
    // Runs the actions of the events of source that match code (and text, for 51, 52 and 59).
    void Fire(Visual* source, int code, const CString* text);
    void RemoveAll();
    // Trades every event with other (neither may be firing): a template read for another purpose
    // than the shown form must not take the shown form's events.
    void Swap(Events& other);
    // Forgets every event and action that names one of these controls or pages, so nothing runs
    // on them once they are deleted.
    void RemoveReferences(const std::vector<Visual*>& controls, const std::vector<Page*>& pages);

    int GetEventCount() const { return int(events_.size()); }
    // Events whose controls still exist.
    int GetLiveEventCount() const;

private:
    struct Event {
        Visual* source;
        int code;
        EventArgument argument;
        std::vector<std::unique_ptr<Action>> actions;
        bool dead = false;
        bool running = false;
    };

    bool Holds(const Event& e, int code, const CString& text) const;
    void Run(Event& e);
    void Perform(const Action& a);

    std::vector<std::unique_ptr<Event>> events_;
    std::vector<std::unique_ptr<Event>> retired_;
    int depth_ = 0;
    int actionsRun_ = 0;
};

extern Events theEvents;
