#pragma once
// Plain records to and from JSON, over nlohmann-json.
//
// Reading follows the rules the game's data is written to: a key the text lacks keeps the
// value the record has when it is made, keys the record does not know are ignored, a null
// value keeps the default (and a null list element becomes a default element, or an empty
// pointer), 64-bit unsigned ids are read exactly. A value of the wrong kind is an error
// whose text names where it is ("heroList[3].hp: expected an integer, found a string").
// Nothing here throws to the caller.
//
// Supported field types: bool, integers, float, double, std::string, enums (as their
// number), DateTime (ISO 8601 text), TimeSpan (ticks), std::vector, std::map and
// std::unordered_map with text keys, std::pair (a two-element array), std::optional,
// std::shared_ptr (null for none), nlohmann::json itself, and records declared with
// PELLMORA_RECORD (see RecordMacros.h) or a hand-written VisitRecord.
//
// Records that are only read, and that need some keys to be there (the master tables), name
// their keys in a ReadFields function beside their type instead:
//
//     void ReadFields(engine::json::FieldSource& f, WaveData& d) {
//         f.Required("id", d.id);  // absent: noted as missing, the default kept
//         f("name", d.name);       // absent: the default kept
//     }
//
// A missing required key does not fail the read; it is noted ("waveList[3] (id 1100104):
// delay is missing"), and whoever reads a table reports the notes.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/RecordMacros.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine::json {

using Json = nlohmann::json;

// A value or the text of what went wrong.
template <class T>
struct Result {
    std::optional<T> value;
    std::string error;

    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }

    static Result Ok(T v) { return Result{std::move(v), {}}; }
    static Result Fail(std::string e) { return Result{std::nullopt, std::move(e)}; }
};

// No file of the game nests deeper than a few levels; a deeper text is damaged, and refusing
// it here keeps the recursive writer and every reader within the stack.
inline constexpr int MaxNesting = 64;

// Parses JSON text; the error is the parser's own message, or says that arrays and objects
// nest deeper than MaxNesting (brackets inside texts do not count).
Result<Json> ParseText(std::string_view text);

class FieldSource;

namespace detail {

struct ProbeVisitor {
    template <class F>
    void operator()(const char*, F&) {}
};

template <class T>
concept IsRecord = requires(ProbeVisitor& v, T& t) { VisitRecord(v, t); };
template <class T>
concept HasReadFields = requires(FieldSource& f, T& t) { ReadFields(f, t); };

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class V, class C, class A> struct IsMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class V, class H, class E, class A> struct IsMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};
template <class T> struct IsPair : std::false_type {};
template <class A, class B> struct IsPair<std::pair<A, B>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};

const char* KindName(const Json& j);

class Reader {
public:
    Reader() { path_.reserve(8); }

    std::string error;
    // Required keys that were absent, each with where its record is.
    std::vector<std::string> missing;

    template <class T>
    bool Read(const Json& j, T& out);

    // Where the value being read lies ("heroList[3] (id 100001).lv1Status"); "(top)" at the top.
    std::string Where() const;
    void NoteMissing(std::string_view key);

private:
    friend class engine::json::FieldSource;

    // One step of the way from the top to the value being read: a key, or a list position
    // with its element, which names the record. The way is spelt out only when an error or a
    // missing key needs it, so reading a sound text writes no text of its own.
    struct Step {
        std::string_view key;
        size_t index = 0;
        const Json* element = nullptr;
        bool isKey = false;
    };
    std::vector<Step> path_;

    void EnterKey(std::string_view key) { path_.push_back(Step{key, 0, nullptr, true}); }
    void EnterIndex(size_t index, const Json* element) { path_.push_back(Step{{}, index, element, false}); }
    void Leave() { path_.pop_back(); }

    bool Fail(std::string_view expected, const Json& j);
    template <class T>
    bool ReadInteger(const Json& j, T& out);
    template <class T>
    bool ReadRecordFields(const Json& j, T& out);
    // " (id 1100104)" for a list element that says which record it is; empty otherwise.
    static std::string RecordLabel(const Json& element);

    struct FieldReader {
        Reader& reader;
        const Json::object_t& object;
        bool ok = true;
        template <class F>
        void operator()(const char* key, F& field) {
            if (!ok) return;
            const std::string_view name(key);
            auto it = object.find(name);
            if (it == object.end() || it->second.is_null()) return;  // absent or null: keep the default
            reader.EnterKey(name);
            ok = reader.Read(it->second, field);
            if (ok) reader.Leave();
        }
    };
};

template <class T>
bool Reader::ReadInteger(const Json& j, T& out) {
    if (j.is_number_unsigned()) {
        const uint64_t v = *j.get_ptr<const Json::number_unsigned_t*>();
        if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return Fail("an integer in range", j);
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const int64_t v = *j.get_ptr<const Json::number_integer_t*>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 || static_cast<uint64_t>(v) > std::numeric_limits<T>::max()) return Fail("an integer in range", j);
        } else {
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                return Fail("an integer in range", j);
        }
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_float()) {
        // 3.0 is an integer written loosely; 3.5 is not.
        const double d = *j.get_ptr<const Json::number_float_t*>();
        if (std::trunc(d) != d || d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
            return Fail("an integer", j);
        out = static_cast<T>(d);
        return true;
    }
    return Fail("an integer", j);
}

template <class T>
bool Reader::Read(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, Json>) {
        out = j;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return Fail("true or false", j);
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v{};
        if (!ReadInteger(j, v)) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return Fail("a number", j);
        out = static_cast<T>(j.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return Fail("a text", j);
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        if (!j.is_string()) return Fail("a date-time text", j);
        auto t = DateTime::ParseIso8601(j.get_ref<const std::string&>());
        if (!t) return Fail("an ISO 8601 UTC date-time", j);
        out = *t;
        return true;
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
        int64_t ticks = 0;
        if (!ReadInteger(j, ticks)) return false;
        out = TimeSpan(ticks);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type v{};
        if (!Read(j, v)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (IsShared<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        auto v = std::make_shared<typename T::element_type>();
        if (!Read(j, *v)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return Fail("a list", j);
        const auto& items = j.get_ref<const Json::array_t&>();
        // In place, keeping the default's storage: a failure fails the whole read (see records).
        out.clear();
        out.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            typename T::value_type element{};
            if (!items[i].is_null()) {
                EnterIndex(i, &items[i]);
                if (!Read(items[i], element)) return false;
                Leave();
            }
            out.push_back(std::move(element));
        }
        return true;
    } else if constexpr (IsMap<T>::value) {
        if (!j.is_object()) return Fail("an object", j);
        T result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type element{};
            if (!it->is_null()) {
                EnterKey(it.key());
                if (!Read(*it, element)) return false;
                Leave();
            }
            result.emplace(it.key(), std::move(element));
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsPair<T>::value) {
        if (!j.is_array() || j.size() != 2) return Fail("a pair [first, second]", j);
        T result{};
        EnterIndex(0, nullptr);
        if (!j[0].is_null() && !Read(j[0], result.first)) return false;
        path_.back().index = 1;
        if (!j[1].is_null() && !Read(j[1], result.second)) return false;
        Leave();
        out = std::move(result);
        return true;
    } else if constexpr (IsRecord<T>) {
        if (!j.is_object()) return Fail("an object", j);
        // Read in place: a failing field fails the whole read, and ReadInto, which reads
        // into a copy, then leaves the caller's value as it was.
        FieldReader fields{*this, j.get_ref<const Json::object_t&>()};
        VisitRecord(fields, out);
        return fields.ok;
    } else if constexpr (HasReadFields<T>) {
        return ReadRecordFields(j, out);
    } else {
        static_assert(sizeof(T) == 0, "engine::json cannot read this type; declare it with PELLMORA_RECORD");
        return false;
    }
}

}  // namespace detail

// The keys of one JSON object, as a ReadFields function sees them.
class FieldSource {
public:
    // Reads the key into field when it is there; absent keeps the field as it is, and so does
    // null, but for a record held by pointer, which null leaves without one.
    template <class F>
    void operator()(std::string_view key, F& field) {
        ReadKey(key, field, false);
    }
    // The same for a key the record cannot do without: its absence is noted.
    template <class F>
    void Required(std::string_view key, F& field) {
        ReadKey(key, field, true);
    }

private:
    template <class F>
    void ReadKey(std::string_view key, F& field, bool required) {
        if (!ok_) return;
        auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) reader_.NoteMissing(key);
            return;
        }
        const Json& value = it->second;
        if (value.is_null()) {
            if constexpr (detail::IsShared<F>::value) field.reset();
            return;
        }
        reader_.EnterKey(key);
        ok_ = reader_.Read(value, field);
        if (ok_) reader_.Leave();
    }

    friend class detail::Reader;
    FieldSource(detail::Reader& reader, const Json& object)
        : reader_(reader), object_(object.get_ref<const Json::object_t&>()) {}
    detail::Reader& reader_;
    const Json::object_t& object_;
    bool ok_ = true;
};

namespace detail {

template <class T>
bool Reader::ReadRecordFields(const Json& j, T& out) {
    if (!j.is_object()) return Fail("an object", j);
    FieldSource fields(*this, j);
    ReadFields(fields, out);
    return fields.ok_;
}

struct FieldWriter {
    Json& object;
    template <class F>
    void operator()(const char* key, const F& field);
};

template <class T>
Json Write(const T& v) {
    if constexpr (std::is_same_v<T, Json>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Json(v);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
        return Json(static_cast<uint64_t>(v));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(static_cast<int64_t>(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        // JSON has no NaN or infinity; null reads back as the default.
        if (!std::isfinite(v)) return Json(nullptr);
        return Json(static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return Json(v.ToIso8601());
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
        return Json(v.Ticks());
    } else if constexpr (IsOptional<T>::value || IsShared<T>::value) {
        return v ? Write(*v) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(Write(e));
        return a;
    } else if constexpr (IsMap<T>::value) {
        Json o = Json::object();
        for (const auto& [k, e] : v) o[k] = Write(e);
        return o;
    } else if constexpr (IsPair<T>::value) {
        return Json::array({Write(v.first), Write(v.second)});
    } else if constexpr (IsRecord<T>) {
        Json o = Json::object();
        FieldWriter fields{o};
        VisitRecord(fields, v);
        return o;
    } else {
        static_assert(sizeof(T) == 0, "engine::json cannot write this type; declare it with PELLMORA_RECORD");
        return Json();
    }
}

template <class F>
void FieldWriter::operator()(const char* key, const F& field) {
    object[key] = Write(field);
}

}  // namespace detail

// Reads a value from parsed JSON into out, starting from out's current contents (so absent
// keys keep them). On failure out is unchanged and the error text is returned. Required keys
// that were absent are added to *missing when given.
template <class T>
std::optional<std::string> ReadInto(const Json& j, T& out, std::vector<std::string>* missing = nullptr) {
    detail::Reader reader;
    T copy = out;
    if (!reader.Read(j, copy)) return reader.error;
    out = std::move(copy);
    if (missing) missing->insert(missing->end(), reader.missing.begin(), reader.missing.end());
    return std::nullopt;
}

// Reads a new T (its defaults, then the JSON). A top-level null is "no object".
template <class T>
Result<T> FromJson(const Json& j, std::vector<std::string>* missing = nullptr) {
    if (j.is_null()) return Result<T>::Fail("the text holds no value (null)");
    T value{};
    if (auto error = ReadInto(j, value, missing)) return Result<T>::Fail(std::move(*error));
    return Result<T>::Ok(std::move(value));
}

// Parses text and reads a new T from it: a record from an object, a list from an array.
template <class T>
Result<T> Parse(std::string_view text, std::vector<std::string>* missing = nullptr) {
    Result<Json> j = ParseText(text);
    if (!j) return Result<T>::Fail(std::move(j.error));
    return FromJson<T>(*j, missing);
}

// A JSON array of records, as some tables are written.
template <class T>
Result<std::vector<T>> ParseArray(std::string_view text) {
    return Parse<std::vector<T>>(text);
}

template <class T>
Json ToJson(const T& value) {
    return detail::Write(value);
}

// Compact text (indent < 0) or pretty-printed text; invalid UTF-8 in texts is replaced
// rather than failing the whole write.
template <class T>
std::string Dump(const T& value, int indent = -1) {
    return ToJson(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json
