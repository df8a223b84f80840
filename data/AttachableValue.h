#pragma once
// A stat value with attachments: its total is its own base plus the totals of everything
// attached to it. The unit status model is built on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/Subject.h"

namespace Pellmora {

class AttachableValue {
public:
    explicit AttachableValue(int64_t val = 0, std::string debugName = {});
    virtual ~AttachableValue() = default;
    AttachableValue(const AttachableValue&) = delete;
    AttachableValue& operator=(const AttachableValue&) = delete;

    // Base plus the totals of the attached values, recursively, in attach order.
    // Throws std::overflow_error rather than wrapping.
    int64_t Total() const;
    void Set(int64_t val) { Self.SetValue(val); }
    // Base = max(base + val, 0); gives the new total.
    int64_t Add(int32_t val);
    void Clear() { AttachValues.clear(); }
    // The same value may be attached more than once.
    void Attach(std::shared_ptr<AttachableValue> val) { AttachValues.push_back(std::move(val)); }
    // Removes the first occurrence, if any.
    void Detach(const std::shared_ptr<AttachableValue>& val);
    virtual void Dispose() {}

    int64_t SelfValue() const { return Self.Value(); }
    const std::string& NameForDebug() const { return _nameForDebug; }

    std::vector<std::shared_ptr<AttachableValue>> AttachValues;
    // The base value; it publishes each change.
    engine::rx::ReactiveProperty<int64_t> Self;

protected:
    std::string _nameForDebug;
};

}  // namespace Pellmora
