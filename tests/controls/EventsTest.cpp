/*
 * Registers events with the shared engine theEvents, fires them, and checks their effects. An
 * event ties a source control and a numeric code to a list of actions, and most tests let an
 * action set a text on a ControlProbe, whose Joined() gives those texts in order of arrival. One
 * string comparison thus checks both which events ran and in which order. The engine outlives each
 * test, so the fixture empties it at teardown. The later tests cover deleted targets, emptying
 * during a firing, and actions that trigger each other.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "forms/Button.h"
#include "forms/Events.h"
#include "forms/Page.h"
#include "forms/Text.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TestPageView.h"
#include "tests/controls/ControlProbe.h"

namespace {
struct EventEngine : ::testing::Test {
    // The body runs before the members are destroyed, so the events are gone before the probe and
    // source they point to.
    ~EventEngine() override { theEvents.RemoveAll(); }
    void Add(Visual* source, int code, const CString& literal, std::vector<Action*> actions, Visual* other = nullptr)
    {
        theEvents.AddEvent(source, code, EventArgument{literal, other}, actions);
        // Signal events are added with a null source and have no control to enable.
        if (source) source->EnableEvents();
    }
    void Report(Visual* source, int code, const char* said, const CString& literal = CString(), Visual* other = nullptr)
    {
        Add(source, code, literal, OneAction(ActionSetText, &probe, said), other);
    }
    ControlProbe probe;
    Text source{ControlRect{0, 0, 10, 10}, "source"};
};
}

TEST_F(EventEngine, OnlyTheFirstMatchingEventRunsForPlainCodes)
{
    Report(&source, 49, "first");
    // Has the same source and code as the event above, so it stays silent: for code 49 the search
    // ends at the first match.
    Report(&source, 49, "second");
    Report(&source, 50, "right");
    theEvents.Fire(&source, 49, nullptr);
    theEvents.Fire(&source, 50, nullptr);
    EXPECT_EQ("first right", probe.Joined());
}

TEST_F(EventEngine, ValueAndTextChangesRunEveryMatchingEventInOrder)
{
    Text other{ControlRect{0, 0, 10, 10}, "7"};
    other.EnableEvents();
    ControlProbe valued;
    valued.value = "7";
    Report(&source, 51, "a");
    Report(&source, 55, "literal", "7");
    Report(&source, 51, "b");
    Report(&source, 54, "caption", CString(), &other);
    Report(&source, 53, "value", CString(), &valued);
    Report(&source, 58, "text-literal", "7");
    Report(&source, 52, "text");
    CString seven = "7";
    // Firing 51 also reaches the events under 53, 54 and 55 whose operand equals the new value:
    // the value of valued, the caption of other and the literal are all "7". Events 58 and 52 wait
    // for the text change fired below.
    theEvents.Fire(&source, 51, &seven);
    EXPECT_EQ("a literal b caption value", probe.Joined());
    probe.texts.clear();
    theEvents.Fire(&source, 52, &seven);
    EXPECT_EQ("text-literal text", probe.Joined());
}

TEST_F(EventEngine, LiteralsCompareWholeTextsExactly)
{
    Report(&source, 55, "hit", "1");
    // A numeric comparison would accept "01", a trimming one " 1" and "1 ", and a prefix one "11".
    for (const char* t : {"01", " 1", "1 ", "", "11"}) {
        CString v = t;
        theEvents.Fire(&source, 51, &v);
    }
    EXPECT_EQ("", probe.Joined());
    CString one = "1";
    theEvents.Fire(&source, 51, &one);
    EXPECT_EQ("hit", probe.Joined());
}

TEST_F(EventEngine, ASignalRunsTheFirstSignalEventOfThatNameOnly)
{
    Add(nullptr, 59, "go", OneAction(ActionSetText, &probe, "one"));
    Add(nullptr, 59, "go", OneAction(ActionSetText, &probe, "two"));
    Add(nullptr, 59, "Go", OneAction(ActionSetText, &probe, "case"));
    // The raised signal finds its event by the literal, not by a source. Neither the second "go"
    // nor "Go" may add to the output.
    Add(&source, 49, "", OneAction(ActionRaiseSignal, nullptr, "go"));
    theEvents.Fire(&source, 49, nullptr);
    EXPECT_EQ("one", probe.Joined());
}

TEST_F(EventEngine, AnEventWithoutActionsIsNotStored)
{
    Add(&source, 49, "", {});
    // Had the empty event been stored, it would be the first match for code 49 and keep "runs"
    // below from running.
    EXPECT_EQ(0, theEvents.GetEventCount());
    Report(&source, 49, "runs");
    theEvents.Fire(&source, 49, nullptr);
    EXPECT_EQ("runs", probe.Joined());
    theEvents.RemoveAll();
    theEvents.Fire(&source, 49, nullptr);
    EXPECT_EQ("runs", probe.Joined());
}

TEST_F(EventEngine, ActionsActOnTheirTargets)
{
    TestPageView view;
    auto page = std::make_unique<Page>("P");
    auto* target = new Button(ControlRect{10, 10, 60, 20}, "target");
    auto* onPage = new Button(ControlRect{10, 40, 60, 20}, "paged");
    page->AddControl(target);
    page->AddOwned(target);
    page->AddControl(onPage);
    page->AddOwned(onPage);
    // The page must be shown before the window handles are read below, since they are kept for the
    // checks.
    view.ShowPage(*page);
    ControlProbe other;
    other.value = "other's value";
    other.SetCaption("other's caption");
    HWND t = target->GetHwnd();
    HWND p = onPage->GetHwnd();

    // The rows run in order and build on each other: 61 hides before 60 shows, 63 disables before
    // 62 enables, and 74 before 73. In the opposite order, the showing and enabling rows would
    // pass without their action doing anything.
    struct Case {
        int action;
        const char* text;
        bool withOther;
        // A function, so that the state is read after the action has run and not when the table is
        // built.
        std::function<bool()> effect;
    } cases[] = {
        {61, "", false, [&] { return !::IsWindowVisible(t) && !target->IsVisible(); }},
        {60, "", false, [&] { return ::IsWindowVisible(t) && target->IsVisible(); }},
        {63, "", false, [&] { return !::IsWindowEnabled(t) && !target->HasFlag(Visual::kEnabled); }},
        {62, "", false, [&] { return ::IsWindowEnabled(t) && target->HasFlag(Visual::kEnabled); }},
        {65, "ny text", false, [&] { return target->GetCaption() == "ny text"; }},
        {67, "", true, [&] { return target->GetCaption() == "other's caption"; }},
        {74, "", false, [&] { return !::IsWindowEnabled(p) && !onPage->IsEnabled(); }},
        {73, "", false, [&] { return ::IsWindowEnabled(p) && onPage->IsEnabled(); }},
    };
    int n = 0;
    for (auto& c : cases) {
        // Each action names target as its control, but rows 74 and 73 check onPage, so their
        // effect has to come through the page argument.
        Action* a = new Action{c.action, target, c.text, c.withOther ? &other : nullptr, page.get()};
        Add(&source, 49, "", {a});
        theEvents.Fire(&source, 49, nullptr);
        EXPECT_TRUE(c.effect()) << "action " << c.action;
        // Only the first match runs for code 49, so an event left here would run again in place of
        // the next row's.
        theEvents.RemoveAll();
        ++n;
    }

    // Values and texts from the other control go to the target as the action says.
    struct { int action; const char* text; bool withOther; const char* texts; const char* values; } onProbe[] = {
        {66, "", true, "other's value", ""},
        {68, "5", false, "", "5"},
        {69, "", true, "", "other's value"},
        {70, "", true, "", "other's caption"},
    };
    // Actions 66 and 69 both read the other control's value, but 66 delivers it as a text and 69
    // as a value. Action 70 delivers the caption as a value, and 68 its own literal.
    for (auto& c : onProbe) {
        ControlProbe target2;
        Add(&source, 49, "", {new Action{c.action, &target2, c.text, c.withOther ? &other : nullptr, nullptr}});
        theEvents.Fire(&source, 49, nullptr);
        EXPECT_EQ(c.texts, target2.Joined()) << c.action;
        // A row that sets only a text leaves values empty, so the size is checked before the first
        // element is read.
        EXPECT_EQ(std::string(c.values), target2.values.empty() ? "" : target2.values[0]) << c.action;
        theEvents.RemoveAll();
    }

    // The focus action focuses the target's window.
    Add(&source, 49, "", OneAction(ActionFocus, onPage));
    // Row 73 left this button enabled, which a window must be to take the focus.
    theEvents.Fire(&source, 49, nullptr);
    EXPECT_EQ(p, ::GetFocus());
    theEvents.RemoveAll();

    MessageBoxScript boxes;
    boxes.Expect(0);
    Add(&source, 49, "", OneAction(ActionMessageBox, nullptr, "Hej"));
    theEvents.Fire(&source, 49, nullptr);
    // An assertion that ends the test, because the next lines read the first call.
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_STREQ("Hej", boxes.Calls()[0].text);
    EXPECT_EQ(UINT(MB_OK), boxes.Calls()[0].type);
    page->DestroyControls();
}

TEST_F(EventEngine, ACycleOfActionsEndsAndTheRestStillRun)
{
    // A's text change sets B's text twice, B's sets A's: without a bound this never ends.
    Text a{ControlRect{0, 0, 10, 10}, "a"}, b{ControlRect{0, 0, 10, 10}, "b"};
    Add(&a, 52, "", {new Action{ActionSetText, &b, "from a"}, new Action{ActionSetText, &b, "again"},
                     new Action{ActionSetText, &probe, "a done"}});
    Add(&b, 52, "", {new Action{ActionSetText, &a, "from b"}, new Action{ActionSetText, &a, "again"},
                     new Action{ActionSetText, &probe, "b done"}});
    // a's event sets b, and b's event sets a twice, but a's event is still running and is not
    // entered again, so b reports "b done". The second action of a sets b once more, which gives
    // the second "b done", and then a reports "a done".
    a.SetText("start");
    EXPECT_EQ("b done b done a done", probe.Joined());
    EXPECT_STREQ("again", a.GetCaption());
    EXPECT_STREQ("again", b.GetCaption());
}

TEST_F(EventEngine, ALongChainOfEventsStopsAtTheDepthBound)
{
    std::vector<std::unique_ptr<Text>> chain;
    // Held by pointer, so the addresses stored in the events stay valid whatever the vector does.
    for (int i = 0; i < 100; ++i) chain.push_back(std::make_unique<Text>(ControlRect{0, 0, 1, 1}, "x"));
    for (int i = 0; i + 1 < 100; ++i) Add(chain[i].get(), 52, "", OneAction(ActionSetText, chain[i + 1].get(), "y"));
    chain[0]->SetText("y");
    int reached = 0;
    for (auto& t : chain) reached += t->GetCaption() == "y";
    // The test sets the first text itself, and each permitted level sets one more. With a bound of
    // 3, four texts would read "y".
    EXPECT_EQ(Events::kMaxDepth + 1, reached);
    // The engine is usable again afterwards.
    Report(&source, 49, "after");
    theEvents.Fire(&source, 49, nullptr);
    EXPECT_EQ("after", probe.Joined());
}

TEST_F(EventEngine, EventsOfADeletedPageNeverRunAgain)
{
    auto page = std::make_unique<Page>("P");
    auto* gone = new Text(ControlRect{0, 0, 10, 10}, "gone");
    page->AddControl(gone);
    page->AddOwned(gone);
    Report(gone, 49, "from gone");
    // This event belongs to a control that survives. Its first two actions refer to the deleted
    // text and page and must drop out, while the third still runs.
    Add(&source, 49, "", {new Action{ActionSetText, gone, "x"}, new Action{ActionAllowPage, nullptr, "", nullptr, page.get()},
                          new Action{ActionSetText, &probe, "still"}});
    // Keeps only the old address, to fire with after the deletion; nothing may read through it.
    Visual* dangling = gone;
    page.reset();
    theEvents.Fire(dangling, 49, nullptr);
    theEvents.Fire(&source, 49, nullptr);
    EXPECT_EQ("still", probe.Joined());
}

TEST_F(EventEngine, EmptyingTheEngineWhileItFiresEndsTheFiringSafely)
{
    // A probe whose text change empties the engine, as reading another template would.
    struct Emptier : ControlProbe {
        void SetText(const CString& text) override
        {
            ControlProbe::SetText(text);
            theEvents.RemoveAll();
        }
    } emptier;
    // The first action empties the engine in the middle of this list, so the list has to last
    // until "rest" has run. The event "later" would otherwise follow, since 51 runs every match.
    Add(&source, 51, "", {new Action{ActionSetText, &emptier, "empty"}, new Action{ActionSetText, &probe, "rest"}});
    Report(&source, 51, "later");
    CString v = "v";
    theEvents.Fire(&source, 51, &v);
    EXPECT_EQ("empty", emptier.Joined());
    EXPECT_EQ("rest", probe.Joined()) << "the running event finishes; later ones are gone";
    EXPECT_EQ(0, theEvents.GetEventCount());
}

TEST_F(EventEngine, ActionsThatFanOutIntoEachOtherStillEndSoon)
{
    // Each text's change sets every other text: the chains through ten events are millions.
    std::vector<std::unique_ptr<Text>> texts;
    for (int i = 0; i < 10; ++i) texts.push_back(std::make_unique<Text>(ControlRect{0, 0, 1, 1}, "t"));
    for (int i = 0; i < 10; ++i) {
        std::vector<Action*> actions;
        for (int j = 0; j < 10; ++j)
            if (j != i) actions.push_back(new Action{ActionSetText, texts[j].get(), "x"});
        // Comes last in each list, so the probe's text count is the number of events that ran to
        // their end.
        actions.push_back(new Action{ActionSetText, &probe, "ran"});
        Add(texts[i].get(), 52, "", actions);
    }
    texts[0]->SetText("go");
    EXPECT_GT(probe.texts.size(), 100u);
    EXPECT_LT(probe.texts.size(), size_t(Events::kMaxActions));
    EXPECT_EQ("ran", probe.texts.back());
}
