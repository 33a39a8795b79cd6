/*
 * The box functions pack id, text, type and optional caption into a MessageBoxCall and hand it to
 * Show, which passes RunModal both the real box and, when a handler is installed, that handler's
 * answer.
 */
#include "framework/AfxMessageBox.h"
#include "framework/RunModal.h"
#include <mutex>

namespace {
std::mutex gLock;
MessageBoxHandler gHandler;

int Show(const MessageBoxCall& call)
{
    // Copied under the lock but called after its release: gLock is not recursive, so a handler
    // that opens another box or installs a new handler would otherwise deadlock.
    MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> g(gLock);
        handler = gHandler;
    }
    const CString caption = call.caption.IsEmpty() ? MessageBoxCaption() : call.caption;
    // Also a box a test answers: its steps run while the box would be open.
    AnswerModal seam;
    if (handler) seam = [&] { return INT_PTR(handler(call)); };
    return int(RunModal(
        nullptr, [&](HWND owner) { return INT_PTR(::MessageBoxA(owner, call.text, caption, call.type)); }, seam));
}
}

void SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> g(gLock);
    gHandler = std::move(handler);
}

CString MessageBoxCaption()
{
    CString caption;
    // 57344 is 0xE000, AFX_IDS_APP_TITLE; the fixed name serves when that string cannot be loaded.
    if (!caption.LoadString(57344)) caption = "Kalvro";
    return caption;
}

int AfxMessageBox(const char* text, UINT type, UINT)
{
    return Show(MessageBoxCall{0, text, type});
}

int AfxMessageBox(UINT id, UINT type, UINT)
{
    return Show(MessageBoxCall{id, LoadStr(id), type});
}

int AfxMessageBoxF(UINT id, UINT type, ...)
{
    CString fmt = LoadStr(id), text;
    va_list args;
    va_start(args, type);
    // The arguments must match the string's format specifiers in number and type, since nothing
    // checks them.
    text.FormatV(fmt, args);
    va_end(args);
    return Show(MessageBoxCall{id, text, type});
}

int AfxMessageBoxId(UINT id, const char* text, UINT type)
{
    return Show(MessageBoxCall{id, text, type});
}

int AfxMessageBoxCaption(UINT id, const char* caption, UINT type)
{
    return Show(MessageBoxCall{id, LoadStr(id), type, caption});
}

int AfxMessageBoxCaption(const char* text, const char* caption, UINT type)
{
    return Show(MessageBoxCall{0, text, type, caption});
}
