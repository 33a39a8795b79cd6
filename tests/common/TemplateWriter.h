// Writes compiled form templates for tests and the sample installation: well-formed ones
// through the element calls, malformed ones through the raw byte calls. Controls, pages and
// option lists return the index by which later records refer to them.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "forms/DialogUnits.h"
#include "forms/TemplateFormat.h"
#include "framework/CString.h"

struct TemplateItem {
    int address;        // BitAddress value
    int size;           // bits
    int type = 0;       // conversion type
    int flags = 0;      // item flags
    CString text = "";  // default text
};

struct TemplateLimits {
    int maxChars = TemplateFormat::kNoLimit;
    int minChars = TemplateFormat::kNoLimit;
    int maxValue = TemplateFormat::kNoLimit;
    int minValue = TemplateFormat::kNoLimit;
};

struct TemplateAction {
    int code;
    int target = 0;  // control index (60 to 70)
    int other = 0;   // control index (66, 67, 69, 70)
    CString text;    // 65, 68, 71, 72
    int page = 0;    // page index (73, 74)
};

struct TemplateEvent {
    int code;
    int source = 0;  // control index (42 to 58)
    int other = 0;   // control index (53, 54, 56, 57)
    CString text;    // literal (55, 58) or signal name (59)
    std::vector<TemplateAction> actions;
};

struct TemplateLogDefinition {
    int code;
    std::vector<std::pair<int, CString>> items;  // kind byte, text
};

// How the finished file is framed; the defaults make a readable one.
struct TemplateFrame {
    std::string tag = std::string(TemplateFormat::kTag, TemplateFormat::kTagSize);
    int version = TemplateFormat::kVersion;
    bool checksum = true;
    int checksumDelta = 0;
};

class TemplateWriter {
public:
    using Options = std::vector<std::pair<CString, CString>>;

    TemplateWriter(const char* systemName = "S", const char* rootLabel = "R");

    // Raw bytes of the checksummed part, written as they are.
    TemplateWriter& Byte(int b);
    TemplateWriter& Int(int v);
    TemplateWriter& String(const char* text);

    // Body elements.
    TemplateWriter& Group(const char* label);
    TemplateWriter& EndGroup();
    int Page(const char* name);  // writes the page token and name; the page index
    TemplateWriter& EndPage();
    TemplateWriter& FileIdAddress(int address);
    TemplateWriter& SystemBlockAddress(int address);
    TemplateWriter& HelpFile(const char* name);
    TemplateWriter& AltTransferMode(int value);
    TemplateWriter& LogDefinitions(const std::vector<TemplateLogDefinition>& definitions);
    TemplateWriter& EndBody();

    // Page elements. Controls return their control index, or -1 without flag 1.
    int Text(const char* caption, DialogRect rect, int flags = 0);
    int Frame(const char* caption, DialogRect rect, int flags = 0);
    int Button(const char* caption, DialogRect rect, int flags = 0);
    int Picture(const char* file, DialogRect rect, int flags = 0);
    int Checkbox(const char* caption, DialogRect rect, int flags, const TemplateItem& item, char on = '1',
                 char off = '0');
    int Editbox(const char* caption, DialogRect rect, int flags, const TemplateItem& item, int pattern,
                const TemplateLimits& limits = TemplateLimits());
    int Listbox(const char* caption, DialogRect rect, int flags, const TemplateItem& item, int list);
    int Radiogroup(const char* caption, int flags, const TemplateItem& item);
    int Radiobutton(const char* caption, DialogRect rect, int flags, const char* value, int group);
    int OptionList(const Options& options);  // the option-list index
    TemplateWriter& PrintHeading(const char* text);

    // Events section: the total counts events and actions.
    TemplateWriter& Events(const std::vector<TemplateEvent>& events);
    TemplateWriter& EventsTotal(int total);
    TemplateWriter& Event(const TemplateEvent& event);

    // Common parts of records, for hand-made malformed ones.
    TemplateWriter& Rect(DialogRect rect);
    TemplateWriter& Item(const TemplateItem& item);

    // Bytes written after the version byte so far (the checksum not included).
    size_t BodySize() const { return body_.size(); }
    // The whole file.
    std::string Bytes(const TemplateFrame& frame = TemplateFrame()) const;
    bool Save(const CString& path, const TemplateFrame& frame = TemplateFrame()) const;

    static UINT Sum(const std::string& bytes, size_t from, size_t to);

private:
    int Register(int flags);
    void ControlHead(int token, const char* caption, const DialogRect* rect, int flags);

    std::string body_;
    int controls_ = 0;
    int pages_ = 0;
    int lists_ = 0;
};
