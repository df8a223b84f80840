#pragma once
// Components in creation order, for the frame's passes: one list per hook holds exactly the
// components that have the hook and are active and enabled. Components join and leave while a
// pass walks the list; a walk meets each one at most once, in creation order, and meets one
// that joins behind its position.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentList {
public:
    // seq: the component's creation number (larger is newer).
    void Insert(uint64_t seq, Component* c) {
        if (entries_.empty() || entries_.back().seq < seq) {
            entries_.push_back({seq, c});
            return;
        }
        auto it = Position(seq);
        if (it != entries_.end() && it->seq == seq) {
            if (!it->c) --holes_;
            it->c = c;
            return;
        }
        entries_.insert(it, {seq, c});
        ++moves_;
    }

    void Remove(uint64_t seq) {
        auto it = Position(seq);
        if (it == entries_.end() || it->seq != seq || !it->c) return;
        it->c = nullptr;
        ++holes_;
    }

    // Calls f on every listed component made before limit, in creation order.
    template <class F>
    void Walk(uint64_t limit, F&& f) {
        ++walking_;
        size_t i = 0;
        uint64_t last = 0;
        uint64_t moves = moves_;
        for (;;) {
            if (moves != moves_) {  // something joined in front: find our place again
                moves = moves_;
                i = static_cast<size_t>(
                    std::upper_bound(entries_.begin(), entries_.end(), last, [](uint64_t s, const Entry& e) { return s < e.seq; }) -
                    entries_.begin());
            }
            if (i >= entries_.size()) break;
            Entry e = entries_[i++];
            if (e.seq >= limit) break;
            last = e.seq;
            if (e.c) f(e.c);
        }
        --walking_;
    }

    // Drops the places of components that left (not while walking).
    void Compact() {
        if (walking_ || !holes_) return;
        std::erase_if(entries_, [](const Entry& e) { return e.c == nullptr; });
        holes_ = 0;
        ++moves_;
    }

    bool Empty() const { return entries_.size() == holes_; }
    void Clear() {
        entries_.clear();
        holes_ = 0;
        ++moves_;
    }

private:
    struct Entry {
        uint64_t seq;
        Component* c;
    };
    std::vector<Entry>::iterator Position(uint64_t seq) {
        return std::lower_bound(entries_.begin(), entries_.end(), seq, [](const Entry& e, uint64_t s) { return e.seq < s; });
    }

    std::vector<Entry> entries_;
    size_t holes_ = 0;
    uint64_t moves_ = 0;  // inserts in the middle and compactions: positions moved
    int walking_ = 0;
};

}  // namespace engine
