/*
 * Builds a template in memory by appending to one body, so the order of calls is the order of the
 * bytes. All content of the body passes through Byte(), Int() and String(). Calls that add a page,
 * a control or an option list return its number; most others return the writer so that they can be
 * chained. Nothing checks the order, so the caller must close groups, pages and the body itself.
 * Bytes() puts the tag and version before the body and, if wanted, a checksum after it, and Save()
 * writes the result to disk.
 */
#include "tests/common/TemplateWriter.h"
#include "tests/common/TempDir.h"

using namespace TemplateFormat;

TemplateWriter::TemplateWriter(const char* systemName, const char* rootLabel)
{
    // These two strings open the body, ahead of anything a caller can add.
    String(systemName);
    String(rootLabel);
}

TemplateWriter& TemplateWriter::Byte(int b)
{
    // Only the low eight bits are kept: 300 is written as 44.
    body_ += char(BYTE(b));
    return *this;
}

TemplateWriter& TemplateWriter::Int(int v)
{
    UINT u = UINT(v);
    // Four bytes, highest first: 258 becomes 00 00 01 02 and -1 becomes FF FF FF FF. The shift
    // works on the unsigned copy, so no sign bits are involved.
    for (int shift = 24; shift >= 0; shift -= 8) body_ += char(BYTE(u >> shift));
    return *this;
}

TemplateWriter& TemplateWriter::String(const char* text)
{
    // A null text is written like an empty one, as a single zero byte.
    body_ += text ? text : "";
    body_ += '\0';
    return *this;
}

TemplateWriter& TemplateWriter::Group(const char* label)
{
    return Byte(GroupStart).String(label);
}

TemplateWriter& TemplateWriter::EndGroup()
{
    return Byte(GroupEnd);
}

int TemplateWriter::Page(const char* name)
{
    Byte(PageStart).String(name);
    // Pages are numbered in the order they are written; groups do not take a number.
    return pages_++;
}

TemplateWriter& TemplateWriter::EndPage()
{
    return Byte(EndOfPage);
}

TemplateWriter& TemplateWriter::FileIdAddress(int address)
{
    // The qualifier is needed: inside the class the plain name means this method, not the token.
    // The same goes for the other tokens written with it.
    return Byte(TemplateFormat::FileIdAddress).Int(address);
}

TemplateWriter& TemplateWriter::SystemBlockAddress(int address)
{
    return Byte(TemplateFormat::SystemBlockAddress).Int(address);
}

TemplateWriter& TemplateWriter::HelpFile(const char* name)
{
    return Byte(TemplateFormat::HelpFile).String(name);
}

TemplateWriter& TemplateWriter::AltTransferMode(int value)
{
    return Byte(TemplateFormat::AltTransferMode).Int(value);
}

TemplateWriter& TemplateWriter::LogDefinitions(const std::vector<TemplateLogDefinition>& definitions)
{
    // No count is written. Each definition starts with its own token and the end token closes the
    // section, so an empty list is just the start and end tokens.
    Byte(LogDefinitionsStart);
    for (const auto& d : definitions) {
        Byte(kLogDefinition).Int(d.code);
        for (const auto& item : d.items) Byte(item.first).String(item.second);
    }
    return Byte(kLogSectionEnd);
}

TemplateWriter& TemplateWriter::EndBody()
{
    return Byte(EndOfBody);
}

int TemplateWriter::Register(int flags)
{
    // Only controls flagged Registered take a number. Three controls of which the second is not
    // flagged get n, -1 and n+1, so the number is not the control's position in the template.
    return (flags & Registered) ? controls_++ : -1;
}

TemplateWriter& TemplateWriter::Rect(DialogRect rect)
{
    return Int(rect.x).Int(rect.y).Int(rect.cx).Int(rect.cy);
}

TemplateWriter& TemplateWriter::Item(const TemplateItem& item)
{
    return Int(item.address).Int(item.size).Int(item.type).Int(item.flags).String(item.text);
}

void TemplateWriter::ControlHead(int token, const char* caption, const DialogRect* rect, int flags)
{
    Byte(token).String(caption);
    // A radiogroup passes null and has no rectangle at all in the bytes, not four zeros.
    if (rect) Rect(*rect);
    Int(flags);
}

int TemplateWriter::Text(const char* caption, DialogRect rect, int flags)
{
    ControlHead(TextControl, caption, &rect, flags);
    return Register(flags);
}

int TemplateWriter::Frame(const char* caption, DialogRect rect, int flags)
{
    ControlHead(FrameControl, caption, &rect, flags);
    return Register(flags);
}

int TemplateWriter::Button(const char* caption, DialogRect rect, int flags)
{
    ControlHead(ButtonControl, caption, &rect, flags);
    return Register(flags);
}

int TemplateWriter::Picture(const char* file, DialogRect rect, int flags)
{
    ControlHead(PictureControl, file, &rect, flags);
    return Register(flags);
}

int TemplateWriter::Checkbox(const char* caption, DialogRect rect, int flags, const TemplateItem& item, char on,
                             char off)
{
    ControlHead(CheckboxControl, caption, &rect, flags);
    // Each character is followed by a zero byte, which makes it a string of one character: '1' is
    // written as 31 00.
    Item(item).Byte(on).Byte(0).Byte(off).Byte(0);
    return Register(flags);
}

int TemplateWriter::Editbox(const char* caption, DialogRect rect, int flags, const TemplateItem& item, int pattern,
                            const TemplateLimits& limits)
{
    ControlHead(EditControl, caption, &rect, flags);
    // For both characters and values the upper limit goes before the lower one.
    Item(item).Int(pattern).Int(limits.maxChars).Int(limits.minChars).Int(limits.maxValue).Int(limits.minValue);
    return Register(flags);
}

int TemplateWriter::Listbox(const char* caption, DialogRect rect, int flags, const TemplateItem& item, int list)
{
    ControlHead(ListControl, caption, &rect, flags);
    Item(item).Int(list);
    return Register(flags);
}

int TemplateWriter::Radiogroup(const char* caption, int flags, const TemplateItem& item)
{
    ControlHead(RadiogroupControl, caption, nullptr, flags);
    Item(item);
    return Register(flags);
}

int TemplateWriter::Radiobutton(const char* caption, DialogRect rect, int flags, const char* value, int group)
{
    ControlHead(RadiobuttonControl, caption, &rect, flags);
    String(value).Int(group);
    return Register(flags);
}

int TemplateWriter::OptionList(const Options& options)
{
    // The number of options comes first, then two strings for each. Lists have a count of their
    // own, apart from that of the controls.
    Byte(TemplateFormat::OptionList).Int(int(options.size()));
    for (const auto& o : options) String(o.first).String(o.second);
    return lists_++;
}

TemplateWriter& TemplateWriter::PrintHeading(const char* text)
{
    return Byte(TemplateFormat::PrintHeading).String(text);
}

TemplateWriter& TemplateWriter::Events(const std::vector<TemplateEvent>& events)
{
    int total = 0;
    // The total counts each event and each of its actions: two events with 2 and 0 actions give 3
    // + 1 = 4. It goes ahead of the first event.
    for (const auto& e : events) total += 1 + int(e.actions.size());
    EventsTotal(total);
    for (const auto& e : events) Event(e);
    return *this;
}

TemplateWriter& TemplateWriter::EventsTotal(int total)
{
    return Int(total);
}

TemplateWriter& TemplateWriter::Event(const TemplateEvent& e)
{
    Int(e.code);
    // The code decides which fields follow. A field its shape lacks is left out altogether, so a
    // value set there in `e` is dropped silently; the actions below work the same way.
    EventShape shape = EventPayload(e.code);
    if (shape.source) Int(e.source);
    if (shape.other) Int(e.other);
    if (shape.text) String(e.text);
    Int(int(e.actions.size()));
    for (const auto& a : e.actions) {
        Int(a.code);
        ActionShape as = ActionPayload(a.code);
        if (as.target) Int(a.target);
        if (as.other) Int(a.other);
        if (as.text) String(a.text);
        if (as.page) Int(a.page);
    }
    return *this;
}

UINT TemplateWriter::Sum(const std::string& bytes, size_t from, size_t to)
{
    UINT sum = 0;
    // Bytes are added as unsigned values, so FF 02 gives 257. `to` is exclusive, and a range past
    // the end is cut off there.
    for (size_t i = from; i < to && i < bytes.size(); ++i) sum += BYTE(bytes[i]);
    return sum;
}

// The body is left unchanged, so one writer can give the same template in several frames.
std::string TemplateWriter::Bytes(const TemplateFrame& frame) const
{
    std::string out = frame.tag;
    out += char(BYTE(frame.version));
    out += body_;
    if (frame.checksum) {
        // The sum covers the body alone, not the tag and version. A checksumDelta other than 0
        // makes the stored sum differ from the real one: a body summing to 258 with a delta of 1
        // ends in 00 00 01 03.
        UINT sum = Sum(body_, 0, body_.size()) + UINT(frame.checksumDelta);
        for (int shift = 24; shift >= 0; shift -= 8) out += char(BYTE(sum >> shift));
    }
    return out;
}

bool TemplateWriter::Save(const CString& path, const TemplateFrame& frame) const
{
    std::string bytes = Bytes(frame);
    return TempDir::WriteFile(path, bytes.data(), bytes.size());
}
