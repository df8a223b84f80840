#pragma once
// The save-file serializer: one file ("save.json" in the data folder) of typed values,
// loaded into a cached copy on first use. Save(key, value) changes the cached copy only;
// Sync writes the whole copy to storage, atomically. A read gives an independent copy of
// the stored value.
//
// Value types: bool, integers, float, double, std::string, DateTime, TimeSpan, records
// (PELLMORA_RECORD), and lists, text-keyed maps, pairs, optionals and shared pointers of
// them. Each entry records its type; a read as another type gives the default, with a
// warning.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/storage/KeyValueFile.h"

namespace engine::storage {

namespace detail {

template <class T> struct TypeName;

template <class T>
std::string TypeNameOf() {
    return TypeName<T>::Get();
}

#define PELLMORA_STORAGE_TYPE_NAME(T, name) \
    template <> struct TypeName<T> { static std::string Get() { return name; } };
PELLMORA_STORAGE_TYPE_NAME(bool, "bool")
PELLMORA_STORAGE_TYPE_NAME(int8_t, "sbyte")
PELLMORA_STORAGE_TYPE_NAME(uint8_t, "byte")
PELLMORA_STORAGE_TYPE_NAME(int16_t, "short")
PELLMORA_STORAGE_TYPE_NAME(uint16_t, "ushort")
PELLMORA_STORAGE_TYPE_NAME(int32_t, "int")
PELLMORA_STORAGE_TYPE_NAME(uint32_t, "uint")
PELLMORA_STORAGE_TYPE_NAME(int64_t, "long")
PELLMORA_STORAGE_TYPE_NAME(uint64_t, "ulong")
PELLMORA_STORAGE_TYPE_NAME(float, "float")
PELLMORA_STORAGE_TYPE_NAME(double, "double")
PELLMORA_STORAGE_TYPE_NAME(std::string, "string")
PELLMORA_STORAGE_TYPE_NAME(DateTime, "DateTime")
PELLMORA_STORAGE_TYPE_NAME(TimeSpan, "TimeSpan")
#undef PELLMORA_STORAGE_TYPE_NAME

template <class T, class A> struct TypeName<std::vector<T, A>> {
    static std::string Get() { return TypeNameOf<T>() + "[]"; }
};
template <class V, class C, class A> struct TypeName<std::map<std::string, V, C, A>> {
    static std::string Get() { return "map<string," + TypeNameOf<V>() + ">"; }
};
template <class V, class H, class E, class A> struct TypeName<std::unordered_map<std::string, V, H, E, A>> {
    static std::string Get() { return "map<string," + TypeNameOf<V>() + ">"; }
};
template <class A, class B> struct TypeName<std::pair<A, B>> {
    static std::string Get() { return "pair<" + TypeNameOf<A>() + "," + TypeNameOf<B>() + ">"; }
};
// An empty slot is part of the value, not of its type.
template <class T> struct TypeName<std::shared_ptr<T>> {
    static std::string Get() { return TypeNameOf<T>(); }
};
template <class T> struct TypeName<std::optional<T>> {
    static std::string Get() { return TypeNameOf<T>(); }
};
template <class T>
    requires std::is_enum_v<T>
struct TypeName<T> {
    static std::string Get() { return TypeNameOf<std::underlying_type_t<T>>(); }
};
// A record is named by PELLMORA_SAVE_TYPE_NAME when given, else by the type name written in
// its PELLMORA_RECORD, else just "record". Fields may come and go without changing it.
template <class T>
concept HasSaveTypeName = requires(const T* p) {
    { SaveTypeName(p) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasRecordName = requires(const T* p) {
    { PellmoraRecordName(p) } -> std::convertible_to<std::string>;
};
template <class T>
    requires json::detail::IsRecord<T>
struct TypeName<T> {
    static std::string Get() {
        if constexpr (HasSaveTypeName<T>) {
            return SaveTypeName(static_cast<const T*>(nullptr));
        } else if constexpr (HasRecordName<T>) {
            return PellmoraRecordName(static_cast<const T*>(nullptr));
        } else {
            return "record";
        }
    }
};

}  // namespace detail

class SaveFile {
public:
    static constexpr const char* DefaultFileName = "save.json";

    // A null store means the current store.
    explicit SaveFile(std::shared_ptr<IFileStore> store = nullptr, std::string fileName = DefaultFileName)
        : file_(std::move(store), std::move(fileName), "Save file") {}

    // Loads the file from storage into the cache (the first use does it too). A missing file
    // gives an empty cache; a damaged one is moved aside and gives an empty cache.
    void ReadFromStorage() { file_.Reload(); }

    // The value under the key; the default when absent, of another type, or unreadable.
    template <class T>
    T Load(std::string_view key, const T& defaultValue) {
        const std::string type = detail::TypeNameOf<T>();
        const nlohmann::json* stored = file_.Find(key, type);
        if (!stored) return defaultValue;
        T value{};
        if (auto error = json::ReadInto(*stored, value)) {
            log::Warningf("Save file key \"{}\" could not be read as a {} ({}): using the default", key, type, *error);
            return defaultValue;
        }
        return value;
    }
    template <class T>
    T Load(std::string_view key) {
        return Load<T>(key, T{});
    }
    std::string Load(std::string_view key, const char* defaultValue) {
        return Load<std::string>(key, std::string(defaultValue ? defaultValue : ""));
    }

    // A list read item by item, so that one damaged item does not cost the others: an item that
    // cannot be read is dropped with a warning, or with keepPlaces left as an empty item (so a
    // list of places keeps every other item where it was). The default when the key is absent,
    // holds another type or is not a list.
    template <class T>
    std::vector<T> LoadList(std::string_view key, const std::vector<T>& defaultValue, bool keepPlaces = false) {
        const nlohmann::json* stored = FindShaped(key, detail::TypeNameOf<std::vector<T>>(), true);
        if (!stored) return defaultValue;
        std::vector<T> list;
        list.reserve(stored->size());
        for (size_t i = 0; i < stored->size(); ++i) {
            T item{};
            if (ReadItem(key, "item " + std::to_string(i), (*stored)[i], item, keepPlaces ? "left empty" : "skipped"))
                list.push_back(std::move(item));
            else if (keepPlaces)
                list.push_back(T{});
        }
        return list;
    }

    // A text-keyed map read entry by entry: an entry that cannot be read is dropped with a
    // warning and the rest are kept.
    template <class V>
    std::map<std::string, V> LoadMap(std::string_view key, const std::map<std::string, V>& defaultValue) {
        const nlohmann::json* stored = FindShaped(key, detail::TypeNameOf<std::map<std::string, V>>(), false);
        if (!stored) return defaultValue;
        std::map<std::string, V> map;
        for (auto it = stored->begin(); it != stored->end(); ++it) {
            V value{};
            if (ReadItem(key, "entry \"" + it.key() + "\"", *it, value, "skipped")) map.emplace(it.key(), std::move(value));
        }
        return map;
    }

    // Into the cache; storage sees it at the next Sync.
    template <class T>
    void Save(std::string_view key, const T& value) {
        file_.Set(key, detail::TypeNameOf<T>(), json::ToJson(value));
    }

    bool KeyExists(std::string_view key) { return file_.Has(key); }
    void DeleteKey(std::string_view key) { file_.Delete(key); }
    void DeleteAll() { file_.Clear(); }
    std::vector<std::string> Keys() { return file_.Keys(); }
    // The type recorded for a key ("int", "ulong[]", "LvEntity"); empty when absent.
    std::string TypeOf(std::string_view key) { return file_.TypeOf(key); }

    // Whether the file is in storage or has come into being in the cache by a write.
    bool FileExists() { return file_.FileExists(); }
    // Writes the cached file to storage atomically; false (with an error logged) on failure.
    bool Sync() { return file_.Sync(); }
    // Whether the cache holds changes that storage has not seen yet.
    bool HasUnsavedChanges() const { return file_.IsDirty(); }
    // False when the file in storage could not be read: Sync then refuses to replace it.
    bool IsWritable() { return file_.IsWritable(); }
    // What reading the file from storage ran into (unreadable and kept, or damaged and moved aside).
    const LoadProblem& Problem() { return file_.Problem(); }
    // The cached file as Sync would write it.
    std::string CachedText() const { return file_.Text(); }
    // Treats the file as unreadable after all: the cache is emptied and storage never written.
    void Abandon(const std::string& why) { file_.Abandon(why); }

private:
    // The stored value when it is of the type and is a list (or an object); null otherwise.
    const nlohmann::json* FindShaped(std::string_view key, const std::string& type, bool list) {
        const nlohmann::json* stored = file_.Find(key, type);
        if (!stored || (list ? stored->is_array() : stored->is_object())) return stored;
        log::Warningf("Save file key \"{}\" does not hold a {}: using the default", key, list ? "list" : "map");
        return nullptr;
    }

    template <class T>
    static bool ReadItem(std::string_view key, const std::string& which, const nlohmann::json& stored, T& out,
                         const char* outcome) {
        auto error = json::ReadInto(stored, out);
        if (!error) return true;
        log::Warningf("Save file key \"{}\": {} could not be read as a {} ({}); it is {}", key, which,
                      detail::TypeNameOf<T>(), *error, outcome);
        return false;
    }

    KeyValueFile file_;
};

// The game's save file on the current store (made again after SetStore). Callers ask for
// it each time instead of keeping the reference.
SaveFile& DefaultSaveFile();

}  // namespace engine::storage

// Names a record type in the save file, so that renaming its C++ type or adding a field
// does not make old saves read as another type. Use in the record's namespace.
#define PELLMORA_SAVE_TYPE_NAME(Type, name) \
    inline std::string SaveTypeName(const Type*) { return name; }
