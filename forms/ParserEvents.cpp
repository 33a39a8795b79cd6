// The log event definitions and the events section of a template.
#include "forms/Parser.h"
#include "forms/Events.h"
#include "forms/TemplateFormat.h"
#include "forms/Visual.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"

using namespace TemplateFormat;

void Parser::ReadLogDefinitions()
{
    BYTE b = in_.ReadByte();
    while (b == kLogDefinition) {
        std::vector<LogDefinitionItem>& items = logDefinitions_[in_.ReadInt()];
        bool first = true;
        b = in_.ReadByte();
        while (b != kLogDefinition && b != kLogSectionEnd) {
            CString text = in_.ReadString();
            items.push_back({int(b), text});
            if (first) {
                // the first item of a definition carries the event's title
                int n = text.GetLength();
                titles_.AddTail(n > 0 && text[n - 1] == '\n' ? text.Left(n - 1) : text);
                first = false;
            }
            b = in_.ReadByte();
        }
    }
}

void Parser::ReadEvents()
{
    // Counted in 64 bits: a negative action count lowers the count, and a run of them must not
    // wrap it round.
    long long total = in_.ReadCount(), counted = 0;
    while (counted < total) {
        int code = in_.ReadInt();
        if (code < kFirstEvent || code > kLastEvent) {
            AfxMessageBox(IDS_WRONG_TEMPLATE_VERSION, MB_OK);
            throw ParseError();
        }
        EventShape shape = EventPayload(code);
        Visual* source = shape.source ? ControlAt(in_.ReadInt()) : nullptr;
        EventArgument argument;
        if (shape.other) argument.other = ControlAt(in_.ReadInt());
        if (shape.text) argument.text = in_.ReadString();
        int n = in_.ReadCount();
        std::vector<std::unique_ptr<Action>> actions;
        for (int i = 0; i < n; ++i) {
            auto action = std::make_unique<Action>();
            action->code = in_.ReadInt();
            if (action->code < kFirstAction || action->code > kLastAction) {
                AfxMessageBox(IDS_WRONG_TEMPLATE_VERSION, MB_OK);
                throw ParseError();
            }
            ActionShape as = ActionPayload(action->code);
            if (as.target) action->target = ControlAt(in_.ReadInt());
            if (as.other) action->other = ControlAt(in_.ReadInt());
            if (as.text) action->text = in_.ReadString();
            if (as.page) action->page = PageAt(in_.ReadInt());
            actions.push_back(std::move(action));
        }
        events_.Add(source, code, argument, std::move(actions));
        if (source) source->EnableEvents();
        counted += 1 + (long long)n;  // a negative count still enters the total
    }
}
