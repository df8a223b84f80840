#include "engine/resources/Resources.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace engine::resources {
namespace {

struct State {
    fs::path root;
    bool set = false;
    // The root with its links resolved, and the root it was resolved for: resolving costs a
    // system call for each folder of the way, and every lookup needs it.
    fs::path canonicalRoot;
    fs::path canonicalFor;
};

State& S() {
    static State s;
    return s;
}

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// Whether p lies inside root, both already canonical.
bool Inside(const fs::path& p, const fs::path& root) {
    auto pi = p.begin();
    // Compares whole components, not characters, so /data/res2 does not count as inside /data/res.
    for (auto ri = root.begin(); ri != root.end(); ++ri, ++pi) {
        if (ri->empty()) continue;  // a trailing separator
        if (pi == p.end() || *pi != *ri) return false;
    }
    return true;
}

enum class Lookup { Found, Missing, Refused };

Lookup Find(std::string_view path, fs::path& found) {
    if (!IsSafePath(path)) return Lookup::Refused;
    std::error_code ec;
    State& s = S();
    if (s.canonicalRoot.empty() || s.canonicalFor != Root()) {
        s.canonicalRoot = fs::canonical(Root(), ec);
        if (ec) {
            s.canonicalRoot.clear();
            return Lookup::Missing;
        }
        s.canonicalFor = Root();
    }
    const fs::path& root = s.canonicalRoot;
    const std::string rel(path);
    for (const char* ext : {".json", ".txt", ""}) {
        const fs::path relative = fs::path(rel + ext).lexically_normal();
        const fs::path candidate = root / relative;
        // Each step below the root is looked at once; only a path with a link on the way needs
        // resolving, which costs a call for every folder from the top.
        fs::path step = root;
        fs::file_status status;
        bool linked = false;
        for (const fs::path& part : relative) {
            step /= part;
            status = fs::symlink_status(step, ec);
            if (ec || fs::is_symlink(status)) break;
        }
        if (ec || !fs::exists(status)) continue;
        linked = fs::is_symlink(status);
        fs::path real = candidate;
        if (linked) {
            real = fs::canonical(candidate, ec);
            if (ec) continue;  // a link to nothing
            if (!Inside(real, root)) return Lookup::Refused;  // a link pointing out of the root
            if (!fs::is_regular_file(real, ec)) continue;
        } else if (!fs::is_regular_file(status)) {
            continue;
        }
        found = real;
        return Lookup::Found;
    }
    return Lookup::Missing;
}

}  // namespace

fs::path DefaultRoot() {
    std::error_code ec;
    fs::path dir = ExecutableDir();
    for (int up = 0; up <= 4 && !dir.empty(); ++up) {
        if (fs::is_directory(dir / "resources", ec)) return dir / "resources";
        // Stops at the filesystem root, whose parent is itself.
        if (!dir.has_parent_path() || dir.parent_path() == dir) break;
        dir = dir.parent_path();
    }
#ifdef PELLMORA_SOURCE_DIR
    return fs::path(PELLMORA_SOURCE_DIR) / "resources";
#else
    return fs::path("resources");
#endif
}

const fs::path& Root() {
    State& s = S();
    if (!s.set) {
        s.root = DefaultRoot();
        s.set = true;
    }
    return s.root;
}

void SetRoot(fs::path root) {
    State& s = S();
    // Emptiness must be read before the move. An empty root clears the flag, so the next Root()
    // call works out the default again.
    s.set = !root.empty();
    s.root = std::move(root);
}

bool IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    // No component may climb out.
    size_t start = 0;
    // Takes one component per pass and compares it whole, so "a/../b" is rejected but "a..b"
    // passes.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resolve(std::string_view path) {
    fs::path found;
    if (Find(path, found) == Lookup::Found) return found;
    return std::nullopt;
}

bool Exists(std::string_view path) { return Resolve(path).has_value(); }

std::optional<std::string> LoadText(std::string_view path) {
    fs::path found;
    switch (Find(path, found)) {
        case Lookup::Refused:
            log::Warningf("Resource path \"{}\" refused: it leaves the resource folder", path);
            return std::nullopt;
        case Lookup::Missing:
            log::Warningf("Resource \"{}\" not found in {}", path, Root().string());
            return std::nullopt;
        case Lookup::Found: break;
    }
    std::ifstream in(found, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that was found but could not be opened.
    if (!in.good() && !in.eof()) {
        log::Warningf("Resource \"{}\" could not be read", path);
        return std::nullopt;
    }
    return std::move(text).str();
}

}  // namespace engine::resources
