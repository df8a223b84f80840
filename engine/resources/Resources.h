#pragma once
// Text resources by path. A path is relative to the resource root and has no extension:
// "MasterData/Waves" reads <root>/MasterData/Waves.json (or .txt). Paths that would leave
// the root (absolute paths, "..", a symbolic link pointing outside) are refused with a log
// line, the same as a resource that does not exist.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::resources {

// The folder every path is relative to. Unless set, it is the first "resources" folder
// found beside the executable or up to four folders above it, else the source tree's.
const std::filesystem::path& Root();
// An empty path goes back to the default.
void SetRoot(std::filesystem::path root);
std::filesystem::path DefaultRoot();

// Whether a resource path is well formed and stays inside the root (no file access).
bool IsSafePath(std::string_view path);

// The file a text path names, when it exists inside the root. Logs nothing.
std::optional<std::filesystem::path> Resolve(std::string_view path);

// The text of a resource; none, with one warning, when it is missing or refused.
std::optional<std::string> LoadText(std::string_view path);

// Whether LoadText would find the resource (logs nothing).
bool Exists(std::string_view path);

}  // namespace engine::resources
