#pragma once
// The scene's pooled factory of minion cells.
#include <algorithm>

#include "shell/ObjectFactoryBehaviour.h"
#include "team/UIMinionIconBehaviour.h"

namespace Pellmora::Team {

class CharacterIconFactory : public ObjectFactoryBehaviour<UIMinionIconBehaviour, CharacterIconFactory> {
public:
    // The splash and the team screen both ask for 256 cells: the cache is topped up to the
    // count asked for, so it does not grow by 256 on every visit to the team screen.
    engine::task::Task<void> PreloadAsync(int preloadNum, engine::task::CancellationToken cancellationToken = {}) {
        return ObjectFactoryBehaviour::PreloadAsync(std::max(0, preloadNum - PreloadedCount()), cancellationToken);
    }
};

}  // namespace Pellmora::Team
