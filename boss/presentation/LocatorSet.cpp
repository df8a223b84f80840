/*
 * Collects the world positions of the locators that still exist, so the result can be shorter than
 * count.
 */
#include "boss/presentation/LocatorSet.h"

#include <algorithm>

namespace Pellmora::Boss::Presentation {

std::vector<engine::Vec3> LocatorSet::CreateOrderedPosition() const {
    std::vector<engine::Vec3> positions;
    for (const auto& l : locators)
        if (engine::Object* o = l.Get()) positions.push_back(o->GetTransform().Position());
    if (positions.size() < 3) return positions;
    // The first point stays put: depths 4, 3, 1, 2 give 4, 1, 2, 3.
    std::stable_sort(positions.begin() + 1, positions.end(), [](engine::Vec3 a, engine::Vec3 b) { return a.z < b.z; });
    return positions;
}

}  // namespace Pellmora::Boss::Presentation
