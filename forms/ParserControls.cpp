// The controls of a template page and the data items they are bound to.
#include "forms/Parser.h"
#include "forms/Button.h"
#include "forms/BitField.h"
#include "forms/CDib.h"
#include "forms/CheckboxCH.h"
#include "forms/EditLimits.h"
#include "forms/Editbox.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Listbox.h"
#include "forms/Picture.h"
#include "forms/Radiobutton.h"
#include "forms/Radiogroup.h"
#include "forms/TemplateFormat.h"
#include "forms/Text.h"

using namespace TemplateFormat;

namespace {
// Copies the pixel rectangle field by field into the separate type that the control constructors
// take.
ControlRect ToControlRect(const DialogRect& r)
{
    ControlRect c;
    c.x = r.x;
    c.y = r.y;
    c.cx = r.cx;
    c.cy = r.cy;
    return c;
}

// Bytes of memory a field at that position and of that size touches.
unsigned long long FieldBytes(BitAddress position, BitAddress size)
{
    // Rounds up from the byte that holds the first bit: 4 bits at bit offset 6 give (6 + 7 + 4) /
    // 8 = 2 bytes. An empty field touches none. The 64-bit constant keeps a huge size from
    // wrapping the sum.
    UINT bits = FieldBits(size);
    return bits ? (position.BitOffset() + 7ull + bits) / 8 : 0;
}

void ReadLimit(TemplateInput& in, BYTE present, EditLimits& limits, int& value)
{
    // The value is stored even when it stands for no limit; only the flag tells whether it counts.
    value = in.ReadInt();
    if (value != kNoLimit) limits.flags |= present;
}
}

DialogRect Parser::ReadRect()
{
    DialogRect r;
    r.x = in_.ReadInt();
    r.y = in_.ReadInt();
    r.cx = in_.ReadInt();
    r.cy = in_.ReadInt();
    return DialogUnitsToPixels(r);
}

DataItem* Parser::ReadDataItem(bool secret)
{
    BitAddress address, size;
    address.SetValue(in_.ReadInt());
    size.SetValue(in_.ReadInt());
    // Controls with the same address share one item, and the record read last sets its size, type,
    // flags and text.
    DataItem* item = form_->items.GetOrCreate(address);
    // A field of the central lies inside its memory; file-only values have no place there.
    if (!address.IsVirtual()) {
        // The end is the first bit after the field, so a field may finish exactly at the end of
        // memory. Byte 2, bit offset 3 and 5 bits give 16 + 3 + 5 = 24.
        unsigned long long end = address.ByteIndex() * 8ull + address.BitOffset() + FieldBits(size);
        // A later record of the item replaces its size.
        fieldBytes_ = fieldBytes_ - FieldBytes(address, item->GetSize()) + FieldBytes(address, size);
        if (end > kMemoryBytes * 8ull || fieldBytes_ > (unsigned long long)kMostFieldBytes) throw ParseError();
    }
    item->GetSize() = size;
    item->type = BYTE(in_.ReadInt());
    item->flags = BYTE(in_.ReadInt());
    // The default of a password-style box must not reach the debug log when a later record
    // replaces it.
    if (secret) item->SetSecret(true);
    item->SetText(in_.ReadText());
    return item;
}

DialogRect Parser::SizePicture(const DialogRect& rect, CDib* dib)
{
    DialogRect r = rect;
    if (!dib) {
        r.cx = 30;
        r.cy = 30;
    } else if (r.cx == 0 || r.cy == 0) {
        // One zero side is enough to take both from the bitmap. A 100 by 50 bitmap in a 0 by 40
        // rectangle, with edges of 2, ends as 104 by 54.
        CSize size = dib->GetSize();
        r.cx = size.cx;
        r.cy = size.cy;
    }
    // The picture window has a sunken edge that takes its room from the client area; the extra
    // size leaves the bitmap its full extent.
    r.cx += 2 * edgeX_;
    r.cy += 2 * edgeY_;
    return r;
}

std::unique_ptr<Visual> Parser::ReadControl(int token)
{
    CString caption = in_.ReadString();
    DialogRect rect = {0, 0, 0, 0};
    // A radio group has no rectangle in the file. Reading one would shift every later field of the
    // record.
    if (token != RadiogroupControl) rect = ReadRect();
    int flags = in_.ReadInt();
    std::unique_ptr<Visual> control;
    switch (token) {
    case TextControl:
        control = std::make_unique<Text>(ToControlRect(rect), caption);
        break;
    case FrameControl:
        control = std::make_unique<Frame>(ToControlRect(rect), caption);
        break;
    case ButtonControl:
        control = std::make_unique<Button>(ToControlRect(rect), caption);
        break;
    case CheckboxControl: {
        DataItem* item = ReadDataItem(false);
        // Separate initialisers run from left to right, which fixes the order of the four reads;
        // as arguments of one call their order would be open. Both values must be nonzero and each
        // must be followed by a zero byte.
        BYTE on = in_.ReadByte(), z1 = in_.ReadByte(), off = in_.ReadByte(), z2 = in_.ReadByte();
        if (on == 0 || off == 0 || z1 != 0 || z2 != 0) throw ParseError();
        control = std::make_unique<CheckboxCH>(ToControlRect(rect), caption, item, on, off);
        break;
    }
    case EditControl: {
        DataItem* item = ReadDataItem((flags & Password) != 0);
        BYTE pattern = BYTE(in_.ReadInt());
        EditLimits limits;
        // The file holds the limits in this order: most characters, fewest characters, highest
        // value, lowest value.
        ReadLimit(in_, EditLimits::kMaxChars, limits, limits.maxChars);
        ReadLimit(in_, EditLimits::kMinChars, limits, limits.minChars);
        ReadLimit(in_, EditLimits::kMaxValue, limits, limits.maxValue);
        ReadLimit(in_, EditLimits::kMinValue, limits, limits.minValue);
        auto edit = std::make_unique<Editbox>(ToControlRect(rect), caption, item, pattern);
        edit->SetLimits(limits);
        edit->SetNoAutoScroll((flags & NoAutoScroll) != 0);
        edit->SetMultiline((flags & Multiline) != 0);
        edit->SetPassword((flags & Password) != 0);
        control = std::move(edit);
        break;
    }
    case ListControl: {
        DataItem* item = ReadDataItem(false);
        // The list must come earlier in the file than the control that uses it, else ListAt
        // throws.
        ItemList* list = ListAt(in_.ReadInt());
        control = std::make_unique<Listbox>(ToControlRect(rect), caption, item, list);
        break;
    }
    case RadiobuttonControl: {
        // The group is named by its index among the registered controls, so it must be registered
        // and come before its buttons.
        CString value = in_.ReadString();
        // A button can only join a group.
        auto* group = dynamic_cast<Radiogroup*>(ControlAt(in_.ReadInt()));
        if (!group) throw ParseError();
        control = std::make_unique<Radiobutton>(ToControlRect(rect), caption, value, group);
        break;
    }
    case RadiogroupControl: {
        DataItem* item = ReadDataItem(false);
        control = std::make_unique<Radiogroup>(caption, item);
        break;
    }
    case PictureControl: {
        // The bitmap stays with the form and may be null, in which case SizePicture gives a fixed
        // size.
        CDib* dib = form_->GetPicture(caption);
        control = std::make_unique<Picture>(ToControlRect(SizePicture(rect, dib)), caption, dib);
        break;
    }
    default:
        throw ParseError();
    }
    // No window exists yet, so both calls set the state with which the control will be created.
    if (flags & StartsDisabled) control->Enable(FALSE);
    if (flags & StartsHidden) control->Show(FALSE);
    // Events and radio buttons find a control by its position here. Unregistered controls take no
    // index: if the first control lacks the flag and the second has it, the second gets index 0.
    if (flags & Registered) controls_.push_back(control.get());
    return control;
}
