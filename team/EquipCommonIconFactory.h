#pragma once
// The scene's pooled factory of equipment cells.
#include <algorithm>

#include "shell/ObjectFactoryBehaviour.h"
#include "team/UIEquipIconBehaviour.h"

namespace Pellmora::Team {

class EquipCommonIconFactory : public ObjectFactoryBehaviour<UIEquipIconBehaviour, EquipCommonIconFactory> {
public:
    // Tops the cache up to the count asked for (see CharacterIconFactory).
    engine::task::Task<void> PreloadAsync(int preloadNum, engine::task::CancellationToken cancellationToken = {}) {
        return ObjectFactoryBehaviour::PreloadAsync(std::max(0, preloadNum - PreloadedCount()), cancellationToken);
    }
};

}  // namespace Pellmora::Team
