#pragma once
// Streams. An Observable<T> is a recipe: each Subscribe starts its own run and returns the
// Disposable that ends it. Items, an error or the completion reach the observer on the main
// thread, synchronously with whatever produced them. The operators are the ones the game
// uses: Where, Select, First, Take, Skip, Merge, ThrottleFirst, DistinctUntilChanged.
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/task/Scheduler.h"

namespace engine::rx {

// The item of a stream that carries no value.
struct Unit {
    constexpr bool operator==(const Unit&) const = default;
};

namespace detail {
// An error nobody handles is logged.
void ReportError(std::exception_ptr e);
// The clock ThrottleFirst reads.
double Now(task::DelayType type);
}  // namespace detail

template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onCompleted;

    void OnNext(const T& v) const {
        if (onNext) onNext(v);
    }
    void OnError(std::exception_ptr e) const {
        if (onError) onError(e); else detail::ReportError(e);
    }
    void OnCompleted() const {
        if (onCompleted) onCompleted();
    }
};

namespace detail {

// Wraps a handler of the item, or of nothing (for streams of Unit and "something happened").
template <class T, class F>
std::function<void(const T&)> NextHandler(F&& f) {
    if constexpr (std::is_invocable_v<F&, const T&>) {
        return std::function<void(const T&)>(std::forward<F>(f));
    } else {
        static_assert(std::is_invocable_v<F&>, "a stream handler takes the item or nothing");
        return [g = std::forward<F>(f)](const T&) mutable { g(); };
    }
}

// The downstream end of an operator: stops after the first error or completion and ends the
// upstream run then.
template <class R>
struct Sink {
    Observer<R> down;
    bool stopped = false;
    Disposable upstream;

    explicit Sink(Observer<R> d) : down(std::move(d)) {}
    void Next(const R& v) {
        if (!stopped) down.OnNext(v);
    }
    void Error(std::exception_ptr e) {
        if (stopped) return;
        stopped = true;
        auto d = down;
        upstream.Dispose();
        d.OnError(e);
    }
    void Completed() {
        if (stopped) return;
        stopped = true;
        auto d = down;
        upstream.Dispose();
        d.OnCompleted();
    }
    void Dispose() {
        stopped = true;
        upstream.Dispose();
    }
    void SetUpstream(Disposable d) {
        upstream = std::move(d);
        if (stopped) upstream.Dispose();
    }
};

// The handle of a subscription reaches its sink weakly: the source holds the sink (through
// the observer it calls), and a strong link back would make a cycle that outlives both.
template <class R>
std::function<void()> DisposeSink(const std::shared_ptr<Sink<R>>& sink) {
    std::weak_ptr<Sink<R>> weak = sink;
    return [weak] {
        if (auto s = weak.lock()) s->Dispose();
    };
}

}  // namespace detail

template <class T>
class Observable {
public:
    using value_type = T;
    using SubscribeFn = std::function<Disposable(const Observer<T>&)>;

    // A stream that never emits.
    Observable() = default;
    explicit Observable(SubscribeFn fn) : fn_(std::make_shared<const SubscribeFn>(std::move(fn))) {}

    Disposable Subscribe(const Observer<T>& observer) const {
        if (!fn_) return Disposable();
        return (*fn_)(observer);
    }
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Observer<T>>)
    Disposable Subscribe(F&& onNext) const {
        return Subscribe(Observer<T>{detail::NextHandler<T>(std::forward<F>(onNext)), nullptr, nullptr});
    }
    template <class F>
    Disposable Subscribe(F&& onNext, std::function<void(std::exception_ptr)> onError,
                         std::function<void()> onCompleted = nullptr) const {
        return Subscribe(
            Observer<T>{detail::NextHandler<T>(std::forward<F>(onNext)), std::move(onError), std::move(onCompleted)});
    }

    static Observable Empty() {
        return Observable([](const Observer<T>& o) {
            o.OnCompleted();
            return Disposable();
        });
    }
    static Observable Never() { return Observable(); }
    static Observable Return(T value) {
        return Observable([value](const Observer<T>& o) {
            o.OnNext(value);
            o.OnCompleted();
            return Disposable();
        });
    }

    // Builds an operator: makeOnNext() gives, for each subscription, the handler of upstream
    // items, called as on(sink, item).
    template <class R, class MakeOnNext>
    Observable<R> Lift(MakeOnNext makeOnNext) const {
        Observable self = *this;
        return Observable<R>([self, makeOnNext](const Observer<R>& down) {
            auto sink = std::make_shared<detail::Sink<R>>(down);
            // Shared: a source may call copies of the observer (a property gives its current
            // value through one and its changes through another), and the count of Take or
            // the last item of DistinctUntilChanged must be one.
            auto on = std::make_shared<decltype(makeOnNext())>(makeOnNext());
            Disposable up = self.Subscribe(Observer<T>{
                [sink, on](const T& v) {
                    if (!sink->stopped) (*on)(*sink, v);
                },
                [sink](std::exception_ptr e) { sink->Error(e); }, [sink] { sink->Completed(); }});
            sink->SetUpstream(up);
            return Disposable(detail::DisposeSink(sink));
        });
    }

    template <class P>
    Observable Where(P predicate) const {
        return Lift<T>([predicate] {
            return [predicate](detail::Sink<T>& s, const T& v) {
                if (predicate(v)) s.Next(v);
            };
        });
    }

    template <class F>
    auto Select(F selector) const {
        using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
        return Lift<R>([selector] { return [selector](detail::Sink<R>& s, const T& v) { s.Next(selector(v)); }; });
    }

    Observable<Unit> AsUnitObservable() const {
        return Select([](const T&) { return Unit{}; });
    }

    // Runs f on every item on its way through.
    template <class F>
    Observable Do(F f) const {
        return Lift<T>([f] {
            return [f](detail::Sink<T>& s, const T& v) {
                f(v);
                s.Next(v);
            };
        });
    }

    // The first n items, then the end. 0 or less: ends at once.
    Observable Take(int n) const {
        if (n <= 0) return Empty();
        return Lift<T>([n] {
            return [n, count = 0](detail::Sink<T>& s, const T& v) mutable {
                ++count;
                s.Next(v);
                if (count >= n) s.Completed();
            };
        });
    }

    // The first item, then the end; an error when the stream ends without any.
    Observable First() const {
        Observable self = *this;
        return Observable([self](const Observer<T>& down) {
            auto sink = std::make_shared<detail::Sink<T>>(down);
            Disposable up = self.Subscribe(Observer<T>{
                [sink](const T& v) {
                    if (sink->stopped) return;
                    sink->Next(v);
                    sink->Completed();
                },
                [sink](std::exception_ptr e) { sink->Error(e); },
                [sink] { sink->Error(std::make_exception_ptr(std::runtime_error("Sequence contains no elements."))); }});
            sink->SetUpstream(up);
            return Disposable(detail::DisposeSink(sink));
        });
    }

    Observable Skip(int n) const {
        return Lift<T>([n] {
            return [n, count = 0](detail::Sink<T>& s, const T& v) mutable {
                if (count >= n) s.Next(v); else ++count;
            };
        });
    }

    Observable DistinctUntilChanged() const {
        return Lift<T>([] {
            return [last = std::shared_ptr<T>()](detail::Sink<T>& s, const T& v) mutable {
                if (last && *last == v) return;
                last = std::make_shared<T>(v);
                s.Next(v);
            };
        });
    }

    // Lets an item through, then drops the items of the next `seconds` (scaled or real).
    Observable ThrottleFirst(double seconds, task::DelayType type = task::DelayType::DeltaTime) const {
        return Lift<T>([seconds, type] {
            return [seconds, type, passed = false, last = 0.0](detail::Sink<T>& s, const T& v) mutable {
                double now = detail::Now(type);
                if (passed && now - last + 1e-5 < seconds) return;
                passed = true;
                last = now;
                s.Next(v);
            };
        });
    }

    Observable Merge(const Observable& other) const;

private:
    std::shared_ptr<const SubscribeFn> fn_;
};

// Items of every source as they come; ends when all have ended; an error ends it. No
// sources: ends at once.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>([sources](const Observer<T>& down) {
        auto sink = std::make_shared<detail::Sink<T>>(down);
        auto group = std::make_shared<CompositeDisposable>();
        auto remaining = std::make_shared<size_t>(sources.size());
        if (sources.empty()) {
            sink->Completed();
            return Disposable();
        }
        for (const auto& src : sources) {
            if (sink->stopped) break;
            group->Add(src.Subscribe(Observer<T>{[sink](const T& v) { sink->Next(v); },
                                                 [sink](std::exception_ptr e) { sink->Error(e); },
                                                 [sink, remaining] {
                                                     if (--*remaining == 0) sink->Completed();
                                                 }}));
        }
        sink->SetUpstream(Disposable([group] { group->Dispose(); }));
        return Disposable(detail::DisposeSink(sink));
    });
}

template <class T>
Observable<T> Observable<T>::Merge(const Observable& other) const {
    return rx::Merge(std::vector<Observable<T>>{*this, other});
}

}  // namespace engine::rx
