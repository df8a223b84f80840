#pragma once
// Where the master tables' texts come from: the game's resources by default, or a source a test
// or the data check puts in place.
#include <functional>
#include <optional>
#include <string>

namespace Pellmora::MasterResources {

// Gives the text at a resource path ("MasterData/Waves"), or none with the reason in *error.
using TextSource = std::function<std::optional<std::string>(const std::string& path, std::string* error)>;

std::optional<std::string> LoadText(const std::string& path, std::string* error);
// A null source puts the game's resources back.
void SetTextSource(TextSource source);
// A source reading "<root>/<path>.json" from a folder on disk.
TextSource DirectorySource(std::string root);

}  // namespace Pellmora::MasterResources
