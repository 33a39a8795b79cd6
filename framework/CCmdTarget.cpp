/*
 * Keeps handlers in tables by id. OnCmdMsg answers updates from their own table, and looks up
 * commands by single id first, then through the ranges in the order added, where the first match
 * wins.
 */
#include "framework/CCmdTarget.h"

void CCmdTarget::OnCmd(UINT id, std::function<void()> handler)
{
    // A second handler for the same id replaces the first.
    commands_[id] = std::move(handler);
}

void CCmdTarget::OnCmdRange(UINT first, UINT last, std::function<void(UINT)> handler)
{
    ranges_.push_back(Range{first, last, std::move(handler)});
}

void CCmdTarget::OnUpdate(UINT id, std::function<void(CCmdUI*)> handler)
{
    updates_[id] = std::move(handler);
}

BOOL CCmdTarget::OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui)
{
    if (code == CmdCode::Update) {
        auto it = updates_.find(id);
        if (it == updates_.end()) return FALSE;
        it->second(ui);
        return TRUE;
    }
    auto it = commands_.find(id);
    if (it != commands_.end()) {
        // A probe stops at TRUE without running the handler.
        if (code == CmdCode::Command) it->second();
        return TRUE;
    }
    for (auto& r : ranges_) {
        if (id < r.first || id > r.last) continue;
        if (code == CmdCode::Command) r.handler(id);
        return TRUE;
    }
    return FALSE;
}
