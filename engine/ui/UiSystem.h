#pragma once
// Internal: the per-engine registry of canvases, layout groups, cut-out masks and attractors,
// and the state of the pointer press being handled.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"

namespace engine {

class Canvas;
class LayoutGroup;
class CutoutMask;
class UIParticleAttractor;
class Object;
class Graphic;

namespace ui_detail {

struct UiSystem : Service {
    std::vector<Handle<Canvas>> canvases;
    std::vector<Handle<LayoutGroup>> layouts;
    std::vector<Handle<CutoutMask>> cutouts;
    std::vector<Handle<UIParticleAttractor>> attractors;
    uint64_t nextCanvasSequence = 1;
    bool inputEnabled = true;
    bool registered = false;

    // The press being handled.
    bool pressed = false;
    Handle<Object> pressTarget;
    Handle<Object> dragTarget;
    Handle<Graphic> pressGraphic;
    Vec2 pressPosition, lastPosition;
    bool dragging = false;
    bool eligibleForClick = false;
    // Told of each press before it is hit-tested.
    Event<Vec2> beforePress;

    static UiSystem& Get();
    template <class T>
    static void AddUnique(std::vector<Handle<T>>& list, T* item) {
        for (auto& h : list)
            if (h.Get() == item) return;
        list.emplace_back(item);
    }
    template <class T>
    static void Prune(std::vector<Handle<T>>& list, const T* gone = nullptr) {
        std::erase_if(list, [gone](const Handle<T>& h) { return !h.Get() || h.Get() == gone; });
    }
    void ProcessInput();
    void CancelPress();
};

}  // namespace ui_detail
}  // namespace engine
