#pragma once
// The folder the game keeps its files in: the --data-dir folder when given, else
// $XDG_DATA_HOME/pellmora (when that is an absolute path), else ~/.local/share/pellmora.
#include <filesystem>

namespace engine::storage {

std::filesystem::path DataDirectory();
// An empty path goes back to the default.
void SetDataDirectory(std::filesystem::path directory);
// Creates the folder when it is missing; false, with an error logged, when it cannot.
bool EnsureDirectory(const std::filesystem::path& directory);

}  // namespace engine::storage
