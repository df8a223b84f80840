#pragma once
// Resources that are built by code rather than read from files: templates of game objects,
// sprites, clip descriptors. Each kind has its own registry, filled at start-up by the
// modules that own the builders, with exact paths ("Splash/Logo") and prefix patterns
// ("Model/" followed by an id). A path nobody builds gives none and one log line.
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

template <class T>
class ResourceRegistry {
public:
    using Ptr = std::shared_ptr<T>;
    // Gets the full path.
    using Builder = std::function<Ptr(std::string_view path)>;
    // Gets the rest of the path after the prefix: "100001" for "Model/100001".
    using PrefixBuilder = std::function<Ptr(std::string_view rest)>;

    explicit ResourceRegistry(std::string kind = "resource") : kind_(std::move(kind)) {}

    // A later registration of the same path or prefix replaces the earlier one.
    void Register(std::string path, Builder builder) { exact_[std::move(path)] = std::move(builder); }
    void RegisterPrefix(std::string prefix, PrefixBuilder builder) { prefixes_[std::move(prefix)] = std::move(builder); }
    void Unregister(const std::string& pathOrPrefix) {
        exact_.erase(pathOrPrefix);
        prefixes_.erase(pathOrPrefix);
    }
    void Clear() {
        exact_.clear();
        prefixes_.clear();
    }

    // Whether some builder claims the path (it may still build none).
    bool Has(std::string_view path) const { return exact_.count(std::string(path)) || FindPrefix(path) != nullptr; }

    // An exact path first, else the longest matching prefix. None, with one warning, when no
    // builder claims the path, its builder gives none or fails.
    Ptr Load(std::string_view path) const {
        Ptr result;
        try {
            if (auto it = exact_.find(std::string(path)); it != exact_.end()) {
                result = it->second(path);
            } else if (const auto* entry = FindPrefix(path)) {
                result = entry->second(path.substr(entry->first.size()));
            }
        } catch (const std::exception& e) {
            log::Errorf("Building {} \"{}\" failed: {}", kind_, path, e.what());
            return nullptr;
        }
        if (!result) log::Warningf("{} \"{}\" not found", kind_, path);
        return result;
    }

private:
    const std::pair<const std::string, PrefixBuilder>* FindPrefix(std::string_view path) const {
        const std::pair<const std::string, PrefixBuilder>* best = nullptr;
        for (const auto& entry : prefixes_) {
            if (path.size() >= entry.first.size() && path.substr(0, entry.first.size()) == entry.first &&
                (!best || entry.first.size() > best->first.size()))
                best = &entry;
        }
        return best;
    }

    std::string kind_;
    std::map<std::string, Builder, std::less<>> exact_;
    std::map<std::string, PrefixBuilder, std::less<>> prefixes_;
};

}  // namespace engine
