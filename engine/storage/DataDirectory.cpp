/*
 * Picks the data folder by trying the override, the environment and the user's home in turn, and
 * creates folders on request. The choice is worked out afresh on each call, so a changed override
 * or environment variable takes effect at once.
 */
#include "engine/storage/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace engine::storage {
namespace {

fs::path& Override() {
    static fs::path p;
    return p;
}

fs::path HomeDirectory() {
    // An empty HOME counts as unset; the user database is asked next.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

fs::path DataDirectory() {
    if (!Override().empty()) return Override();
    // A relative XDG_DATA_HOME is invalid and is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "pellmora";
    const fs::path home = HomeDirectory();
    if (!home.empty()) return home / ".local" / "share" / "pellmora";
    return fs::current_path() / "pellmora-data";
}

void SetDataDirectory(fs::path directory) { Override() = std::move(directory); }

bool EnsureDirectory(const fs::path& directory) {
    std::error_code ec;
    if (fs::is_directory(directory, ec)) return true;
    fs::create_directories(directory, ec);
    // Checked again because success depends on a folder being there, not just on the absence of an
    // error code.
    if (ec || !fs::is_directory(directory)) {
        log::Errorf("Could not create the data folder {}: {}", directory.string(), ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

}  // namespace engine::storage
