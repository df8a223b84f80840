#include "data/MasterResources.h"

#include <fstream>
#include <sstream>

namespace Pellmora::MasterResources {

namespace {

TextSource& Current() {
    static TextSource source;
    return source;
}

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
    if (!Current()) Current() = DirectorySource(std::string(PELLMORA_SOURCE_DIR) + "/resources");
    return Current()(path, error);
}

void SetTextSource(TextSource source) { Current() = std::move(source); }

}  // namespace Pellmora::MasterResources
