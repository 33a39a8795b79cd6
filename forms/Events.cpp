/*
 * Runs the actions stored for control events and signals. Fire walks the events in list order,
 * Holds decides whether a value or text change also meets a comparison event, and Run hands a
 * matching event's actions to Perform. An action can fire again, so calls nest, and depth_ and
 * actionsRun_ count for the whole nest. An action may also remove events, so RemoveAll parks them
 * until the outermost Fire ends, while RemoveReferences only marks them.
 */
#include "forms/Events.h"
#include <algorithm>
#include "forms/Page.h"
#include "forms/Visual.h"
#include "framework/AfxMessageBox.h"

Events theEvents;

Events::~Events()
{
    RemoveAll();
}

void Events::AddEvent(Visual* source, int code, const EventArgument& argument, const std::vector<Action*>& actions)
{
    if (actions.empty()) return;
    auto e = std::make_unique<Event>();
    e->source = source;
    e->code = code;
    e->argument = argument;
    for (Action* a : actions) e->actions.emplace_back(a);
    events_.push_back(std::move(e));
}

void Events::RemoveAll()
{
    // Events that a firing is running right now are freed when the outermost firing ends.
    if (depth_ > 0)
        for (auto& e : events_) retired_.push_back(std::move(e));
    // Each Fire loop under way now sees size 0 and ends, while the event it was running goes on to
    // its last action.
    events_.clear();
}

void Events::RemoveReferences(const std::vector<Visual*>& controls, const std::vector<Page*>& pages)
{
    std::vector<Visual*> sorted(controls);
    std::sort(sorted.begin(), sorted.end());
    auto isControl = [&](Visual* v) { return v && std::binary_search(sorted.begin(), sorted.end(), v); };
    auto isPage = [&](const Page* p) { return p && std::find(pages.begin(), pages.end(), p) != pages.end(); };
    // Marked, not erased: a firing may be walking these lists right now.
    for (auto& e : events_) {
        if (isControl(e->source) || isControl(e->argument.other)) {
            // The flag is needed besides the null source: signals are fired with a null source, so
            // a forgotten signal event would otherwise match one.
            e->dead = true;
            e->source = nullptr;
            e->argument.other = nullptr;
        }
        for (auto& a : e->actions) {
            if (isControl(a->target) || isControl(a->other) || isPage(a->page)) {
                // Code -1 falls to the default case of Perform: this action does nothing, the
                // event's other actions still run.
                a->code = -1;
                a->target = a->other = nullptr;
                a->page = nullptr;
            }
        }
    }
}

void Events::Fire(Visual* source, int code, const CString* text)
{
    if (depth_ >= kMaxDepth) return;
    // Only nested calls are held to this limit; the count left by an earlier firing must not block
    // a new outermost one, which resets it.
    if (depth_ > 0 && actionsRun_ >= kMaxActions) return;
    if (depth_ == 0) actionsRun_ = 0;
    struct Depth {
        Events& engine;
        explicit Depth(Events& e) : engine(e) { ++engine.depth_; }
        ~Depth()
        {
            if (--engine.depth_ == 0) engine.retired_.clear();
        }
    } depth(*this);

    const CString empty;
    const CString& t = text ? *text : empty;
    // A change runs every matching event, any other code only the first. Code 51 with "5" runs the
    // events under 51 and those under 55 whose literal is "5"; one under 58 waits for code 52.
    bool many = code == EventValueChanged || code == EventTextChanged;
    // By index: nothing is added while firing, and the list is never reordered.
    for (size_t i = 0; i < events_.size(); ++i) {
        Event& e = *events_[i];
        if (e.dead || e.source != source) continue;
        if (e.code == code) {
            if (code == EventSignal && e.argument.text != t) continue;
            Run(e);
            if (!many) return;
        } else if (many && Holds(e, code, t)) {
            Run(e);
        }
    }
}

bool Events::Holds(const Event& e, int code, const CString& text) const
{
    // Codes 53 to 55 are tested on a value change, 56 to 58 on a text change, and only when the
    // event's own source changes.
    bool valueTest = e.code >= EventValueIsOthersValue && e.code <= EventValueIsLiteral;
    bool textTest = e.code >= EventTextIsOthersValue && e.code <= EventTextIsLiteral;
    if (!(valueTest && code == EventValueChanged) && !(textTest && code == EventTextChanged)) return false;
    switch (e.code) {
    case EventValueIsLiteral:
    case EventTextIsLiteral:
        return text == e.argument.text;
    case EventValueIsOthersCaption:
    case EventTextIsOthersCaption:
        return e.argument.other && text == e.argument.other->GetCaption();
    default:
        return e.argument.other && text == e.argument.other->GetValueText(FALSE);
    }
}

void Events::Run(Event& e)
{
    // An event that sets off itself again (A sets B, whose change sets A) ends here.
    if (e.running) return;
    e.running = true;
    // Clear writes to the event after its last action, so the event must still exist then, even if
    // an action called RemoveAll.
    struct Clear {
        Event& ev;
        ~Clear() { ev.running = false; }
    } clear{e};
    for (size_t i = 0; i < e.actions.size(); ++i) {
        ++actionsRun_;
        Perform(*e.actions[i]);
    }
}

void Events::Perform(const Action& a)
{
    switch (a.code) {
    case ActionShow:
        if (a.target) a.target->Show(TRUE);
        break;
    case ActionHide:
        if (a.target) a.target->Show(FALSE);
        break;
    case ActionEnable:
        if (a.target) a.target->Enable(TRUE);
        break;
    case ActionDisable:
        if (a.target) a.target->Enable(FALSE);
        break;
    case ActionFocus:
        if (a.target) a.target->SetFocus();
        break;
    case ActionSetText:
        if (a.target) a.target->SetText(a.text);
        break;
    case ActionSetTextToOthersValue:
        if (a.target && a.other) a.target->SetText(a.other->GetValueText(FALSE));
        break;
    case ActionSetTextToOthersCaption:
        if (a.target && a.other) a.target->SetText(a.other->GetCaption());
        break;
    case ActionSetValue:
        if (a.target) a.target->SetValue(a.text, FALSE);
        break;
    case ActionSetValueToOthersValue:
        if (a.target && a.other) a.target->SetValue(a.other->GetValueText(FALSE), FALSE);
        break;
    case ActionSetValueToOthersCaption:
        if (a.target && a.other) a.target->SetValue(a.other->GetCaption(), FALSE);
        break;
    case ActionMessageBox:
        AfxMessageBox(a.text, MB_OK);
        break;
    case ActionRaiseSignal:
        // With no source given, this reaches only events stored with a null source.
        Fire(nullptr, EventSignal, &a.text);
        break;
    case ActionAllowPage:
        if (a.page) a.page->EnableControls(TRUE);
        break;
    case ActionDisallowPage:
        if (a.page) a.page->EnableControls(FALSE);
        break;
    default:
        break;
    }
}

void Events::Swap(Events& other)
{
    // depth_ and actionsRun_ stay with their engine and would not fit the traded lists during a
    // firing.
    events_.swap(other.events_);
    retired_.swap(other.retired_);
}

int Events::GetLiveEventCount() const
{
    int n = 0;
    for (const auto& e : events_) n += !e->dead;
    return n;
}
