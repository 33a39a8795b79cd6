// Doubly linked list walked by POSITION, as the framework's callers expect.
#pragma once
#include <cstddef>

// An opaque name for a node's address, which CList casts back and forth so that callers can hold a
// place in the list without seeing its nodes. A walk starts at GetHeadPosition or GetTailPosition
// and goes on with GetNext or GetPrev until the position is null. Inserting or removing other
// elements leaves a position valid; removing its own element ends it.
typedef struct PositionTag* POSITION;

template <class T>
class CList {
    struct Node { Node* prev; Node* next; T value; };
public:
    CList() = default;
    // Copies the values into new nodes, so positions from the other list don't belong to this one.
    CList(const CList& o) { for (Node* n = o.head_; n; n = n->next) AddTail(n->value); }
    CList& operator=(const CList& o)
    {
        if (this != &o) { RemoveAll(); for (Node* n = o.head_; n; n = n->next) AddTail(n->value); }
        return *this;
    }
    virtual ~CList() { RemoveAll(); }

    int GetCount() const { return count_; }
    int GetSize() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }

    POSITION AddTail(const T& v)
    {
        Node* n = new Node{tail_, nullptr, v};
        if (tail_) tail_->next = n; else head_ = n;
        tail_ = n;
        ++count_;
        return Pos(n);
    }
    POSITION AddHead(const T& v)
    {
        Node* n = new Node{nullptr, head_, v};
        if (head_) head_->prev = n; else tail_ = n;
        head_ = n;
        ++count_;
        return Pos(n);
    }
    POSITION InsertBefore(POSITION pos, const T& v)
    {
        Node* at = N(pos);
        // A null position or the head's own puts the value first; AddHead then also updates head_.
        if (!at || !at->prev) return AddHead(v);
        Node* n = new Node{at->prev, at, v};
        at->prev->next = n;
        at->prev = n;
        ++count_;
        return Pos(n);
    }
    POSITION InsertAfter(POSITION pos, const T& v)
    {
        Node* at = N(pos);
        if (!at || !at->next) return AddTail(v);
        Node* n = new Node{at, at->next, v};
        at->next->prev = n;
        at->next = n;
        ++count_;
        return Pos(n);
    }

    // The list must not be empty here or in the three methods below; nothing checks it.
    T& GetHead() { return head_->value; }
    const T& GetHead() const { return head_->value; }
    T& GetTail() { return tail_->value; }
    const T& GetTail() const { return tail_->value; }
    // The value is copied out before RemoveAt deletes its node.
    T RemoveHead() { T v = head_->value; RemoveAt(Pos(head_)); return v; }
    T RemoveTail() { T v = tail_->value; RemoveAt(Pos(tail_)); return v; }

    POSITION GetHeadPosition() const { return Pos(head_); }
    POSITION GetTailPosition() const { return Pos(tail_); }
    // Returns the element at pos and moves pos on, to null after the last. A caller that kept the
    // old position may remove that element and continue the walk.
    T& GetNext(POSITION& pos) { Node* n = N(pos); pos = Pos(n->next); return n->value; }
    const T& GetNext(POSITION& pos) const { Node* n = N(pos); pos = Pos(n->next); return n->value; }
    T& GetPrev(POSITION& pos) { Node* n = N(pos); pos = Pos(n->prev); return n->value; }
    const T& GetPrev(POSITION& pos) const { Node* n = N(pos); pos = Pos(n->prev); return n->value; }
    T& GetAt(POSITION pos) { return N(pos)->value; }
    const T& GetAt(POSITION pos) const { return N(pos)->value; }
    void SetAt(POSITION pos, const T& v) { N(pos)->value = v; }

    POSITION Find(const T& v, POSITION after = nullptr) const
    {
        // The search starts behind after, so passing the last result finds the next duplicate: in
        // 5, 7, 5, the first Find(5) gives the first node, and Find(5, that) the third.
        for (Node* n = after ? N(after)->next : head_; n; n = n->next)
            if (n->value == v) return Pos(n);
        return nullptr;
    }
    POSITION FindIndex(int index) const
    {
        if (index < 0) return nullptr;
        // An index past the end gives null: with two elements, index 2 steps from the first to the
        // second to null.
        Node* n = head_;
        while (n && index--) n = n->next;
        return Pos(n);
    }
    void RemoveAt(POSITION pos)
    {
        Node* n = N(pos);
        if (!n) return;
        // A node without a neighbour on one side is the head or the tail, so that end pointer
        // moves instead.
        if (n->prev) n->prev->next = n->next; else head_ = n->next;
        if (n->next) n->next->prev = n->prev; else tail_ = n->prev;
        delete n;
        --count_;
    }
    void RemoveAll()
    {
        // The next pointer is read before the node holding it is deleted.
        while (head_) { Node* n = head_->next; delete head_; head_ = n; }
        tail_ = nullptr;
        count_ = 0;
    }

private:
    static POSITION Pos(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* N(POSITION p) { return reinterpret_cast<Node*>(p); }
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    int count_ = 0;
};
