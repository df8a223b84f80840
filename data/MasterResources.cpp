/*
 * Finds the text of a master table by its resource path, through one replaceable source held for
 * the whole process or, while that source is empty, from the game's resources. SetTextSource swaps
 * the source, and later LoadText calls go through it. Either built-in way reports failure as an
 * empty optional, with the reason in *error when the caller passed a place for it.
 */
#include "data/MasterResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/resources/Resources.h"

namespace Pellmora::MasterResources {

namespace {

TextSource& Current() {
    static TextSource source;
    return source;
}

// Judges the text alone. Backslashes are refused so that splitting on '/' sees every part:
// "MasterData/../x" fails, while "MasterData/a..b" passes because only a whole ".." part counts.
bool IsSafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

TextSource DirectorySource(std::string root) {
    return [root = std::move(root)](const std::string& path, std::string* error) -> std::optional<std::string> {
        if (!IsSafeRelative(path)) {
            if (error) *error = "the path leaves the resource folder: " + path;
            return std::nullopt;
        }
        std::ifstream in(root + "/" + path + ".json", std::ios::binary);
        if (!in) {
            if (error) *error = "the resource is missing: " + path;
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
}

std::optional<std::string> LoadText(const std::string& path, std::string* error) {
    if (Current()) return Current()(path, error);
    // The game's resources. Resolved here rather than through the engine's text loader so that
    // a missing table makes one log line, the loader's, and the path is resolved only once.
    auto file = engine::resources::Resolve(path);
    if (!file) {
        if (error) *error = "the resource is missing: " + path;
        return std::nullopt;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(*file, ec);
    std::ifstream in(*file, std::ios::binary);
    if (ec || !in) {
        if (error) *error = "the resource could not be read: " + path;
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cut to what was really read, so a file that shrank after its size was taken leaves no
    // trailing zero bytes.
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

void SetTextSource(TextSource source) { Current() = std::move(source); }

}  // namespace Pellmora::MasterResources
