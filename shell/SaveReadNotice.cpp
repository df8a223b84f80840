#include "shell/SaveReadNotice.h"

namespace Pellmora {

std::optional<SaveReadNotice> SaveReadNotice::Of(const engine::storage::LoadProblem& problem) {
    using Kind = engine::storage::LoadProblem::Kind;
    SaveReadNotice n;
    n.path = problem.keptAt;
    switch (problem.kind) {
        case Kind::None: return std::nullopt;
        case Kind::Unreadable:
            // Why it could not be read (no permission, not a file, a link to nothing) tells the
            // player what to put right.
            n.message = "Your saved game could not be read: " + problem.why + ".\n\nThe file is kept as it is, at:\n" +
                        problem.keptAt +
                        "\n\nThis session starts a new game and will NOT be saved. Quit to put the file right first.";
            n.reminder = "This session will not be saved";
            n.sessionSaved = false;
            break;
        case Kind::MovedAside:
            // What in it is damaged is for the log; the player needs to know where it is.
            n.message = "Your saved game could not be read: the file is damaged.\n\nA new game starts and is saved as usual. "
                        "The old file is kept at:\n" +
                        problem.keptAt;
            n.reminder = "A new game has started";
            n.sessionSaved = true;
            break;
    }
    return n;
}

}  // namespace Pellmora
