#include "shell/SaveReadNotice.h"

namespace Pellmora {

std::optional<SaveReadNotice> SaveReadNotice::Of(const engine::storage::LoadProblem& problem) {
    using Kind = engine::storage::LoadProblem::Kind;
    SaveReadNotice n;
    n.path = problem.keptAt;
    const std::string what = "Your saved game could not be read: " + problem.why + ".";
    switch (problem.kind) {
        case Kind::None: return std::nullopt;
        case Kind::Unreadable:
            n.message = what + "\n\nThe file is kept as it is, at:\n" + problem.keptAt +
                        "\n\nThis session starts a new game and will NOT be saved. Quit to put the file right first.";
            n.reminder = "This session will not be saved";
            n.sessionSaved = false;
            break;
        case Kind::MovedAside:
            n.message = what + "\n\nA new game starts and is saved as usual. The old file is kept at:\n" + problem.keptAt;
            n.reminder = "A new game has started";
            n.sessionSaved = true;
            break;
    }
    return n;
}

}  // namespace Pellmora
