// An object that takes commands: a table from command id to its handler and to its update handler
// (the rule that enables it). Windows, documents and the application derive from it.
#pragma once
#include <functional>
#include <map>
#include <vector>
#include "framework/CCmdUI.h"

enum class CmdCode { Command, Update, Probe };

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Command: runs the handler. Update: runs the update handler into ui.
    // Probe: only says whether a command handler exists. TRUE when this object has it.
    virtual BOOL OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui);

protected:
    void OnCmd(UINT id, std::function<void()> handler);
    void OnCmdRange(UINT first, UINT last, std::function<void(UINT)> handler);
    void OnUpdate(UINT id, std::function<void(CCmdUI*)> handler);

private:
    struct Range { UINT first, last; std::function<void(UINT)> handler; };
    std::map<UINT, std::function<void()>> commands_;
    std::vector<Range> ranges_;
    std::map<UINT, std::function<void(CCmdUI*)>> updates_;
};
