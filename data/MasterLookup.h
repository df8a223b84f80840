#pragma once
// The row searches the master tables share. Tables hold their rows by pointer and a broken
// file can leave a null row, so every search steps over nulls.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Pellmora::MasterLookup {

// The first row the predicate accepts; null when none does.
template <class List, class Pred>
auto FirstWhere(const List& list, Pred pred) -> typename List::value_type {
    for (const auto& row : list) {
        if (row && pred(*row)) return row;
    }
    return nullptr;
}

// The position of the first row the predicate accepts; -1 when none does.
template <class List, class Pred>
int32_t IndexWhere(const List& list, Pred pred) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] && pred(*list[i])) return static_cast<int32_t>(i);
    }
    return -1;
}

template <class List, class Id>
auto FindById(const List& list, const Id& id) -> typename List::value_type {
    return FirstWhere(list, [&](const auto& row) { return row.id == id; });
}

template <class List, class Id>
int32_t IndexById(const List& list, const Id& id) {
    return IndexWhere(list, [&](const auto& row) { return row.id == id; });
}

// The first row whose key is clamp(wanted, 1, rows): files numbered from 1 answer for any
// number by their first or last row. Null for an empty list or when no row has that key.
template <class List, class Key>
auto FirstWithClampedKey(const List& list, int64_t wanted, Key key) -> typename List::value_type {
    const auto n = static_cast<int64_t>(list.size());
    if (n == 0) return nullptr;
    const int64_t clamped = std::clamp<int64_t>(wanted, 1, n);
    return FirstWhere(list, [&](const auto& row) { return static_cast<int64_t>(key(row)) == clamped; });
}

}  // namespace Pellmora::MasterLookup
