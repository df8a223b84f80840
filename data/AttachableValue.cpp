/*
 * Keeps a number of its own plus attached values, whose totals are summed recursively; attachments
 * must therefore not form a loop.
 */
#include "data/AttachableValue.h"

#include <algorithm>
#include <stdexcept>

namespace Pellmora {

AttachableValue::AttachableValue(int64_t val, std::string debugName) : _nameForDebug(std::move(debugName)) { Set(val); }

int64_t AttachableValue::Total() const {
    int64_t total = Self.Value();
    for (const auto& v : AttachValues) {
        if (!v) continue;
        // Throws instead of returning a wrapped sum.
        if (__builtin_add_overflow(total, v->Total(), &total))
            throw std::overflow_error("AttachableValue total overflows: " + _nameForDebug);
    }
    return total;
}

int64_t AttachableValue::Add(int32_t val) {
    int64_t next = 0;
    const int64_t base = Self.Value();
    // On overflow the old value is kept; below zero it stops at zero, so 5 plus -8 gives 0.
    if (__builtin_add_overflow(base, int64_t{val}, &next)) next = base;
    Set(std::max<int64_t>(next, 0));
    return Total();
}

void AttachableValue::Detach(const std::shared_ptr<AttachableValue>& val) {
    // Compares pointers, not amounts, and removes one entry at most.
    auto it = std::find(AttachValues.begin(), AttachValues.end(), val);
    if (it != AttachValues.end()) AttachValues.erase(it);
}

}  // namespace Pellmora
