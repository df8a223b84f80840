/*
 * Keeps one JSON object of typed entries in memory, loading it from a store on first use and
 * writing it back whole in Sync. Lookups and edits first make sure a load has been tried; edits
 * then change just the cache and mark it dirty. A load fills the cache, leaves it empty because
 * there was no file or a damaged one was moved aside, or blocks Sync so that the file in storage
 * stays untouched. ReadFromStore chooses between these, and Reload turns an exception on the way
 * into the blocked state.
 */
#include "engine/storage/KeyValueFile.h"

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/storage/ReadGuard.h"
#include "engine/time/Clocks.h"

namespace engine::storage {

std::string CorruptName(std::string_view fileName) {
    return std::string(fileName) + ".corrupt-" + clock::UtcNow().ToString("yyyyMMdd'T'HHmmss'Z'");
}

// A null store means the one current at this moment; the pointer is kept, so a later SetStore does
// not affect this object. Nothing is read yet.
KeyValueFile::KeyValueFile(std::shared_ptr<IFileStore> store, std::string fileName, std::string kind)
    : store_(store ? std::move(store) : CurrentStore()), fileName_(std::move(fileName)), kind_(std::move(kind)) {}

void KeyValueFile::Reload() {
    // Set before reading, so a failed load is not tried again by every later lookup; those work on
    // the empty cache. Unsynced edits and an earlier block are dropped as well.
    loaded_ = true;
    entries_ = nlohmann::json::object();
    inStorage_ = written_ = dirty_ = blocked_ = false;
    problem_ = LoadProblem{};
    try {
        ReadFromStore();
    } catch (const std::bad_alloc&) {
        RefuseWrites("the game ran out of memory reading it");
    } catch (const std::exception& e) {
        RefuseWrites(e.what());
    } catch (...) {
        RefuseWrites("an unknown error");
    }
}

void KeyValueFile::ReadFromStore() {
    ReadResult r = store_->Read(fileName_);
    switch (r.status) {
        // The cache stays empty and writing stays allowed, so the first Sync creates the file.
        case ReadResult::Status::Missing: return;
        case ReadResult::Status::Error: return RefuseWrites(r.error);
        case ReadResult::Status::Damaged: return MoveAside(r.error);
        case ReadResult::Status::Ok: break;
    }
    // Counted on the raw text, before parsing, because a document of very many tiny values takes
    // far more memory than its text.
    if (CountJsonValues(r.bytes) > MaxFileValues)
        return MoveAside("it holds more than " + std::to_string(MaxFileValues) + " values, which no file of ours does");
    // Memory may run out while the text is read into a document; the guard lets the reader
    // give it back and fail the read instead of ending the game.
    ReadGuard guard;
    // Lack of memory says nothing about the file, so it is left in place instead of being moved
    // aside as damaged.
    if (!guard.Ready()) return RefuseWrites("there is not enough memory to read it");
    auto parsed = json::ParseText(r.bytes);
    if (!parsed) return MoveAside(r.bytes.empty() ? std::string("the file is empty") : parsed.error);
    nlohmann::json& j = *parsed;
    if (!j.is_object()) return MoveAside("it does not hold an object of entries");
    // Find and TypeOf use "type" and "value" without checking, so each entry is checked here, and
    // a single bad one sends the whole file aside. The order matters: looking up an absent key in
    // a const object is undefined, so contains comes first.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& e = *it;
        if (!e.is_object() || !e.contains("type") || !e["type"].is_string() || !e.contains("value"))
            return MoveAside("the entry \"" + it.key() + "\" is not a typed value");
    }
    entries_ = std::move(j);
    inStorage_ = true;
}

void KeyValueFile::RefuseWrites(const std::string& why) {
    // Whatever the cache holds now is not the file: writing it would replace the player's file.
    entries_ = nlohmann::json::object();
    inStorage_ = false;
    blocked_ = true;
    problem_ = {LoadProblem::Kind::Unreadable, why, store_->PathOf(fileName_)};
    log::Errorf("{} {} could not be read ({}); starting without it, and it will not be overwritten", kind_, fileName_,
                why);
}

void KeyValueFile::MoveAside(const std::string& why) {
    // Same second, second failure: find a name that is still free, never replace one.
    std::string aside = CorruptName(fileName_);
    // The first clash tries the suffix "-2", the last "-99". If that is taken too, the move below
    // fails and the file stays where it is.
    for (int n = 2; store_->Exists(aside) && n < 100; ++n) aside = CorruptName(fileName_) + "-" + std::to_string(n);
    if (store_->MoveNoReplace(fileName_, aside)) {
        problem_ = {LoadProblem::Kind::MovedAside, why, store_->PathOf(aside)};
        log::Errorf("{} {} is damaged ({}); moved aside as {} and starting without it", kind_, fileName_, why, aside);
    } else {
        // The damaged file is still under its own name, so a Sync would destroy the only copy.
        blocked_ = true;
        problem_ = {LoadProblem::Kind::Unreadable, "it is damaged and could not be moved aside", store_->PathOf(fileName_)};
        log::Errorf("{} {} is damaged ({}) and could not be moved aside; starting without it, and it will not be "
                    "overwritten",
                    kind_, fileName_, why);
    }
}

// The pointer leads into the cache: use it before the next Set, Delete, Clear or Reload. Types
// must match exactly, with no conversion: an entry stored as "int" and asked for as "float" gives
// null.
const nlohmann::json* KeyValueFile::Find(std::string_view key, std::string_view type) {
    EnsureLoaded();
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    const auto& stored = (*it)["type"].get_ref<const std::string&>();
    if (stored != type) {
        log::Warningf("{} key \"{}\" holds a value of type {}, read as {}: using the default", kind_, key, stored, type);
        return nullptr;
    }
    return &(*it)["value"];
}

bool KeyValueFile::Has(std::string_view key) {
    EnsureLoaded();
    return entries_.contains(key);
}

std::string KeyValueFile::TypeOf(std::string_view key) {
    EnsureLoaded();
    auto it = entries_.find(key);
    return it == entries_.end() ? std::string() : (*it)["type"].get<std::string>();
}

// Replaces the type along with the value, and marks the cache dirty even when both are unchanged.
void KeyValueFile::Set(std::string_view key, std::string_view type, nlohmann::json value) {
    EnsureLoaded();
    entries_[std::string(key)] = nlohmann::json{{"type", type}, {"value", std::move(value)}};
    written_ = dirty_ = true;
}

bool KeyValueFile::Delete(std::string_view key) {
    EnsureLoaded();
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    written_ = dirty_ = true;
    return true;
}

void KeyValueFile::Clear() {
    EnsureLoaded();
    // Clearing an empty cache changes nothing, so it does not become dirty.
    if (entries_.empty()) return;
    entries_ = nlohmann::json::object();
    written_ = dirty_ = true;
}

std::vector<std::string> KeyValueFile::Keys() {
    EnsureLoaded();
    std::vector<std::string> keys;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) keys.push_back(it.key());
    return keys;
}

bool KeyValueFile::FileExists() {
    EnsureLoaded();
    // True from the first edit on, before any Sync has put a file in storage.
    return inStorage_ || written_;
}

std::string KeyValueFile::Text() const {
    // Indents by one tab per level. Invalid UTF-8 is replaced; the default handler would throw an
    // exception that Sync does not catch.
    return entries_.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

bool KeyValueFile::Sync() {
    EnsureLoaded();
    if (blocked_) {
        log::Errorf("{} {} was not written: the file in storage could not be read and is kept as it is", kind_,
                    fileName_);
        return false;
    }
    // Text builds the whole file in memory and may run out of it. On either failure the flags stay
    // as they were, so the changes remain dirty and a later Sync can try again.
    try {
        if (!store_->WriteAtomic(fileName_, Text())) return false;
    } catch (const std::bad_alloc&) {
        log::Errorf("{} {} was not written: there was not enough memory to write it out; the previous file is kept",
                    kind_, fileName_);
        return false;
    }
    inStorage_ = true;
    dirty_ = false;
    return true;
}

}  // namespace engine::storage
