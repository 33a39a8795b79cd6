// Bulk work on an index: while a batch of an index lives, AddToIndex, RemoveFromIndex and
// SearchIndex on that index work on the batch's copy in memory, which was read once and is
// written back once by Commit (or the destructor). The batch holds the file shut meanwhile.
#pragma once
#include <memory>
#include "files/IndexFile.h"

class IndexBatch {
public:
    // Opens the index; when it cannot, string 4 is shown once and the index operations of
    // the batch's life fail without further messages.
    explicit IndexBatch(const CString& name);
    ~IndexBatch();
    IndexBatch(const IndexBatch&) = delete;
    IndexBatch& operator=(const IndexBatch&) = delete;

    bool IsOpen() const { return file_ ? file_->IsOpen() : outer_ && outer_->IsOpen(); }
    // Writes the lines back and closes the index; later operations go to the file directly.
    // An index that cannot be written is told, with the system's reason.
    BOOL Commit();

    // The batch copy of an index, when a batch of it is running.
    static IndexFile* Active(const CString& name);

private:
    std::unique_ptr<IndexFile> file_;  // null when an outer batch of the same index serves
    IndexFile* outer_ = nullptr;
};
