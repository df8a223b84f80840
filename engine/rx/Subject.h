/*
 * Keeps a list of observers for each subject and pushes hand-fed items, errors and completions to
 * them. The public classes are thin handles over a shared core, and the streams made by
 * AsObservable capture that core, so they stay usable after the subject object is gone.
 * SubjectCore holds the observer list in all three; AsyncSubject and ReactiveProperty store a
 * value beside it. Once a SubjectCore is stopped or disposed, its Next, Error and Completed do
 * nothing.
 */
#pragma once
// Subjects: streams fed by hand. Each item goes to a snapshot of the subscribers taken when it
// is emitted, so a handler may subscribe or unsubscribe (itself too) while it runs: one added
// during an emission gets the next item, one removed during an emission gets no more.
//
// Subject<T>: plain. AsyncSubject<T>: one-shot, publishes its last value when completed and
// replays it to later subscribers. ReactiveProperty<T>: a value that publishes its changes,
// giving every new subscriber the current value first.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/rx/Observable.h"

namespace engine::rx {
namespace detail {

// The slot list is copy-on-write: Add and Remove build a new vector and swap the pointer instead
// of editing in place, because Next may be walking the old vector further up the stack. Each
// subscription or removal therefore copies the whole list. Nothing here locks, so calls must not
// overlap between threads.
template <class T>
struct SubjectCore : std::enable_shared_from_this<SubjectCore<T>> {
    struct Slot {
        Observer<T> observer;
        // Cleared on removal, so that an emission whose snapshot still contains this slot skips
        // it.
        bool live = true;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;
    std::shared_ptr<const Slots> slots = std::make_shared<const Slots>();
    bool stopped = false;   // completed or failed
    bool disposed = false;
    std::exception_ptr error;

    Disposable Add(const Observer<T>& o) {
        auto slot = std::make_shared<Slot>(Slot{o, true});
        auto next = std::make_shared<Slots>(*slots);
        next->push_back(slot);
        slots = std::move(next);
        // Both links are weak, so a Disposable that is kept for long holds neither the subject nor
        // the observer alive. Disposing it after the slot is gone simply returns.
        std::weak_ptr<SubjectCore> weakCore = this->shared_from_this();
        std::weak_ptr<Slot> weakSlot = slot;
        return Disposable([weakCore, weakSlot] {
            auto s = weakSlot.lock();
            if (!s) return;
            s->live = false;
            if (auto core = weakCore.lock()) core->Remove(s);
        });
    }
    void Remove(const std::shared_ptr<Slot>& s) {
        auto next = std::make_shared<Slots>();
        next->reserve(slots->size());
        for (auto& x : *slots)
            if (x != s) next->push_back(x);
        slots = std::move(next);
    }
    // Takes every subscriber out, for the end of the stream.
    std::shared_ptr<const Slots> TakeAll() {
        // The list is emptied before any observer is called, so a handler that runs during the end
        // finds no subscribers left. Clearing live also silences an emission in progress: if the
        // first of three handlers completes the subject from its OnNext, all three get the
        // completion, but the other two never get that item.
        auto snapshot = std::move(slots);
        slots = std::make_shared<const Slots>();
        for (auto& s : *snapshot) s->live = false;
        return snapshot;
    }
    void Next(const T& v) {
        if (stopped || disposed) return;
        auto snapshot = slots;
        for (auto& s : *snapshot)
            if (s->live) s->observer.OnNext(v);
    }
    void Error(std::exception_ptr e) {
        if (stopped || disposed) return;
        // Set before the observers run, so a handler that feeds or ends the subject again from
        // here is ignored.
        stopped = true;
        error = e;
        auto snapshot = TakeAll();
        for (auto& s : *snapshot) s->observer.OnError(e);
    }
    void Completed() {
        if (stopped || disposed) return;
        stopped = true;
        auto snapshot = TakeAll();
        for (auto& s : *snapshot) s->observer.OnCompleted();
    }
    void Dispose() {
        disposed = true;
        TakeAll();
    }
};

}  // namespace detail

template <class T>
class Subject {
public:
    Subject() : core_(std::make_shared<detail::SubjectCore<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    // A moved-from subject has no core and must not be used until another subject is moved into
    // it.
    Subject(Subject&&) noexcept = default;
    Subject& operator=(Subject&&) noexcept = default;

    void OnNext(const T& v) const { core_->Next(v); }
    // U makes the constraint depend on the call, so this overload exists only for subjects of
    // Unit.
    template <class U = T>
        requires std::is_same_v<U, Unit>
    void OnNext() const {
        core_->Next(Unit{});
    }
    void OnError(std::exception_ptr e) const { core_->Error(e); }
    void OnCompleted() const { core_->Completed(); }
    // Drops every subscriber without telling them; later items go nowhere.
    void Dispose() const { core_->Dispose(); }
    bool IsDisposed() const { return core_->disposed; }
    bool HasObservers() const { return !core_->slots->empty(); }
    size_t ObserverCount() const { return core_->slots->size(); }

    Observable<T> AsObservable() const {
        auto core = core_;
        return Observable<T>([core](const Observer<T>& o) {
            // A late subscriber hears nothing from a disposed subject, and only the stored error
            // or the completion from a stopped one. Earlier items are not replayed.
            if (core->disposed) return Disposable();
            if (core->stopped) {
                if (core->error) o.OnError(core->error); else o.OnCompleted();
                return Disposable();
            }
            return core->Add(o);
        });
    }
    template <class... A>
    Disposable Subscribe(A&&... a) const {
        return AsObservable().Subscribe(std::forward<A>(a)...);
    }

private:
    std::shared_ptr<detail::SubjectCore<T>> core_;
};

template <class T>
class AsyncSubject {
    struct Core {
        std::shared_ptr<detail::SubjectCore<T>> subject = std::make_shared<detail::SubjectCore<T>>();
        std::optional<T> value;
        // Set by completion and by failure alike; subject->error tells the two apart for late
        // subscribers.
        bool completed = false;
    };

public:
    AsyncSubject() : core_(std::make_shared<Core>()) {}
    AsyncSubject(const AsyncSubject&) = delete;
    AsyncSubject& operator=(const AsyncSubject&) = delete;

    // Keeps the value; it is published on completion.
    void OnNext(const T& v) const {
        // Each call overwrites the one before: after 1, 2, 3 and a completion, subscribers get
        // only 3.
        if (!core_->completed) core_->value = v;
    }
    void OnCompleted() const {
        if (core_->completed) return;
        core_->completed = true;
        // Delivered here and not through subject->Completed(), because each observer must get the
        // value right before its own completion. Without a value, the completion comes alone.
        auto snapshot = core_->subject->TakeAll();
        core_->subject->stopped = true;
        for (auto& s : *snapshot) {
            if (core_->value) s->observer.OnNext(*core_->value);
            s->observer.OnCompleted();
        }
    }
    void OnError(std::exception_ptr e) const {
        if (core_->completed) return;
        core_->completed = true;
        core_->subject->Error(e);
    }
    bool IsCompleted() const { return core_->completed; }
    bool HasValue() const { return core_->value.has_value(); }

    Observable<T> AsObservable() const {
        auto core = core_;
        return Observable<T>([core](const Observer<T>& o) {
            if (core->completed) {
                if (core->subject->error) {
                    o.OnError(core->subject->error);
                } else {
                    if (core->value) o.OnNext(*core->value);
                    o.OnCompleted();
                }
                return Disposable();
            }
            return core->subject->Add(o);
        });
    }
    template <class... A>
    Disposable Subscribe(A&&... a) const {
        return AsObservable().Subscribe(std::forward<A>(a)...);
    }

private:
    std::shared_ptr<Core> core_;
};

template <class T>
class ReactiveProperty {
    struct Core {
        T value;
        std::shared_ptr<detail::SubjectCore<T>> subject = std::make_shared<detail::SubjectCore<T>>();
    };

public:
    ReactiveProperty() : core_(std::make_shared<Core>(Core{T{}})) {}
    explicit ReactiveProperty(T initial) : core_(std::make_shared<Core>(Core{std::move(initial)})) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return core_->value; }
    // Publishes only when the value changes.
    void SetValue(T v) {
        if (core_->value == v) return;
        // Stored before the emission, so a handler that reads Value() already sees the new value.
        core_->value = std::move(v);
        core_->subject->Next(core_->value);
    }
    void SetValueAndForceNotify(T v) {
        core_->value = std::move(v);
        core_->subject->Next(core_->value);
    }

    // The current value at once, then every change.
    Observable<T> AsObservable() const {
        auto core = core_;
        return Observable<T>([core](const Observer<T>& o) {
            // Sent before the observer joins the list, so the current value arrives ahead of the
            // changes published through the subject.
            o.OnNext(core->value);
            return core->subject->Add(o);
        });
    }
    template <class... A>
    Disposable Subscribe(A&&... a) const {
        return AsObservable().Subscribe(std::forward<A>(a)...);
    }

private:
    std::shared_ptr<Core> core_;
};

}  // namespace engine::rx
