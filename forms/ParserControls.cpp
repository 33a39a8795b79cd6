// The controls of a template page and the data items they are bound to.
#include "forms/Parser.h"
#include "forms/Button.h"
#include "forms/CDib.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Picture.h"
#include "forms/TemplateFormat.h"
#include "forms/Text.h"

using namespace TemplateFormat;

namespace {
ControlRect ToControlRect(const DialogRect& r)
{
    ControlRect c;
    c.x = r.x;
    c.y = r.y;
    c.cx = r.cx;
    c.cy = r.cy;
    return c;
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

DialogRect Parser::SizePicture(const DialogRect& rect, CDib* dib)
{
    DialogRect r = rect;
    if (!dib) {
        r.cx = 30;
        r.cy = 30;
    } else if (r.cx == 0 || r.cy == 0) {
        CSize size = dib->GetSize();
        r.cx = size.cx;
        r.cy = size.cy;
    }
    r.cx += 2 * ::GetSystemMetrics(SM_CXEDGE);
    r.cy += 2 * ::GetSystemMetrics(SM_CYEDGE);
    return r;
}

std::unique_ptr<Visual> Parser::ReadControl(int token)
{
    CString caption = in_.ReadString();
    DialogRect rect = {0, 0, 0, 0};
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
    case PictureControl: {
        CDib* dib = form_->GetPicture(caption);
        control = std::make_unique<Picture>(ToControlRect(SizePicture(rect, dib)), caption, dib);
        break;
    }
    default:
        throw ParseError();
    }
    if (flags & StartsDisabled) control->Enable(FALSE);
    if (flags & StartsHidden) control->Show(FALSE);
    if (flags & Registered) controls_.push_back(control.get());
    return control;
}
