#pragma once
// A doubly linked list threaded through its elements, so that waiting tasks, cancellation
// callbacks and continuations cost no allocation and leave in O(1) from wherever they sit.
// An element may sit in several lists at once through hooks with different tags.
#include <cstddef>

namespace engine::task::detail {

template <class Tag>
struct ListHook {
    // prev and next mean something only while owner is set (they are written when linked, so
    // that an awaiter made for every wait costs no more stores than it needs).
    ListHook* prev;
    ListHook* next;
    void* owner = nullptr;  // the list holding this element, null when in none

    ListHook() noexcept {}
    // A moved or copied element starts outside every list (awaiters move before they wait).
    ListHook(ListHook&&) noexcept {}
    ListHook(const ListHook&) = delete;
    ListHook& operator=(const ListHook&) = delete;
    bool Linked() const { return owner != nullptr; }
};

template <class T, class Tag>
class IntrusiveList {
    using Hook = ListHook<Tag>;

public:
    IntrusiveList() = default;
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;

    bool Empty() const { return head_ == nullptr; }
    T* Front() const { return head_ ? static_cast<T*>(head_) : nullptr; }
    // The list holding t, if any.
    static IntrusiveList* Of(T* t) { return static_cast<IntrusiveList*>(static_cast<Hook*>(t)->owner); }

    void PushBack(T* t) {
        Hook* h = static_cast<Hook*>(t);
        h->owner = this;
        h->prev = tail_;
        h->next = nullptr;
        if (tail_) tail_->next = h; else head_ = h;
        tail_ = h;
    }

    // Removes t when it is in this list; returns whether it was.
    bool Remove(T* t) {
        Hook* h = static_cast<Hook*>(t);
        if (h->owner != this) return false;
        Unlink(h);
        return true;
    }

    T* PopFront() {
        T* t = Front();
        if (t) Unlink(t);
        return t;
    }

private:
    void Unlink(Hook* h) {
        if (h->prev) h->prev->next = h->next; else head_ = h->next;
        if (h->next) h->next->prev = h->prev; else tail_ = h->prev;
        h->owner = nullptr;
    }

    Hook* head_ = nullptr;
    Hook* tail_ = nullptr;
};

}  // namespace engine::task::detail
