#pragma once
// The polled waits of one phase, in the order they began, held in a ring of slots. A pass
// walks an array of slots and needs no cursor to survive waits that end under it: a wait
// leaves from anywhere in O(1) by emptying its slot. The end of a pass moves the waits still
// waiting up against those that began during it, so the order holds and the empty slots go.
// The array a pass walks stays where it is until the pass ends, even when the waits begun
// under it make the ring grow (a wait that leaves then empties its slot in both).
//
// A slot holds a waiter (T has `void* owner`, this queue while it waits, and `uint64_t ticket`,
// its place) or, for the wait for the next step alone, the bare coroutine handle, marked in
// its lowest bit: such a wait has nothing to check and nothing can end it early, so it keeps
// no record of its own.
#include <coroutine>
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::task::detail {

template <class T>
class WaitQueue {
public:
    // What a slot holds; 0 is an empty slot.
    using Entry = uintptr_t;
    static bool IsHandle(Entry e) { return e & 1; }
    static std::coroutine_handle<> HandleOf(Entry e) {
        return std::coroutine_handle<>::from_address(reinterpret_cast<void*>(e & ~Entry{1}));
    }
    static T* WaiterOf(Entry e) { return reinterpret_cast<T*>(e); }

    WaitQueue() : slots_(new Entry[16]()), mask_(15), next_(slots_.get()), stop_(slots_.get() + 16) {}
    WaitQueue(const WaitQueue&) = delete;
    WaitQueue& operator=(const WaitQueue&) = delete;

    void Push(T* w) {
        Put(reinterpret_cast<Entry>(w));
        w->ticket = End() - 1;
        w->owner = this;
    }
    // A coroutine frame is aligned at least as a pointer, so its lowest bit is free.
    void Push(std::coroutine_handle<> h) { Put(reinterpret_cast<Entry>(h.address()) | 1); }
    void Remove(T* w) {
        slots_[w->ticket & mask_] = 0;
        if (retired_ && w->ticket < passEnd_) passSlots_[w->ticket & passMask_] = 0;
        w->owner = nullptr;
    }

    // The place the next wait takes: every wait from here on began after this moment.
    uint64_t End() const { return lap_ + static_cast<uint64_t>(next_ - slots_.get()); }

    // A pass goes over the places [First(), the end BeginPass gives): what is at each one
    // now (0 when its wait has gone), and Keep for each wait that goes on waiting. Waits
    // that begin during the pass are placed from that end on.
    bool InPass() const { return inPass_; }
    uint64_t BeginPass() {
        inPass_ = true;
        kept_.clear();
        passSlots_ = slots_.get();
        passMask_ = mask_;
        passEnd_ = End();
        return passEnd_;
    }
    uint64_t First() const { return begin_; }
    Entry At(uint64_t place) const { return slots_[place & mask_]; }
    // The array the pass walks, place p at PassSlots()[p & PassMask()].
    const Entry* PassSlots() const { return passSlots_; }
    size_t PassMask() const { return passMask_; }
    void Keep(uint64_t place) { kept_.push_back(place); }
    void EndPass(uint64_t end) {
        // Waits kept but ended later in the pass have left their places empty.
        size_t kept = 0;
        for (uint64_t place : kept_)
            if (At(place)) kept_[kept++] = place;
        // The kept ones move up to just before `end`, from the last: every place in front of
        // them is empty then, and the waits begun during the pass need no new place.
        uint64_t dest = end;
        for (size_t j = kept; j-- > 0;) {
            --dest;
            const uint64_t place = kept_[j];
            if (place == dest) continue;
            const Entry e = At(place);
            slots_[place & mask_] = 0;
            slots_[dest & mask_] = e;
            if (!IsHandle(e)) WaiterOf(e)->ticket = dest;
        }
        begin_ = end - kept;
        full_ = begin_ + mask_ + 1;
        SetStop();
        inPass_ = false;
        retired_.reset();
    }

    // Takes the first wait out (0 when none is left); for tearing down.
    Entry PopFront() {
        while (begin_ != End()) {
            const Entry e = slots_[begin_ & mask_];
            slots_[begin_++ & mask_] = 0;
            ++full_;
            SetStop();
            if (e) {
                if (!IsHandle(e)) WaiterOf(e)->owner = nullptr;
                return e;
            }
        }
        return 0;
    }

private:
    void Put(Entry e) {
        if (next_ == stop_) MakeRoom();
        *next_++ = e;
    }
    // The next slot is at the array's end (the ring goes on from its start) or every slot is
    // in use (the ring grows).
    [[gnu::noinline]] void MakeRoom() {
        while (next_ == stop_) {
            if (End() == full_) {
                Grow();
            } else {
                lap_ += mask_ + 1;
                next_ = slots_.get();
                SetStop();
            }
        }
    }
    // Where a push must look first: the array's end, or the slot of place full_.
    void SetStop() { stop_ = slots_.get() + std::min<uint64_t>(full_ - lap_, mask_ + 1); }
    // Places are kept as they are: a place's slot is its number modulo the ring's size.
    [[gnu::noinline, gnu::cold]] void Grow() {
        const uint64_t end = End();
        const size_t mask = mask_ * 2 + 1;
        std::unique_ptr<Entry[]> bigger(new Entry[mask + 1]());
        for (uint64_t p = begin_; p != end; ++p) bigger[p & mask] = At(p);
        // The array a pass is walking lives on to the pass's end.
        if (inPass_ && slots_.get() == passSlots_) retired_ = std::move(slots_);
        slots_ = std::move(bigger);
        mask_ = mask;
        full_ = begin_ + mask_ + 1;
        lap_ = end - (end & mask_);
        next_ = slots_.get() + (end & mask_);
        SetStop();
    }

    std::unique_ptr<Entry[]> slots_;
    size_t mask_;            // the ring's length (a power of two) less one
    uint64_t begin_ = 0;     // place of the first slot in use
    uint64_t full_ = 16;     // End() when every slot is in use
    // The next wait's slot; the place of slots_[0] in the ring's current lap (End() is lap_ and
    // how far next_ stands into the array); where a push takes the slow way.
    Entry* next_;
    uint64_t lap_ = 0;
    Entry* stop_;
    std::vector<uint64_t> kept_;
    bool inPass_ = false;
    Entry* passSlots_ = nullptr;  // the array the pass walks
    size_t passMask_ = 0;
    uint64_t passEnd_ = 0;                 // the places it walks end here
    std::unique_ptr<Entry[]> retired_;     // the pass's array, when the ring grew under it
};

}  // namespace engine::task::detail
