#include "framework/RunModal.h"
#include "framework/CFrameWnd.h"
#include "framework/ModalLoop.h"
#include "framework/ModalOwner.h"

namespace {
bool OnInterfaceThread()
{
    return ::GetCurrentThreadId() == CWnd::GetUiThreadId();
}

// The main frame's modal state for a scope, entered through its window on whichever thread:
// sent to the frame's own thread, the count is kept there alone.
class ModalStateScope {
public:
    explicit ModalStateScope(HWND owner) : frame_(CFrameWnd::ModalFrameWindow())
    {
        if (frame_) ::SendMessageA(frame_, CFrameWnd::ModalStateMessage(), 1, reinterpret_cast<LPARAM>(owner));
    }
    ~ModalStateScope()
    {
        if (frame_) ::SendMessageA(frame_, CFrameWnd::ModalStateMessage(), 0, 0);
    }
    ModalStateScope(const ModalStateScope&) = delete;
    ModalStateScope& operator=(const ModalStateScope&) = delete;

private:
    HWND frame_;
};

// What the system does for the owner of a modal window it shows.
class OwnerDisabled {
public:
    explicit OwnerDisabled(HWND owner) : root_(owner ? ::GetAncestor(owner, GA_ROOT) : nullptr)
    {
        if (root_ && ::IsWindowEnabled(root_)) ::EnableWindow(root_, FALSE);
        else root_ = nullptr;
    }
    ~OwnerDisabled()
    {
        if (root_ && ::IsWindow(root_)) ::EnableWindow(root_, TRUE);
    }
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;

private:
    HWND root_;
};
}

INT_PTR RunModal(CWnd* parent, const ShowModal& show, const AnswerModal& seam)
{
    ModalLoop loop;
    const HWND owner = OnInterfaceThread() ? ModalOwnerOf(parent) : CFrameWnd::ModalFrameWindow();
    ModalStateScope state(owner);
    if (!seam) return show(owner);
    OwnerDisabled disabled(owner);
    return seam();
}
