#pragma once
// What the player is told at start when the saved game could not be read: what happened, where
// the file is kept, and what becomes of this session's progress.
#include <optional>
#include <string>

#include "engine/storage/KeyValueFile.h"

namespace Pellmora {

struct SaveReadNotice {
    static constexpr const char* Title = "Saved Game";
    static constexpr const char* GoOnCaption = "GO ON";
    static constexpr const char* QuitCaption = "QUIT";

    std::string message;   // the dialog's text
    std::string path;      // where the player's file is kept
    std::string reminder;  // the short line shown once the player goes on
    bool sessionSaved = false;

    // None when the file was read (or there was none).
    static std::optional<SaveReadNotice> Of(const engine::storage::LoadProblem& problem);
};

}  // namespace Pellmora
