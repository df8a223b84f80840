#pragma once
// Reading master records from JSON. Absent keys keep the values a new record has, unknown keys
// are ignored, integers are read exactly (ids are full 64-bit) and a value of the wrong kind is
// an error whose text names the key path, so a broken table is reported instead of half-read.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Pellmora::MasterJson {

using Json = nlohmann::json;

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class I>
void ReadInteger(const Json& j, I& out) {
    static_assert(std::is_integral_v<I>);
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) throw Error("number out of range");
        out = static_cast<I>(v);
        return;
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (v < 0) throw Error("negative number where none is allowed");
            if (static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                throw Error("number out of range");
        } else {
            if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                v > static_cast<int64_t>(std::numeric_limits<I>::max()))
                throw Error("number out of range");
        }
        out = static_cast<I>(v);
        return;
    }
    if (j.is_number_float()) {
        // Tables written by hand sometimes say 10.0; accept whole numbers only.
        const double d = j.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) throw Error("expected a whole number");
        if (d < static_cast<double>(std::numeric_limits<I>::min()) ||
            d >= static_cast<double>(std::numeric_limits<I>::max()) + 1.0)
            throw Error("number out of range");
        out = static_cast<I>(d);
        return;
    }
    throw Error(std::string("expected a number, found ") + j.type_name());
}

inline void Read(const Json& j, bool& out) {
    if (!j.is_boolean()) throw Error(std::string("expected true or false, found ") + j.type_name());
    out = j.get<bool>();
}
inline void Read(const Json& j, std::string& out) {
    if (!j.is_string()) throw Error(std::string("expected a text, found ") + j.type_name());
    out = j.get<std::string>();
}
inline void Read(const Json& j, float& out) {
    if (!j.is_number()) throw Error(std::string("expected a number, found ") + j.type_name());
    out = j.get<float>();
}

template <class T>
void Read(const Json& j, T& out);
template <class T>
void Read(const Json& j, std::vector<T>& out);
template <class T>
void Read(const Json& j, std::shared_ptr<T>& out);

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
void Read(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) throw Error(std::string("expected a list, found ") + j.type_name());
    std::vector<T> list;
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        T item{};
        try {
            Read(j[i], item);
        } catch (const Error& e) {
            throw Error("[" + std::to_string(i) + "]: " + e.what());
        }
        list.push_back(std::move(item));
    }
    out = std::move(list);
}

// Record objects are held by pointer; a JSON null stays a null pointer.
template <class T>
void Read(const Json& j, std::shared_ptr<T>& out) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    auto record = std::make_shared<T>();
    Read(j, *record);
    out = std::move(record);
}

// Reads obj[key] into out when the key is present; a JSON null keeps the default of a scalar.
template <class T>
void Field(const Json& obj, std::string_view key, T& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_null()) {
        if constexpr (IsSharedPtr<T>::value) out = nullptr;
        return;
    }
    try {
        Read(*it, out);
    } catch (const Error& e) {
        throw Error(std::string(key) + ": " + e.what());
    }
}

template <class T>
void Read(const Json& j, T& out) {
    if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v{};
        ReadInteger(j, v);
        out = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(j, out);
    } else {
        // A record: found by argument-dependent lookup beside the record's type.
        if (j.is_null()) return;
        if (!j.is_object()) throw Error(std::string("expected an object, found ") + j.type_name());
        FromJson(j, out);
    }
}

// Parses a whole table text; the top level must be an object.
inline Json ParseObject(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) throw Error("the text is not valid JSON");
    if (!j.is_object()) throw Error(std::string("expected an object at the top, found ") + j.type_name());
    return j;
}

template <class T>
std::shared_ptr<T> ParseTable(std::string_view text) {
    const Json j = ParseObject(text);
    auto table = std::make_shared<T>();
    FromJson(j, *table);
    return table;
}

}  // namespace Pellmora::MasterJson
