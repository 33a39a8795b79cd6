/*
 * Lets many operations on one index share a copy in memory: the outermost batch owns and registers
 * it, and a nested one of the same name uses that copy.
 */
#include "files/IndexBatch.h"
#include <vector>

namespace {
// Interface thread only, like every index operation.
std::vector<IndexFile*> gActive;
}

IndexFile* IndexBatch::Active(const CString& name)
{
    for (IndexFile* f : gActive)
        if (f->Name().CompareNoCase(name) == 0) return f;
    return nullptr;
}

IndexBatch::IndexBatch(const CString& name)
{
    outer_ = Active(name);
    if (outer_) return;
    file_.reset(new IndexFile(name));
    file_->Open(TRUE);
    // Registered even when the opening failed, so later operations meet the closed copy and fail
    // quietly instead of trying the file again.
    gActive.push_back(file_.get());
}

IndexBatch::~IndexBatch()
{
    Commit();
}

BOOL IndexBatch::Commit()
{
    // A nested batch leaves the writing to the outer one.
    if (!file_) return outer_ ? TRUE : FALSE;
    for (size_t i = 0; i < gActive.size(); ++i)
        if (gActive[i] == file_.get()) {
            gActive.erase(gActive.begin() + long(i));
            break;
        }
    BOOL ok = file_->IsOpen() && file_->Close(TRUE);
    file_.reset();
    return ok;
}
