#pragma once
// A plain callback list: the engine's own events (scene changes, pause, quit) are these, and the
// reactive streams wrap them. Emission walks a snapshot, so a handler may connect or
// disconnect handlers (itself included) while it runs: one added during an emission hears the
// next one, one removed during an emission hears no more.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept : disconnect_(std::move(o.disconnect_)) { o.disconnect_ = nullptr; }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) { Disconnect(); disconnect_ = std::move(o.disconnect_); o.disconnect_ = nullptr; }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() = default;  // a connection outlives its handle unless disconnected
    void Disconnect() {
        if (disconnect_) { auto d = std::move(disconnect_); disconnect_ = nullptr; d(); }
    }
    bool Connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

// Disconnects when it goes out of scope.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ScopedConnection(ScopedConnection&&) noexcept = default;
    ScopedConnection& operator=(ScopedConnection&& o) noexcept { c_.Disconnect(); c_ = std::move(o.c_); return *this; }
    ~ScopedConnection() { c_.Disconnect(); }
    void Disconnect() { c_.Disconnect(); }

private:
    Connection c_;
};

template <class... Args>
class Event {
    struct Slot {
        std::function<void(Args...)> fn;
        bool live = true;
    };
    struct Slots {
        std::vector<std::shared_ptr<Slot>> list;
    };

public:
    Event() : slots_(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Connect(std::function<void(Args...)> fn) {
        auto slot = std::make_shared<Slot>(Slot{std::move(fn), true});
        slots_->list.push_back(slot);
        std::weak_ptr<Slots> weakSlots = slots_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Connection([weakSlots, weakSlot] {
            auto s = weakSlot.lock();
            if (!s) return;
            s->live = false;
            if (auto all = weakSlots.lock()) {
                auto& l = all->list;
                l.erase(std::remove(l.begin(), l.end(), s), l.end());
            }
        });
    }

    void Emit(Args... args) const {
        auto snapshot = slots_->list;
        for (auto& s : snapshot)
            if (s->live) s->fn(args...);
    }

    void Clear() {
        for (auto& s : slots_->list) s->live = false;
        slots_->list.clear();
    }

    size_t HandlerCount() const { return slots_->list.size(); }

private:
    std::shared_ptr<Slots> slots_;
};

}  // namespace engine
