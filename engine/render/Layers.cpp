/*
 * One table of 32 names, built on first use and guarded by one mutex, answers lookups both ways. A
 * name's position in the table is its layer number, and an empty string marks an unnamed layer.
 * Define fills gaps but never renames, so numbers already handed out keep their meaning.
 */
#include "engine/render/Layers.h"

#include <array>
#include <mutex>

namespace engine::LayerMask {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[Layers::Default] = "Default";
        n[Layers::TransparentFX] = "TransparentFX";
        n[Layers::IgnoreRaycast] = "Ignore Raycast";
        n[Layers::Water] = "Water";
        n[Layers::UI] = "UI";
        n[Layers::Model] = "Model";
        n[Layers::ObjectPooled] = "ObjectPooled";
        n[Layers::TowerDefenseAttackerAgent] = "TowerDefenseAttackerAgent";
        n[Layers::TowerDefenseDefenderAgent] = "TowerDefenseDefenderAgent";
        n[Layers::DefenderPlace] = "DefenderPlace";
        return n;
    }();
    return names;
}
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
}  // namespace

int NameToLayer(std::string_view name) {
    std::lock_guard g(Lock());
    // Without this check an empty name would match the first unnamed slot and return 3.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string LayerToName(int layer) {
    std::lock_guard g(Lock());
    if (layer < 0 || layer >= 32) return {};
    return Names()[layer];
}

uint32_t GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name gives -1, which Bit turns into 0. NameToLayer takes the lock for each name,
    // so it must not be held here: std::mutex is not recursive.
    for (auto name : names) mask |= Bit(NameToLayer(name));
    return mask;
}

bool Define(int layer, std::string_view name) {
    if (layer < 8 || layer >= 32 || name.empty()) return false;
    std::lock_guard g(Lock());
    auto& n = Names();
    // Defining the same name on the same layer again succeeds and changes nothing.
    if (!n[layer].empty()) return n[layer] == name;
    // Names stay unique, because NameToLayer stops at the lowest match.
    for (auto& other : n)
        if (other == name) return false;
    n[layer] = std::string(name);
    return true;
}

}  // namespace engine::LayerMask
