/*
 * Resolves model and icon paths through two registries, building a resource on its first request
 * and keeping it in a cache for later ones. LoadModel and LoadIcon register the path handlers
 * before their first lookup, so their callers need no set-up. One lock guards both caches and the
 * decorator list.
 */
#include "art/ArtKit.h"

#include <charconv>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "art/Icons.h"
#include "art/Models.h"

namespace art {

namespace {

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::vector<ModelDecorator>& Decorators() {
    static std::vector<ModelDecorator> d;
    return d;
}

template <class T>
struct Cache {
    std::map<std::string, std::shared_ptr<T>, std::less<>> items;
    std::shared_ptr<T> Get(std::string_view key, const std::function<std::shared_ptr<T>()>& make) {
        std::lock_guard g(Lock());
        if (auto it = items.find(key); it != items.end()) return it->second;
        // Built under the lock, so two threads do not build the same key twice. The mutex is not
        // recursive, so make must not call Get. A null result is stored as well and is not tried
        // again.
        auto v = make();
        items.emplace(std::string(key), v);
        return v;
    }
};

std::optional<uint64_t> ParseId(std::string_view s) {
    uint64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

engine::ResourceRegistry<const engine::Template>& Models() {
    static engine::ResourceRegistry<const engine::Template> r("model");
    return r;
}

engine::ResourceRegistry<engine::Sprite>& Icons() {
    static engine::ResourceRegistry<engine::Sprite> r("icon");
    return r;
}

// Can run more than once: the caches are static, so what was built earlier is still found.
void RegisterArtKit() {
    static Cache<const engine::Template> models;
    static Cache<engine::Sprite> icons;
    // The stick needs an entry of its own, because its name is no number and the prefix handler
    // below would answer null.
    Models().Register("Model/WoodStick", [](std::string_view) {
        return models.Get("WoodStick", [] { return BuildWoodStickTemplate(); });
    });
    Models().RegisterPrefix("Model/", [](std::string_view rest) -> engine::TemplateRef {
        auto id = ParseId(rest);
        if (!id) return nullptr;
        return models.Get(rest, [&] { return BuildModelTemplate(*id); });
    });
    Icons().RegisterPrefix("Icon/", [](std::string_view rest) {
        return icons.Get(rest, [&] { return BuildIcon(rest); });
    });
}

engine::TemplateRef LoadModel(std::string_view path) {
    static std::once_flag once;
    std::call_once(once, RegisterArtKit);
    return Models().Load(path);
}

engine::SpriteRef LoadIcon(std::string_view path) {
    static std::once_flag once;
    std::call_once(once, RegisterArtKit);
    return Icons().Load(path);
}

void AddModelDecorator(ModelDecorator decorator) {
    std::lock_guard g(Lock());
    Decorators().push_back(std::move(decorator));
}

void RunModelDecorators(uint64_t id, engine::Object& root) {
    std::vector<ModelDecorator> copy;
    {
        // The lock is held for the copy only, not while the decorators run; one added meanwhile
        // first runs on the next call.
        std::lock_guard g(Lock());
        copy = Decorators();
    }
    for (auto& d : copy)
        if (d) d(id, root);
}

}  // namespace art
