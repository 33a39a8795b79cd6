// Test helpers for the controls: a windowless control that records what actions do to it, and
// a way to make a control report every event it fires to that recorder.
#pragma once
#include <string>
#include <vector>
#include "forms/Events.h"
#include "forms/Visual.h"

// Records the texts that actions set (one line per SetText) and the values (SetValue).
class ControlProbe : public Visual {
public:
    ControlProbe() : Visual(ControlRect{500, 500, 10, 10}, "probe") {}
    BOOL Create(HWND) override { return FALSE; }
    void RegisterKind(PaintList&) override {}
    void AddRect(RectList&) override {}
    void SetText(const CString& text) override { texts.push_back(text.str()); }
    void SetValue(const CString& text, BOOL fromProgram) override { values.push_back(text.str()); }
    CString GetValueText(BOOL) override { return value; }

    std::string Joined() const
    {
        std::string s;
        for (const auto& t : texts) s += (s.empty() ? "" : " ") + t;
        return s;
    }

    std::vector<std::string> texts;
    std::vector<std::string> values;
    CString value;
};

// An action list of one action.
inline std::vector<Action*> OneAction(int code, Visual* target, const CString& text = CString(),
                                      Visual* other = nullptr, Page* page = nullptr)
{
    return {new Action{code, target, text, other, page}};
}

// Makes source report each of the codes to the probe as its decimal text (codes 42 to 52).
inline void ReportEvents(Visual* source, ControlProbe* probe, std::initializer_list<int> codes)
{
    for (int code : codes) {
        CString text;
        text.Format("%d", code);
        theEvents.AddEvent(source, code, EventArgument{}, OneAction(ActionSetText, probe, text));
    }
    source->EnableEvents();
}

// Every event code a control can fire by itself.
inline void ReportAllEvents(Visual* source, ControlProbe* probe)
{
    ReportEvents(source, probe, {42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52});
}
